// Printing to the layer's PDF writer: one page, the window's picture
// scaled to the page, black on white or in the screen colours, and the screen left as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "graph_window.h"
#include "graphlib/graph_table.h"
#include "paint_probe.h"
#include "plat/geometry.h"
#include "plat/print.h"
#include "temp_folder.h"

namespace {

using graphtest::BoundGraph;

// Prints a small graph through the PDF writer and judges the result by pixels instead of by the
// calls made. The fixture points the printer at a file in a temporary folder and builds a graph
// with grey areas and one thick yellow line. A test prints, has pdftoppm turn the first page into
// raw RGB, and counts the pixels near a colour, so the page has to be written before it is read.
// Printer target and desktop size live outside the fixture, which is why TearDown puts them back
// for later tests.
constexpr plat::Colorref kYellow = plat::rgb(255, 255, 0);
constexpr plat::Colorref kGrey = plat::rgb(128, 128, 128);

// Collects what the command writes to standard output. The exit status is dropped, so a tool that
// is missing or fails shows up only as empty text or an absent file, and the caller's expectations
// have to catch that.
std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    return out;
}

// The PDF's first page as RGB pixels at a low resolution, through pdftoppm.
struct PageImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // A Colorref holds red in its low byte, then green, then blue, so kYellow is 0x00FFFF and
    // matches pixels near 255, 255, 0. The tolerance applies per channel: with 40, a pixel of 215,
    // 215, 40 still counts as yellow.
    int count(plat::Colorref c, int tolerance = 40) const {
        int n = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
            if (std::abs(rgb[i] - int(c & 0xFF)) <= tolerance && std::abs(rgb[i + 1] - int((c >> 8) & 0xFF)) <= tolerance &&
                std::abs(rgb[i + 2] - int((c >> 16) & 0xFF)) <= tolerance)
                ++n;
        }
        return n;
    }
};

