// The Decisions browser: its tree from the decisions menu file and what a choice hands over
// and posts to the simulator.
#include <cstring>

#include "decision_menu_fixture.h"
#include "frame_fixture.h"
#include "plat/common_controls.h"
#include "plat/input.h"

using namespace companiontest;
using namespace tutix;

namespace {

std::string record(int16_t code, const std::string& text) {
    const auto bytes = encode_block(CommandBlock{code, text});
    return std::string(bytes.begin(), bytes.end());
}

// Opens the browser in this program on a menu file written by the test, and reads its tree through
// window messages, as an outside program would.
class BrowserTest : public FrameTest {
protected:
    // The menu file has to be in the folder before open(""), which builds the tree from it. The
    // literal is split after \xDF because the following "e" is a hex digit and would otherwise be
    // taken into the escape.
    void open_browser(const std::vector<MenuDepartment>& departments = sample_departments(),
                      const std::string& close = "&Schlie\xDF" "en") {
        folder.put("voskdec.mnu", decision_menu_bytes(departments, close));
        ASSERT_TRUE(open(""));
        // The tree window exists only after the open, and a second open would make a new one, so
        // the handle is taken afresh here.
        tree.hwnd_for_calls = frame->tree();
    }
    struct TreeCalls {
        plat::Hwnd hwnd_for_calls = 0;
        // The relation asked for goes in the first message parameter and the starting item in the
        // second; 0 comes back when there is no such item, which ends the loops below.
        plat::Htreeitem next(plat::Htreeitem item, uint32_t code) const {
            return static_cast<plat::Htreeitem>(
                plat::send_message(hwnd_for_calls, plat::TVM_GETNEXTITEM, code, static_cast<plat::LParam>(item)));
        }
        std::string text(plat::Htreeitem item) const {
            // The buffer starts zeroed, so a request that fills in nothing reads as an empty text.
            char buffer[256] = {};
            plat::TvItem it;
            it.mask = plat::TVIF_TEXT | plat::TVIF_IMAGE | plat::TVIF_STATE;
            it.item = item;
            it.text = buffer;
            it.text_max = sizeof buffer;
            plat::send_message(hwnd_for_calls, plat::TVM_GETITEM, 0, reinterpret_cast<plat::LParam>(&it));
            return buffer;
        }
        plat::TvItem item(plat::Htreeitem h) const {
            plat::TvItem it;
            it.mask = plat::TVIF_IMAGE | plat::TVIF_SELECTEDIMAGE | plat::TVIF_STATE;
            it.item = h;
            // The control reports just the state bits named in this mask; the low byte includes
            // the expanded flag that the tests look at.
            it.state_mask = 0xFF;
            plat::send_message(hwnd_for_calls, plat::TVM_GETITEM, 0, reinterpret_cast<plat::LParam>(&it));
            return it;
        }
        // The children's texts of an item (TVI_ROOT's: the departments).
        std::vector<std::string> children(plat::Htreeitem parent) const {
            std::vector<std::string> out;
            // TVI_ROOT is not an item that can be asked for a child, so the first department is
            // fetched with TVGN_ROOT instead.
            plat::Htreeitem c = parent == plat::TVI_ROOT ? next(0, plat::TVGN_ROOT) : next(parent, plat::TVGN_CHILD);
            for (; c; c = next(c, plat::TVGN_NEXT)) out.push_back(text(c));
            return out;
        }
        // Walks down one level for each step, comparing the shown texts exactly. Among siblings
        // with the same text the first wins, so {"Production", "Actions", "Twice"} gives the first
        // of the two. The result is 0 when the last step is not found.
        plat::Htreeitem find(const std::vector<std::string>& path) const {
            plat::Htreeitem at = 0;
            for (const std::string& step : path) {
                plat::Htreeitem c = at ? next(at, plat::TVGN_CHILD) : next(0, plat::TVGN_ROOT);
                while (c && text(c) != step) c = next(c, plat::TVGN_NEXT);
                at = c;
            }
            return at;
        }
    } tree;

