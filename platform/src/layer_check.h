#pragma once
// Conditions whose failure means the program is wrong, not the user: checked in every build.

namespace plat::detail {

[[noreturn]] void check_failed(const char* condition, const char* file, int line);

// Aborts unless the caller runs on the thread that brought the layer up.
void check_layer_thread();

}  // namespace plat::detail

#define PLAT_CHECK(cond) \
    do { \
        if (!(cond)) ::plat::detail::check_failed(#cond, __FILE__, __LINE__); \
    } while (0)
