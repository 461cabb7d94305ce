#pragma once
// The layer's access to the application object's private state.
#include "plat/app.h"

namespace plat {

struct AppAccess {
    static void set_quit_code(App& a, int code) { a.m_quit_code = code; }
};

}  // namespace plat
