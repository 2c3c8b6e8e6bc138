#include "shell/file_properties.h"
