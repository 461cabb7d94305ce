// Input for tests: synthesised Qt events delivered to the widget Qt would deliver them to,
// so that they take the same path as a user's.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include "key_map.h"
#include "plat/app.h"
#include "plat/input.h"
#include "plat/window.h"
#include "window_geometry.h"
#include "window_registry.h"

// Qt's own entry for synthesised key presses: offers the key as a shortcut (the menu bar's
// mnemonics) after the focus widget had its chance to claim it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace plat::testing {
namespace {

using detail::WindowRecord;

// The flags are tested one by one, so combinations add up: MOD_SHIFT with MOD_ALT gives both Qt
// flags. Bits other than these three are dropped. The keypad flag is not made here; key_event adds
// it from the key itself.
Qt::KeyboardModifiers qt_modifiers(uint32_t m) {
    Qt::KeyboardModifiers q;
    if (m & MOD_SHIFT) q |= Qt::ShiftModifier;
    if (m & MOD_CONTROL) q |= Qt::ControlModifier;
    if (m & MOD_ALT) q |= Qt::AltModifier;
    return q;
}

// A value other than right or middle counts as the left button.
Qt::MouseButton qt_button(MouseButton b) {
    switch (b) {
    case MouseButton::right: return Qt::RightButton;
    case MouseButton::middle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

// Desktop position of a client point of the window.
bool global_of(Hwnd hwnd, Point at, QPoint* global) {
    // False when the handle has no record or the record has no widget. Callers then return without
    // sending anything, and `global` is left unwritten.
    WindowRecord* r = detail::find_record(hwnd);
    if (!r || !r->widget) return false;
    // Client coordinates begin inside the widget, after its insets. With insets of left 4 and top
    // 30, client point (10, 5) is widget point (14, 35), which is then mapped to the desktop.
    const detail::Insets off = detail::client_offset_in_widget(*r);
    *global = r->widget->mapToGlobal(QPoint(at.x + off.left, at.y + off.top));
    return true;
}

// The widget a press at this desktop point lands on.
QWidget* widget_at(const QPoint& global) {
    // The lookup goes by desktop position alone, so the window whose handle the test passed only
    // supplies coordinates. A child of it, or another top level window covering the point, gets
    // the event instead. Null when no window of the application is there.
    QWidget* top = QApplication::topLevelAt(global);
    if (!top) return nullptr;
    // childAt answers null where no child covers the point; the event then belongs to the top
    // level widget itself.
    QWidget* w = top->childAt(top->mapFromGlobal(global));
    return w ? w : top;
}

// `button` is the one that caused the event and `buttons` those held after it: a press carries its
// button in both, a release carries NoButton in `buttons`, and a move has NoButton as its cause.
// The local position is worked out from the desktop point for the receiving widget, so the two
// positions agree.
void send_mouse(QWidget* w, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
                Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    if (!w) return;
    QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), button, buttons, modifiers);
    // sendEvent runs the handlers before it returns, so the event can live on the stack.
    QApplication::sendEvent(w, &e);
}

// Whatever the handlers queued is served, as a running loop would.
void settle() { process_pending(); }

// The text a key press carries. Punctuation and shifted digits follow the US layout, whatever
// keyboard the machine has. A key without text, such as an arrow, gives an empty string.
QString key_text(uint32_t vk, uint32_t m) {
    const bool shift = m & MOD_SHIFT;
    if (vk >= 'A' && vk <= 'Z') {
        // Control with a letter types a control code, whether or not Shift or Alt is held: Ctrl+C
        // is 'C' - 'A' + 1 = 3.
        if (m & MOD_CONTROL) return QString(QChar(static_cast<char16_t>(vk - 'A' + 1)));
        return QString(QChar(static_cast<char16_t>(shift ? vk : vk - 'A' + 'a')));
    }
    // Comes after the letters on purpose: Alt with a letter keeps its text, while other keys lose
    // theirs under Control or Alt.
    if (m & (MOD_CONTROL | MOD_ALT)) return QString();
    if (vk >= '0' && vk <= '9') {
        // Indexed by the digit, so it must start with the sign above 0: Shift+2 reads entry 2,
        // '@'.
        static const char kShifted[] = ")!@#$%^&*(";
        return QString(QChar(shift ? kShifted[vk - '0'] : static_cast<char>(vk)));
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return QString(QChar(static_cast<char>('0' + vk - VK_NUMPAD0)));
    switch (vk) {
    case VK_SPACE: return QStringLiteral(" ");
    case VK_RETURN: return QStringLiteral("\r");
    case VK_TAB: return QStringLiteral("\t");
    case VK_BACK: return QStringLiteral("\b");
    case VK_ESCAPE: return QStringLiteral("\x1b");
    case VK_OEM_1: return shift ? QStringLiteral(":") : QStringLiteral(";");
    case VK_OEM_PLUS: return shift ? QStringLiteral("+") : QStringLiteral("=");
    case VK_OEM_COMMA: return shift ? QStringLiteral("<") : QStringLiteral(",");
    case VK_OEM_MINUS: return shift ? QStringLiteral("_") : QStringLiteral("-");
    case VK_OEM_PERIOD: return shift ? QStringLiteral(">") : QStringLiteral(".");
    case VK_OEM_2: return shift ? QStringLiteral("?") : QStringLiteral("/");
    case VK_OEM_3: return shift ? QStringLiteral("~") : QStringLiteral("`");
    case VK_OEM_4: return shift ? QStringLiteral("{") : QStringLiteral("[");
    case VK_OEM_5: return shift ? QStringLiteral("|") : QStringLiteral("\\");
    case VK_OEM_6: return shift ? QStringLiteral("}") : QStringLiteral("]");
    case VK_OEM_7: return shift ? QStringLiteral("\"") : QStringLiteral("'");
    case VK_MULTIPLY: return QStringLiteral("*");
    case VK_ADD: return QStringLiteral("+");
    case VK_SUBTRACT: return QStringLiteral("-");
    case VK_DECIMAL: return QStringLiteral(".");
    case VK_DIVIDE: return QStringLiteral("/");
    default: return QString();
    }
}

// Keys go where Qt sends them: an open popup, its focus widget, else the window holding our
// focus, else the active window.
QWidget* key_target() {
    // A popup without a focus widget of its own takes the key itself, so an open menu gets keys
    // before the widget that had the focus.
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* f = QApplication::focusWidget()) return f;
    if (WindowRecord* r = detail::find_record(get_focus()); r && r->widget) return r->widget->window();
    return QApplication::activeWindow();
}

// The target is looked up anew for each event. A press that moves the focus or opens a popup
// therefore sends its release to the new target. With no target the key is dropped.
void send_key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QWidget* w = key_target();
    if (!w) return;
    QKeyEvent e(type, key, modifiers, text);
    // A true answer means a shortcut took the press, and sending it to the widget as well would
    // act on the key twice. Releases skip this step, since only presses trigger shortcuts.
    if (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(w, e.timestamp(), key, modifiers, text, false, 1)) return;
    QApplication::sendEvent(w, &e);
}