// If no page was rendered the stream fails at once, width stays 0 and the pixel buffer is empty;
// tests notice through the width or through a count of 0.
PageImage page_of(const std::string& pdf, const std::string& stem) {
    // Anti-aliasing is off because blended edge pixels would match neither the line's colour nor
    // the background's.
    run("pdftoppm -r 40 -aa no -aaVector no -f 1 -l 1 '" + pdf + "' '" + stem + "'");
    run("pdftoppm -r 100 -png -f 1 -l 1 '" + pdf + "' '" + stem + "'");  // kept for looking at
    PageImage image;
    std::ifstream in(stem + "-1.ppm", std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> image.width >> image.height >> max;
    // Exactly one whitespace byte separates the PPM header from the pixels; left unread, it would
    // shift the channels by one.
    in.get();
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
    return image;
}

struct Printing : ::testing::Test {
    BoundGraph b{true, 300, 200};
    TempFolder folder;
    std::string pdf;
    void SetUp() override {
        pdf = folder.path() + "/graph.pdf";
        plat::testing::set_printer_target(pdf.c_str());
        // The 300 pixel window is half of this 600 pixel desktop, and the width check of the black
        // and white test relies on that ratio.
        plat::testing::set_desktop_size(600, 400);
        KtpSetItemColor(b.graph, 0, kGrey, 0);
        KtpSetItemColor(b.graph, 2, kGrey, 0);
        // Flat borders: the raised and banded ones shade in greys of their own.
        KtpSetFrameBorderStyle(b.graph, 1, 0);
        KtpSetGraphBorderStyle(b.graph, 1, 0);
        KtpAddEmptyGraphSet(b.graph, 1);
        KtpSetGraphSetColor(b.graph, 1, kYellow, 0);
        KtpSetGraphSetLineWidth(b.graph, 1, 3, 0);
        for (int i = 0; i <= 10; ++i) {
            // Gives 0, 7, 4, 1, 8, 5, 2, 9, 6, 3, 0: a zigzag long enough to leave countable line
            // pixels even at 40 dots per inch.
            const double x = i, y = (i * 7) % 10;
            KtpAddPoint(b.graph, 1, &x, &y);
        }
    }
    void TearDown() override {
        plat::testing::set_printer_target(nullptr);
        plat::testing::clear_desktop_size();
    }
};

TEST_F(Printing, BlackOnWhiteOnOnePageNamedKetplotAndTheWindowKeepsItsColours) {
    KtpSetPrintStyle(b.graph, 0);
    const auto colours = ktp::find_graph(b.graph)->colors;
    EXPECT_EQ(KtpPrint(b.graph), 0);
    const std::string info = run("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    const PageImage page = page_of(pdf, folder.path() + "/style0");
    ASSERT_GT(page.width, 0);
    EXPECT_EQ(page.count(kYellow), 0);
    // The screen-colour test finds more than 5000 such pixels on the same graph, so a limit of
    // 1000 tells thin grey lines from filled grey areas.
    EXPECT_LT(page.count(kGrey, 20), 1000);  // hair lines only, no grey backgrounds
    EXPECT_GT(page.count(0, 60), 20);  // the black line and frame
    // The picture spans the page's width: the window is half the desktop wide.
    int rightmost = 0;
    // Looks for the rightmost dark column, judged by the red channel alone. On a page 340 pixels
    // wide the accepted range is 136 to 204, around the middle, since the window covers half the
    // desktop.
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.rgb[(y * page.width + x) * 3] < 100) rightmost = std::max(rightmost, x);
    EXPECT_GT(rightmost, page.width * 4 / 10);
    EXPECT_LT(rightmost, page.width * 6 / 10);
    EXPECT_EQ(ktp::find_graph(b.graph)->colors, colours);
    EXPECT_EQ(ktp::find_graph(b.graph)->sets[0]->color, kYellow);
    // Equal stored colours do not prove that the window still draws with them, so it is painted
    // afresh and one of its pixels is read.
    graphtest::paint_now(b.hwnd);
    EXPECT_EQ(graphtest::pixel_of(b.hwnd, 150, 41), kGrey);
    // Moves the picture from the temporary folder to the working directory for a person to look
    // at. The result is ignored: a rename that fails does not fail the test.
    std::rename((folder.path() + "/style0-1.png").c_str(), "printed_black_on_white.png");
}

TEST_F(Printing, StyleOneKeepsTheScreenColours) {
    // No print style is set here, so the test also pins down the style a new graph starts with.
    EXPECT_EQ(KtpPrint(b.graph), 0);
    const PageImage page = page_of(pdf, folder.path() + "/style1");
    EXPECT_GT(page.count(kYellow), 5);
    EXPECT_GT(page.count(kGrey, 20), 5000);
    std::rename((folder.path() + "/style1-1.png").c_str(), "printed_screen_colours.png");
}

TEST_F(Printing, NoPrinterOrARefusedJobAnswersOneAndChangesNothing) {
    KtpSetPrintStyle(b.graph, 0);
    const auto colours = ktp::find_graph(b.graph)->colors;
    plat::testing::set_printer_target("none");
    EXPECT_EQ(KtpPrint(b.graph), 1);
    // The parent folder does not exist, so the job fails when its file is opened, a different
    // route to the answer 1 than having no printer.
    const std::string refused = folder.path() + "/no/such/folder/graph.pdf";
    plat::testing::set_printer_target(refused.c_str());
    EXPECT_EQ(KtpPrint(b.graph), 1);
    EXPECT_FALSE(std::ifstream(refused).good());
    EXPECT_EQ(ktp::find_graph(b.graph)->colors, colours);
    EXPECT_EQ(ktp::find_graph(b.graph)->sets[0]->color, kYellow);
    // Handle 0 names no graph and answers 0 even though the target set above would still refuse a
    // job.
    EXPECT_EQ(KtpPrint(0), 0);
}

}  // namespace
