// The value texts the graph window answers at a pixel.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "graph_window.h"
#include "graphlib/graph_table.h"
#include "graphlib/value_text.h"

namespace {

using graphtest::BoundGraph;

ktp::Graph& model(const BoundGraph& b) { return *ktp::find_graph(b.graph); }

// The buffer is filled with '#' and is 8 characters longer than the window may use, so a write one
// place too far shows in the check below. Since the text comes back as a string, an empty answer
// still has to write its terminator, or the '#' filling would be returned.
std::string ask(const BoundGraph& b, plat::Uint message, int pixel) {
    char text[KTP_VALUE_TEXT_SIZE + 8];
    std::memset(text, '#', sizeof text);
    plat::send_message(b.hwnd, message, static_cast<plat::WParam>(pixel), reinterpret_cast<plat::LParam>(text));
    EXPECT_EQ(text[KTP_VALUE_TEXT_SIZE], '#');  // nothing beyond the buffer size
    return text;
}

TEST(ValueTexts, XAtTheColumnPlusTheScrollOffsetYInTheViewByTheFormats) {
    BoundGraph b;  // graph (60, 40, 280, 120), views 0..10
    KtpSetXValFormat(b.graph, "1,0,0", 0);
    KtpSetYValFormat(b.graph, "2,0,0", 0);
    EXPECT_EQ(ask(b, KTP_GM_XVALUETEXT, 60), "0.0");
    // The graph is 220 columns wide, so 219 steps span the view: column 60 is 0 and column 279,
    // the last one inside, is exactly 10. Rows work likewise with 79 steps, from 10 at row 40 down
    // to 0 at row 119.
    EXPECT_EQ(ask(b, KTP_GM_XVALUETEXT, 279), "10.0");
    EXPECT_EQ(ask(b, KTP_GM_YVALUETEXT, 40), "10.00");
    EXPECT_EQ(ask(b, KTP_GM_YVALUETEXT, 119), "0.00");
    // (119 - 500) x 10 / 79 = -48.23: the line is extended below the graph, not clamped.
    EXPECT_EQ(ask(b, KTP_GM_YVALUETEXT, 500), "-48.23");  // one slot: every row has a value
    // The offset is added to the column before the conversion, so column 60 now reads as 279 did.
    model(b).scroll.offset = 219;
    EXPECT_EQ(ask(b, KTP_GM_XVALUETEXT, 60), "10.0");
    KtpSetXValFormat(b.graph, "1,3,0", 0);
    model(b).scroll.offset = 0;
    KtpSetViewXMax(b.graph, 22000, 0);
    EXPECT_EQ(ask(b, KTP_GM_XVALUETEXT, 279), "22.0e3");
}

TEST(ValueTexts, SeveralSlotsAnswerEmptyBetweenThem) {
    BoundGraph b(true, 300, 252);  // graph (60, 40, 280, 172): slots (40, 100) and (112, 172)
    KtpSetGraphSlots(b.graph, 2, 0);
    KtpSetSlotViewYMin(b.graph, 1, 100, 0);
    KtpSetSlotViewYMax(b.graph, 1, 200, 0);
    EXPECT_EQ(ask(b, KTP_GM_YVALUETEXT, 40), "10");
    EXPECT_EQ(ask(b, KTP_GM_YVALUETEXT, 112), "200");
    EXPECT_EQ(ask(b, KTP_GM_YVALUETEXT, 171), "100");
    // Row 106 lies in the gap between the slots and row 300 below the last one. Neither belongs to
    // a slot's scale, so the answer is an empty text.
    EXPECT_EQ(ask(b, KTP_GM_YVALUETEXT, 106), "");
    EXPECT_EQ(ask(b, KTP_GM_YVALUETEXT, 300), "");
}

TEST(ValueTexts, ADateAxisNamesTheWorkingDaysMonth) {
    // The graph gets 220 + 1971 = 2191 columns, and the view of 0 to 2190 set below makes column
    // 60 + v stand for the value v.
    BoundGraph b(true, 300 + 219 * 9, 200);  // one pixel per X unit up to 10 x 220
    int32_t months[100];
    for (int i = 0; i < 100; ++i) months[i] = 22 * i;
    KtpSetXValMonths(b.graph, months, 100, 0);
    KtpSetXValType(b.graph, 1, 0);
    KtpSetViewXMax(b.graph, 2190, 0);
    const struct {
        int32_t first_month;
        int column;
        const char* text;
    } cases[] = {
        {0, 60, "1 January"},    {0, 81, "30 January"}, {0, 82, "2 February"}, {3, 60, "1 April"},
        {3, 81, "30 April"},     {3, 82, "1 May"},      {0, 60 + 2178, "???"}, {0, 59, "???"},
        {-1, 60, "1 December"},  {-13, 60, "1 December"}, {25, 60, "2 February"},
    };
    for (const auto& c : cases) {
        // The first month counts from 0 for January and wraps at 12 both ways: -1 and -13 are
        // December, 25 is February.
        KtpSetXValFirstMonth(b.graph, c.first_month, 0);
        EXPECT_EQ(ask(b, KTP_GM_XVALUETEXT, c.column), c.text) << c.first_month << "/" << c.column;
    }
}

TEST(ValueTexts, ALongTextIsCutToTheBuffer) {
    BoundGraph b;
    KtpSetXValFormat(b.graph, "80,0,0", 0);
    const std::string text = ask(b, KTP_GM_XVALUETEXT, 100);
    EXPECT_EQ(text.size(), static_cast<size_t>(KTP_VALUE_TEXT_SIZE - 1));
    EXPECT_EQ(text.substr(0, 4), "1.82");
    // The value is 40 x 10 / 219 = 1.82..., and "1." with 80 decimals makes 82 characters. The
    // text function returns them all; the cut, which leaves room for the terminator, belongs to
    // the message.
    EXPECT_EQ(ktp::x_value_text(model(b), 100).size(), 82u);
    // A null buffer is left alone.
    plat::send_message(b.hwnd, KTP_GM_XVALUETEXT, 100, 0);
}

}  // namespace