// Turns a virtual key into what Qt expects: the key map gives the Qt key and says whether it sits
// on the keypad, which Qt reports as a modifier. Only presses carry text.
void key_event(QEvent::Type type, uint32_t vk, uint32_t m) {
    bool keypad = false;
    const int key = detail::qt_key_from_virtual_key(vk, &keypad);
    Qt::KeyboardModifiers q = qt_modifiers(m);
    if (keypad) q |= Qt::KeypadModifier;
    send_key(type, key, q, type == QEvent::KeyPress ? key_text(vk, m) : QString());
}

}  // namespace

void mouse_move(Hwnd hwnd, Point at, uint32_t modifiers) {
    QPoint g;
    if (!global_of(hwnd, at, &g)) return;
    // Sent as a hover move: no button is held. A move with the left button down comes from drag.
    send_mouse(widget_at(g), QEvent::MouseMove, g, Qt::NoButton, Qt::NoButton, qt_modifiers(modifiers));
    settle();
}

// The press is followed by settle, so work it queued is done before the caller goes on.
void mouse_down(Hwnd hwnd, Point at, MouseButton button, uint32_t modifiers) {
    QPoint g;
    if (!global_of(hwnd, at, &g)) return;
    const Qt::MouseButton b = qt_button(button);
    send_mouse(widget_at(g), QEvent::MouseButtonPress, g, b, b, qt_modifiers(modifiers));
    settle();
}

void mouse_up(Hwnd hwnd, Point at, MouseButton button, uint32_t modifiers) {
    QPoint g;
    if (!global_of(hwnd, at, &g)) return;
    send_mouse(widget_at(g), QEvent::MouseButtonRelease, g, qt_button(button), Qt::NoButton, qt_modifiers(modifiers));
    settle();
}

