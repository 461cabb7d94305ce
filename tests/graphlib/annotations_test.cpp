// Reference lines, labels and bookmarks through the library's exports: their errors, ids,
// texts, the bookmark limit and the double click on a marker.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "graph_window.h"
#include "graphlib/bookmarks.h"
#include "graphlib/graph_table.h"
#include "plat/input.h"
#include "plat/msgbox.h"

namespace {

using graphtest::BoundGraph;
using plat::testing::shown_message_boxes;

// Drives the Ktp exports on a live graph in a test window and checks the returned code, the model
// behind the handle, and the update rectangle or message boxes left behind. The fixture binds a
// fresh graph for each test, and model() looks it up by handle to read what an export stored. Two
// return conventions meet here: adding, changing or removing one reference or label gives 1 on
// success and n * 65536 + 1 on error, while bookmark calls give 0 on success and 1 on failure.
constexpr int32_t code(int n) { return n * 65536 + 1; }

class Annotations : public testing::Test {
protected:
    void SetUp() override {
        // Scripted boxes are recorded in shown_message_boxes(); clearing the record keeps an
        // earlier test's boxes out of this test's counts.
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
    }
    void TearDown() override { plat::testing::clear_shown_message_boxes(); }
    // The lookup result is dereferenced unchecked, so this needs b.graph to be a live handle.
    ktp::Graph& model() { return *ktp::find_graph(b.graph); }
    int32_t add_ref(const char* id) { return KtpAddRef(b.graph, id, 1, 0, 1, 0, 5, 0, 0, 0, 0); }
    int32_t add_label(const char* id) { return KtpAddLabel(b.graph, id, "text", nullptr, 0, 1, 2, 0, 0, 0, 0); }
    BoundGraph b;
};

TEST_F(Annotations, ErrorsAreStoredAndReturnedWithABoxOnlyInRunModeOne) {
    // Lambdas without captures convert to plain function pointers, so one table can hold calls to
    // different exports with different arguments.
    const struct {
        const char* what;
        int32_t (*call)(KtpGraphHandle);
        int32_t result;
    } cases[] = {
        {"ref exists", [](KtpGraphHandle g) { return KtpAddRef(g, "r", 2, 0, 1, 0, 0, 0, 0, 0, 0); }, code(19)},
        {"ref missing", [](KtpGraphHandle g) { return KtpRemoveRef(g, "none"); }, code(20)},
        {"label exists", [](KtpGraphHandle g) { return KtpAddLabel(g, "l", "", nullptr, 0, 0, 0, 0, 0, 0, 0); }, code(21)},
        {"label missing", [](KtpGraphHandle g) { return KtpRemoveLabel(g, "none"); }, code(22)},
        {"label XY", [](KtpGraphHandle g) { return KtpSetLabelXY(g, "none", 1, 2, 0); }, code(22)},
        {"label text", [](KtpGraphHandle g) { return KtpSetLabelText(g, "none", "t", 0); }, code(22)},
    };
    // Both must exist first: the duplicate cases fail against them, and the refused calls leave
    // them in place, so the table can run once per mode.
    ASSERT_EQ(add_ref("r"), 1);
    ASSERT_EQ(add_label("l"), 1);
    for (const int32_t mode : {1, 0}) {
        KtpSetRunMode(b.graph, mode);
        for (const auto& c : cases) {
            plat::testing::clear_shown_message_boxes();
            // The stored error is cleared before each call, so the value read afterwards can only
            // come from that call.
            KtpClearError(b.graph);
            EXPECT_EQ(c.call(b.graph), c.result) << c.what;
            EXPECT_EQ(static_cast<int32_t>(KtpGetLastError(b.graph)), c.result) << c.what;
            EXPECT_EQ(shown_message_boxes().size(), mode == 1 ? 1u : 0u) << c.what;
        }
    }
    EXPECT_EQ(code(19), 1245185);
    EXPECT_EQ(code(20), 1310721);
}

TEST_F(Annotations, IdsCountLetterCaseAndAreCutToElevenCharacters) {
    // Run mode 0 keeps the duplicate errors below from raising boxes.
    KtpSetRunMode(b.graph, 0);
    EXPECT_EQ(add_ref("Ref"), 1);
    EXPECT_EQ(add_ref("ref"), 1);
    // Twelve characters, stored as "abcdefghijk"; that is why the removal with the
    // eleven-character id finds it.
    EXPECT_EQ(add_ref("abcdefghijkL"), 1);
    EXPECT_EQ(add_ref("abcdefghijkM"), code(19));  // the same eleven characters
    EXPECT_EQ(KtpRemoveRef(b.graph, "abcdefghijk"), 1);
    EXPECT_EQ(add_ref(nullptr), 1);  // a null id is empty
    EXPECT_EQ(add_ref(""), code(19));
    // "Ref", "ref" and the empty id remain after the one removal.
    EXPECT_EQ(model().ref_lines.size(), 3u);
    EXPECT_EQ(KtpRemoveAllRefs(b.graph), 0);
    EXPECT_TRUE(model().ref_lines.empty());
}

TEST_F(Annotations, LabelsTakeTheirTextsFontAndPlace) {
    const std::string long_text(150, 't');
    // A null font falls back to the default face, and the 150 characters are cut to 103.
    EXPECT_EQ(KtpAddLabel(b.graph, "a", long_text.c_str(), nullptr, 2, 10.5, 20, 7, 8, 0xFF, 0), 1);
    EXPECT_EQ(KtpAddLabel(b.graph, "b", nullptr, nullptr, 0, 1, 2, 0, 0, 0, 0), 1);
    // Taken after both labels are in, so adding the second cannot move the element under the
    // reference.
    ktp::GraphLabel& a = model().labels[0];
    EXPECT_EQ(a.text, std::string(103, 't'));
    EXPECT_EQ(a.font.weight, 700);
    EXPECT_EQ(std::string(a.font.face_name), "Ms Sans Serif");
    EXPECT_EQ(a.font.height, -11);  // 8 points
    EXPECT_EQ(model().labels[1].text, "");
    // Validating empties the update rectangle, so what is read next was invalidated by the
    // following call alone. A last argument of 1 invalidates the whole window, 0 nothing.
    b.validate();
    EXPECT_EQ(KtpSetLabelXY(b.graph, "a", 3, 4, 1), 1);
    EXPECT_EQ(model().labels[0].x, 3);
    EXPECT_EQ(model().labels[0].y, 4);
    EXPECT_EQ(b.update_rect(), (plat::Rect{0, 0, 300, 200}));
    b.validate();
    EXPECT_EQ(KtpSetLabelText(b.graph, "a", "new", 0), 1);
    EXPECT_EQ(model().labels[0].text, "new");
    EXPECT_EQ(b.update_rect(), plat::Rect{});
    EXPECT_EQ(KtpRemoveLabel(b.graph, "a"), 1);
    EXPECT_EQ(KtpRemoveAllLabels(b.graph), 0);
    EXPECT_TRUE(model().labels.empty());
}

// The outcome of one KtpGetBookmark call; id and x stay -1 and text stays empty when the call
// fails.
struct Mark {
    int32_t result, id;
    double x;
    std::string text;
};

Mark get(KtpGraphHandle g, int index) {
    Mark m{0, -1, -1, ""};
    char text[KTP_BOOKMARK_TEXT_SIZE + 8];
    // The buffer is eight bytes longer than the documented size and filled with 'z', so a write
    // past the limit shows as a changed byte.
    std::memset(text, 'z', sizeof text);
    m.result = KtpGetBookmark(g, index, &m.id, &m.x, text);
    // On failure the buffer may still be all 'z' without a terminator, so it is turned into a
    // string only on success.
    if (m.result == 0) {
        m.text = text;
        EXPECT_EQ(text[KTP_BOOKMARK_TEXT_SIZE], 'z');  // nothing written beyond the buffer
    }
    return m;
}

TEST_F(Annotations, BookmarksCountHitsAndStandOnWholeValues) {
    // With 0..100 over 219 columns from 60, 12.7 gives 60 + 27.8, column 88; back again, 28 / 2.19
    // = 12.785, which rounds to 13.
    KtpSetViewXMin(b.graph, 0, 0);
    KtpSetViewXMax(b.graph, 100, 0);
    // 12.7 falls on column 88, whose value is 12.785: the bookmark stands at 13.
    EXPECT_EQ(KtpAddBookmark(b.graph, 5, 12.7, "", 0, 0), 0);
    // Adding an existing id only raises its hit count: the text becomes "3", and the place stays
    // 13 although these calls name 50.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(KtpAddBookmark(b.graph, 5, 50, "", 0, 0), 0);
    EXPECT_EQ(model().bookmarks.size(), 1u);
    const Mark m = get(b.graph, 0);
    EXPECT_EQ(m.result, 0);
    EXPECT_EQ(m.id, 5);
    EXPECT_EQ(m.x, 13.0);
    EXPECT_EQ(m.text, "3");
    // given_x keeps the caller's value cut toward zero, 12.7 to 12 and below -3.7 to -3, while x
    // is rounded from the column.
    EXPECT_EQ(model().bookmarks[0].given_x, 12);

    KtpSetViewXMin(b.graph, -50, 0);
    KtpSetViewXMax(b.graph, 50, 0);
    KtpAddBookmark(b.graph, 6, -3.7, "", 0, 0);  // column 161, value -3.88
    EXPECT_EQ(get(b.graph, 1).x, -4.0);
    EXPECT_EQ(model().bookmarks[1].given_x, -3);

    EXPECT_EQ(KtpSetBookmarkRemark(b.graph, 6, std::string(200, 'r').c_str()), 0);
    EXPECT_EQ(get(b.graph, 1).text, std::string(103, 'r'));
    EXPECT_EQ(KtpSetBookmarkRemark(b.graph, 7, "x"), 1);
    EXPECT_EQ(KtpGotoBookmark(b.graph, 6, 0), 0);
    EXPECT_EQ(KtpGotoBookmark(b.graph, 7, 0), 1);
    EXPECT_EQ(get(b.graph, 2).result, 1);
    EXPECT_EQ(get(b.graph, -1).result, 1);
    EXPECT_EQ(KtpRemoveBookmark(b.graph, 7, 0), 1);
    b.validate();
    // Removing one bookmark with the redraw flag invalidates the whole window, whereas removing
    // all of them invalidates only the strip below the graph.
    EXPECT_EQ(KtpRemoveBookmark(b.graph, 5, 1), 0);
    EXPECT_EQ(b.update_rect(), (plat::Rect{0, 0, 300, 200}));
    b.validate();
    EXPECT_EQ(KtpRemoveAllBookmarks(b.graph, 1), 0);
    EXPECT_EQ(b.update_rect(), (plat::Rect{0, 120, 300, 140}));  // the bookmark strip
    EXPECT_TRUE(model().bookmarks.empty());
}

TEST_F(Annotations, TheHundredAndFirstBookmarkIsRefusedWithItsBox) {
    for (int id = 1; id <= 100; ++id) ASSERT_EQ(KtpAddBookmark(b.graph, id, id, "", 0, 0), 0);
    EXPECT_TRUE(shown_message_boxes().empty());
    // 0 means that no id is free, since 1 to 100 are all taken.
    EXPECT_EQ(ktp::free_bookmark_id(model()), 0);
    EXPECT_EQ(KtpAddBookmark(b.graph, 101, 1, "", 0, 0), 1);
    ASSERT_EQ(shown_message_boxes().size(), 1u);
    EXPECT_EQ(shown_message_boxes()[0].text, "The number of bookmarks may not exceed 100");
    EXPECT_EQ(shown_message_boxes()[0].caption, "Porvexta");
    EXPECT_EQ(shown_message_boxes()[0].owner, b.hwnd);
    EXPECT_EQ(model().bookmarks.size(), 100u);
    EXPECT_EQ(KtpAddBookmark(b.graph, 50, 1, "", 0, 0), 0);  // an existing id still counts
    // This leaves 3 as the one unused id within 1..100, so it is offered again.
    KtpRemoveBookmark(b.graph, 3, 0);
    EXPECT_EQ(ktp::free_bookmark_id(model()), 3);
}

TEST_F(Annotations, MarkersAreVisibleWhileTheirColumnsStandInTheGraph) {
    KtpSetViewXMin(b.graph, 0, 0);
    KtpSetViewXMax(b.graph, 100, 0);
    EXPECT_FALSE(ktp::any_bookmark_visible(model()));
    KtpAddBookmark(b.graph, 1, 50, "", 0, 0);
    EXPECT_TRUE(ktp::any_bookmark_visible(model()));
    // X 50 stands at column 170; 170 - 200 - 9 = -39 lies left of the graph's edge at 60.
    model().scroll.offset = 200;  // the marker column less the offset and 9 leaves the graph
    EXPECT_FALSE(ktp::any_bookmark_visible(model()));
}

TEST_F(Annotations, ADoubleClickOnAMarkerNotifiesTheLastAddedFirst) {
    KtpSetViewXMin(b.graph, 0, 0);
    KtpSetViewXMax(b.graph, 100, 0);
    std::vector<std::vector<double>> notes;
    std::vector<plat::Uint> order;
    b.window.on_message = [&](plat::Uint message, plat::WParam wparam, plat::LParam lparam) {
        if (message == KTP_GM_BOOKMARKDBLCLK) {
            EXPECT_EQ(wparam, 1u);
            // lParam points to two doubles, the bookmark's id and its X value; they are copied
            // while the message is being handled.
            const auto* record = reinterpret_cast<const double*>(lparam);
            notes.push_back({record[0], record[1]});
        }
        if (message == KTP_GM_BOOKMARKDBLCLK || message == plat::WM_LBUTTONDBLCLK) order.push_back(message);
    };
    // 40.9 and 41.2 both round to column 150 and so both stand at 41, which makes the markers
    // cover each other exactly.
    KtpAddBookmark(b.graph, 7, 40.9, "", 0, 0);
    KtpAddBookmark(b.graph, 8, 41.2, "", 0, 0);  // overlapping markers
    const plat::Rect r = ktp::bookmark_marker_rect(model(), model().bookmarks[1].x);
    ASSERT_EQ(r.width(), 19);
    ASSERT_EQ(r.top, 120);
    // The marker is 19 wide, so left + 9 is its middle column. One click gives one note, for id 8,
    // and the window's own double click message follows it.
    plat::testing::double_click(b.hwnd, {r.left + 9, 130});
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], (std::vector<double>{8, 41}));
    EXPECT_EQ(order, (std::vector<plat::Uint>{KTP_GM_BOOKMARKDBLCLK, plat::WM_LBUTTONDBLCLK}));

    notes.clear();
    plat::testing::double_click(b.hwnd, {r.left + 9, 100});  // above the band
    plat::testing::double_click(b.hwnd, {5, 130});           // left of the band
    EXPECT_TRUE(notes.empty());
}

}  // namespace
