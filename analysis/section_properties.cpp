#include "analysis/section_properties.h"
