#pragma once
#include "plat/types.h"

namespace plat::detail {

// This program's top-level windows only, in creation order, hidden ones included.
Hwnd find_own_top_level(const char* class_name, const char* title);

}  // namespace plat::detail
