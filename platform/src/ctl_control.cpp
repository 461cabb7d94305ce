// The common part of the standard controls: finding a window's control, notifications to the
// parent, fonts, and the registration of the control classes.
#include "ctl_control.h"
#include <QPalette>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include "font_face.h"
#include "host_widget.h"
#include "plat/gdi.h"
#include "window_class.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

// Routes window messages to control objects and gives those objects their shared services. A
// message enters control_class_proc, which finds the Control through the window's record and calls
// its virtual proc; what that does not handle ends in def_window_proc. The Control itself keeps
// just the handle, the widget and the font, so style, id and parent are looked up in the record at
// each call and fall back to 0 once the record is gone. register_control_class ties a class name
// to this route and to the function that builds its controls.
QColor qt_color(int system_colour) {
    const Colorref c = get_sys_color(system_colour);
    return QColor(get_r_value(c), get_g_value(c), get_b_value(c));
}

}  // namespace

// The widget becomes the QObject parent, so deleting the widget deletes this object with it.
Control::Control(Hwnd hwnd, QWidget* widget) : QObject(widget), m_hwnd(hwnd), m_widget(widget) {}

bool Control::alive() const { return find_record(m_hwnd) != nullptr; }

uint32_t Control::style() const {
    const WindowRecord* r = find_record(m_hwnd);
    return r ? r->style : 0;
}

uint32_t Control::control_id() const {
    const WindowRecord* r = find_record(m_hwnd);
    return r ? r->id : 0;
}

// A window without a record has style 0 and so counts as enabled; ask alive() where the difference
// matters.
bool Control::enabled() const { return (style() & WS_DISABLED) == 0; }

Hwnd Control::parent() const {
    const WindowRecord* r = find_record(m_hwnd);
    if (!r) return 0;
    // A child reports to its parent and a window without one to its owner; with neither, the
    // notifications are dropped.
    if (r->parent) return r->parent->hwnd;
    return r->owner ? r->owner->hwnd : 0;
}

void Control::notify_command(uint16_t code) {
    const Hwnd to = parent();
    if (!to) return;
    // The id takes the low word and the code the high word: id 5 with code 2 gives 0x00020005.
    send_message(to, WM_COMMAND, make_wparam(static_cast<int>(control_id()), code), static_cast<LParam>(m_hwnd));
}

LResult Control::notify(NmHdr& header, uint32_t code) {
    header.hwnd_from = m_hwnd;
    header.id_from = control_id();
    header.code = code;
    const Hwnd to = parent();
    if (!to) return 0;
    return send_message(to, WM_NOTIFY, header.id_from, reinterpret_cast<LParam>(&header));
}

Hfont Control::font() const { return m_font ? m_font : static_cast<Hfont>(get_stock_object(DEFAULT_GUI_FONT)); }

void Control::font_changed(bool redraw) {
    if (redraw) invalidate_rect(m_hwnd, nullptr, true);
}

LResult Control::proc(Uint message, WParam wparam, LParam lparam) {
    switch (message) {
    case WM_SETFONT:
        // Stored before font_changed runs, so that an override calling font() gets the new font.
        m_font = static_cast<Hfont>(wparam);
        font_changed(lparam != 0);
        return 0;
    // Answers 0 while no font has been set, although font() then gives the stock font.
    case WM_GETFONT: return static_cast<LResult>(m_font);
    default: return def_window_proc(m_hwnd, message, wparam, lparam);
    }
}

Control* find_control(Hwnd hwnd) {
    const WindowRecord* r = find_record(hwnd);
    if (!r || !r->widget) return nullptr;
    return r->control.data();
}

LResult control_class_proc(Hwnd hwnd, Uint message, WParam wparam, LParam lparam) {
    Control* control = find_control(hwnd);
    if (!control) return def_window_proc(hwnd, message, wparam, lparam);
    return control->proc(message, wparam, lparam);
}

void register_control_class(ControlClassSpec desc) {
    WindowClassInfo info;
    info.name = desc.name;
    info.style = desc.class_style;
    info.make_object = std::move(desc.make_object);
    info.class_proc = &control_class_proc;
    info.make_widget = [make = std::move(desc.make)](WindowRecord& record, QWidget* parent) -> QWidget* {
        Control* control = make(record, parent);
        // The record learns of the control after `make` returns, so a message sent during
        // construction cannot reach it through find_control.
        record.control = control;
        return control ? control->widget() : nullptr;
    };
    register_builtin_class(std::move(info));
}

void apply_standard_look(QWidget* widget, Hfont font) {
    QPalette p;
    p.setColor(QPalette::Window, qt_color(COLOR_BTNFACE));
    p.setColor(QPalette::WindowText, qt_color(COLOR_WINDOWTEXT));
    p.setColor(QPalette::Base, qt_color(COLOR_WINDOW));
    p.setColor(QPalette::AlternateBase, qt_color(COLOR_WINDOW));
    p.setColor(QPalette::Text, qt_color(COLOR_WINDOWTEXT));
    p.setColor(QPalette::Button, qt_color(COLOR_BTNFACE));
    p.setColor(QPalette::ButtonText, qt_color(COLOR_BTNTEXT));
    p.setColor(QPalette::Highlight, qt_color(COLOR_HIGHLIGHT));
    p.setColor(QPalette::HighlightedText, qt_color(COLOR_HIGHLIGHTTEXT));
    p.setColor(QPalette::Light, qt_color(COLOR_BTNHIGHLIGHT));
    p.setColor(QPalette::Midlight, qt_color(COLOR_3DLIGHT));
    p.setColor(QPalette::Mid, qt_color(COLOR_BTNSHADOW));
    p.setColor(QPalette::Dark, qt_color(COLOR_BTNSHADOW));
    p.setColor(QPalette::Shadow, qt_color(COLOR_3DDKSHADOW));
    // setColor without a group sets all groups, so the grey of disabled text has to come after the
    // calls above or they would overwrite it.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, qt_color(COLOR_GRAYTEXT));
    }
    widget->setPalette(p);
    if (const FontRender* render = font_render(font, 1.0, 1.0)) widget->setFont(render->font);
}

int32_t copy_to_buffer(std::string_view text, char* buffer, int32_t size) {
    if (!buffer || size <= 0) return 0;
    // One byte is kept for the terminator: "abcdef" into size 5 copies 4 bytes and answers 4. The
    // check above keeps size - 1 from going negative and becoming a huge size_t.
    const auto n = static_cast<int32_t>(std::min<size_t>(text.size(), static_cast<size_t>(size - 1)));
    std::memcpy(buffer, text.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

void run_widget_handler(const std::function<void()>& handler) {
    WidgetEventScope scope;
    handler();
}

}  // namespace plat::detail
