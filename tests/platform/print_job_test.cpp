// Printing: the default printer's profile entry, printer contexts, jobs through the calls and
// through the old escapes, written as PDF files and turned into PNGs with pdftoppm.
#include <gtest/gtest.h>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <string>
#include "plat/clock.h"
#include "plat/gdi.h"
#include "plat/print.h"
#include "plat/profile.h"

using namespace plat;

namespace {

// Checks printing from the profile entry to the finished PDF. Each test gets a fresh temporary
// folder that holds the profile and, unless the test changes the target, the output file job.pdf.
// Most tests obtain a context through default_printer(), run a job with the start and end calls or
// with escape(), and then judge the result by the return codes, by whether the file exists and by
// page_count(). The printer target and profile folder are settings outside the fixture, so SetUp
// makes them and TearDown takes them back.
class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        plat::testing::set_profile_folder(folder.path().toUtf8().constData());
        pdf = folder.path() + QStringLiteral("/job.pdf");
        plat::testing::set_printer_target(pdf.toUtf8().constData());
    }
    // Both settings would outlive the test and go on naming a folder that is deleted together with
    // the fixture.
    void TearDown() override {
        plat::testing::set_printer_target(nullptr);
        plat::testing::set_profile_folder(nullptr);
    }

    // The default printer's context, as a caller finds it from the profile entry.
    static Hdc default_printer() {
        // With no printer the entry is ",,,", whose fields are empty, so the function returns 0.
        // For "PDF,pdf,PDF:" the commas are at 3 and 7, giving device "PDF", driver "pdf" and port
        // "PDF:".
        const std::string entry = get_system_profile_string("windows", "device", ",,,");
        const size_t first = entry.find(',');
        // Without any comma, first is npos and first + 1 wraps to 0; this search then finds
        // nothing either, and the check below catches both.
        const size_t second = entry.find(',', first + 1);
        if (first == std::string::npos || second == std::string::npos) return 0;
        const std::string device = entry.substr(0, first);
        const std::string driver = entry.substr(first + 1, second - first - 1);
        const std::string port = entry.substr(second + 1);
        if (device.empty() || driver.empty() || port.empty()) return 0;
        // create_dc takes the driver before the device, the reverse of their order in the entry.
        return create_dc(driver.c_str(), device.c_str(), port.c_str());
    }

    // Pages of a PDF file as Qt writes them.
    static int page_count(const QString& path) {
        QFile f(path);
        // A missing file gives -1 and not 0, so a caller can tell "nothing was written" from "a
        // file without pages".
        if (!f.open(QIODevice::ReadOnly)) return -1;
        const QByteArray bytes = f.readAll();
        int pages = 0;
        for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1)) {
            // The search text is 11 characters long and also matches the page tree's "/Type
            // /Pages"; looking at 12 characters leaves those nodes out of the count.
            if (bytes.mid(at, 12) != "/Type /Pages") ++pages;
        }
        return pages;
    }

    QTemporaryDir folder;
    QString pdf;
};

TEST_F(PrintTest, TheDeviceEntryNamesTheDefaultPrinterOrIsMissing) {
    struct Case {
        // The fixture's path differs from run to run, so the table holds null and the loop fills
        // the path in.
        const char* target;  // null: the PDF path of the fixture
        const char* entry;
        bool context;
    };
    const Case cases[] = {
        {nullptr, "PDF,pdf,PDF:", true},
        {"none", ",,,", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target ? c.target : "a PDF path");
        plat::testing::set_printer_target(c.target ? c.target : pdf.toUtf8().constData());
        EXPECT_EQ(get_system_profile_string("windows", "device", ",,,"), c.entry);
        const Hdc hdc = create_dc("pdf", "PDF", "PDF:");
        EXPECT_EQ(hdc != 0, c.context);
        delete_dc(hdc);
    }
    // The last case left the target at "none". A working printer is put back so that the next
    // failure is due to the unknown name alone.
    plat::testing::set_printer_target(pdf.toUtf8().constData());
    EXPECT_EQ(create_dc("desktop", "No Such Printer", "desktop:"), 0u);
    // What the profile says is what callers read; the layer only supplies the default.
    ASSERT_TRUE(write_system_profile_string("windows", "device", "Office,desktop,desktop:"));
    EXPECT_EQ(get_system_profile_string("windows", "device", ",,,"), "Office,desktop,desktop:");
}

