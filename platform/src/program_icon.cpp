// The program's icon, from a bitmap resource drawn for it.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "gdi_object_table.h"
#include "plat/capture.h"
#include "plat/program_icon.h"
#include "plat/resource.h"
#include "window_registry.h"

namespace plat {

// Sets the icon for the whole application. A missing or unreadable resource returns false and
// leaves the former icon in place.
bool set_program_icon(int32_t bitmap_id, const char* module) {
    const BitmapResource* resource = find_bitmap_resource(bitmap_id, module);
    if (!resource) return false;
    QImage image;
    if (!image.loadFromData(resource->bytes.data(), static_cast<int>(resource->bytes.size()))) return false;
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
    return true;
}

Hbitmap capture_window_icon(Hwnd hwnd) {
    const detail::WindowRecord* r = detail::find_record(hwnd);
    if (!r || !r->widget) return 0;
    // Asks the top-level window, so a child control's handle gives the icon of the window around
    // it.
    const QIcon icon = r->widget->window()->windowIcon();
    if (icon.isNull()) return 0;
    const QList<QSize> sizes = icon.availableSizes();
    // An icon may list no sizes, as a scalable one can; then 32 x 32 is drawn.
    const QSize size = sizes.isEmpty() ? QSize(32, 32) : sizes.front();
    detail::GdiObject o;
    o.kind = detail::GdiKind::bitmap;
    // The bitmap is stored without alpha, in a 32-bit format that Canvas draws on without
    // converting.
    o.bitmap = icon.pixmap(size).toImage().convertToFormat(QImage::Format_RGB32);
    return detail::gdi_add(std::move(o));
}

}  // namespace plat
