// The named list: positions, growth, the two deletion paths and every refused operation's box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/heap.h"
#include "core/named_list.h"
#include "plat/msgbox.h"

namespace {

// Records which elements were destroyed, in order, so each path shows whether the typed
// deletion ran.
struct Counted {
    // Points at the running test's list of ids, or is null between tests. The destructor checks
    // for null, so an element destroyed after TearDown is simply not recorded.
    static std::vector<int>* destroyed;
    int id;
    explicit Counted(int i) : id(i) {}
    ~Counted() {
        if (destroyed) destroyed->push_back(id);
    }
};
std::vector<int>* Counted::destroyed = nullptr;

using CountedList = NamedListOf<Counted>;

// Message boxes are recorded instead of shown, and Counted reports into m_destroyed, so a test can
// check both what a list refused and what it deleted. TearDown disconnects Counted before
// m_destroyed goes away with the fixture.
class NamedListTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
        Counted::destroyed = &m_destroyed;
    }
    void TearDown() override {
        Counted::destroyed = nullptr;
        // A failure asked for but not used up would otherwise strike an allocation in a later
        // test.
        core_testing::clear_allocation_failures();
    }

    // Checks the caption, owner and type shared by the list's boxes on every call, so callers
    // compare only the texts.
    std::vector<std::string> box_texts() const {
        std::vector<std::string> texts;
        for (const auto& box : plat::testing::shown_message_boxes()) {
            EXPECT_EQ(box.caption, "List Error");
            EXPECT_EQ(box.owner, 0u);
            EXPECT_EQ(box.type, static_cast<uint32_t>(plat::MB_OK));
            texts.push_back(box.text);
        }
        return texts;
    }

    std::vector<int> ids(const CountedList& list) const {
        std::vector<int> out;
        // Stays within 0 to count - 1, so reading the ids adds no box of its own.
        for (int16_t i = 0; i < list.count(); ++i) out.push_back(list.Get(i)->id);
        return out;
    }

    std::vector<int> m_destroyed;
};

