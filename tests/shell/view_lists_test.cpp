// The main view's owning lists: every way an element leaves runs its own deletion (a double or
// missing deletion shows under the sanitizers).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "department/view_lists.h"

namespace {

template <class List, class Element>
void exercise(const std::function<Element*(int)>& make) {
    const struct {
        const char* name;
        std::function<void(List&)> act;
        int16_t left;
    } cases[] = {
        {"remove by element", [](List& l) { l.Remove(l.Get(1)); }, 11},
        {"delete at index", [](List& l) { l.DeleteAt(0); }, 11},
        {"clear", [](List& l) { l.RemoveAll(); }, 0},
        {"destroy", [](List&) {}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Twelve elements: past the first limit, so the list has grown once.
        auto list = std::make_unique<List>(VIEW_LIST_LIMIT, VIEW_LIST_GROWTH, 1);
        for (int i = 0; i < 12; ++i) list->Append(make(i));
        c.act(*list);
        EXPECT_EQ(list->count(), c.left);
        list.reset();
    }
}

TEST(ViewLists, RedWarningsAndSectionIndexOwnTheirElements) {
    exercise<RedListItemList, WarningItem>([](int i) {
        auto* item = new WarningItem;
        item->text = "A warning text long enough to live on the heap, number " + std::to_string(i);
        if (i % 2) item->work_order = static_cast<uint16_t>(40000 + i);
        item->kind = i % 2 ? WARNING_LATE_ORDER : WARNING_HEADING;
        return item;
    });
    exercise<FileIndexList, FileIndexEntry>([](int i) {
        return new FileIndexEntry{"A section name long enough to live on the heap " + std::to_string(i), i * 10, 10};
    });
}

}  // namespace
