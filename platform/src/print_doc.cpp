// Print jobs: the page image drawn into, sent page by page to a QPrinter (the PDF writer or
// the desktop's printer), and the old escapes.
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>
#include "dc_table.h"
#include "layer_check.h"
#include "plat/clock.h"
#include "plat/print.h"
#include "print_job.h"
#include "print_target.h"
#include "qt_text.h"

namespace plat::detail {
namespace {

QString g_target;  // empty: the desktop's printer; "none"; or a PDF path

// Null for an unknown handle or a context of another kind, which the job functions report as
// SP_ERROR.
PrinterJob* job_of(Hdc hdc) {
    Dc* dc = dc_lookup(hdc);
    return dc && dc->kind == DcKind::printer ? dc->printer.get() : nullptr;
}

// "NAME yyyy-mm-dd hhmmss.pdf" in the documents folder, else the current one.
QString pdf_path_for(const std::string& doc_name) {
    // A test target replaces the whole path, so neither the document's name nor the time enters
    // it.
    if (printer_target_set()) return printer_target_path();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::currentPath();
    const LocalTime t = local_time(time_now());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, " %04d-%02d-%02d %02d%02d%02d.pdf", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    QString name = to_qstring(doc_name.empty() ? std::string("Document") : doc_name);
    // A slash would be read as a folder: "Q1/Q2" becomes "Q1_Q2".
    name.replace(u'/', u'_');
    return folder + u'/' + name + QString::fromLatin1(stamp);
}

// Gives the job a new white image of the full page size, dropping what was drawn before.
void blank_page(PrinterJob& job) {
    job.page = QImage(job.page_pixels, QImage::Format_RGB32);
    job.page.fill(0xFFFFFFFFu);
}

// The printer opens with the first page sent, so a job without pages writes nothing.
bool send_page(PrinterJob& job) {
    // The painter doubles as the sign that the printer is open. begin() starts the first page by
    // itself, so newPage() is for later ones: three pages take one begin() and two newPage()
    // calls.
    if (!job.painter) {
        job.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (job.pdf) {
            job.printer->setOutputFormat(QPrinter::PdfFormat);
            job.printer->setOutputFileName(job.output_path);
            job.printer->setPageSize(QPageSize(QPageSize::A4));
        } else {
            job.printer->setPrinterName(job.printer_name);
        }
        // Resolution, full page and zero margins together make one image pixel one printer dot,
        // counted from the sheet's corner. They are set before begin(), which starts the output.
        job.printer->setResolution(kPrinterDpi);
        job.printer->setFullPage(true);
        job.printer->setPageMargins(QMarginsF(0, 0, 0, 0));
        job.painter = std::make_unique<QPainter>();
        if (!job.painter->begin(job.printer.get())) {
            // Without a painter finish() treats the job as never opened, so it neither ends a
            // painter nor removes a file.
            job.painter.reset();
            return false;
        }
    } else if (!job.printer->newPage()) {
        return false;
    }
    job.painter->drawImage(QPoint(0, 0), job.page);
    ++job.pages_sent;
    return true;
}

// Ends the job: the printer gets what it was sent, or (abandoned) the file goes.
bool finish(PrinterJob& job, bool abandon) {
    bool ok = true;
    // Noted before the painter is reset, since the file's removal below depends on it.
    const bool opened = job.painter != nullptr;
    if (opened) {
        if (abandon && job.printer) job.printer->abort();
        ok = job.painter->end();
    }
    // Only an opened job removes its file. One abandoned before its first page leaves alone a file
    // that already stood at that path.
    if (abandon && job.pdf && opened) QFile::remove(job.output_path);
    // The painter goes before the printer it paints on.
    job.painter.reset();
    job.printer.reset();
    job.page = QImage();
    job.in_doc = false;
    return ok;
}

}  // namespace

PrinterJob::~PrinterJob() {
    if (in_doc) finish(*this, true);
}

// "none" counts as set too, which keeps the desktop's printer out in that case as well.
bool printer_target_set() { return !g_target.isEmpty(); }
bool printer_target_is_none() { return g_target == QStringLiteral("none"); }
QString printer_target_path() { return printer_target_is_none() ? QString() : g_target; }

}  // namespace plat::detail

namespace plat {

using namespace detail;

int start_doc(Hdc hdc, const DocInfo& info) {
    check_layer_thread();
    PrinterJob* job = job_of(hdc);
    // A second start during a job is refused and the running job goes on undisturbed.
    if (!job || job->in_doc) return SP_ERROR;
    // The path is fixed here, so the time in the name is that of the job's start, not of its first
    // page.
    job->output_path = job->pdf ? pdf_path_for(info.doc_name ? info.doc_name : "") : QString();
    job->pages_sent = 0;
    job->in_doc = true;
    blank_page(*job);
    return 1;
}

// Only checks that a job runs. The blank page is already there from start_doc or the previous
// end_page, so anything drawn before this call stays on it.
int start_page(Hdc hdc) {
    const PrinterJob* job = job_of(hdc);
    return job && job->in_doc ? 1 : SP_ERROR;
}

int end_page(Hdc hdc) {
    check_layer_thread();
    PrinterJob* job = job_of(hdc);
    if (!job || !job->in_doc) return SP_ERROR;
    if (!send_page(*job)) {
        // A page that cannot be sent ends the whole job, and further pages are refused until a new
        // start_doc.
        finish(*job, true);
        return SP_ERROR;
    }
    blank_page(*job);
    return 1;
}

// Does not send the current page: what was drawn since the last end_page is dropped. A job without
// pages still succeeds.
int end_doc(Hdc hdc) {
    check_layer_thread();
    PrinterJob* job = job_of(hdc);
    if (!job || !job->in_doc) return SP_ERROR;
    const int pages = job->pages_sent;
    const QString path = job->output_path;
    if (!finish(*job, false)) return SP_ERROR;
    // Without pages no file was written, so none is announced.
    if (job->pdf && pages > 0) std::fprintf(stderr, "Printed to %s\n", QFile::encodeName(path).constData());
    return 1;
}

int abort_doc(Hdc hdc) {
    check_layer_thread();
    PrinterJob* job = job_of(hdc);
    if (!job || !job->in_doc) return SP_ERROR;
    finish(*job, true);
    return 1;
}

int escape(Hdc hdc, int code, int in_size, const char* in_data, void*) {
    switch (code) {
    case STARTDOC: {
        std::string name;
        // The name may come without a terminator, so the search for one stops at in_size.
        if (in_data && in_size > 0) name.assign(in_data, strnlen(in_data, static_cast<size_t>(in_size)));
        DocInfo info;
        // Points into the local string, which lives until start_doc returns.
        info.doc_name = name.c_str();
        return start_doc(hdc, info);
    }
    // Ends the current page and, through end_page, leaves a blank one ready for the next frame.
    case NEWFRAME: return end_page(hdc);
    case ENDDOC: return end_doc(hdc);
    case ABORTDOC: return abort_doc(hdc);
    default: return 0;
    }
}

namespace testing {

// Null brings the desktop's printer back. Jobs read the target in start_doc, so a running one
// keeps its path.
void set_printer_target(const char* target) { g_target = target ? QString::fromUtf8(target) : QString(); }

}  // namespace testing
}  // namespace plat
