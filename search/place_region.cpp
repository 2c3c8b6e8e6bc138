#include "search/place_region.h"