TEST_F(NamedListTest, GrowsByDeltaOnlyWhenFull) {
    CountedList list(10, 5, 1, "Orders");
    for (int i = 0; i < 10; ++i) list.Append(new Counted(i));
    EXPECT_EQ(list.limit(), 10);
    list.Append(new Counted(10));
    EXPECT_EQ(list.count(), 11);
    EXPECT_EQ(list.limit(), 15);
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(NamedListTest, InsertPositionsAndIndexOf) {
    // A limit of 3 and a delta of 2 make the insertions grow the list as well: the fourth element
    // takes the limit to 5, the sixth to 7.
    CountedList list(3, 2, 1);
    Counted* a = new Counted(1);
    Counted* b = new Counted(2);
    Counted* c = new Counted(3);
    list.Append(a);
    list.Append(b);
    list.Append(c);
    list.InsertAt(new Counted(0), 0);
    EXPECT_EQ(ids(list), (std::vector<int>{0, 1, 2, 3}));
    // An index past the end appends without a box; only a negative one is refused.
    list.InsertAt(new Counted(9), 99);
    EXPECT_EQ(ids(list), (std::vector<int>{0, 1, 2, 3, 9}));
    list.InsertAt(new Counted(5), 2);
    EXPECT_EQ(ids(list), (std::vector<int>{0, 1, 5, 2, 3, 9}));

    Counted outsider(7);
    EXPECT_EQ(list.IndexOf(&outsider), -1);
    list.Append(b);  // the same pointer twice: the first slot is found
    EXPECT_EQ(list.IndexOf(b), 3);
    // Takes the second slot out again without deleting b. Left in, the owning list would delete
    // the same object twice.
    list.RemoveAt(static_cast<int16_t>(list.count() - 1));
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(NamedListTest, DetachKeepsRemoveDeletesThroughTheTypedDeletion) {
    CountedList list(4, 4, 1);
    Counted* kept = new Counted(1);
    Counted* gone = new Counted(2);
    list.Append(kept);
    list.Append(gone);
    list.Detach(kept);
    EXPECT_EQ(list.IndexOf(kept), -1);
    EXPECT_TRUE(m_destroyed.empty());
    list.Remove(gone);
    EXPECT_EQ(m_destroyed, (std::vector<int>{2}));
    EXPECT_EQ(list.count(), 0);
    // After Detach the element belongs to the test, and the list no longer knows it.
    delete kept;
}

TEST_F(NamedListTest, RemoveAllDeletesLastFirstWhateverTheOwnerFlag) {
    {
        CountedList list(4, 4, 0);
        for (int i = 1; i <= 3; ++i) list.Append(new Counted(i));
        list.RemoveAll();
        EXPECT_EQ(m_destroyed, (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(list.count(), 0);
    }
    // The list has ended its life by now; with a count of 0 its destructor found nothing to
    // delete.
    EXPECT_EQ(m_destroyed.size(), 3u);  // destroying it afterwards deletes nothing more
}

TEST_F(NamedListTest, DestructionDeletesThroughTheTypedDeletionOnlyWhenOwning) {
    // Lives on the stack, so the list that only refers to it must not delete it.
    Counted kept(9);
    {
        CountedList owning(4, 4, 1);
        for (int i = 1; i <= 3; ++i) owning.Append(new Counted(i));
        CountedList referring(4, 4, 0);
        referring.Append(&kept);
    }
    // Checked while kept is still alive, since its own end would add a 9. The referring list was
    // destroyed first, so a deletion by it would have put the 9 in front.
    EXPECT_EQ(m_destroyed, (std::vector<int>{3, 2, 1}));
}

TEST_F(NamedListTest, PlainListReleasesItsBlocks) {
    // Blocks from heap_alloc, released without clean-up by every path; the sanitizer watches.
    NamedList list(2, 2, 1, "Lines");
    // The third block exceeds the limit of 2, so growth is covered too.
    for (int i = 0; i < 3; ++i) list.Append(heap_alloc(16));
    // The elements after a deleted one move down, so the next line finds the second block at 0.
    // The third is left to the destructor, which makes three blocks and three ways of release.
    list.DeleteAt(0);
    list.Remove(list.Get(0));
    EXPECT_EQ(list.count(), 1);
}

TEST_F(NamedListTest, WalkVisitsEachOnceAndStartsAgain) {
    CountedList list(4, 4, 1);
    EXPECT_FALSE(list.First());
    list.Append(new Counted(1));
    // With one element the first Next already reports the last. The second round shows that First
    // goes back to the start.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(list.First());
        bool last = false;
        EXPECT_EQ(list.Next(last)->id, 1);
        EXPECT_TRUE(last);
    }
    list.Append(new Counted(2));
    list.Append(new Counted(3));
    std::vector<int> seen;
    bool last = false;
    // Next sets last in the same call that returns the final element, so the test for it comes
    // after the element is stored. On an empty list First gives false and the body never runs.
    for (bool more = list.First(); more && !last;) seen.push_back(list.Next(last)->id);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(NamedListTest, NameIsCutTo78Characters) {
    NamedList unnamed(1, 1, 0);
    EXPECT_EQ(unnamed.name(), "Unknown");
    NamedList named(1, 1, 0, std::string(100, 'n').c_str());
    EXPECT_EQ(named.name(), std::string(78, 'n'));
    // The list is empty, so even index 0 is refused; the call is made for its box, which shows the
    // name as stored.
    named.Get(0);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "List Name : " + std::string(78, 'n') +
                                  "[0] \nLimit = 1\nDelta =1\nOwner = 0\nIndex = 0\n");
}

// Each refused operation on the list "L" (three elements, limit 3, delta d, owner 1) shows
// exactly one box with exactly this text and leaves the list as it was.
TEST_F(NamedListTest, EveryRefusalShowsOneBoxWithItsText) {
    // The text for a refusal about one index: the count stands in brackets and an Index line
    // closes it. Refusals without an index show the range 0 TO count - 1 instead. Delta is fixed
    // at 4 here, so rows with another delta spell out their text.
    auto index_form = [](int index) {
        return "List Name : L[3] \nLimit = 3\nDelta =4\nOwner = 1\nIndex = " + std::to_string(index) + "\n";
    };
    struct Case {
        const char* what;
        int16_t delta;
        std::function<void(CountedList&)> act;
        std::string text;
    };
    // Outlives the list of each case and lives on the stack, so a list that wrongly took it in
    // would fail when it deleted its elements.
    Counted outsider(0);
    const std::vector<Case> cases = {
        {"InsertAt below 0", 4, [&](CountedList& l) { l.InsertAt(&outsider, -1); }, index_form(-1)},
        {"Get at count", 4, [](CountedList& l) { EXPECT_EQ(l.Get(3), nullptr); }, index_form(3)},
        {"Get below 0", 4, [](CountedList& l) { EXPECT_EQ(l.Get(-2), nullptr); }, index_form(-2)},
        {"Set at count", 4, [](CountedList& l) { l.Set(nullptr, 3); }, index_form(3)},
        {"RemoveAt at count", 4, [](CountedList& l) { l.RemoveAt(3); }, index_form(3)},
        {"DeleteAt below 0", 4, [](CountedList& l) { l.DeleteAt(-1); }, index_form(-1)},
        {"DeleteAt at count", 4, [](CountedList& l) { l.DeleteAt(3); }, index_form(3)},
        {"Remove null", 4, [](CountedList& l) { l.Remove(nullptr); }, "List Name : L[0 TO 2] \nLimit = 3\nDelta =4\nOwner = 1\n"},
        {"Remove outsider", 4, [&](CountedList& l) { l.Remove(&outsider); }, index_form(-1)},
        {"Detach outsider", 4, [&](CountedList& l) { l.Detach(&outsider); }, index_form(-1)},
        {"Append, delta 0", 0, [&](CountedList& l) { l.Append(&outsider); }, "List Name : L[0 TO 2] \nLimit = 3\nDelta =0\nOwner = 1\n"},
        {"Append, delta -1", -1, [&](CountedList& l) { l.Append(&outsider); }, "List Name : L[0 TO 2] \nLimit = 3\nDelta =-1\nOwner = 1\n"},
        {"Append, growth fails", 4,
         [&](CountedList& l) {
             // Asked for only now, with the list built and filled, so it is the growth that fails
             // and not the construction.
             core_testing::fail_next_allocations(1);
             l.Append(&outsider);
         },
         "List Name : L[0 TO 2] \nLimit = 3\nDelta =4\nOwner = 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the three ids that the previous case's list left when it was destroyed.
        m_destroyed.clear();
        {
            // Three elements fill the limit of 3, so every Append in the table has to grow the
            // list first.
            CountedList list(3, c.delta, 1, "L");
            for (int i = 1; i <= 3; ++i) list.Append(new Counted(i));
            plat::testing::clear_shown_message_boxes();
            c.act(list);
            EXPECT_EQ(box_texts(), (std::vector<std::string>{c.text}));
            EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 3}));
            EXPECT_EQ(list.limit(), 3);
            // Must be checked inside this block, before the list's destructor deletes its three
            // elements.
            EXPECT_TRUE(m_destroyed.empty());
        }
    }
}

TEST_F(NamedListTest, GrowthPast32767IsRefused) {
    // 32767 is the largest int16_t, so growing by even 1 would not fit the limit.
    NamedList list(32767, 1, 0, "Big");
    for (int i = 0; i < 32767; ++i) list.Append(nullptr);
    plat::testing::clear_shown_message_boxes();
    list.Append(nullptr);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"List Name : Big[0 TO 32766] \nLimit = 32767\nDelta =1\nOwner = 0\n"}));
    EXPECT_EQ(list.count(), 32767);
}

TEST_F(NamedListTest, FailedSlotAllocationAtConstructionLeavesAListThatStillGrows) {
    // Set before the list is built, so it hits the allocation of its slots.
    core_testing::fail_next_allocations(1);
    CountedList list(10, 5, 1, "Jobs");
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"List Name : Jobs[0 TO -1] \nLimit = 10\nDelta =5\nOwner = 1\n"}));
    // The box above still names the limit asked for, 10, while the list is left with 0. The next
    // Append then grows it by the delta, 0 + 5.
    EXPECT_EQ(list.limit(), 0);
    list.Append(new Counted(1));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.limit(), 5);
}

}  // namespace
