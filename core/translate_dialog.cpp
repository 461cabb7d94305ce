#include <string>

#include "core/language.h"
#include "plat/window.h"

namespace {

constexpr int window_text_read_max = 199;

bool is_class(const std::string& name, const char* wanted) {
    if (name.size() != std::char_traits<char>::length(wanted)) {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
        if (c != wanted[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

void translate_dialog(plat::Hwnd window) {
    if (language_entry_count() < 1) {
        return;
    }
    // Check boxes, radio buttons and group boxes are BUTTONs too; edits are never touched.
    plat::enum_child_windows(window, [](plat::Hwnd child) {
        const std::string class_name = plat::get_class_name(child);
        if (is_class(class_name, "STATIC") || is_class(class_name, "BUTTON")) {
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
