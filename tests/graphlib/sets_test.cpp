// Sets of points: replacing, filling, reading back and generating them.
#include <gtest/gtest.h>
#include <cstddef>
#include <cstring>
#include <vector>
#include "graph_window.h"
#include "graphlib/graph_sets.h"
#include "graphlib/graph_table.h"
#include "graphlib/vector_table.h"
#include "plat/random.h"

namespace {

using graphtest::BoundGraph;

// Changes sets of points through the public Ktp calls and inspects the stored model directly. The
// calls name a set by its id, while the model keeps sets in a list whose order can change, so a
// position is valid only until a set is replaced, moved or deleted. Points live in two vectors,
// for X and Y, that a set either grows point by point or takes over from a caller's handle. Later
// tests compare the exported info record byte by byte and fill sets with generated sample waves.
ktp::Graph& model(const BoundGraph& b) { return *ktp::find_graph(b.graph); }

// Returns the ids in stored order, so a comparison checks membership, duplicates and order at
// once.
std::vector<int32_t> ids(const BoundGraph& b) {
    std::vector<int32_t> out;
    for (const auto& set : model(b).sets) out.push_back(set->id);
    return out;
}

TEST(GraphSets, AddingAnExistingIdReplacesTheSetWithADefaultOneAtTheEnd) {
    BoundGraph b;
    KtpAddEmptyGraphSet(b.graph, 1);
    KtpAddEmptyGraphSet(b.graph, 2);
    KtpAddEmptyGraphSet(b.graph, 2);  // kept once
    // Colour, slot and a point make set 1 differ from a fresh one; otherwise the replacement below
    // could not be told from the old set.
    KtpSetGraphSetColor(b.graph, 1, 0xFF, 0);
    KtpSetGraphSetSlot(b.graph, 1, 0, 0);
    double y = 4;
    KtpAddPoint(b.graph, 1, nullptr, &y);
    EXPECT_EQ(ids(b), (std::vector<int32_t>{1, 2}));
    // This call replaces a set with the same id and puts the new one last, whereas the empty-set
    // call above left the existing set 2 alone. Handles of 0 mean no vectors, hence a null X
    // vector.
    KtpAddGraphSet(b.graph, 1, 0, 0, 0);
    EXPECT_EQ(ids(b), (std::vector<int32_t>{2, 1}));
    const ktp::GraphSet& set = *model(b).sets[1];
    EXPECT_EQ(set.color, 0u);
    EXPECT_EQ(set.point_count, 0);
    EXPECT_EQ(set.x, nullptr);
}

TEST(GraphSets, NewIdsRepaintNothingAndReplacedOnesTheGraphRectangle) {
    BoundGraph b;
    KtpAddGraphSet(b.graph, 5, 0, 0, 1);
    EXPECT_EQ(b.update_rect(), plat::Rect{});
    // Replacing may remove visible points, so the graph's rectangle has to be painted again; a new
    // set without points changes nothing on screen.
    KtpAddGraphSet(b.graph, 5, 0, 0, 1);
    EXPECT_EQ(b.update_rect(), (plat::Rect{60, 40, 280, 120}));
}

TEST(GraphSets, VectorsGiveThePointCountAndUnknownHandlesAreNone) {
    BoundGraph b;
    const uint32_t x = ktp::issue_vector_handle(ktp::PointVector::create(2, 5));
    const uint32_t y = ktp::issue_vector_handle(ktp::PointVector::create(2, 3));
    // The count is that of the shorter vector, 3 out of 5 and 3, so a point never lacks one of its
    // coordinates.
    KtpAddGraphSet(b.graph, 1, x, y, 0);
    EXPECT_EQ(model(b).sets[0]->point_count, 3);
    EXPECT_FALSE(ktp::vector_handle_exists(x));  // the set owns it now
    // The handle x was used up by the call above and 0xBAD was never issued, so the set is created
    // without points and without an error.
    KtpAddGraphSet(b.graph, 2, 0xBAD, x, 0);     // neither was made for this call
    EXPECT_EQ(model(b).sets[1]->point_count, 0);
    EXPECT_EQ(model(b).sets[1]->x, nullptr);
    // For an unknown set the vectors stay the caller's.
    const uint32_t kept = ktp::issue_vector_handle(ktp::PointVector::create(0, 2));
    // Ownership passes only when the set is found. The next call proves the handle is still
    // usable: set 2 takes it and, with no Y vector, counts its 2 points.
    KtpSetGraphSet(b.graph, 99, kept, 0, 0);
    EXPECT_TRUE(ktp::vector_handle_exists(kept));
    KtpSetGraphSet(b.graph, 2, kept, 0, 0);
    EXPECT_EQ(model(b).sets[1]->point_count, 2);
}

TEST(GraphSets, AddingAndSettingPoints) {
    BoundGraph b;
    KtpAddEmptyGraphSet(b.graph, 1);
    const double x = 3.5;
    const double y = 7;
    KtpAddPoint(b.graph, 1, &x, &y);
    KtpAddPoint(b.graph, 1, nullptr, &y);  // default X: the index
    const ktp::GraphSet& set = *model(b).sets[0];
    ASSERT_EQ(set.point_count, 2);
    EXPECT_EQ(set.x->get(0), 3.5);
    EXPECT_EQ(set.y->get(0), 7.0);
    EXPECT_EQ(set.x->get(1), 1.0);

    const double other = 9;
    // The last three lie outside the two stored points. They must be ignored without growing the
    // set, and 1 << 30 would be ruinous if it led to an allocation.
    const struct {
        int32_t index;
        bool stored;
    } cases[] = {{0, true}, {1, true}, {2, false}, {-1, false}, {1 << 30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Reads the old value only for indexes that exist; the others have no element to read.
        const double before = c.stored ? set.y->get(c.index) : 0;
        // A null X here does not mean keep the old one: point 0 goes from 3.5 to its index 0.
        KtpSetPoint(b.graph, 1, c.index, nullptr, &other);
        if (c.stored) {
            EXPECT_NE(before, other);
            EXPECT_EQ(set.y->get(c.index), other);
            EXPECT_EQ(set.x->get(c.index), c.index);  // default X again
        }
    }
    EXPECT_EQ(set.point_count, 2);
    // Without default X a null coordinate is stored as 0, not as the index 2 this point has.
    KtpSetDefaultX(b.graph, 0);
    KtpAddPoint(b.graph, 1, nullptr, nullptr);
    EXPECT_EQ(set.x->get(2), 0.0);
}

TEST(GraphSets, WholeNumberKindsTruncateTowardZero) {
    BoundGraph b;
    KtpSetXType(b.graph, 0, 0);
    KtpSetYType(b.graph, 1, 0);
    KtpAddEmptyGraphSet(b.graph, 1);
    // The large values do not fit 32 bits and must end at the nearest limit, since converting such
    // a double directly to an integer is undefined in C++.
    const double xs[] = {2.9, -2.9, 3e10, -3e10};
    for (double x : xs) KtpAddPoint(b.graph, 1, &x, &x);
    const ktp::GraphSet& set = *model(b).sets[0];
    const double expected[] = {2, -2, 2147483647.0, -2147483648.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(set.x->get(i), expected[i]);
        EXPECT_EQ(set.y->get(i), expected[i]);
    }
    // Converting: doubles truncate on the way to kind 0.
    KtpSetXType(b.graph, 2, 0);
    KtpAddEmptyGraphSet(b.graph, 2);
    KtpAddPoint(b.graph, 2, &xs[0], &xs[0]);
    KtpAddPoint(b.graph, 2, &xs[1], &xs[1]);
    KtpSetXType(b.graph, 0, 0);
    EXPECT_EQ(model(b).sets[1]->x->get(0), 2.0);
    EXPECT_EQ(model(b).sets[1]->x->get(1), -2.0);
    EXPECT_EQ(model(b).x.kind, 0);
    // The axis remembers the unknown kind, so its value and the kind of the sets' vectors may
    // differ afterwards.
    KtpSetXType(b.graph, 7, 0);  // converts nothing, stored all the same
    EXPECT_EQ(model(b).sets[1]->x->kind(), 0);
    EXPECT_EQ(model(b).x.kind, 7);
}

TEST(GraphSets, NamesAreCutAndFoundIgnoringCase) {
    BoundGraph b;
    KtpAddEmptyGraphSet(b.graph, 4);
    KtpAddEmptyGraphSet(b.graph, 5);
    KtpSetGraphSetName(b.graph, 4, "Shipments per day", 0);
    KtpSetGraphSetName(b.graph, 5, "Orders", 0);
    // Ten characters are kept, and the tenth is the space. A search has to include it, as the
    // third case below does.
    EXPECT_EQ(model(b).sets[0]->name, "Shipments ");
    const struct {
        const char* name;
        int32_t id;
    } cases[] = {{"ORDERS", 5}, {"orders", 5}, {"shipments ", 4}, {"Order", 0}, {"", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        // Starting at -1 shows that a failed search really writes 0 and does not just leave the
        // variable alone.
        int32_t id = -1;
        KtpGetGraphSetID(b.graph, c.name, &id);
        EXPECT_EQ(id, c.id) << (c.name ? c.name : "null");
    }
    KtpSetGraphSetName(b.graph, 5, nullptr, 0);
    EXPECT_EQ(model(b).sets[1]->name, "");
}

TEST(GraphSets, InfoRecordByGoldenBytes) {
    BoundGraph b;
    KtpAddEmptyGraphSet(b.graph, 0x01020304);
    KtpSetGraphSetName(b.graph, 0x01020304, "Sales", 0);
    KtpSetGraphSetColor(b.graph, 0x01020304, 0x00AABBCC, 0);
    KtpSetGraphSetPointStyle(b.graph, 0x01020304, 2, 0);
    KtpSetGraphSetPointSize(b.graph, 0x01020304, 3, 0);
    KtpSetGraphSetLineStyle(b.graph, 0x01020304, 4, 0);
    KtpSetGraphSetLineWidth(b.graph, 0x01020304, 5, 0);
    double y = 1;
    KtpAddPoint(b.graph, 0x01020304, nullptr, &y);
    ktp::GraphSet& set = *model(b).sets[0];
    // Set directly in the model, to overfill the field by one: 40 letters fit and the byte at 57
    // must remain the closing zero.
    set.connect_a = std::string(41, 'A');  // one more than the record's field holds
    set.connect_b = "B";
    set.query = "Q";

    // The record has fixed places: the id in little-endian order at 0, the name at 4, the three
    // texts at 17, 58 and 259, and six 32-bit numbers from 460 to the end at 484. Unused bytes are
    // zero. Callers read this layout directly, so moving a field breaks them even if the names
    // stay the same.
    unsigned char expected[484] = {};
    const unsigned char head[] = {0x04, 0x03, 0x02, 0x01, 'S', 'a', 'l', 'e', 's'};
    std::memcpy(expected, head, sizeof head);
    std::memset(expected + 17, 'A', 40);
    expected[58] = 'B';
    expected[259] = 'Q';
    const int32_t tail[] = {1, 0x00AABBCC, 2, 3, 4, 5};
    std::memcpy(expected + 460, tail, sizeof tail);

    KtpGraphSetInfo info;
    // Filled with a pattern so that bytes the call forgets to write, such as the rest of a short
    // text, show up in the comparison.
    std::memset(&info, 0x55, sizeof info);
    KtpGetGraphSetInfo(b.graph, 0, &info);
    EXPECT_EQ(sizeof info, 484u);
    EXPECT_EQ(std::memcmp(&info, expected, sizeof expected), 0);
    KtpGraphSetInfo by_id;
    KtpGetGraphSetInfoByID(b.graph, 0x01020304, &by_id);
    EXPECT_EQ(std::memcmp(&by_id, expected, sizeof expected), 0);

    KtpGraphSetInfo untouched;
    // A position past the end, a negative one and an unknown id must leave the caller's record as
    // it was; the pattern in the id field shows that.
    std::memset(&untouched, 0x55, sizeof untouched);
    KtpGetGraphSetInfo(b.graph, 1, &untouched);
    KtpGetGraphSetInfo(b.graph, -1, &untouched);
    KtpGetGraphSetInfoByID(b.graph, 77, &untouched);
    EXPECT_EQ(untouched.id, 0x55555555);
}

TEST(GraphSets, OrderSlotAndVisibility) {
    BoundGraph b;
    for (int id : {1, 2, 3}) KtpAddEmptyGraphSet(b.graph, id);
    const struct {
        int32_t id;
        int32_t index;
        // The moves build on each other. Moving set 3 to the front twice changes nothing the
        // second time, and positions 5 and -1 are ignored, not pulled to the nearest end. The last
        // move restores 1, 2, 3, which the slot checks rely on when they look for set 1 at
        // position 0.
        std::vector<int32_t> order;
    } moves[] = {{3, 0, {3, 1, 2}}, {3, 0, {3, 1, 2}}, {1, 5, {3, 1, 2}}, {1, -1, {3, 1, 2}}, {3, 2, {1, 2, 3}}};
    for (const auto& m : moves) {
        KtpSetGraphSetOrder(b.graph, m.id, m.index, 0);
        EXPECT_EQ(ids(b), m.order);
    }
    KtpSetGraphSlots(b.graph, 3, 0);
    const struct {
        int32_t slot;
        int32_t stored;
    } slots[] = {{2, 2}, {5, 2}, {-4, 0}, {1, 1}};
    for (const auto& s : slots) {
        KtpSetGraphSetSlot(b.graph, 1, s.slot, 0);
        EXPECT_EQ(model(b).sets[0]->slot, s.stored);
    }
    EXPECT_EQ(KtpIsGraphSetExist(b.graph, 2), 1);
    KtpDeleteGraphSet(b.graph, 2, 0);
    EXPECT_EQ(KtpIsGraphSetExist(b.graph, 2), 0);
    int32_t count = 0;
    KtpGetNumGraphSets(b.graph, &count);
    EXPECT_EQ(count, 2);
}

TEST(GraphSamples, SquareWaveRunsOf31AroundTheMiddleOfTheView) {
    BoundGraph b;
    // The range of 10 to 50 sits away from zero, so a wave that ignored the view's lower end would
    // miss the expected values.
    KtpSetViewYMin(b.graph, 10, 0);
    KtpSetViewYMax(b.graph, 50, 0);
    KtpAddEmptyGraphSet(b.graph, 1);
    KtpSetSampleGraph(b.graph, 1, 3, 0);
    const ktp::GraphSet& set = *model(b).sets[0];
    ASSERT_EQ(set.point_count, 300);
    // mid 30, quarter range 10: +1 gives 40, -1 gives 20.
    std::vector<double> expected;
    double value = 40;
    // A run is 31 points plus one repeated, 32 in all. Nine full runs make 288 points and the
    // tenth is cut off after 12, which is why the size is tested inside the loop as well.
    while (expected.size() < 300) {
        for (int i = 0; i < 31 && expected.size() < 300; ++i) expected.push_back(value);
        if (expected.size() < 300) expected.push_back(value);  // the repeated point
        value = value == 40 ? 20 : 40;
    }
    for (int i = 0; i < 300; ++i) ASSERT_EQ(set.y->get(i), expected[static_cast<size_t>(i)]) << i;
    // The first and last samples lie on the ends of the X view, so the 300 points span 299
    // intervals.
    EXPECT_EQ(set.x->get(0), 0.0);
    EXPECT_EQ(set.x->get(299), 10.0);
    EXPECT_EQ(set.sample, 1);
    EXPECT_EQ(set.sample_y_max, 50.0);
}

TEST(GraphSamples, EveryWaveformFillsTheViewAndWaveformZeroEmpties) {
    BoundGraph b;
    // The id shapes the wave too, so negative, zero and large ids are tried; 9 stands for a
    // waveform number outside the named ones.
    for (int32_t id : {-9, -5, 0, 1, 400}) {
        for (int32_t waveform : {1, 2, 3, 4, 9}) {
            SCOPED_TRACE(testing::Message() << id << "/" << waveform);
            KtpAddEmptyGraphSet(b.graph, id);
            KtpSetSampleGraph(b.graph, id, waveform, 0);
            const ktp::GraphSet& set = *ktp::find_graph_set(model(b), id);
            ASSERT_EQ(set.point_count, 300);
            for (int i = 0; i < 300; ++i) {
                const double y = set.y->get(i);
                if (waveform == 4 && id == 400) continue;  // no period below one point: not a number
                ASSERT_GE(y, 0.0);
                ASSERT_LE(y, 10.0);
            }
            // Waveform 0 removes the points but keeps the set, so the reference taken above is
            // still good on the next line.
            KtpSetSampleGraph(b.graph, id, 0, 0);
            EXPECT_EQ(set.point_count, 0);
        }
    }
    // Sampling an unknown id must not create a set for it.
    KtpSetSampleGraph(b.graph, 1234, 1, 1);
    EXPECT_EQ(ktp::find_graph_set(model(b), 1234), nullptr);
}

TEST(GraphSamples, TheRandomSampleLeavesTheProgramsStreamAlone) {
    BoundGraph b;
    // The same seed is used twice: once to learn the first two numbers, and once to stop between
    // them. If the sample drew from the program's generator or seeded it, the next number would no
    // longer be the second.
    plat::srand(77);
    const int first = plat::rand();
    const int second = plat::rand();
    plat::srand(77);
    EXPECT_EQ(plat::rand(), first);
    KtpAddEmptyGraphSet(b.graph, 1);
    KtpSetSampleGraph(b.graph, 1, 0x55, 0);
    EXPECT_EQ(plat::rand(), second);
}

}  // namespace
