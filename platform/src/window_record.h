#pragma once
// What the layer knows about one live window.
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <string>
#include <vector>
#include "plat/window.h"

namespace plat::detail {

struct WindowClassInfo;
class Control;

// Widths of the non-client bands around the client area.
struct Insets {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct WindowRecord {
    Hwnd hwnd = 0;
    const WindowClassInfo* window_class = nullptr;
    std::string title;
    uint32_t style = 0;
    uint32_t ex_style = 0;
    uint32_t id = 0;
    intptr_t user_data = 0;
    // Copied from the class at creation, changeable per window.
    uint32_t class_style = 0;
    Hbrush background = 0;
    Hcursor cursor = 0;

    WindowRecord* parent = nullptr;  // set for WS_CHILD windows
    WindowRecord* owner = nullptr;   // set for owned top-level windows
    std::vector<WindowRecord*> children;  // creation order
    std::vector<WindowRecord*> owned;     // creation order

    // Outer rectangle: in the parent's client coordinates for a child, on the desktop for a
    // top-level window.
    Rect rect;
    bool has_menu_bar = false;
    bool maximized = false;
    Rect restore_rect;  // where a maximised window goes back to

    WndProc proc = nullptr;
    Wnd* object = nullptr;
    bool object_is_layers = false;  // a plain window's object, deleted by the layer

    QPointer<QWidget> widget;
    // A standard control's behaviour; messages to it are answered on every paint, so it is
    // held here rather than looked up through the widget.
    QPointer<Control> control;
    bool has_backing_image = true;
    QImage image;  // client size, Format_RGB32

    QRegion update_region;  // client coordinates
    QRegion shown_pending;  // drawn, not yet handed to Qt (widget coordinates)
    bool erase_pending = false;
    bool begin_paint_seen = false;  // begin_paint ran during the current WM_PAINT

    int dispatch_depth = 0;  // handlers of this window on the stack
    bool destroying = false;
    bool dead = false;  // handle released; the record lives until no handler runs
    Hwnd last_focus = 0;  // top-level windows: the child that had the focus

    bool is_child() const { return parent != nullptr; }
};

}  // namespace plat::detail
