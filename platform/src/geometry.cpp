// Frame metrics, desktop size and coordinate conversions.
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include "plat/geometry.h"
#include "plat/window.h"
#include "qt_text.h"
#include "window_geometry.h"
#include "window_registry.h"

namespace plat::detail {
namespace {
// While this is true, the two rectangles below stand in for the real screen in desktop_rect and
// work_area_rect, and so also in the metrics built on them. While it is false their contents are
// ignored.
bool g_fixed_desktop = false;
Rect g_desktop{};
Rect g_work_area{};
}  // namespace

// Thickness of everything between the window's outer edge and its client area, side by side. One
// frame width is picked first and set on all four sides, then caption, menu bar, client edge and
// scroll bars add to the sides they occupy. The window and client conversions in this file all
// start from these sums, so a change here moves them together.
Insets nonclient_insets(uint32_t style, uint32_t ex_style, bool child, bool menu_bar) {
    Insets in;
    int32_t frame = 0;
    // WS_CAPTION is made of the WS_BORDER and WS_DLGFRAME bits, so both must be set. A plain
    // nonzero test would give a caption to a window that has only a border.
    const bool caption = (style & WS_CAPTION) == WS_CAPTION;
    // The widest frame wins and frames do not add up: a captioned window that can also be sized
    // gets kSizingFrame alone.
    if (style & WS_THICKFRAME) {
        frame = kSizingFrame;
    } else if (caption || (style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME)) {
        frame = kDialogFrame;
    } else if (style & WS_BORDER) {
        frame = kBorder;
    }
    in.left = in.right = in.top = in.bottom = frame;
    if (caption) in.top += kCaptionHeight;
    if (menu_bar && !child) in.top += kMenuBarHeight;
    if (ex_style & WS_EX_CLIENTEDGE) {
        in.left += kClientEdge;
        in.right += kClientEdge;
        in.top += kClientEdge;
        in.bottom += kClientEdge;
    }
    if (style & WS_VSCROLL) in.right += kScrollBarSize;
    if (style & WS_HSCROLL) in.bottom += kScrollBarSize;
    return in;
}

Insets nonclient_insets(const WindowRecord& r) {
    return nonclient_insets(r.style, r.ex_style, r.is_child(), r.has_menu_bar);
}

// The part of the insets that the window manager draws outside the top-level widget. A child has
// no such frame, so its whole non-client area lies inside its own widget.
Insets manager_insets(const WindowRecord& r) {
    if (r.is_child()) return Insets{};
    // The frame and caption; menu bar, client edge and scroll bars lie inside the widget.
    return nonclient_insets(r.style & ~(WS_VSCROLL | WS_HSCROLL), r.ex_style & ~WS_EX_CLIENTEDGE, false, false);
}

// Distance from the widget's edges to the client area, found by taking the manager's share from
// the total. For a captioned top-level window with a menu bar and no client edge, frame and
// caption cancel out and top is kMenuBarHeight. For a child it is the full insets.
Insets client_offset_in_widget(const WindowRecord& r) {
    const Insets all = nonclient_insets(r);
    const Insets wm = manager_insets(r);
    return Insets{all.left - wm.left, all.top - wm.top, all.right - wm.right, all.bottom - wm.bottom};
}

// A window smaller than its own frame has an empty client area, never a negative one.
Size client_size(const WindowRecord& r) {
    const Insets in = nonclient_insets(r);
    return Size{std::max(0, r.rect.width() - in.left - in.right), std::max(0, r.rect.height() - in.top - in.bottom)};
}

// A record's rect is relative to its parent's client area, so the origins are summed up the parent
// chain. With a parent client origin of (104, 70), a frameless child at (10, 5) has its client
// origin at (114, 75).
Point client_origin_on_desktop(const WindowRecord& r) {
    const Insets in = nonclient_insets(r);
    Point p{r.rect.left + in.left, r.rect.top + in.top};
    if (r.parent) {
        const Point o = client_origin_on_desktop(*r.parent);
        p.x += o.x;
        p.y += o.y;
    }
    return p;
}

// Carries the record's rect over to the Qt widget, and does nothing while there is no widget. The
// record holds outer window coordinates, whereas setGeometry takes the area inside the manager's
// frame, so the two differ for top-level windows.
void apply_widget_geometry(WindowRecord& r) {
    QWidget* w = r.widget;
    if (!w) return;
    if (r.parent) {
        // Qt places a child from the corner of the parent widget, but the rect counts from the
        // parent's client area. The parent's menu bar, client edge and the like have to be added,
        // or the child would cover them.
        const Insets po = client_offset_in_widget(*r.parent);
        w->setGeometry(r.rect.left + po.left, r.rect.top + po.top, std::max(0, r.rect.width()),
                       std::max(0, r.rect.height()));
        return;
    }
    const Insets wm = manager_insets(r);
    const int width = std::max(0, r.rect.width() - wm.left - wm.right);
    const int height = std::max(0, r.rect.height() - wm.top - wm.bottom);
    // A window without a sizing frame must not be resized by the user. The fixed size is set
    // before the geometry, since limits left from an earlier size would otherwise clamp the new
    // one.
    if (!(r.style & WS_THICKFRAME)) w->setFixedSize(width, height);
    w->setGeometry(r.rect.left + wm.left, r.rect.top + wm.top, width, height);
}

bool desktop_size_fixed() { return g_fixed_desktop; }

// The fixed rectangle if one is set, else the primary screen, else 640 by 480 so that callers
// still get a usable size when there is no screen.
Rect desktop_rect() {
    if (g_fixed_desktop) return g_desktop;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return Rect{0, 0, 640, 480};
    const QRect g = screen->geometry();
    // Right and bottom lie one past the last pixel. They are computed because QRect::right() is
    // one less: x 1920 and width 1280 give 3200 here, not 3199.
    return Rect{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

Size desktop_size() {
    const Rect r = desktop_rect();
    return Size{r.width(), r.height()};
}

}  // namespace plat::detail

namespace plat {

Size desktop_size() { return detail::desktop_size(); }

Rect desktop_rect() { return detail::desktop_rect(); }

// Like desktop_rect, but without the space that panels and docks reserve on a real screen.
Rect work_area_rect() {
    if (detail::g_fixed_desktop) return detail::g_work_area;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return detail::desktop_rect();
    const QRect g = screen->availableGeometry();
    return Rect{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

// The rectangle including the frame the manager really drew, which may differ from the modelled
// one in window_rect. Children, windows without a widget and hidden windows have no such frame and
// keep the modelled rectangle.
Rect window_rect_on_screen(Hwnd hwnd) {
    const Rect own = window_rect(hwnd);
    const detail::WindowRecord* r = detail::find_record(hwnd);
    if (!r || r->is_child() || !r->widget || !r->widget->isVisible()) return own;
    // The offscreen screen draws no frame of anybody's (the margins it reports are made up):
    // the layer's model of one stands, as it does before a manager has framed the window.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return own;
    const QRect inner = r->widget->geometry();
    const QRect outer = r->widget->frameGeometry();
    // Equal rectangles mean that Qt knows of no frame around the window, so the modelled one is
    // the better answer.
    if (outer == inner) return own;
    return Rect{outer.x(), outer.y(), outer.x() + outer.width(), outer.y() + outer.height()};
}

int32_t caption_width_needed(const std::string& caption) {
    // What a title bar takes beside its caption: the window's icon, the iconify, maximise and
    // close buttons and the padding between them (openbox's default theme takes 113 pixels),
    // with a little to spare.
    constexpr int kTitleBarBeside = 120;
    // Title bars draw the caption bold, in ordinary themes no smaller than this.
    constexpr int kTitleFontPixels = 11;
    QFont font = QGuiApplication::font();
    font.setBold(true);
    // QFontInfo tells the pixel size really in use; QFont::pixelSize() is -1 for a font set in
    // points.
    if (QFontInfo(font).pixelSize() < kTitleFontPixels) font.setPixelSize(kTitleFontPixels);
    // A caption 80 pixels wide in that font needs 200.
    return QFontMetrics(font).horizontalAdvance(to_qstring(caption)) + kTitleBarBeside;
}

// Answers from the same constants as nonclient_insets, so sizes a program computes from metrics
// agree with the frames modelled here. An index that is not listed gives 0.
int32_t get_system_metrics(int index) {
    using namespace detail;
    const Size d = detail::desktop_size();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return d.cx;
    case SM_CYSCREEN: return d.cy;
    case SM_CYFULLSCREEN: return d.cy - kCaptionHeight;
    // A maximised window hangs its sizing frame over the desktop on both sides, hence twice the
    // frame.
    case SM_CXMAXIMIZED: return d.cx + 2 * kSizingFrame;
    case SM_CYMAXIMIZED: return d.cy + 2 * kSizingFrame;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return kScrollBarSize;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME: return kSizingFrame;
    case SM_CXEDGE:
    case SM_CYEDGE: return kClientEdge;
    case SM_CYMENU: return kMenuBarHeight;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    default: return 0;
    }
}

// Grows a wanted client rectangle to the window rectangle around it, the reverse of what
// client_size does. Left and top may turn negative for a client area at 0, 0. A menu bar is not
// counted for a WS_CHILD style.
bool adjust_window_rect_ex(Rect* rect, uint32_t style, bool menu_bar, uint32_t ex_style) {
    if (!rect) return false;
    const detail::Insets in = detail::nonclient_insets(style, ex_style, (style & WS_CHILD) != 0, menu_bar);
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
    return true;
}

// On failure the point is left as it was. screen_to_client subtracts the same origin, so the two
// undo each other.
bool client_to_screen(Hwnd hwnd, Point* point) {
    detail::WindowRecord* r = detail::find_record(hwnd);
    if (!r || !point) return false;
    const Point o = detail::client_origin_on_desktop(*r);
    point->x += o.x;
    point->y += o.y;
    return true;
}

bool screen_to_client(Hwnd hwnd, Point* point) {
    detail::WindowRecord* r = detail::find_record(hwnd);
    if (!r || !point) return false;
    const Point o = detail::client_origin_on_desktop(*r);
    point->x -= o.x;
    point->y -= o.y;
    return true;
}

// A zero handle stands for the desktop and adds no offset. From a client origin of (100, 80) to
// one of (30, 20) the offset is (70, 60), so (5, 5) becomes (75, 65). Both handles are looked up
// before any point changes, so an unknown one leaves the array untouched.
bool map_window_points(Hwnd from, Hwnd to, Point* points, int count) {
    Point offset{0, 0};
    if (from) {
        detail::WindowRecord* r = detail::find_record(from);
        if (!r) return false;
        const Point o = detail::client_origin_on_desktop(*r);
        offset.x += o.x;
        offset.y += o.y;
    }
    if (to) {
        detail::WindowRecord* r = detail::find_record(to);
        if (!r) return false;
        const Point o = detail::client_origin_on_desktop(*r);
        offset.x -= o.x;
        offset.y -= o.y;
    }
    // A null array or a count of zero or less changes nothing and still succeeds.
    for (int i = 0; i < count && points; ++i) {
        points[i].x += offset.x;
        points[i].y += offset.y;
    }
    return true;
}

namespace testing {

void set_desktop_size(int32_t width, int32_t height) { set_desktop_rect(Rect{0, 0, width, height}); }

// The work area is reset to the whole desktop, so a smaller one must be set after this call.
void set_desktop_rect(const Rect& rect) {
    detail::g_fixed_desktop = true;
    detail::g_desktop = rect;
    detail::g_work_area = rect;
}

// Has an effect only while a fixed desktop is set, as otherwise the real screen is asked.
void set_work_area_rect(const Rect& rect) { detail::g_work_area = rect; }

void clear_desktop_size() { detail::g_fixed_desktop = false; }

}  // namespace testing
}  // namespace plat
