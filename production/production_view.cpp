#include "production/production_view.h"
