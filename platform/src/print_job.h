#pragma once
// The printer behind a printer context: its page in device pixels, the page being drawn, and
// the job that receives the finished pages.
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <memory>
#include <string>

namespace plat::detail {

struct Dc;

constexpr int kPrinterDpi = 300;

struct PrinterJob {
    bool pdf = false;         // the layer's PDF writer; else the desktop printer `printer_name`
    QString printer_name;
    QSize page_pixels;        // the whole page at kPrinterDpi
    QImage page;              // the page being drawn, while a job runs
    bool in_doc = false;
    int pages_sent = 0;
    QString output_path;      // the PDF file written
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;

    PrinterJob() = default;
    PrinterJob(const PrinterJob&) = delete;
    PrinterJob& operator=(const PrinterJob&) = delete;
    // A job still running is abandoned.
    ~PrinterJob();
};

// The image drawing on a printer context lands in: the current page while a job runs.
QImage* printer_page_image(Dc& dc);
// Device capabilities of a printer context.
int printer_device_caps(const Dc& dc, int index);

}  // namespace plat::detail
