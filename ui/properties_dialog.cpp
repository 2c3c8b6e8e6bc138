#include "ui/properties_dialog.h"
