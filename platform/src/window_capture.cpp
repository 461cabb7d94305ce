// Saving a window as a picture.
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include "paint_service.h"
#include "plat/capture.h"
#include "plat/window.h"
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

}  // namespace plat