// mouse_down settles before mouse_up looks for its target, so if the press puts another window
// under the point, the release lands there.
void click(Hwnd hwnd, Point at, MouseButton button, uint32_t modifiers) {
    mouse_down(hwnd, at, button, modifiers);
    mouse_up(hwnd, at, button, modifiers);
}

void wheel(Hwnd hwnd, Point at, int delta, uint32_t modifiers) {
    QPoint g;
    if (!global_of(hwnd, at, &g)) return;
    QWidget* w = widget_at(g);
    if (!w) return;
    // `delta` goes into the vertical angle and the pixel delta stays empty, as with a plain mouse
    // wheel. Qt counts in eighths of a degree, so 120 is one notch of a usual wheel, positive away
    // from the user.
    QWheelEvent e(QPointF(w->mapFromGlobal(g)), QPointF(g), QPoint(), QPoint(0, delta), Qt::NoButton,
                  qt_modifiers(modifiers), Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    settle();
}

void double_click(Hwnd hwnd, Point at, MouseButton button) {
    QPoint g;
    if (!global_of(hwnd, at, &g)) return;
    // Found once and used for all four events, unlike in click.
    QWidget* w = widget_at(g);
    const Qt::MouseButton b = qt_button(button);
    // Qt delivers a double click as press, release, double click, release; the second press is
    // replaced, not added. Nothing is settled until the end, so queued work from the first click
    // waits for the whole sequence.
    send_mouse(w, QEvent::MouseButtonPress, g, b, b, Qt::NoModifier);
    send_mouse(w, QEvent::MouseButtonRelease, g, b, Qt::NoButton, Qt::NoModifier);
    send_mouse(w, QEvent::MouseButtonDblClick, g, b, b, Qt::NoModifier);
    send_mouse(w, QEvent::MouseButtonRelease, g, b, Qt::NoButton, Qt::NoModifier);
    settle();
}

void drag(Hwnd hwnd, Point from, Point to, int steps) {
    QPoint g0;
    QPoint g1;
    if (!global_of(hwnd, from, &g0) || !global_of(hwnd, to, &g1)) return;
    // Qt keeps sending to the pressed widget until the release.
    QWidget* pressed = widget_at(g0);
    send_mouse(pressed, QEvent::MouseButtonPress, g0, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // At least one move is sent, and this keeps the division below from meeting zero.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // Each point is computed from the start, so rounding does not build up and the last move
        // is exactly at the end. From x 10 to 20 in 4 steps the moves are at 13, 15, 18 and 20.
        const QPoint g = g0 + (g1 - g0) * i / steps;
        send_mouse(pressed, QEvent::MouseMove, g, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    }
    send_mouse(pressed, QEvent::MouseButtonRelease, g1, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    settle();
}

void key_down(uint32_t virtual_key, uint32_t modifiers) {
    key_event(QEvent::KeyPress, virtual_key, modifiers);
    settle();
}

void key_up(uint32_t virtual_key, uint32_t modifiers) {
    key_event(QEvent::KeyRelease, virtual_key, modifiers);
    settle();
}

// Settles once, after both events, where key_down followed by key_up would also serve queued work
// between them.
void key_press(uint32_t virtual_key, uint32_t modifiers) {
    key_event(QEvent::KeyPress, virtual_key, modifiers);
    key_event(QEvent::KeyRelease, virtual_key, modifiers);
    settle();
}

void type_text(const std::string& utf8) {
    // The size is passed along, so a zero byte inside the text does not end it.
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // Goes by code point rather than UTF-16 unit, so a character outside the basic plane arrives
    // as one key press with both its surrogates.
    const QList<uint> points = text.toUcs4();
    for (uint cp : points) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        // Only ASCII letters, digits and the space get a real key code. Anything else, such as '!'
        // or a newline, is Key_unknown and reaches the widget through its text alone.
        int key = Qt::Key_unknown;
        Qt::KeyboardModifiers m;
        if (cp >= 'a' && cp <= 'z') key = Qt::Key_A + static_cast<int>(cp - 'a');
        if (cp >= 'A' && cp <= 'Z') {
            key = Qt::Key_A + static_cast<int>(cp - 'A');
            // A capital is sent as the same key with Shift: 'B' is Key_B, Shift and the text "B".
            m = Qt::ShiftModifier;
        }
        if (cp >= '0' && cp <= '9') key = Qt::Key_0 + static_cast<int>(cp - '0');
        if (cp == ' ') key = Qt::Key_Space;
        send_key(QEvent::KeyPress, key, m, one);
        send_key(QEvent::KeyRelease, key, m, QString());
    }
    settle();
}

}  // namespace plat::testing
