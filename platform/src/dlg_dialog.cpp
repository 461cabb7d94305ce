// Dialogs from templates: creation in template order, initialisation, modal and modeless
// running, the dialog's default handling and its colours.
#include "plat/dialog.h"

#include "dlg_keys.h"
#include "dlg_layout.h"
#include "dlg_navigation.h"
#include "message_pump.h"
#include "modal_loop.h"
#include "plat/app.h"
#include "plat/control_styles.h"
#include "plat/gdi.h"
#include "plat/input.h"
#include "window_class.h"
#include "window_lifecycle.h"
#include "window_registry.h"

namespace plat {
namespace {

constexpr const char* kDialogClass = "#32770";

// The colours count only once `set` is true; until then the button colours of the system apply.
// The brush belongs to this struct and is replaced in set_dialog_colors.
struct DialogColors {
    bool set = false;
    Colorref background = 0;
    Colorref text = 0;
    Hbrush brush = 0;
};

DialogColors& colors() {
    static DialogColors c;
    return c;
}

Colorref background_color() { return colors().set ? colors().background : get_sys_color(COLOR_BTNFACE); }
Colorref text_color() { return colors().set ? colors().text : get_sys_color(COLOR_BTNTEXT); }
Hbrush background_brush() { return colors().set ? colors().brush : get_sys_color_brush(COLOR_BTNFACE); }

// The dialog class and the keyboard path, brought up with the first dialog.
void ensure_dialog_support() {
    // Each dialog creation passes through here, and the flag keeps the class and the key filter
    // from being installed twice.
    static bool done = false;
    if (done) return;
    done = true;
    detail::WindowClassInfo info;
    info.name = kDialogClass;
    info.cursor = load_cursor(IDC_ARROW);
    detail::register_builtin_class(std::move(info));
    detail::install_dialog_key_filter();
}

// The other colour messages, such as those for edit fields and lists, go on to Wnd::default_proc
// and keep its colours.
bool is_ctlcolor_for_dialog(Uint message) {
    return message == WM_CTLCOLORDLG || message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN ||
           message == WM_CTLCOLORMSGBOX;
}

}  // namespace

MSGMAP_BEGIN(Dialog, Wnd)
    MSG_ENTRY(WM_INITDIALOG, on_init_dialog_message)
    COMMAND_ENTRY(IDOK, on_ok_command)
    COMMAND_ENTRY(IDCANCEL, on_cancel_command)
MSGMAP_END()

Dialog::Dialog(int32_t template_id, Hwnd parent, const char* module)
    : m_template(find_dialog_template(template_id, module)), m_parent(parent) {}

// Only the address is kept, so the template must outlive the dialog.
Dialog::Dialog(const DialogTemplate& dialog_template, Hwnd parent) : m_template(&dialog_template), m_parent(parent) {}

// The window goes before the font, because its controls were given that font with WM_SETFONT.
Dialog::~Dialog() {
    if (hwnd()) destroy_window(hwnd());
    release_font();
}

// Clearing the handle lets do_modal, create and the destructor each call this without deleting a
// font twice.
void Dialog::release_font() {
    if (m_font) delete_object(m_font);
    m_font = 0;
}

// Without a parent the application's main window is used. A child window cannot own a popup, so
// the loop climbs to the first window that is not a child; the result is 0 if none is left.
Hwnd Dialog::owner_window() const {
    Hwnd owner = m_parent ? m_parent : (app() ? app()->main_window() : 0);
    while (owner && (static_cast<uint32_t>(get_window_long(owner, GWL_STYLE)) & WS_CHILD)) owner = get_parent(owner);
    return is_window(owner) ? owner : 0;
}

// The callers reset m_modal and m_ended first, because handlers run in here may already call
// end_dialog. The font comes before all sizes, since the base units measured from it turn template
// units into pixels. The result is 0 if creation fails or a handler destroys the dialog on the
// way.
Hwnd Dialog::create_from_template(Hwnd owner) {
    ensure_dialog_support();
    release_font();
    m_font = detail::create_template_font(*m_template);
    m_units = detail::measure_base_units(m_font);

    // WS_VISIBLE is held back so that the dialog appears only after its controls exist and
    // WM_INITDIALOG has run; do_modal and create show it.
    uint32_t style = m_template->style & ~WS_VISIBLE;
    const bool child = (style & WS_CHILD) != 0;
    if (!child) style |= WS_POPUP;
    const uint32_t ex_style = (style & DS_MODALFRAME) ? uint32_t{WS_EX_DLGMODALFRAME} : 0u;
    const Rect outer = detail::dialog_window_rect(style, ex_style, dialog_client_size_in_pixels(*m_template, m_units),
                                                  child ? 0 : owner);
    const Hwnd dialog = create_window(ex_style, kDialogClass, m_template->caption, style, outer.left, outer.top,
                                      outer.width(), outer.height(), child ? m_parent : owner, 0, this);
    if (!dialog) return 0;

    for (const DialogControl& c : m_template->controls) {
        const Rect r = control_rect_in_pixels(c, m_units);
        const Hwnd control = create_window(0, c.class_name, c.text, c.style | WS_CHILD, r.left, r.top, r.width(),
                                           r.height(), dialog, static_cast<uint32_t>(c.id), nullptr);
        if (!control) {
            // A dialog with a control lacking is not handed out: the controls made so far go with
            // it.
            destroy_window(dialog);
            return 0;
        }
        send_message(control, WM_SETFONT, m_font, 0);
        // Sending a message can run code that destroys the dialog, and the next control would then
        // have no parent.
        if (!is_window(dialog)) return 0;
    }

    // A nonzero reply asks for the focus on the first tab stop; zero means that the handler has
    // placed it. The tab stop is looked up again afterwards, since the handler may have disabled
    // or hidden controls.
    const LResult focus_first = send_message(dialog, WM_INITDIALOG, get_next_dlg_tab_item(dialog, 0, false), 0);
    if (!is_window(dialog)) return 0;
    if (focus_first && !m_ended) {
        if (const Hwnd first = get_next_dlg_tab_item(dialog, 0, false)) goto_dlg_ctrl(first);
    }
    return dialog;
}

// The result is the code given to end_dialog, or -1 if the dialog already has a window, has no
// template, cannot be created, or its loop stops without end_dialog.
int Dialog::do_modal() {
    if (hwnd() || !m_template) return -1;
    m_modal = true;
    m_ended = false;
    const Hwnd owner = owner_window();
    const Hwnd focus_before = get_focus();
    // An owner that is already disabled, for example by an outer modal dialog, is left alone here
    // and so stays disabled afterwards.
    const bool disable_owner = owner && is_window_enabled(owner);
    if (disable_owner) enable_window(owner, false);

    const Hwnd dialog = create_from_template(owner);
    // If WM_INITDIALOG already ended the dialog, it is never shown and no loop runs, but its end
    // code still counts below.
    if (dialog && !m_ended) {
        const detail::WindowRecord* record = detail::find_record(dialog);
        const detail::ModalInputScope only_the_dialog(dialog, record ? record->widget.data() : nullptr);
        show_window(dialog, SW_SHOW);
        detail::run_modal_loop([this, dialog] { return m_ended || !is_window(dialog); });
    }
    const int result = dialog && m_ended ? m_end_code : -1;
    // The owner comes back before the dialog goes, so that it is the window activated next.
    if (disable_owner) enable_window(owner, true);
    if (is_window(dialog)) destroy_window(dialog);
    // The keyboard goes back to where it was before the dialog took it.
    if (is_window(focus_before) && get_focus() != focus_before) set_focus(focus_before);
    release_font();
    m_modal = false;
    return result;
}

// The call returns while the dialog is open, so the object must live as long as the window: the
// destructor destroys it. The result is also true when the dialog ended itself during
// initialisation; it is then just not shown.
bool Dialog::create() {
    if (hwnd() || !m_template) return false;
    m_modal = false;
    m_ended = false;
    const Hwnd dialog = create_from_template(owner_window());
    if (!dialog) {
        release_font();
        return false;
    }
    if ((m_template->style & WS_VISIBLE) && !m_ended) show_window(dialog, SW_SHOW);
    return true;
}

// A modal dialog is only marked as ended; waking the pump makes the loop test that mark, and
// do_modal destroys the window. A modeless one is hidden and keeps its window, so create refuses
// to run again until that window is destroyed.
void Dialog::end_dialog(int code) {
    if (!hwnd()) return;
    m_end_code = code;
    m_ended = true;
    if (m_modal) {
        detail::wake_pump();
    } else {
        show_window(hwnd(), SW_HIDE);
    }
}

// Loading writes to the controls at once. Saving gathers the stores during do_data_exchange and
// commits them only if every field passed, so a refused field leaves all variables unchanged.
bool Dialog::update_data(bool save) {
    DataExchange dx(hwnd(), save);
    do_data_exchange(dx);
    if (save && !dx.failed()) dx.commit();
    return !dx.failed();
}

void Dialog::do_data_exchange(DataExchange& /*dx*/) {}

bool Dialog::on_init_dialog() {
    update_data(false);
    return true;
}

// A refused field keeps the dialog open, with the focus already on that field.
void Dialog::on_ok() {
    if (update_data(true)) end_dialog(IDOK);
}

void Dialog::on_cancel() { end_dialog(IDCANCEL); }

LResult Dialog::on_init_dialog_message(WParam, LParam) { return on_init_dialog() ? 1 : 0; }

void Dialog::on_ok_command() { on_ok(); }

void Dialog::on_cancel_command() { on_cancel(); }

// The control's object is swapped for `control`, which must not have a window yet. The swap is
// refused while the window is dispatching a message, since the old object would be replaced in the
// middle of its own call. The old object is detached first, then deleted only if the layer owns
// it; otherwise it stays with its owner.
bool Dialog::subclass_dlg_item(uint32_t id, Wnd& control) {
    detail::WindowRecord* r = detail::find_record(plat::get_dlg_item(hwnd(), id));
    if (!r || control.hwnd() != 0 || r->dispatch_depth > 0) return false;
    Wnd* previous = r->object;
    const bool previous_is_layers = r->object_is_layers;
    r->object = &control;
    r->object_is_layers = false;
    detail::attach_object(control, r->hwnd);
    if (previous) {
        detail::attach_object(*previous, 0);
        if (previous_is_layers) delete previous;
    }
    return true;
}

void Dialog::goto_dlg_ctrl(Hwnd control) { detail::focus_and_select(control); }

LResult Dialog::default_proc(Uint message, WParam wparam, LParam lparam) {
    switch (message) {
    case WM_CLOSE:
        // The close box and WM_CLOSE ask the dialog's own command 2, which may refuse.
        detail::send_dialog_command(hwnd(), IDCANCEL);
        return 0;
    case WM_ERASEBKGND:
        fill_rect(static_cast<Hdc>(wparam), client_rect(hwnd()), background_brush());
        return 1;
    case WM_GETFONT: return static_cast<LResult>(m_font);
    default: break;
    }
    if (is_ctlcolor_for_dialog(message)) {
        const Hdc dc = static_cast<Hdc>(wparam);
        // The colours set on the device context apply to the text, and the returned brush fills
        // the rest of the control.
        set_text_color(dc, text_color());
        set_bk_color(dc, background_color());
        return static_cast<LResult>(background_brush());
    }
    return Wnd::default_proc(message, wparam, lparam);
}

// The cast gives null for a window whose object is not a Dialog, and the call then returns false.
bool end_dialog(Hwnd dialog, int code) {
    auto* d = dynamic_cast<Dialog*>(Wnd::from_handle(dialog));
    if (!d) return false;
    d->end_dialog(code);
    return true;
}

// The rectangle is converted in place from dialog units to pixels; on failure it is left as it
// was.
bool map_dialog_rect(Hwnd dialog, Rect* rect) {
    auto* d = dynamic_cast<Dialog*>(Wnd::from_handle(dialog));
    if (!d || !rect) return false;
    const DialogBaseUnits units = d->base_units();
    *rect = Rect{dialog_x_to_pixels(rect->left, units), dialog_y_to_pixels(rect->top, units),
                 dialog_x_to_pixels(rect->right, units), dialog_y_to_pixels(rect->bottom, units)};
    return true;
}

// All dialogs share these colours. The previous brush is deleted before its handle is overwritten,
// and open dialogs are not repainted here.
void set_dialog_colors(Colorref background, Colorref text) {
    DialogColors& c = colors();
    if (c.brush) delete_object(c.brush);
    c.set = true;
    c.background = background;
    c.text = text;
    c.brush = create_solid_brush(background);
}

}  // namespace plat