TEST_F(PrintTest, APrinterContextGivesThePageInDevicePixels) {
    const Hdc hdc = default_printer();
    ASSERT_NE(hdc, 0u);
    struct Cap {
        int index;
        int value;
    };
    // An A4 page at 300 dots per inch: 210 mm / 25.4 * 300 is 2480.3, giving 2480, and 297 mm /
    // 25.4 * 300 is 3507.9, giving 3508.
    const Cap caps[] = {
        {TECHNOLOGY, DT_RASPRINTER}, {HORZRES, 2480}, {VERTRES, 3508}, {LOGPIXELSX, 300},
        {LOGPIXELSY, 300},           {HORZSIZE, 210}, {VERTSIZE, 297},
    };
    for (const Cap& c : caps) EXPECT_EQ(get_device_caps(hdc, c.index), c.value) << c.index;
    // Before a job nothing receives the drawing.
    EXPECT_FALSE(rectangle(hdc, 0, 0, 10, 10) && get_pixel(hdc, 0, 0) == 0);
    delete_dc(hdc);
}

TEST_F(PrintTest, AOnePageJobWithLinesAndTextBecomesThePdfFile) {
    const Hdc hdc = default_printer();
    ASSERT_NE(hdc, 0u);
    DocInfo info;
    info.doc_name = "Ketplot";
    ASSERT_GT(start_doc(hdc, info), 0);
    ASSERT_GT(start_page(hdc), 0);
    // A one-pixel frame, a thick cross and a title.
    rectangle(hdc, 100, 100, 2380, 3408);
    // The pen is 40 pixels wide so that its lines are still about 4 pixels wide in the picture at
    // a tenth of the size.
    const Hpen thick = create_pen(PS_SOLID, 40, rgb(0, 0, 0));
    const Hgdiobj old_pen = select_object(hdc, thick);
    move_to(hdc, 400, 600, nullptr);
    line_to(hdc, 2080, 600);
    move_to(hdc, 1240, 600, nullptr);
    line_to(hdc, 1240, 2000);
    // The old pen goes back into the context before the thick one is deleted, as GDI wants no
    // object deleted while it is selected. The font is handled the same way.
    select_object(hdc, old_pen);
    // A negative height asks for the character height without the internal leading: 150 pixels at
    // 300 dots per inch is half an inch, or 36 points.
    const Hfont font = create_font(-150, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    const Hgdiobj old_font = select_object(hdc, font);
    text_out(hdc, 400, 2300, "Sales per day", 13);
    select_object(hdc, old_font);
    EXPECT_EQ(get_pixel(hdc, 1240, 1000), rgb(0, 0, 0)) << "the page is drawn by the usual rules";
    ASSERT_GT(end_page(hdc), 0);
    ASSERT_GT(end_doc(hdc), 0);
    delete_dc(hdc);
    delete_object(thick);
    delete_object(font);

    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(page_count(pdf), 1);

    // Turned into a PNG at 30 dots per inch: a tenth of the printer's pixels.
    const QString png_base = QDir::current().absoluteFilePath(QStringLiteral("print_job"));
    // A picture left by an earlier run would otherwise pass the checks even if pdftoppm wrote
    // nothing.
    QFile::remove(png_base + QStringLiteral(".png"));
    // With -singlefile the output is named print_job.png, without a page number. A program that
    // cannot be started gives a negative result, so a machine without pdftoppm fails at the next
    // check.
    const int rc = QProcess::execute(QStringLiteral("pdftoppm"),
                                     {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"),
                                      QStringLiteral("-singlefile"), pdf, png_base});
    ASSERT_EQ(rc, 0) << "pdftoppm";
    const QImage page(png_base + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // 2480 / 10 is 248, and 3508 / 10 is 350.8, which becomes 351.
    EXPECT_EQ(page.width(), 248);
    EXPECT_EQ(page.height(), 351);
    // Sample points are printer coordinates divided by ten. The upright runs from (124, 60) to
    // (124, 200) and the bar from (40, 60) to (208, 60). The title starts at y 230 and is about 15
    // high, so y 250 is below it, and the frame begins at 10.
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(124, 100)) << "the cross's upright";
    EXPECT_TRUE(dark(60, 60)) << "its bar";
    EXPECT_FALSE(dark(124, 250)) << "blank below the cross";
    EXPECT_FALSE(dark(5, 5)) << "outside the frame";
}

TEST_F(PrintTest, TheOldEscapesPrintPageByPage) {
    struct Case {
        const char* what;
        int new_frames;
        // The expected result of page_count(), where -1 stands for no file at all.
        int pages;
    };
    const Case cases[] = {
        {"a page ended with NEWFRAME is not sent again by ENDDOC", 1, 1},
        {"two frames, two pages", 2, 2},
        {"a job without pages writes nothing", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case expects no file, so the two-page PDF of the case before it must be gone.
        QFile::remove(pdf);
        const Hdc hdc = default_printer();
        ASSERT_NE(hdc, 0u);
        const char name[] = "Ketplot";
        // The count leaves out the terminating null: 7 for "Ketplot".
        ASSERT_GT(escape(hdc, STARTDOC, static_cast<int>(std::strlen(name)), name, nullptr), 0);
        for (int i = 0; i < c.new_frames; ++i) {
            // No call starts a page here. Drawing after STARTDOC or after a NEWFRAME goes to the
            // next page by itself, which is how two rounds give two pages.
            rectangle(hdc, 100, 100, 500, 500);
            EXPECT_GT(escape(hdc, NEWFRAME, 0, nullptr, nullptr), 0);
        }
        EXPECT_GT(escape(hdc, ENDDOC, 0, nullptr, nullptr), 0);
        delete_dc(hdc);
        EXPECT_EQ(page_count(pdf), c.pages);
    }
}

TEST_F(PrintTest, CallsOutOfOrderFailAndAnAbandonedJobLeavesNoFile) {
    const Hdc hdc = default_printer();
    ASSERT_NE(hdc, 0u);
    EXPECT_EQ(end_page(hdc), SP_ERROR) << "no job";
    EXPECT_EQ(end_doc(hdc), SP_ERROR);
    EXPECT_EQ(start_page(hdc), SP_ERROR);
    DocInfo info;
    ASSERT_GT(start_doc(hdc, info), 0);
    EXPECT_EQ(start_doc(hdc, info), SP_ERROR) << "one job at a time";
    // There was no start_page in this job; ending a page still succeeds and puts the file on disk,
    // which gives abort_doc something to remove.
    EXPECT_GT(end_page(hdc), 0);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_GT(abort_doc(hdc), 0);
    EXPECT_FALSE(QFileInfo::exists(pdf));

    // Deleting the context abandons its job too.
    ASSERT_GT(start_doc(hdc, info), 0);
    EXPECT_GT(end_page(hdc), 0);
    delete_dc(hdc);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(end_doc(hdc), SP_ERROR) << "a dead context";

    const Hdc screen = get_dc(0);
    EXPECT_EQ(start_doc(screen, info), SP_ERROR) << "not a printer";
    release_dc(0, screen);
}

TEST_F(PrintTest, AnUnknownEscapeDoesNothing) {
    const Hdc hdc = default_printer();
    EXPECT_EQ(escape(hdc, 4000, 0, nullptr, nullptr), 0);
    // The error shows that there is no job to end, so the escape had no hidden effect.
    EXPECT_EQ(end_doc(hdc), SP_ERROR) << "and started no job";
    delete_dc(hdc);
}

TEST_F(PrintTest, WithoutATargetThePdfWriterNamesTheFileByDocumentAndTime) {
    plat::testing::set_printer_target(nullptr);
    // Without a test target the entry depends on the machine, and a real default printer must not
    // receive this job.
    if (get_system_profile_string("windows", "device", ",,,") != "PDF,pdf,PDF:") {
        GTEST_SKIP() << "this machine has a printer of its own";
    }
    // The clock is fixed before both the expected name and the job, so a second passing between
    // them cannot make the names differ. Going through local_time keeps the stamp right in any
    // time zone.
    plat::testing::set_fixed_time(1773316800);
    const LocalTime t = local_time(time_now());
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "Sales %04d-%02d-%02d %02d%02d%02d.pdf", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString previous = QDir::currentPath();
    // Without a documents folder the file is expected in the current directory, so the test moves
    // into its temporary folder. The local variable hides the fixture's member of the same name,
    // hence this->folder.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = this->folder.path();
        QDir::setCurrent(folder);
    }
    const QString expected = folder + u'/' + QString::fromLatin1(stamp);

    const Hdc hdc = default_printer();
    DocInfo info;
    info.doc_name = "Sales";
    start_doc(hdc, info);
    end_page(hdc);
    // This check and the one on the file do not stop the test, so the directory, the clock and the
    // file are put right even after a failure.
    EXPECT_GT(end_doc(hdc), 0);
    delete_dc(hdc);
    QDir::setCurrent(previous);
    plat::testing::clear_fixed_time();
    EXPECT_TRUE(QFileInfo::exists(expected)) << expected.toStdString();
    // The file may be in the user's own documents folder, which the fixture does not clean up.
    QFile::remove(expected);
}

}  // namespace
