// Saving a window as a picture.
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include "gdi_object_table.h"
#include "paint_service.h"
#include "plat/capture.h"
#include "plat/window.h"
#include "window_geometry.h"
#include "window_registry.h"

namespace plat {

bool save_window_png(Hwnd hwnd, const char* path) {
    detail::WindowRecord* r = detail::find_record(hwnd);
    if (!r || !r->widget || !path) return false;
    // What waits to be painted is painted first, hidden or not: the picture shows the window
    // as it would look.
    detail::paint_record_now(r);
    if ((r = detail::find_record(hwnd))) {
        detail::walk_descendants(r, [](detail::WindowRecord* child) {
            detail::paint_record_now(child);
            return true;
        });
    }
    r = detail::find_record(hwnd);
    if (!r || !r->widget) return false;
    const QPixmap picture = r->widget->grab();
    return picture.toImage().convertToFormat(QImage::Format_RGB32).save(QString::fromLocal8Bit(path), "PNG");
}

Hbitmap capture_client_bitmap(Hwnd hwnd) {
    detail::WindowRecord* r = detail::find_record(hwnd);
    if (!r || !r->widget) return 0;
    const detail::Insets off = detail::client_offset_in_widget(*r);
    const Size size = detail::client_size(*r);
    if (size.cx <= 0 || size.cy <= 0) return 0;
    // Each window draws into its own image; the widget's rendering lays the children in.
    QImage image = r->widget->grab(QRect(off.left, off.top, size.cx, size.cy)).toImage();
    detail::GdiObject o;
    o.kind = detail::GdiKind::bitmap;
    o.bitmap = image.convertToFormat(QImage::Format_RGB32);
    return detail::gdi_add(std::move(o));
}

}  // namespace plat
