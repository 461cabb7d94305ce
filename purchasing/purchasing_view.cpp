#include "purchasing/purchasing_view.h"
