#include "marketing/marketing_view.h"
