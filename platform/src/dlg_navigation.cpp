// Tab stops, groups and the commands of Enter and Escape.
#include "dlg_navigation.h"

#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/input.h"
#include "plat/msgbox.h"
#include "plat/window.h"

namespace plat::detail {

// Direct children only, in sibling order, which is therefore the order of Tab, of groups and of
// the mnemonic search.
std::vector<Hwnd> dialog_children(Hwnd dialog) {
    std::vector<Hwnd> children;
    for (Hwnd c = get_window(dialog, GW_CHILD); c; c = get_window(c, GW_HWNDNEXT)) children.push_back(c);
    return children;
}

namespace {

uint32_t style_of(Hwnd hwnd) { return static_cast<uint32_t>(get_window_long(hwnd, GWL_STYLE)); }

// Position of `control` among `children`, or -1.
int index_of(const std::vector<Hwnd>& children, Hwnd control) {
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i] == control) return static_cast<int>(i);
    }
    return -1;
}

// Walks `count` places from `start` (exclusive) in the given direction, wrapping, and
// answers the first that `accept` takes.
template <typename Accept>
Hwnd walk(const std::vector<Hwnd>& children, int first, int count, int start, bool previous, Accept accept) {
    for (int step = 1; step <= count; ++step) {
        const int offset = previous ? (start - first - step) : (start - first + step);
        // Positions wrap within the `count` places from `first`. With first 2, count 3 and start
        // 4, going forward tries 2, 3, 4, so `start` itself comes last. Going back from 2, the
        // offset is -1; adding `count` before the second % makes it 2, index 4.
        const int index = first + ((offset % count) + count) % count;
        if (accept(children[static_cast<size_t>(index)])) return children[static_cast<size_t>(index)];
    }
    return 0;
}

}  // namespace

bool control_takes_focus(Hwnd control) {
    const uint32_t style = style_of(control);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

uint32_t dialog_code(Hwnd control, uint32_t virtual_key) {
    return static_cast<uint32_t>(send_message(control, WM_GETDLGCODE, virtual_key, 0));
}

// Climbs from the focused window to the dialog's direct child, so the focus in a combo box's edit
// answers the combo box. Answers 0 when the focus is on the dialog itself or outside it.
Hwnd focused_control(Hwnd dialog) {
    for (Hwnd h = get_focus(); h; h = get_parent(h)) {
        const Hwnd parent = get_parent(h);
        if (parent == dialog && (style_of(h) & WS_CHILD)) return h;
        if (!(style_of(h) & WS_CHILD)) return 0;
    }
    return 0;
}

uint32_t default_command_id(Hwnd dialog) {
    // An id set on the dialog object wins over a button that reports itself as default; IDOK is
    // the last resort.
    if (auto* d = dynamic_cast<Dialog*>(Wnd::from_handle(dialog)); d && d->get_def_id() != 0) return d->get_def_id();
    for (Hwnd c : dialog_children(dialog)) {
        if (dialog_code(c, 0) & DLGC_DEFPUSHBUTTON) return get_dlg_ctrl_id(c);
    }
    return IDOK;
}

void focus_and_select(Hwnd control) {
    if (!is_window(control)) return;
    set_focus(control);
    // Entering a text field by keyboard selects all its text, so that typing replaces it.
    if (dialog_code(control, 0) & DLGC_HASSETSEL) send_message(control, EM_SETSEL, 0, -1);
}

// A disabled button blocks its command with a beep. An id without a control is still sent, with 0
// as the handle, so Escape works in a dialog that has no Cancel button.
void send_dialog_command(Hwnd dialog, uint32_t id) {
    const Hwnd control = get_dlg_item(dialog, id);
    if (control && !is_window_enabled(control)) {
        message_beep(0);
        return;
    }
    send_message(dialog, WM_COMMAND, make_wparam(static_cast<int>(id), BN_CLICKED), static_cast<LParam>(control));
}

}  // namespace plat::detail

namespace plat {

using detail::dialog_children;
using detail::index_of;

Hwnd get_next_dlg_tab_item(Hwnd dialog, Hwnd control, bool previous) {
    const std::vector<Hwnd> children = dialog_children(dialog);
    if (children.empty()) return 0;
    const int count = static_cast<int>(children.size());
    int start = index_of(children, control);
    if (start < 0) start = previous ? 0 : count - 1;  // the walk begins with the first (or last)
    // `control` is tried last, so it is answered itself when it is the only usable tab stop; 0
    // means there is none.
    return detail::walk(children, 0, count, start, previous, [](Hwnd c) {
        return (static_cast<uint32_t>(get_window_long(c, GWL_STYLE)) & WS_TABSTOP) && detail::control_takes_focus(c);
    });
}

// The group runs from the nearest WS_GROUP control at or before `control` up to the next one. With
// WS_GROUP on children 1 and 4 and `control` at 3, it is 1 to 3, and the next after 3 is 1. Unlike
// the tab search, a control that isn't a child of the dialog answers 0.
Hwnd get_next_dlg_group_item(Hwnd dialog, Hwnd control, bool previous) {
    const std::vector<Hwnd> children = dialog_children(dialog);
    const int at = index_of(children, control);
    if (at < 0) return 0;
    auto starts_group = [&](int i) {
        return (static_cast<uint32_t>(get_window_long(children[static_cast<size_t>(i)], GWL_STYLE)) & WS_GROUP) != 0;
    };
    int first = at;
    while (first > 0 && !starts_group(first)) --first;
    int end = at + 1;
    while (end < static_cast<int>(children.size()) && !starts_group(end)) ++end;
    return detail::walk(children, first, end - first, at, previous, &detail::control_takes_focus);
}

}  // namespace plat
