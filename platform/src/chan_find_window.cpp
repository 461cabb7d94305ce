// Finding a top-level window of the system by class and title.
#include "chan_find_window.h"
#include "ascii_case.h"
#include "chan_remote.h"
#include "layer_check.h"
#include "plat/channel.h"
#include "window_class.h"
#include "window_registry.h"

namespace plat::detail {

Hwnd find_own_top_level(const char* class_name, const char* title) {
    const WindowClassInfo* wanted_class = class_name ? find_window_class(class_name) : nullptr;
    // A class unknown here cannot match. Going on with a null wanted_class would drop the class
    // test and return some unrelated window.
    if (class_name && !wanted_class) return 0;
    for (const WindowRecord* r : top_level_records()) {
        // Dead records can still be listed, and their handles must not be handed out.
        if (r->dead) continue;
        if (wanted_class && r->window_class != wanted_class) continue;
        if (title && !equal_ignoring_ascii_case(r->title, title)) continue;
        return r->hwnd;
    }
    return 0;
}

}  // namespace plat::detail

namespace plat {

Hwnd find_window(const char* class_name, const char* title) {
    detail::check_layer_thread();
    // The other program is asked only when nothing here matches, so a local window wins over a
    // remote one.
    if (const Hwnd own = detail::find_own_top_level(class_name, title)) return own;
    return detail::remote_find_window(class_name, title);
}

}  // namespace plat
