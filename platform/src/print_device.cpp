// Printers: which one is the default, printer contexts and their device capabilities.
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <cmath>
#include "dc_table.h"
#include "layer_check.h"
#include "plat/gdi.h"
#include "plat/print.h"
#include "print_job.h"
#include "print_target.h"
#include "qt_text.h"

namespace plat::detail {
namespace {

// The device name create_dc recognises as the built-in PDF writer. It has to stay equal to the
// first field of the entry that default_printer_entry gives without a desktop printer.
const char kPdfName[] = "PDF";

// From the page's size in millimetres, so that A4 is the 2480 x 3508 pixels it is at 300 dpi.
QSize page_pixels_of(const QPageSize& size) {
    const QSizeF mm = size.size(QPageSize::Millimeter);
    // Rounding matters here: 297 mm at 300 dpi is 3507.87 pixels, which truncation would make
    // 3507.
    return QSize(static_cast<int>(std::lround(mm.width() * kPrinterDpi / 25.4)),
                 static_cast<int>(std::lround(mm.height() * kPrinterDpi / 25.4)));
}

bool same_name(const char* a, const QString& b) { return a && to_qstring(a).compare(b, Qt::CaseInsensitive) == 0; }

// The desktop's default printer when it counts: not while a test target is set.
QPrinterInfo desktop_printer() {
    // A null printer sends default_printer_entry to its PDF entry and leaves create_dc with the
    // PDF writer alone.
    if (printer_target_set()) return QPrinterInfo();
    return QPrinterInfo::defaultPrinter();
}

}  // namespace

// On false the entry is left untouched.
bool default_printer_entry(std::string* entry) {
    if (printer_target_is_none()) return false;
    const QPrinterInfo desktop = desktop_printer();
    if (desktop.isNull()) {
        *entry = "PDF,pdf,PDF:";
        return true;
    }
    // The entry is split at commas: a name holding one would break it.
    QString name = desktop.printerName();
    // create_dc makes the same replacement before it compares, so a name taken from this entry
    // still finds its printer. "Office,2" is handed out as "Office 2".
    name.replace(u',', u' ');
    *entry = from_qstring(name) + ",desktop,desktop:";
    return true;
}

QImage* printer_page_image(Dc& dc) {
    // The image exists from start_doc until the job finishes. The pointer leads into the job, so
    // it must not be kept past the context.
    PrinterJob* job = dc.printer.get();
    return job && job->in_doc && !job->page.isNull() ? &job->page : nullptr;
}

int printer_device_caps(const Dc& dc, int index) {
    const PrinterJob* job = dc.printer.get();
    if (!job) return 0;
    const QSize page = job->page_pixels;
    switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return DT_RASPRINTER;
    // The way back from pixels to millimetres: 2480 * 25.4 / 300 is 209.97, rounded to 210.
    case HORZSIZE: return static_cast<int>(std::lround(page.width() * 25.4 / kPrinterDpi));
    case VERTSIZE: return static_cast<int>(std::lround(page.height() * 25.4 / kPrinterDpi));
    case HORZRES:
    case PHYSICALWIDTH: return page.width();
    case VERTRES:
    case PHYSICALHEIGHT: return page.height();
    // No offset, because send_page prints on the full page without margins.
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY: return kPrinterDpi;
    // The diagonal of a square of 300 by 300 dots: 424.26, rounded to 424.
    case ASPECTXY: return static_cast<int>(std::lround(kPrinterDpi * std::sqrt(2.0)));
    case LOGPIXELSX:
    case LOGPIXELSY: return kPrinterDpi;
    case COLORRES: return 24;
    default: return 0;
    }
}

}  // namespace plat::detail

namespace plat {

using namespace detail;

// Only the device name selects the printer. No QPrinter is opened here; that waits for the first
// page sent.
Hdc create_dc(const char*, const char* device, const char*) {
    check_layer_thread();
    if (printer_target_is_none() || !device) return 0;
    auto job = std::make_shared<PrinterJob>();
    if (same_name(device, QString::fromLatin1(kPdfName))) {
        job->pdf = true;
        job->page_pixels = page_pixels_of(QPageSize(QPageSize::A4));
    } else {
        const QPrinterInfo desktop = desktop_printer();
        if (desktop.isNull() || !same_name(device, QString(desktop.printerName()).replace(u',', u' '))) return 0;
        // The job keeps the name with its commas, since this is the one QPrinter is given.
        job->printer_name = desktop.printerName();
        job->page_pixels = page_pixels_of(desktop.defaultPageSize());
    }
    // The context is made only after the device is accepted, so a refused name leaves none behind.
    const Hdc hdc = dc_create(DcKind::printer);
    Dc* dc = dc_lookup(hdc);
    if (!dc) return 0;
    dc->printer = std::move(job);
    return hdc;
}

}  // namespace plat
