#include "grid/grid_settings.h"
