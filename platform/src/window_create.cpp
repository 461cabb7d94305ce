// Creating a window: record, handle, object, widget and backing image, then WM_CREATE,
// WM_SIZE and WM_MOVE before anything shows.
#include "host_widget.h"
#include "layer_check.h"
#include "message_dispatch.h"
#include "paint_service.h"
#include "plat/window.h"
#include "window_class.h"
#include "window_geometry.h"
#include "window_lifecycle.h"
#include "window_registry.h"

namespace plat::detail {
namespace {

// A plain window's object, which the layer deletes with the window.
class PlainWnd : public Wnd {};

QWidget* make_widget(WindowRecord& r, const WindowClassInfo& cls) {
    QWidget* parent_widget = nullptr;
    Qt::WindowFlags flags;
    if (r.parent) {
        parent_widget = r.parent->widget;
        flags = Qt::Widget;
    } else {
        // An owned window stays above its owner: X11 window managers read the owner hint only
        // on a dialog's kind of window, so an owned window is one.
        if (r.owner) parent_widget = r.owner->widget;
        flags = r.owner ? Qt::Dialog : Qt::Window;
        if ((r.style & WS_CAPTION) != WS_CAPTION) flags |= Qt::FramelessWindowHint;
        if (r.ex_style & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
    }
    QWidget* w = nullptr;
    if (cls.make_widget) {
        w = cls.make_widget(r, parent_widget);
        if (w) tag_widget(w, r.hwnd);
    }
    if (!w) w = new HostWidget(r.hwnd, parent_widget, flags);
    // Qt shows every child not explicitly hidden when its parent shows (and renders it in a
    // grab); a child shows only through show_window.
    if (r.parent) w->hide();
    if (!r.parent) w->setWindowTitle(QString::fromLatin1(""));
    return w;
}

}  // namespace
}  // namespace plat::detail

namespace plat {

Hwnd create_window(uint32_t ex_style, const char* class_name, const char* title, uint32_t style, int32_t x,
                   int32_t y, int32_t width, int32_t height, Hwnd parent, uint32_t id, Wnd* object,
                   void* create_params) {
    using namespace detail;
    check_layer_thread();
    const WindowClassInfo* cls = find_window_class(class_name);
    if (!cls) return 0;
    WindowRecord* parent_record = parent ? find_record(parent) : nullptr;
    if (parent && (!parent_record || parent_record->destroying)) return 0;
    const bool child = (style & WS_CHILD) != 0;
    if (child && !parent_record) return 0;
    if (object && object->hwnd() != 0) return 0;

    auto* r = new WindowRecord;
    if (!allocate_handle(r)) {
        delete r;
        return 0;
    }
    const Hwnd hwnd = r->hwnd;
    r->window_class = cls;
    r->title = title ? title : "";
    r->style = style & ~WS_VISIBLE;
    r->ex_style = ex_style;
    r->id = child ? id : 0;
    r->class_style = cls->style;
    r->background = cls->background;
    r->cursor = cls->cursor;
    r->rect = Rect{x, y, x + width, y + height};
    r->has_backing_image = cls->has_backing_image;
    if (child) {
        r->parent = parent_record;
        parent_record->children.push_back(r);
    } else {
        r->owner = parent_record ? top_level_of(parent_record) : nullptr;
        if (r->owner) r->owner->owned.push_back(r);
        add_top_level(r);
    }
    if (!object) {
        object = cls->make_object ? cls->make_object() : new PlainWnd;
        r->object_is_layers = true;
    }
    r->object = object;
    attach_object(*object, hwnd);
    r->proc = &object_window_proc;

    const Size client = client_size(*r);
    resize_backing_image(r, client.cx, client.cy);
    r->widget = make_widget(*r, *cls);
    apply_widget_geometry(*r);
    show_title(*r);

    CreateStruct cs;
    cs.create_params = create_params;
    cs.parent = parent;
    cs.id = id;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = style;
    cs.name = r->title.c_str();
    cs.class_name = class_name;
    cs.ex_style = ex_style;
    if (send_message(hwnd, WM_CREATE, 0, reinterpret_cast<LParam>(&cs)) == -1) {
        destroy_window(hwnd);
        return 0;
    }
    r = find_record(hwnd);
    if (!r) return 0;
    const Size size = client_size(*r);
    send_message(hwnd, WM_SIZE, SIZE_RESTORED, make_lparam(size.cx, size.cy));
    r = find_record(hwnd);
    if (!r) return 0;
    const Insets in = nonclient_insets(*r);
    send_message(hwnd, WM_MOVE, 0, make_lparam(r->rect.left + in.left, r->rect.top + in.top));
    if (!find_record(hwnd)) return 0;
    if (style & WS_VISIBLE) show_window(hwnd, SW_SHOW);
    return find_record(hwnd) ? hwnd : 0;
}

}  // namespace plat