    // Selecting an item that is already selected is no change to a tree view and brings no
    // notification. The selection is therefore cleared afterwards, so that the same item can be
    // chosen again.
    void choose(plat::Htreeitem item) {
        plat::send_message(frame->tree(), plat::TVM_SELECTITEM, plat::TVGN_CARET, static_cast<plat::LParam>(item));
        plat::send_message(frame->tree(), plat::TVM_SELECTITEM, plat::TVGN_CARET, 0);
    }
    // Answers the block of code 16 that each choice sends first; until then a further choice is
    // held back.
    void answer() { plat::send_message(hwnd(), WM_TUTOR_STEP, TUTOR_CONTINUE, 16); }
    // Builds the expected posts of one choice: the block that closes the open dialog, then one
    // WM_COMMAND for each id in the given order. The ids {32777, 402} thus make three posts.
    std::vector<Received> posts_after_close(const std::vector<plat::WParam>& ids) {
        std::vector<Received> out{{WM_TUTOR_COMMAND, TUTOR_EXECUTE, 0, record(16, "")}};
        for (const plat::WParam id : ids) out.push_back({plat::WM_COMMAND, id, 0, ""});
        return out;
    }
};

TEST_F(BrowserTest, TheTreeShowsThreeDepartmentsWithTheirGroupsAndPicturesFullyOpen) {
    auto departments = sample_departments();
    // The file may hold a fourth department, but the tree must stop at three.
    departments.push_back({"Finance", {{"Not shown", 401}}, {}});
    open_browser(departments);
    EXPECT_EQ(tree.children(plat::TVI_ROOT), (std::vector<std::string>{"Marketing", "Production", "Purchasing"}));
    EXPECT_EQ(tree.children(tree.find({"Marketing"})), (std::vector<std::string>{"Actions", "Policies"}));
    EXPECT_EQ(tree.children(tree.find({"Marketing", "Actions"})),
              (std::vector<std::string>{"New contracts", "Change price"}));
    EXPECT_EQ(tree.children(tree.find({"Production", "Actions"})),
              (std::vector<std::string>{"Order production", "Twice", "Twice"}));
    EXPECT_TRUE(tree.children(tree.find({"Purchasing", "Actions"})).empty()) << "an empty group stays";
    EXPECT_EQ(plat::get_window_text(plat::get_dlg_item(hwnd(), ID_EXIT_BUTTON)), "&Schlie\xDF" "en");

    // Each department has its own picture, 0 to 2. The two groups use 4 and 5, and a single entry
    // uses 3.
    const struct {
        std::vector<std::string> path;
        int image;
    } images[] = {
        {{"Marketing"}, 0}, {{"Production"}, 1}, {{"Purchasing"}, 2}, {{"Marketing", "Actions"}, 4},
        {{"Marketing", "Policies"}, 5}, {{"Production", "Policies", "Dispatch rule"}, 3},
    };
    for (const auto& c : images) {
        const plat::TvItem it = tree.item(tree.find(c.path));
        EXPECT_EQ(it.image, c.image) << c.path.back();
        // The selected picture must equal the normal one, or an item would change its look while
        // it is chosen.
        EXPECT_EQ(it.selected_image, c.image) << c.path.back();
    }
    for (const auto& path : std::vector<std::vector<std::string>>{
             {"Marketing"}, {"Marketing", "Actions"}, {"Purchasing", "Policies"}, {"Production", "Policies"}}) {
        EXPECT_TRUE(tree.item(tree.find(path)).state & plat::TVIS_EXPANDED) << path.back();
    }
    EXPECT_EQ(tree.next(0, plat::TVGN_FIRSTVISIBLE), tree.find({"Marketing"})) << "department 1 in view";
    // A selection made while the tree fills would count as a choice that the user never made.
    EXPECT_EQ(tree.next(0, plat::TVGN_CARET), 0u) << "nothing chosen yet";
    ASSERT_TRUE(plat::save_window_png(hwnd(), png_path("tutix_browser_sample.png").c_str()));
}

// The demo's own menus, as the simulator writes them at the demo's session start (its test
// pins these texts and ids), shown in the browser.
TEST_F(BrowserTest, TheDemosMenusFillTheBrowser) {
    // Gives the texts consecutive ids from the first one: five texts starting at 401 get 401 to
    // 405. The list is taken by value so that its strings can be moved out.
    const auto numbered = [](std::vector<std::string> texts, int32_t first) {
        std::vector<MenuEntry> entries;
        for (std::string& text : texts) entries.push_back({std::move(text), first++});
        return entries;
    };
    open_browser({{"Marketing",
                   numbered({"&Promotion", "&Order to produce", "&Cancel product", "Add &export line", "&Advertising"}, 401),
                   numbered({"&Product parameters", "&Marketing-production links", "&Export shipments policy"}, 501)},
                  {"Production",
                   numbered({"&Display frequency", "Immediate WO &creation", "&Set unit manually", "M&anual scheduling",
                             "Production &order", "&Forecast range", "&Edit forecast", "&Remove work order",
                             "&MRP lead time", "&Buy machine unit", "&Unit shutdown", "Product P&LT", "Man&ual Release",
                             "Add &Extra shift"},
                            401),
                   numbered({"&Raw material release", "&Machine policy", "&Transport policy", "&Work order planning",
                             "&Scheduling options", "Red &level policy", "&Assemble to order", "Work order &kit",
                             "&Planning for contracts", "Make or buy &decision", "Recommended &batch size",
                             "Pr&oduct priority", "DBR &Constraint", "S&hipping Buffers"},
                            501)},
                  {"Purchasing", numbered({"&Order", "&Packages", "&Suppliers"}, 401),
                   numbered({"&Material parameters", "&Purchasing policy"}, 501)}},
                 "&Close");
    EXPECT_EQ(tree.children(tree.find({"Production", "Actions"})).size(), 14u);
    // The ampersands that mark menu shortcuts are gone from the tree's texts, while the button
    // below keeps its own, since a button draws it as an underline.
    EXPECT_EQ(tree.children(tree.find({"Purchasing", "Policies"})),
              (std::vector<std::string>{"Material parameters", "Purchasing policy"}));
    EXPECT_EQ(plat::get_window_text(plat::get_dlg_item(hwnd(), ID_EXIT_BUTTON)), "&Close");
    // Every entry shows whole: the tree has no sideways scrolling to reach a cut one.
    const int32_t right = plat::client_rect(frame->tree()).right;
    int32_t entries = 0;
    // Items under a collapsed parent are left out of this walk, so the count after the loop also
    // proves that the tree is fully open.
    for (plat::Htreeitem item = tree.next(0, plat::TVGN_FIRSTVISIBLE); item; item = tree.next(item, plat::TVGN_NEXTVISIBLE)) {
        plat::Rect text{};
        std::memcpy(static_cast<void*>(&text), &item, sizeof item);
        // The 1 asks for the rectangle of the text alone; the whole line would reach to the right
        // edge and tell nothing about a cut text.
        ASSERT_NE(plat::send_message(frame->tree(), plat::TVM_GETITEMRECT, 1, reinterpret_cast<plat::LParam>(&text)), 0);
        EXPECT_LE(text.right, right) << tree.text(item);
        ++entries;
    }
    // Three departments, two groups in each, then the entries: 5 and 3 for Marketing, 14 and 14
    // for Production, 3 and 2 for Purchasing, 50 items in total.
    EXPECT_EQ(entries, 3 + 3 * 2 + 5 + 3 + 14 + 14 + 3 + 2);
    ASSERT_TRUE(plat::save_window_png(hwnd(), png_path("tutix_browser_demo.png").c_str()));
}

// The department's command comes before the entry's, and its id follows the department's place:
// 32777, 32778 and 32779. An entry is looked up by its text in both lists of the department,
// whichever group was clicked. "Order production" under Policies therefore posts action 401 and
// then policy 502, while a text that occurs twice in one list gives its first id alone. Department
// and group items match no entry, so they post just the department.
TEST_F(BrowserTest, AChoiceClosesTheOpenDialogThenPostsTheDepartmentThenTheEntry) {
    open_browser();
    send_start();
    const struct {
        const char* what;
        std::vector<std::string> path;
        std::vector<plat::WParam> posts;
    } cases[] = {
        {"an action", {"Marketing", "Actions", "Change price"}, {32777, 402}},
        {"a policy", {"Purchasing", "Policies", "Ordering policy"}, {32779, 501}},
        {"a text among both lists: the action's first", {"Production", "Policies", "Order production"}, {32778, 401, 502}},
        {"two entries of one text: only the first", {"Production", "Actions", "Twice"}, {32778, 402}},
        {"a department item", {"Production"}, {32778}},
        {"a group item", {"Marketing", "Policies"}, {32777}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.frame.received.clear();
        choose(tree.find(c.path));
        EXPECT_EQ(received(), posts_after_close(c.posts));
        // Without this answer the next case's choice would be held back and its comparison would
        // fail.
        answer();
    }
}

// The second department is renamed so that it differs from the first by case alone. A comparison
// that ignored case would stop at Marketing and post 32777 instead of 32778.
TEST_F(BrowserTest, ComparisonsAreExact) {
    auto departments = sample_departments();
    departments[1].name = "MARKETING";
    departments[1].actions[0].text = "new contracts";
    open_browser(departments);
    send_start();
    choose(tree.find({"MARKETING", "Actions", "new contracts"}));
    EXPECT_EQ(received(), posts_after_close({32778, 401}));
}

TEST_F(BrowserTest, ChoosingTheSameEntryAgainAndMovingByKeysChooseEachTime) {
    open_browser();
    send_start();
    const plat::Htreeitem entry = tree.find({"Marketing", "Actions", "New contracts"});
    plat::Rect r{};
    // The item goes in where the rectangle will come back, as the message asks.
    static_assert(sizeof entry <= sizeof r);
    std::memcpy(static_cast<void*>(&r), &entry, sizeof entry);
    ASSERT_TRUE(plat::send_message(frame->tree(), plat::TVM_GETITEMRECT, 1, reinterpret_cast<plat::LParam>(&r)));
    // The middle of the text is used, so that the click lands on the entry's label and not on the
    // expand button or the empty space beside it.
    const plat::Point at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The second click goes to the same spot; it counts as a new choice because the selection was
    // let go after the first.
    for (int i = 0; i < 2; ++i) {
        sim.frame.received.clear();
        plat::testing::click(frame->tree(), at);
        EXPECT_EQ(received(), posts_after_close({32777, 401})) << "click " << i + 1;
        EXPECT_EQ(tree.next(0, plat::TVGN_CARET), 0u) << "the selection is let go after the click";
        answer();
        received();
    }
    // Keys: from the entry, Down reaches the next entry, then the policies group.
    plat::send_message(frame->tree(), plat::TVM_SELECTITEM, plat::TVGN_CARET, static_cast<plat::LParam>(entry));
    // The selection made above is itself a choice. Its posts must be answered and cleared away
    // before the first key, or they would mix with those of the key.
    received();
    answer();
    received();
    sim.frame.received.clear();
    plat::set_focus(frame->tree());
    plat::testing::key_press(plat::VK_DOWN);
    // Down moves from "New contracts" to "Change price", whose id is 402.
    EXPECT_EQ(received(), posts_after_close({32777, 402}));
    answer();
    received();
    sim.frame.received.clear();
    plat::testing::key_press(plat::VK_DOWN);
    // The next item down is the Policies group, which has no entry id, so the department's command
    // stands alone.
    EXPECT_EQ(received(), posts_after_close({32777}));
}

// The posts of the first choice go out together, without waiting for the answer to the close. What
// the answer releases is the next choice, which then starts with a close of its own.
TEST_F(BrowserTest, ChoicesWhileTheCloseIsUnansweredWaitInOrder) {
    open_browser();
    send_start();
    choose(tree.find({"Marketing", "Actions", "Change price"}));
    choose(tree.find({"Purchasing", "Policies", "Ordering policy"}));
    EXPECT_EQ(received(), posts_after_close({32777, 402})) << "the second choice waits for the answer";
    sim.frame.received.clear();
    answer();
    EXPECT_EQ(received(), posts_after_close({32779, 501}));
}

// A choice made before TUTOR_START is dropped and not kept for later: it leaves no file behind,
// and nothing arrives after the start either.
TEST_F(BrowserTest, NothingReachesTheSimulatorBeforeItsStartAndClosingSendsNothing) {
    open_browser();
    choose(tree.find({"Marketing", "Actions", "Change price"}));
    EXPECT_TRUE(received().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.file("WIZBIN.TMP")));
    send_start();
    plat::send_message(hwnd(), plat::WM_COMMAND, ID_EXIT_KEY, 0);
    // The exit command was sent and not posted, so the window must be gone by the time the call
    // returns.
    EXPECT_FALSE(plat::is_window(hwnd()));
    EXPECT_TRUE(received().empty());
}

// The null pointer stands for the round without a file; the other round writes the first 14,000
// bytes of a good one. The cast gives both list elements the same type, which the loop needs.
TEST_F(BrowserTest, AMissingOrMisshapenFileGivesAnEmptyTreeAndCloseWithoutABox) {
    const std::string good = decision_menu_bytes(sample_departments(), "Fermer");
    for (const std::string* bytes : {static_cast<const std::string*>(nullptr), &good}) {
        // The folder is shared by both rounds, so each starts by removing what may be there.
        std::filesystem::remove(folder.file("voskdec.mnu"));
        if (bytes) folder.put("voskdec.mnu", bytes->substr(0, 14000));
        ASSERT_TRUE(open(""));
        EXPECT_EQ(plat::send_message(frame->tree(), plat::TVM_GETCOUNT), 0);
        // The default caption shows that nothing was taken from the cut file, whose own caption
        // was "Fermer".
        EXPECT_EQ(plat::get_window_text(plat::get_dlg_item(hwnd(), ID_EXIT_BUTTON)), "&Close");
        EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    }
}

}  // namespace
