// The programs' own chart configurations replayed on a bound window through the library's
// exports, then fed simulated days as the programs feed them.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "core/fonts.h"
#include "graph_window.h"
#include "paint_probe.h"

namespace {

using graphtest::BoundGraph;

// Replays three chart configurations on a bound window and streams day or month values into them,
// moving or widening the view when a value runs past its limit. x_text and y_text ask the window
// which value belongs to a pixel column or row, and slot returns a slot's rectangle; the closing
// checks are built on these. finance_frame holds the setup two of the tests share. Each test sets
// up views and sets first, adds points with a redraw after them, saves a picture, then compares
// the error state, geometry and value texts with numbers worked out from the configuration.
std::string x_text(const BoundGraph& b, int column) {
    // The marker tells a message that wrote nothing apart from one that answered with an empty
    // text, which is a valid answer for a row between slots.
    char text[KTP_VALUE_TEXT_SIZE] = "unchanged";
    plat::send_message(b.hwnd, KTP_GM_XVALUETEXT, static_cast<plat::WParam>(column), reinterpret_cast<plat::LParam>(text));
    return text;
}

std::string y_text(const BoundGraph& b, int row) {
    char text[KTP_VALUE_TEXT_SIZE] = "unchanged";
    plat::send_message(b.hwnd, KTP_GM_YVALUETEXT, static_cast<plat::WParam>(row), reinterpret_cast<plat::LParam>(text));
    return text;
}

plat::Rect slot(KtpGraphHandle g, int i) {
    plat::Rect r;
    KtpGetSlotRect(g, i, &r);
    return r;
}

// The setter is passed in, so one helper serves the main, X and Y title fonts. The font belongs to
// this function and lives only for the length of the setter call.
void set_title_font(KtpGraphHandle g, int32_t (*setter)(KtpGraphHandle, plat::Hfont, int32_t), int points) {
    const plat::Hfont font = create_font("Times New Roman", points, true, false, false, false);
    setter(g, font, 0);
    plat::delete_object(font);
}

// The frame both finance graphs share: no main or Y title, a thin border, stacked slots 30 apart
// in a fixed place.
void finance_frame(KtpGraphHandle g, const char* x_title, int32_t slots) {
    KtpSetMainTitleVisible(g, 0, 0);
    KtpSetXTitle(g, x_title, 0);
    set_title_font(g, KtpSetXTitleFont, 12);
    KtpSetYTitleVisible(g, 0, 0);
    KtpSetGraphBorderStyle(g, 1, 0);
    KtpSetGraphBorderWidth(g, 1, 0);
    KtpSetGraphSlots(g, slots, 0);
    KtpSetGraphSlotSpace(g, 30, 0);
    KtpSetAutoGraphLocation(g, 0, 0);
    // The four numbers are the left, top, right and bottom margins. In the 600 x 400 window they
    // leave 60 to 600 - 30 = 570 across and 30 to 400 - 70 = 330 down.
    KtpSetGraphDisplaySpace(g, 60, 30, 30, 70, 0);
}

// The finance view's summary graph over the shared chart window: three stacked slots.
TEST(EndToEnd, FinanceSummaryGraph) {
    BoundGraph b(true, 600, 400);
    const KtpGraphHandle g = b.graph;
    finance_frame(g, "Time (Work days)", 3);
    KtpSetXMinMaxScale(g, 2, 0);
    KtpSetYMinMaxScale(g, 2, 0);
    double view_min = 0;
    // 132 is six steps of 22, the distance the view moves when a day runs past its end.
    double view_max = 132;
    KtpSetViewXMin(g, view_min, 0);
    KtpSetViewXMax(g, view_max, 0);
    KtpSetViewYMin(g, 0, 0);
    KtpSetXAxisVisible(g, 0, 0);
    KtpSetYAxisVisible(g, 0, 0);
    KtpSetXTickPos(g, 0, 0);
    KtpSetYTickPos(g, 0, 0);
    KtpSetXTickScale(g, 1, 0);
    KtpSetXTickEach(g, 10, 0);
    KtpSetXTickSize(g, 3, 0);
    KtpSetYTickSize(g, 3, 0);
    for (int s = 0; s < 3; ++s) {
        KtpSetSlotViewYMin(g, s, 0, 0);
        KtpSetSlotViewYMax(g, s, 1000, 0);
        KtpSetSlotYTickEach(g, s, 200, 0);
    }
    KtpSetXBigTickVisible(g, 0, 0);
    KtpSetYBigTickVisible(g, 0, 0);
    KtpSetXValPos(g, 0, 0);
    KtpSetXValScale(g, 1, 0);
    KtpSetYValPos(g, 0, 0);
    const int32_t ids[] = {101, 102, 103, 104, 105, 106, 107};
    for (int i = 0; i < 7; ++i) {
        // The first three ids go to slots 0, 1 and 2; the other four get -1.
        const int32_t slot_of = i < 3 ? i : -1;
        // Three sets are made for each id, for 101 these are 10101, 101 and 1101. Seven ids make
        // the 21 sets counted at the end. Only the plain id gets points and an explicit visibility
        // below.
        for (int32_t id : {ids[i] + 10000, ids[i], ids[i] + 1000}) {
            KtpAddEmptyGraphSet(g, id);
            KtpSetGraphSetLineWidth(g, id, 2, 0);
            KtpSetGraphSetPointStyle(g, id, 0, 0);
            KtpSetGraphSetSlot(g, id, slot_of, 0);
        }
        KtpSetGraphSetVisible(g, ids[i], i < 3 ? 1 : 0, 0);
    }
    KtpAddLabel(g, "Units", "Dollars", nullptr, 0, 5, 1, 0, 0, 0, 0);
    const char* titles[] = {"Cash in bank", "Daily sales", "Backlog"};
    for (int s = 0; s < 3; ++s) {
        const std::string id = "Title" + std::to_string(s + 1);
        KtpAddLabel(g, id.c_str(), titles[s], nullptr, 0, 60, 0, 0, 0, 0, 0);
        // Over the slot's left edge, 20 pixels above its top.
        KtpSetLabelXY(g, id.c_str(), slot(g, s).left, slot(g, s).top - 20, 0);
    }
    KtpRedrawGraph(g, 1, 0);

    for (int day = 0; day < 150; ++day) {
        const double x = day;
        for (int i = 0; i < 3; ++i) {
            const double y = 100.0 * (i + 1) + day;
            KtpAddPoint(g, ids[i], &x, &y);
        }
        // The comparison is strict: day 132 still fits, and day 133 moves the view to 22 .. 154.
        // That range holds the last day, 149, so the view moves once.
        if (x > view_max) {
            // Both ends move by the same amount, which keeps the view 132 days wide.
            view_min += 22;
            view_max += 22;
            KtpSetViewXMin(g, view_min, 0);
            KtpSetViewXMax(g, view_max, 0);
            KtpRedrawGraph(g, 1, 0);
        } else {
            for (int i = 0; i < 3; ++i) KtpRedrawGraph(g, 5, ids[i]);
        }
    }
    // Runs the painting still due, so that the picture includes the last day.
    plat::update_window(b.hwnd);
    ASSERT_TRUE(graphtest::save_picture(b.hwnd, "graph_finance_summary"));

    // The answers of the calls above are ignored, so a failure among them is looked for here in
    // the stored error.
    EXPECT_EQ(KtpGetLastError(g), 0u);
    int32_t sets = 0;
    KtpGetNumGraphSets(g, &sets);
    EXPECT_EQ(sets, 21);
    // Graph (60, 30, 570, 330): 300 high, slots of (300 - 60) / 3 = 80.
    EXPECT_EQ(slot(g, 0), (plat::Rect{60, 30, 570, 110}));
    EXPECT_EQ(slot(g, 1), (plat::Rect{60, 140, 570, 220}));
    EXPECT_EQ(slot(g, 2), (plat::Rect{60, 250, 570, 330}));
    double steps[2] = {};
    KtpGetAxesInfo(g, steps);
    EXPECT_EQ(steps[0], 10.0);
    EXPECT_EQ(view_min, 22.0);
    EXPECT_EQ(x_text(b, 60), "22");
    // The rectangle's right edge, 570, is exclusive, so 569 is the last column and carries the
    // view's upper end.
    EXPECT_EQ(x_text(b, 569), "154");
    EXPECT_EQ(y_text(b, 30), "1000");  // top of slot 0 in its own view
    EXPECT_EQ(y_text(b, 219), "0");    // bottom row of slot 1
    // Row 120 lies between slot 0, which ends at 110, and slot 1, which starts at 140, so no value
    // belongs to it.
    EXPECT_EQ(y_text(b, 120), "");     // between slots
    KtpGraphSetInfo info{};
    KtpGetGraphSetInfoByID(g, 103, &info);
    EXPECT_EQ(info.point_count, 150);
    KtpGetGraphSetInfoByID(g, 104, &info);
    // Set 104 was created but never fed, so its count must stay 0.
    EXPECT_EQ(info.point_count, 0);
}

// The finance view's monthly profit graph: two slots whose Y views widen with the data.
TEST(EndToEnd, FinanceProfitGraph) {
    BoundGraph b(true, 270, 220);
    const KtpGraphHandle g = b.graph;
    finance_frame(g, "Time (Months)", 2);
    KtpSetXMinMaxScale(g, 2, 0);
    KtpSetViewXMin(g, 1, 0);
    KtpSetViewXMax(g, 12, 0);
    KtpSetYMinMaxScale(g, 2, 0);
    KtpSetViewYMin(g, 0, 0);
    KtpSetXAxisVisible(g, 0, 0);
    KtpSetYAxisVisible(g, 0, 0);
    KtpSetXTickPos(g, 0, 0);
    KtpSetYTickPos(g, 0, 0);
    KtpSetXTickScale(g, 1, 0);
    KtpSetXTickEach(g, 1, 0);
    KtpSetXTickSize(g, 3, 0);
    KtpSetSlotViewYMin(g, 0, 0, 0);
    KtpSetSlotViewYMax(g, 0, 1000, 0);
    KtpSetSlotYTickEach(g, 0, 500, 0);
    KtpSetSlotViewYMin(g, 1, 0, 0);
    KtpSetSlotViewYMax(g, 1, 100, 0);
    KtpSetSlotYTickEach(g, 1, 50, 0);
    KtpSetXBigTickVisible(g, 0, 0);
    KtpSetYBigTickVisible(g, 0, 0);
    KtpSetXValPos(g, 0, 0);
    KtpSetXValScale(g, 1, 0);
    KtpSetYValPos(g, 0, 0);
    // One row per series: set id, slot, point style and colour. The loop below creates the sets
    // before any point is added.
    const struct {
        int32_t id, slot, style;
        uint32_t color;
    } series[] = {{101, 0, 3, plat::rgb(0, 128, 0)}, {102, 1, 2, plat::rgb(0, 0, 255)}};
    for (const auto& s : series) {
        KtpAddEmptyGraphSet(g, s.id);
        KtpSetGraphSetLineWidth(g, s.id, 2, 0);
        KtpSetGraphSetColor(g, s.id, s.color, 0);
        KtpSetGraphSetPointStyle(g, s.id, s.style, 0);
        KtpSetGraphSetPointSize(g, s.id, 5, 0);
        KtpSetGraphSetSlot(g, s.id, s.slot, 0);
    }
    KtpAddLabel(g, "Units", "", nullptr, 0, 5, 1, 0, 0, 0, 0);
    KtpAddLabel(g, "Title1", "Accumulated Profit", nullptr, 0, 60, 0, 0, 0, 0, 0);
    KtpAddLabel(g, "Title2", "DDP", nullptr, 0, 60, 0, 0, 0, 0, 0);
    for (int s = 0; s < 2; ++s) {
        const std::string id = "Title" + std::to_string(s + 1);
        KtpSetLabelXY(g, id.c_str(), slot(g, s).left, slot(g, s).top - 20, 0);
    }
    double slot_max = 1000;
    for (int month = 1; month <= 12; ++month) {
        const double x = month;
        const double profit = 400.0 * month;
        // Runs through 91, 92 and 90, so it stays under slot 1's top of 100; only slot 0 has to
        // widen.
        const double ddp = 90 + month % 3;
        KtpAddPoint(g, 101, &x, &profit);
        if (profit > slot_max) {
            // Rounds up to the next full thousand: month 3 brings 1200 and a top of 2000. Months
            // 6, 8 and 11 raise it to 3000, 4000 and 5000. Month 5 reaches exactly 2000 and
            // changes nothing, because the test is strict.
            slot_max = std::ceil(profit / 1000) * 1000;
            KtpSetSlotViewYMax(g, 0, slot_max, 0);
            // The tick step follows the top, so the slot keeps two steps from 0 to its maximum.
            KtpSetSlotYTickEach(g, 0, slot_max / 2, 0);
            KtpRedrawGraph(g, 1, 0);
        }
        KtpRedrawGraph(g, 5, 101);
        KtpAddPoint(g, 102, &x, &ddp);
        KtpRedrawGraph(g, 5, 102);
    }
    graphtest::paint_now(b.hwnd);
    ASSERT_TRUE(graphtest::save_picture(b.hwnd, "graph_finance_profit"));
    EXPECT_EQ(KtpGetLastError(g), 0u);
    // Graph (60, 30, 240, 150): slots of (120 - 30) / 2 = 45.
    EXPECT_EQ(slot(g, 0), (plat::Rect{60, 30, 240, 75}));
    // The slot starts 30 below the first one's bottom at 75, and ends at the graph's bottom, 220 -
    // 70 = 150.
    EXPECT_EQ(slot(g, 1), (plat::Rect{60, 105, 240, 150}));
    EXPECT_EQ(x_text(b, 60), "1");
    EXPECT_EQ(x_text(b, 239), "12");
    EXPECT_EQ(y_text(b, 30), "5000");
    EXPECT_EQ(y_text(b, 105), "100");
    EXPECT_EQ(y_text(b, 90), "");
}

// Marketing's daily sales chart: one view that scrolls on by 22 days and grows with the sales.
TEST(EndToEnd, MarketingDailySalesChart) {
    BoundGraph b(true, 500, 480);
    const KtpGraphHandle g = b.graph;
    KtpSetMainTitle(g, "Daily sales", 0);
    set_title_font(g, KtpSetMainTitleFont, 22);
    KtpSetXTitle(g, "Time (Work days)", 0);
    set_title_font(g, KtpSetXTitleFont, 14);
    KtpSetYTitle(g, "Sales (dollars)", 0);
    set_title_font(g, KtpSetYTitleFont, 14);
    KtpSetAutoGraphLocation(g, 0, 0);
    KtpSetGraphDisplaySpace(g, 100, 60, 30, 80, 0);
    double view_min = 0;
    double view_max = 132;
    double y_max = 1000;
    KtpSetXMinMaxScale(g, 2, 0);
    KtpSetViewXMin(g, view_min, 0);
    KtpSetViewXMax(g, view_max, 0);
    KtpSetYMinMaxScale(g, 2, 0);
    KtpSetViewYMin(g, 0, 0);
    KtpSetViewYMax(g, y_max, 0);
    KtpSetXAxisVisible(g, 0, 0);
    KtpSetYAxisVisible(g, 0, 0);
    KtpSetXTickPos(g, 0, 0);
    KtpSetYTickPos(g, 0, 0);
    KtpSetXTickScale(g, 1, 0);
    KtpSetXTickEach(g, 10, 0);
    KtpSetXTickSize(g, 3, 0);
    KtpSetYTickScale(g, 1, 0);
    KtpSetYTickEach(g, y_max / 10, 0);
    KtpSetYTickSize(g, 3, 0);
    KtpSetXBigTickVisible(g, 0, 0);
    KtpSetYBigTickVisible(g, 0, 0);
    KtpSetXValPos(g, 0, 0);
    KtpSetXValScale(g, 1, 0);
    KtpSetYValPos(g, 0, 0);
    KtpAddEmptyGraphSet(g, 101);
    KtpSetGraphSetColor(g, 101, plat::rgb(0, 0, 255), 0);
    KtpSetGraphSetPointStyle(g, 101, 0, 0);
    KtpAddEmptyGraphSet(g, 102);
    KtpSetGraphSetColor(g, 102, plat::rgb(0, 255, 0), 0);
    KtpSetGraphSetPointStyle(g, 102, 0, 0);
    KtpSetGraphSetLineWidth(g, 102, 3, 0);

    // The first day whose month has no average yet; sum holds the sales from that day on. Both
    // move on together when a month closes.
    int averaged = 0;
    double sum = 0;
    for (int day = 0; day < 140; ++day) {
        const double x = day;
        // Day 0 alone exceeds the starting top of 1000 and forces the Y view to grow. The later
        // values run from 601 to 739.
        const double value = day == 0 ? 1234 : 600 + day;
        sum += value;
        KtpAddPoint(g, 101, &x, &value);
        if (x > view_max) {
            view_min += 22;
            view_max += 22;
            KtpSetViewXMin(g, view_min, 0);
            KtpSetViewXMax(g, view_max, 0);
            KtpRedrawGraph(g, 1, 101);
        } else {
            KtpRedrawGraph(g, 5, 101);
        }
        if (value > y_max) {
            y_max = 1300;  // the chart's own rounding of 1,234
            KtpSetViewYMax(g, y_max, 0);
            KtpSetYTickEach(g, y_max / 10, 0);
            KtpRedrawGraph(g, 1, 101);
        }
        if ((day + 1) % 22 == 0) {  // a month change
            // Days 0 to 21 add up to 14065; divided by 22 and cut to a whole number, that gives
            // 639.
            const double average = std::trunc(sum / (day + 1 - averaged));
            // Each day of the month gets the same average, which draws the month as a level line.
            for (int k = averaged; k <= day; ++k) {
                const double xk = k;
                KtpAddPoint(g, 102, &xk, &average);
            }
            averaged = day + 1;
            sum = 0;
            // The month just closed: a dark red line where its level starts, its name beside it.
            static const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July"};
            // Day 21 gives month 0 and day 43 month 1. The 140 days close six months, so the index
            // stays within the seven names; a much longer run would need more of them.
            const int month = day / 22;
            // The first line stands at 0, later ones on the last day of the month before: 21 for
            // February, 43 for March.
            const double x0 = month == 0 ? 0 : month * 22 - 1;
            const std::string ref = "ref" + std::to_string(month + 1);
            const std::string label = "label" + std::to_string(month + 1);
            const std::string text = std::string(kMonths[month]) + " 1998";
            // The ids carry the month number because each reference and label needs an id of its
            // own; 1 is the answer for success.
            EXPECT_EQ(KtpAddRef(g, ref.c_str(), 2, 0, 3, x0, 0, 0, 0, plat::rgb(128, 0, 0), 0), 1);
            EXPECT_EQ(KtpAddLabel(g, label.c_str(), text.c_str(), nullptr, 2, x0 + 0.5, 392, 0, 0, plat::rgb(128, 0, 0), 0), 1);
            KtpRedrawGraph(g, 2, -1);
        }
    }
    graphtest::paint_now(b.hwnd);
    ASSERT_TRUE(graphtest::save_picture(b.hwnd, "graph_marketing_daily_sales"));
    EXPECT_EQ(KtpGetLastError(g), 0u);
    EXPECT_EQ(view_min, 22.0);
    plat::Rect r;
    KtpGetGraphDisplayRect(g, &r);
    EXPECT_EQ(r, (plat::Rect{100, 60, 470, 400}));
    double steps[2] = {};
    KtpGetAxesInfo(g, steps);
    EXPECT_EQ(steps[0], 10.0);
    // A tenth of the grown top, 1300, which shows that the tick step was updated along with the
    // view.
    EXPECT_EQ(steps[1], 130.0);
    EXPECT_EQ(x_text(b, 100), "22");
    EXPECT_EQ(x_text(b, 469), "154");
    EXPECT_EQ(y_text(b, 60), "1300");
    EXPECT_EQ(y_text(b, 399), "0");
    KtpGraphSetInfo info{};
    KtpGetGraphSetInfoByID(g, 102, &info);
    // Six closed months of 22 days. The last eight days belong to an unfinished month and get no
    // average.
    EXPECT_EQ(info.point_count, 132);
}

}  // namespace
