#include "analysis/number_text.h"
