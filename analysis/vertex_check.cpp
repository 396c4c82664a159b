#include "analysis/vertex_check.h"
