#include <string>

#include "core/control_helpers.h"
#include "core/language.h"
#include "plat/window.h"

namespace {

constexpr int window_text_read_max = 199;

}  // namespace

void translate_dialog(plat::Hwnd window) {
    if (language_entry_count() < 1) {
        return;
    }
    // Check boxes, radio buttons and group boxes are BUTTONs too; edits are never touched.
    plat::enum_child_windows(window, [](plat::Hwnd child) {
        if (is_control_class(child, "STATIC") || is_control_class(child, "BUTTON")) {
            char text[window_text_read_max + 1] = {};
            plat::get_window_text(child, text, sizeof text);
            const std::string shown = translate_text(text);
            if (shown != text) {
                plat::set_window_text(child, shown.c_str());
            }
        }
        return true;
    });
}
