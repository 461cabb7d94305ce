// Window classes by name, compared ignoring ASCII case.
#include "window_class.h"
#include <map>
#include <memory>
#include "ascii_case.h"
#include "window_record.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

// A null name folds to the empty string, the same key as "". "ListBox" and "LISTBOX" both give
// "listbox".
std::string fold_case(const char* name) {
    std::string s = name ? name : "";
    for (char& c : s) c = fold_ascii_case(c);
    return s;
}

// Stable addresses: records keep a pointer to their class.
std::map<std::string, std::unique_ptr<WindowClassInfo>>& classes() {
    static std::map<std::string, std::unique_ptr<WindowClassInfo>> m;
    return m;
}

}  // namespace

// Looks up with find, since operator[] would leave an empty entry behind for an unknown name.
const WindowClassInfo* find_window_class(const char* name) {
    auto& m = classes();
    auto it = m.find(fold_case(name));
    return it == m.end() ? nullptr : it->second.get();
}

void register_builtin_class(WindowClassInfo info) {
    info.builtin = true;
    auto& slot = classes()[fold_case(info.name.c_str())];
    // Assigning into the existing object keeps its address, so the window_class pointer of a live
    // record stays valid and sees the new definition.
    if (slot) {
        *slot = std::move(info);
    } else {
        slot = std::make_unique<WindowClassInfo>(std::move(info));
    }
}

bool is_reserved_class_name(const char* name) {
    // Entries must be lower case: they are compared with the folded name, so "Button" matches as
    // "button".
    static const char* const kReserved[] = {
        "static", "button", "edit", "listbox", "combobox", "scrollbar", "tooltips_class32",
        "syslistview32", "systreeview32", "systabcontrol32", "msctls_progress32",
        "msctls_trackbar32", "msctls_updown32", "sysheader32", "#32770", "#32768",
    };
    const std::string folded = fold_case(name);
    for (const char* r : kReserved) {
        if (folded == r) return true;
    }
    return false;
}

// The name must not be null, which register_class checks first. make_object and make_widget stay
// empty, so create_window gives such a class a plain object and the host widget.
bool add_program_class(const WndClass& wc) {
    auto& slot = classes()[fold_case(wc.class_name)];
    if (slot) return true;  // an existing name stays as it is
    slot = std::make_unique<WindowClassInfo>();
    slot->name = wc.class_name;
    slot->style = wc.style;
    slot->background = wc.background;
    slot->cursor = wc.cursor;
    return true;
}

}  // namespace plat::detail

namespace plat {

// Registering a name again also answers true, though the first definition stays in force.
bool register_class(const WndClass& wc) {
    if (!wc.class_name || !*wc.class_name) return false;
    if (detail::is_reserved_class_name(wc.class_name)) return false;
    return detail::add_program_class(wc);
}

bool is_class_registered(const char* class_name) { return detail::find_window_class(class_name) != nullptr; }

uintptr_t get_class_long(Hwnd hwnd, int index) {
    const detail::WindowRecord* r = detail::find_record(hwnd);
    if (!r) return 0;
    switch (index) {
    case GCL_HBRBACKGROUND: return r->background;
    case GCL_HCURSOR: return r->cursor;
    case GCL_STYLE: return r->class_style;
    default: return 0;
    }
}

// Changes this window only: create_window copied these values from the class into the record, so
// other windows keep theirs. A result of 0 can mean an unknown handle, an unsupported index or a
// previous value of 0.
uintptr_t set_class_long(Hwnd hwnd, int index, uintptr_t value) {
    detail::WindowRecord* r = detail::find_record(hwnd);
    if (!r) return 0;
    uintptr_t previous = get_class_long(hwnd, index);
    switch (index) {
    case GCL_HBRBACKGROUND: r->background = static_cast<Hbrush>(value); break;
    case GCL_HCURSOR: r->cursor = static_cast<Hcursor>(value); break;
    case GCL_STYLE: r->class_style = static_cast<uint32_t>(value); break;
    default: return 0;
    }
    return previous;
}

}  // namespace plat
