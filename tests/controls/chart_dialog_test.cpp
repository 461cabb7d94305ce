// The chart dialogs: pixel mapping, the two scale rules, the paint steps and their order,
// labels, grid, frame, legend, series and markers, the caption and the Help button.
#include "controls/chart_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "control_host.h"
#include "controls/dialog_host.h"
#include "controls/gfx_context.h"
#include "gfx_window_fixture.h"
#include "owned_dialog_fixture.h"
#include "plat/app.h"
#include "plat/help.h"
#include "temp_folder.h"

namespace {

using hosttest::pixel;

constexpr int32_t CHART_TEMPLATE = 9201;
constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kSilver = plat::rgb(192, 192, 192);
constexpr plat::Colorref kRed = plat::rgb(255, 0, 0);
constexpr plat::Colorref kBlue = plat::rgb(0, 0, 255);
constexpr plat::Colorref kGreen = plat::rgb(0, 160, 0);

// Shared helpers for charts opened as dialogs over the owner that the base fixture provides. Tests
// of pure arithmetic skip open and set the ranges and the plot rectangle themselves; the painting
// tests call open first and then read pixels, ticks and scales.
class ChartTest : public hosttest::OwnedDialogTest {
protected:
    // Opens the chart and lets it paint.
    static void open(CChartDialog& chart) {
        ASSERT_TRUE(chart.create());
        plat::show_window(chart.hwnd(), plat::SW_SHOW);
        // Marking the whole window invalid and updating it at once completes a paint before
        // returning, so the scales and ticks read afterwards are those of a full paint.
        plat::invalidate_rect(chart.hwnd(), nullptr, true);
        plat::update_window(chart.hwnd());
    }
    // Every point of every series lies inside the frame.
    static void expect_points_inside(const CChartDialog& chart) {
        for (int32_t s = 0; s < chart.m_series_count; ++s) {
            const ChartSeries& series = chart.m_series[static_cast<size_t>(s)];
            for (int32_t i = 0; i < series.count; ++i) {
                // The point goes through the chart's own mapping with the scales left by the last
                // paint, so a range that is too small shows up as a point outside the frame.
                const plat::Point p = chart.ValueToPoint(series.x[i], series.y[i]);
                EXPECT_TRUE(chart.IsInPlot(p.x, p.y)) << "series " << s << " point " << i << " at " << p.y;
            }
        }
    }
};

TEST_F(ChartTest, ValuesToPixelsInFloatsTruncatedTo16Bits) {
    CChartDialog chart(CHART_TEMPLATE, 0);
    // The mapping needs just the plot rectangle and the ranges, so no window is created here.
    chart.m_plot = plat::Rect{70, 35, 400, 250};
    struct Case {
        float x_min, x_max, y_min, y_max;
        float x, y;
        int32_t px, py;
    };
    // The expected pixels follow from x = L + (x - min) * (R - L + 1) / span and y = B + (y - min)
    // * (T - B + 1) / span. At the maxima that is 70 + 331 = 401 and 250 - 214 = 36. For 2.5 it is
    // 70 + 82.75, cut to 152, and 250 - 53.5, cut to 196. The flat range gives 70 + 1,000,000 =
    // 1,000,070, which leaves 17030 after taking away 15 * 65536.
    const Case cases[] = {
        {0, 10, 0, 10, 0, 0, 70, 250},        // the minima on L and B
        {0, 10, 0, 10, 10, 10, 401, 36},      // the maxima one past R, and on T + 1
        {0, 10, 0, 10, -3, 5, -29, 143},      // truncated toward zero: -29.3 and 143.0
        {0, 10, 0, 10, 2.5f, 2.5f, 152, 196},
        {5, 5, 0, 10, 6, 0, 17030, 250},      // a flat range: the factor 1,000,000, then 16 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        chart.m_x_min = c.x_min;
        chart.m_x_max = c.x_max;
        chart.m_y_min = c.y_min;
        chart.m_y_max = c.y_max;
        const plat::Point p = chart.ValueToPoint(c.x, c.y);
        EXPECT_EQ(p.x, c.px);
        EXPECT_EQ(p.y, c.py);
    }
    struct In {
        int32_t x, y;
        bool in;
    };
    // The edges of the frame count as inside; one pixel beyond any of them is out.
    for (const In c : {In{70, 35, true}, In{400, 250, true}, In{69, 100, false}, In{401, 100, false},
                       In{100, 34, false}, In{100, 251, false}}) {
        EXPECT_EQ(chart.IsInPlot(c.x, c.y), c.in) << c.x << "," << c.y;
    }
    struct Pad {
        float fx, fy;
        float x_min, x_max, y_min, y_max;
    };
    // The padding is a fraction of the span, added at both ends: 0.05 of 20 is 1, giving -1 to 21,
    // and 0.5 of 10 is 5, giving 5 to 25.
    for (const Pad c : {Pad{0.05f, 0, -1, 21, 10, 20}, Pad{0, 0.5f, 0, 20, 5, 25}, Pad{0, 0, 0, 20, 10, 20}}) {
        // PadRanges changes the ranges in place, so each case has to start from the same ones.
        chart.m_x_min = 0;
        chart.m_x_max = 20;
        chart.m_y_min = 10;
        chart.m_y_max = 20;
        chart.PadRanges(c.fx, c.fy);
        EXPECT_FLOAT_EQ(chart.m_x_min, c.x_min);
        EXPECT_FLOAT_EQ(chart.m_x_max, c.x_max);
        EXPECT_FLOAT_EQ(chart.m_y_min, c.y_min);
        EXPECT_FLOAT_EQ(chart.m_y_max, c.y_max);
    }
}

TEST_F(ChartTest, TheBaseRuleBringsEachSpanUpToTheNextTen) {
    struct Case {
        float y_top;
        float y_max;
    };
    // A span already on a ten still moves up, 30 to 40, and an empty span becomes 10, so the scale
    // never ends up flat. The x span of 9 becomes 10 by the same rule.
    for (const Case c : {Case{30, 40}, Case{25, 30}, Case{0, 10}}) {
        SCOPED_TRACE(c.y_top);
        CChartDialog chart(CHART_TEMPLATE, 0);
        const float x[] = {0, 4, 9};
        const float y[] = {0, c.y_top / 2, c.y_top};
        chart.AddSeries(x, y, 3, 0, kRed, 1, 0);
        chart.ComputeScales();
        EXPECT_FLOAT_EQ(chart.m_y_min, 0);
        EXPECT_FLOAT_EQ(chart.m_y_max, c.y_max);
        EXPECT_FLOAT_EQ(chart.m_x_max, 10);
    }
}

TEST_F(ChartTest, TheMonthlyRuleRoundsTheTopAndStepsTheBottom) {
    struct Top {
        float y_max, top;
    };
    // The top lies strictly above the largest value, even one already on a round number: 100 gives
    // 110 and 10 gives 20. Negative maxima follow this too, -5 giving 0 and -537 giving -530.
    for (const Top c : {Top{537, 600}, Top{1234, 1400}, Top{99, 100}, Top{100, 110}, Top{10, 20}, Top{5, 10},
                        Top{0, 10}, Top{-5, 0}, Top{-537, -530}}) {
        EXPECT_FLOAT_EQ(monthly_scale_top(c.y_max), c.top) << c.y_max;
    }
    struct Bottom {
        float y_min, top, bottom;
    };
    // A minimum of zero or more gives 0. A negative one gets a bottom strictly below it, and the
    // step depends on the top: under 1400 the bottom for -250 is -280, a fifth of 1400, while the
    // small tops go down in tens, -30 to -40.
    for (const Bottom c : {Bottom{-250, 1400, -280}, Bottom{3, 1400, 0}, Bottom{0, 10, 0},
                           Bottom{-5, 0, -10},    // every value small and negative
                           Bottom{-30, 20, -40},  // a small top with negative values
                           Bottom{-10, 0, -20}}) {
        EXPECT_FLOAT_EQ(monthly_scale_bottom(c.y_min, c.top), c.bottom) << c.y_min << " under " << c.top;
    }

    CMonthlyChartDialog chart(CHART_TEMPLATE, 0);
    const float fives[12] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    chart.AddMonthlySeries(fives, 0, kRed, 1, 0);
    chart.ComputeScales();
    EXPECT_FLOAT_EQ(chart.m_y_max, 10);
    EXPECT_FLOAT_EQ(chart.m_y_min, 0);
    // The twelve months stand at x 0 to 11, and 5 percent of that span of 11 is 0.55, added at
    // each end.
    EXPECT_FLOAT_EQ(chart.m_x_min, -0.55f);
    EXPECT_FLOAT_EQ(chart.m_x_max, 11.55f);
}

TEST_F(ChartTest, MonthlyChartsPaintEveryValueInsideTheFrameAndReturn) {
    struct Case {
        const char* what;
        float values[12];
    };
    // The last case is about ending the label loop. Neighbouring floats near 1e10 are 1024 apart,
    // so adding a small step such as 10 leaves the value unchanged, and a loop that waits to reach
    // the top needs a limit on its passes.
    const Case cases[] = {
        {"small negative", {-5, -1, -3, -2, -9.5f, -4, -1, -1, -2, -3, -8, -6}},
        {"small top with negatives", {10, -30, 15, 0, 2, -12, 5, 5, 1, 0, -1, 3}},
        {"sales with a loss", {1234, -250, 800, 900, 1000, 1100, 700, 600, 500, 400, 300, 200}},
        {"a huge constant", {1e10f, 1e10f, 1e10f, 1e10f, 1e10f, 1e10f, 1e10f, 1e10f, 1e10f, 1e10f, 1e10f, 1e10f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMonthlyChartDialog chart(CHART_TEMPLATE, 0);
        chart.AddMonthlySeries(c.values, 0, kRed, 2, 3);
        open(chart);
        // The huge constant has to finish painting with a bounded number of ticks; where its
        // points land is not checked.
        if (c.values[0] < 1e9f) expect_points_inside(chart);
        EXPECT_LE(chart.m_y_tick_count, CChartDialog::MAX_LABEL_PASSES);
        plat::destroy_window(chart.hwnd());
    }
}

// Logs its steps in the order a paint runs them.
class StepLog : public CChartDialog {
public:
    using CChartDialog::CChartDialog;
    // Entries pile up over all paints of the chart, so a test that wants one paint has to take
    // them from the end.
    std::vector<std::string> steps;
    void ComputeScales() override { log("scales", [&] { CChartDialog::ComputeScales(); }); }
    void DrawBackground() override { log("background", [&] { CChartDialog::DrawBackground(); }); }
    void DrawYLabels() override { log("y labels", [&] { CChartDialog::DrawYLabels(); }); }
    void DrawGridAndFrame() override { log("grid", [&] { CChartDialog::DrawGridAndFrame(); }); }
    void DrawXLabels() override { log("x labels", [&] { CChartDialog::DrawXLabels(); }); }
    // This step is logged without running the base version, unlike the others.
    void DrawExtra() override { log("extra", [] {}); }
    void DrawAllSeries() override { log("series", [&] { CChartDialog::DrawAllSeries(); }); }
    void DrawLegend() override { log("legend", [&] { CChartDialog::DrawLegend(); }); }

private:
    template <class F>
    void log(const char* step, F f) {
        // The name is stored before the step runs, so a step that called another one would still
        // appear first.
        steps.push_back(step);
        f();
    }
};

TEST_F(ChartTest, APaintRunsItsStepsInOrderAndDrawsLabelsGridFrameAndLegend) {
    StepLog chart(CHART_TEMPLATE, 0);
    const float x[] = {0, 3, 6, 9};
    // By the base rule the largest y of 30 gives a top of 40, and the largest x of 9 gives 10.
    const float y[] = {0, 30, 10, 20};  // y 0 to 40, x 0 to 10
    chart.AddSeries(x, y, 4, 0, kBlue, 1, 0);
    chart.AddLegend("Units", kGreen);
    chart.m_title = "Load Profile";
    open(chart);
    // This guards the iterator arithmetic below, which steps back eight entries from the end.
    ASSERT_GE(chart.steps.size(), 8u);
    // Opening may paint more than once; the last eight entries are one complete paint.
    const std::vector<std::string> order(chart.steps.end() - 8, chart.steps.end());
    EXPECT_EQ(order, (std::vector<std::string>{"scales", "background", "y labels", "grid", "x labels", "extra",
                                               "series", "legend"}));
    EXPECT_EQ(plat::get_window_text(chart.hwnd()), "Load Profile");

    // Labels every 4 on Y (ticks every 2) and every 1 on X: the ends are not recorded.
    ASSERT_EQ(chart.m_y_tick_count, 9);
    EXPECT_EQ(chart.m_x_tick_count, 9);
    const plat::Rect plot = chart.m_plot;
    EXPECT_EQ(chart.m_y_ticks[0], chart.ValueToPoint(0, 4).y);
    EXPECT_EQ(chart.m_x_ticks[0], chart.ValueToPoint(1, 0).x);
    const plat::Hwnd w = chart.hwnd();
    // Three pixels in from the right edge keeps the sample clear of the frame's own black line.
    EXPECT_EQ(pixel(w, plot.right - 3, chart.m_y_ticks[8]), kSilver) << "grid line at the last recorded tick";
    EXPECT_EQ(pixel(w, plot.left, (plot.top + plot.bottom) / 2), kBlack) << "frame";
    EXPECT_EQ(pixel(w, plot.right - 3, plot.top), kBlack);
    EXPECT_EQ(pixel(w, plot.left - 7, chart.m_y_ticks[0]), kBlack) << "a long tick";
    // The value 2 lies halfway between the labels at 0 and 4, so its tick is a short one: it
    // covers 3 pixels left of the frame but not 4.
    EXPECT_EQ(pixel(w, plot.left - 3, chart.ValueToPoint(0, 2).y), kBlack) << "a short tick";
    EXPECT_NE(pixel(w, plot.left - 4, chart.ValueToPoint(0, 2).y), kBlack);
    // The legend stands to the right of the plot. Its outline is sampled at its corner, 10 pixels
    // out and down, and its filling 5 pixels further in.
    EXPECT_EQ(pixel(w, plot.right + 15, plot.top + 15), kGreen) << "legend box";
    EXPECT_EQ(pixel(w, plot.right + 10, plot.top + 10), kBlack) << "its outline";
    EXPECT_EQ(pixel(w, plot.left + 1, plot.top + 1), plat::rgb(255, 255, 255)) << "background";
    plat::destroy_window(w);
}

TEST_F(ChartTest, SeriesStartAtTheFirstPointInsideAndMarkersAreDrawnByKind) {
    CChartDialog chart(CHART_TEMPLATE, 0);
    open(chart);
    const plat::Hwnd w = chart.hwnd();
    // The ranges are set after opening, because a paint works them out anew and would replace
    // these values.
    chart.m_x_min = 0;
    chart.m_x_max = 10;
    chart.m_y_min = 0;
    chart.m_y_max = 10;
    // The drawing calls go to whichever window was chosen last, so the chart's window must be
    // chosen before DrawSeries is called outside a paint.
    gfx_use_window(w);
    auto draw = [&](const float* x, const float* y, int16_t n, int32_t points_only, int32_t marker) {
        // The white bar wipes the previous drawing, so red left by one marker can't satisfy the
        // check for the next.
        gfx_set_fill(0, plat::rgb(255, 255, 255));
        gfx_bar(0, 0, 2000, 2000);
        ChartSeries s{x, y, n, kRed, 1, points_only, marker};
        chart.DrawSeries(s);
    };
    // The first two points lie left of the range 0 to 10, so the line has to begin at x 2. With
    // the same y throughout, a wrongly joined point would leave red on the very row that is
    // sampled.
    const float x[] = {-5, -2, 2, 6};
    const float y[] = {5, 5, 5, 5};
    draw(x, y, 4, 0, 0);
    const plat::Point p2 = chart.ValueToPoint(2, 5), p6 = chart.ValueToPoint(6, 5);
    EXPECT_EQ(pixel(w, (p2.x + p6.x) / 2, p2.y), kRed) << "joined from the first point inside";
    EXPECT_NE(pixel(w, p2.x - 5, p2.y), kRed) << "nothing before it";
    EXPECT_NE(pixel(w, chart.m_plot.left + 1, p2.y), kRed);

    struct Marker {
        int32_t kind;
        int32_t dx, dy;
        bool red;
    };
    const Marker markers[] = {
        {2, 1, 0, true},  {2, 0, -1, true}, {2, 1, 1, false},                     // a 3-pixel cross
        {3, 2, 2, true},  {3, -2, -2, true}, {3, 3, 0, false},                    // a 5 x 5 square
        {4, 0, 0, true},  {4, 1, -1, true}, {4, 3, 0, false},                     // a circle of 4
        {1, 0, 0, false}, {5, 0, 0, false},                                       // no marker
    };
    const float one_x[] = {5};
    const float one_y[] = {5};
    const plat::Point p = chart.ValueToPoint(5, 5);
    // A single point drawn as points only leaves no line, so red near it belongs to the marker.
    for (const Marker& m : markers) {
        SCOPED_TRACE(testing::Message() << "marker " << m.kind << " at " << m.dx << "," << m.dy);
        draw(one_x, one_y, 1, 1, m.kind);
        // Comparing the colour test with the expected flag checks both drawn pixels and pixels
        // that must stay free.
        EXPECT_EQ(pixel(w, p.x + m.dx, p.y + m.dy) == kRed, m.red);
    }
    draw(x, y, 4, 1, 3);  // points only
    EXPECT_EQ(pixel(w, p2.x, p2.y), kRed);
    EXPECT_NE(pixel(w, (p2.x + p6.x) / 2, p2.y), kRed) << "no line between the points";
    // Drawing is pointed back at the host window before the chart's window is destroyed, so it
    // doesn't go on aiming at a dead handle.
    gfx_use_window(host);
    plat::destroy_window(w);
}

TEST_F(ChartTest, MonthNamesFollowTheMonthOrderAndTitlesAreTranslated) {
    hosttest::LanguageScope language;
    // One measurement per pass, plain names first and translated ones second, compared after the
    // loop.
    std::vector<int32_t> ink_right;
    for (bool translated : {false, true}) {
        SCOPED_TRACE(translated);
        if (translated) {
            language.add("Nov", "November-Monat-Lang");
            language.add("[Dollars]", "[Dollar-Betraege-Lang]");
        }
        CMonthlyChartDialog chart(CHART_TEMPLATE, 0);
        // The order gives the month shown at each position: December at 0, January at 1 and
        // November at 11.
        const float months[12] = {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        const float values[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        chart.SetMonthOrder(months);
        chart.AddMonthlySeries(values, 0, kRed, 1, 0);
        chart.m_y_title = "[Dollars]";
        open(chart);
        const plat::Hwnd w = chart.hwnd();
        // The last position shows November; its label runs on into the free space at the right.
        const int32_t x11 = chart.ValueToPoint(11, 0).x;
        const int32_t label_y = chart.m_plot.bottom + 8;
        const int32_t width = plat::client_rect(w).right;
        // x runs upwards, so the last hit left in here is the rightmost black column of the label.
        int32_t right = 0;
        for (int32_t x = x11 - 10; x < width; ++x)
            for (int32_t y = label_y; y < label_y + 12; ++y)
                if (pixel(w, x, y) == kBlack) right = x;
        // Measured from the tick's own x, so the two passes can be compared even if the plot
        // differs.
        ink_right.push_back(right - x11);
        // The Y title is right-aligned on L: a long one reaches left of L - 50.
        bool far_left = false;
        for (int32_t x = 0; x < chart.m_plot.left - 52; ++x)
            for (int32_t y = chart.m_plot.top - 22; y < chart.m_plot.top - 10; ++y) far_left |= pixel(w, x, y) == kBlack;
        EXPECT_EQ(far_left, translated);
        plat::destroy_window(w);
    }
    EXPECT_LT(ink_right[0], 20) << "\"Nov\"";
    EXPECT_GT(ink_right[1], 25) << "the translation";
}

TEST_F(ChartTest, HelpOpensTheOwnersContextAndNothingAtZero) {
    TempFolder temp;
    // The stream is a temporary that closes at the end of the statement, so the help file is
    // complete before anything opens it.
    std::ofstream(std::filesystem::path(temp.path()) / "vosk.hlp") << "#1 Contents\nAll.\n\n#425 Load profile\nLoad.\n";
    const std::filesystem::path before = std::filesystem::current_path();
    // The help file is named without a folder, so the process has to stand in the folder that
    // holds it.
    std::filesystem::current_path(temp.path());
    // Zero goes first, so a viewer found open in the second pass can't be left over from an
    // earlier topic.
    for (int32_t context : {0, 425}) {
        SCOPED_TRACE(context);
        CChartDialog chart(CHART_TEMPLATE, 0);
        chart.set_help_context(context);
        open(chart);
        EXPECT_EQ(chart.owner_view(), &view);
        // This is the message a click on Help sends: the button's id in the low word of wparam and
        // its window in lparam.
        plat::send_message(chart.hwnd(), plat::WM_COMMAND, plat::make_wparam(ID_DIALOG_HELP, 0),
                           static_cast<plat::LParam>(plat::get_dlg_item(chart.hwnd(), ID_DIALOG_HELP)));
        EXPECT_EQ(plat::testing::help_viewer_open(), context != 0);
        if (context != 0) {
            EXPECT_EQ(plat::testing::help_topic_shown(), 425);
        }
        // The viewer is closed here so that it doesn't stay open beyond this pass.
        plat::show_help(0, "vosk.hlp", plat::HELP_QUIT, 0);
        plat::destroy_window(chart.hwnd());
    }
    // The old folder is restored while the temporary one still exists, since temp is destroyed
    // only when the test returns.
    std::filesystem::current_path(before);
}

}  // namespace
