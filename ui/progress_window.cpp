#include "ui/progress_window.h"
