// The session file pack: packing and unpacking over the flag combinations, a missing member,
// packs refused before any member is written, every cut and flipped byte of a small pack, and
// the small text helpers of saved sessions.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "core/file_helpers.h"
#include "shell/session_pack.h"
#include "shell/text_options.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The order matters: the tests build the expected pack from this list and compare it byte for
// byte, so it must match the order in which the packer writes the session files.
const char* const kSessionMembers[] = {"s.vkb", "s.mgr", "s.mrk", "s.prd", "s.prc", "s.fnc"};

// Gives the names in pack order: the run file, the events file, then the six session files, each
// group present only when its flag is set.
std::vector<std::string> members(int32_t flags) {
    std::vector<std::string> names;
    if (flags & PACK_RUN_FILE) names.push_back("s.run");
    if (flags & PACK_EVENTS_FILE) names.push_back("s.evt");
    if (flags & PACK_SESSION_FILES)
        for (const char* name : kSessionMembers) names.push_back(name);
    return names;
}


// SetUp writes the eight possible members as "s.*" into m_from. Tests pack there and unpack into a
// fresh folder, so a file that was there before cannot pass for an unpacked one.
class Pack : public ::testing::Test {
protected:
    void SetUp() override {
        // Contents of different lengths, one empty, one with every byte value.
        std::string all_bytes;
        // The counter is an int because an unsigned char could never reach 256 and the loop would
        // not end.
        for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
        // The empty s.evt still takes a length of 0 in the pack. s.mgr holds a zero byte, so
        // contents treated as C strings would come back short.
        m_contents = {{"s.run", "run file"}, {"s.evt", ""},        {"s.vkb", "[TIME]\n^010327^@\n"},
                      {"s.mgr", all_bytes},   {"s.mrk", "mrk"},    {"s.prd", std::string(3000, 'p')},
                      {"s.prc", "prc"},       {"s.fnc", "fnc!"}};
        for (const auto& [name, bytes] : m_contents) m_from.put(name, bytes);
    }
    std::string content(const std::string& name) const {
        for (const auto& [n, bytes] : m_contents)
            if (n == name) return bytes;
        return {};
    }
    std::vector<std::pair<std::string, std::string>> m_contents;
    TempFolder m_from;
    TempFolder m_to;
};

TEST_F(Pack, EveryFlagCombinationComesBackByteForByteInAnotherFolder) {
    // Three flag bits give seven non-empty combinations. Flags of 0 are refused, which
    // AMissingMemberWritesNoPack checks.
    for (int32_t flags = 1; flags <= 7; ++flags) {
        SCOPED_TRACE(flags);
        ASSERT_EQ(pack_session(m_from.file("s"), flags), 1);
        const std::string pack = m_from.read("s.MRF");
        // The version, the flags, one length per member, then the members back to back.
        std::string expected = "01.00.00";
        // Numbers go in as the four bytes they have in memory. With all eight members the head is
        // 8 + 4 + 8 * 4 = 44 bytes.
        expected.append(reinterpret_cast<const char*>(&flags), 4);
        for (const std::string& name : members(flags)) {
            const int32_t length = static_cast<int32_t>(content(name).size());
            expected.append(reinterpret_cast<const char*>(&length), 4);
        }
        // A second loop, because the lengths all stand before the first content.
        for (const std::string& name : members(flags)) expected += content(name);
        EXPECT_EQ(pack, expected);
        // Nothing stays open: every member can be taken with sharing denied.
        for (const std::string& name : members(flags)) EXPECT_TRUE(file_can_open(m_from.file(name)));

        TempFolder to;
        // The extra dot shows that only the last extension is replaced: "s.vkb" comes back as
        // "other.x.vkb", not "other.vkb".
        const std::string copy = to.put("other.x.MRF", pack);
        ASSERT_EQ(unpack_session(copy), 1);
        for (const std::string& name : members(flags))
            EXPECT_EQ(to.read("other.x" + name.substr(1)), content(name)) << name;
    }
}

TEST_F(Pack, AMissingMemberWritesNoPack) {
    // s.prd is fourth among the session files, so files that can be read come before it, and still
    // no pack may be left behind.
    fs::remove(m_from.file("s.prd"));
    EXPECT_EQ(pack_session(m_from.file("s"), PACK_SESSION_FILES | PACK_RUN_FILE), 0);
    EXPECT_FALSE(fs::exists(m_from.file("s.MRF")));
    // The same gap does no harm when the flags do not ask for the session files.
    EXPECT_EQ(pack_session(m_from.file("s"), PACK_RUN_FILE), 1);
    EXPECT_EQ(pack_session(m_from.file("s"), 0), 0);
}

// A valid pack of every member, changed; each is refused with nothing written.
struct RefusedPack {
    const char* name;
    void (*change)(std::string& pack);
};

// Replaces four bytes by four, so the bytes after them keep their places.
void set_i32(std::string& pack, size_t at, int32_t value) { pack.replace(at, 4, reinterpret_cast<const char*>(&value), 4); }

// The offsets follow the pack's layout: version in bytes 0 to 7, flags at 8, first length at 12.
// Flags of 15 add a fourth bit to the three known ones. A cut to 20 bytes leaves two of the eight
// lengths.
const RefusedPack kRefused[] = {
    {"another version", [](std::string& p) { p[7] = '1'; }},
    {"no flags", [](std::string& p) { set_i32(p, 8, 0); }},
    {"an unknown flag", [](std::string& p) { set_i32(p, 8, 15); }},
    {"a negative length", [](std::string& p) { set_i32(p, 12, -1); }},
    {"lengths beyond the bytes", [](std::string& p) { set_i32(p, 12, 100000); }},
    {"lengths short of the bytes", [](std::string& p) { p += "x"; }},
    {"cut in the contents", [](std::string& p) { p.resize(p.size() - 1); }},
    {"cut in the lengths", [](std::string& p) { p.resize(20); }},
    {"empty", [](std::string& p) { p.clear(); }},
};

TEST_F(Pack, APackThatDoesNotAddUpIsRefusedBeforeAnyMemberIsWritten) {
    ASSERT_EQ(pack_session(m_from.file("s"), 7), 1);
    const std::string valid = m_from.read("s.MRF");
    for (const RefusedPack& c : kRefused) {
        SCOPED_TRACE(c.name);
        TempFolder to;
        std::string pack = valid;
        c.change(pack);
        const std::string path = to.put("t.MRF", pack);
        EXPECT_EQ(unpack_session(path), 0);
        // The pack itself is the one entry, so a count of 1 means that nothing was unpacked beside
        // it.
        EXPECT_EQ(std::distance(fs::directory_iterator(to.path()), fs::directory_iterator()), 1);
    }
    EXPECT_EQ(unpack_session(m_to.file("none.MRF")), 0);
}

// Every cut and a table of flipped bytes of a small pack: unpacked or refused, never a crash,
// and a refused pack writes nothing.
TEST_F(Pack, EveryCutAndFlippedByteIsUnpackedOrRefused) {
    // Short contents keep the table small: 8 + 4 + 2 * 4 + 3 = 23 bytes, which makes 23 cuts and
    // 69 flips.
    m_from.put("s.run", "r");
    m_from.put("s.evt", "ev");
    ASSERT_EQ(pack_session(m_from.file("s"), PACK_RUN_FILE | PACK_EVENTS_FILE), 1);
    const std::string valid = m_from.read("s.MRF");
    std::vector<std::string> variants;
    for (size_t n = 0; n < valid.size(); ++n) variants.push_back(valid.substr(0, n));
    // The masks turn the lowest bit, the highest bit and the whole byte. The highest bit in the
    // last byte of a little-endian length makes it negative.
    for (size_t i = 0; i < valid.size(); ++i)
        for (unsigned char mask : {0x01, 0x80, 0xFF}) {
            std::string flipped = valid;
            flipped[i] = static_cast<char>(flipped[i] ^ mask);
            variants.push_back(flipped);
        }
    for (const std::string& pack : variants) {
        TempFolder to;
        const std::string path = to.put("t.MRF", pack);
        const auto before = std::distance(fs::directory_iterator(to.path()), fs::directory_iterator());
        // Success is accepted without a further check, because a flip inside the contents still
        // leaves a pack whose lengths add up.
        if (unpack_session(path) == 0) {
            EXPECT_EQ(std::distance(fs::directory_iterator(to.path()), fs::directory_iterator()), before);
        }
    }
}

TEST_F(Pack, TheHeadOfAFileIsItsFirst1546Bytes) {
    std::string head;
    m_from.put("long", std::string(2000, 'x'));
    ASSERT_EQ(read_file_head(m_from.file("long"), head), 1);
    EXPECT_EQ(head, std::string(1546, 'x'));
    // The string still holds the 1546 bytes of the previous read, so this also shows that the head
    // is replaced and not appended to.
    ASSERT_EQ(read_file_head(m_from.file("s.mrk"), head), 1);
    EXPECT_EQ(head, "mrk");
    EXPECT_EQ(read_file_head(m_from.file("none"), head), 0);
}

TEST(TextOptions, OptionsLettersAndTheTextAfterTheFirstDot) {
    EXPECT_TRUE(has_option("/L", "L"));
    EXPECT_TRUE(has_option("x /VGA /L", "VGA"));
    EXPECT_TRUE(has_option("/S /L", "S"));
    // The whole word after the slash must match, so "/LOG" is not "L". A letter without its slash
    // does not count, and an empty name matches nothing.
    EXPECT_FALSE(has_option("/LOG", "L"));
    EXPECT_FALSE(has_option("L", "L"));
    EXPECT_FALSE(has_option("/L", ""));
    for (char c = ' '; c <= '~'; ++c)
        EXPECT_EQ(is_department_letter(c), c == 'F' || c == 'M' || c == 'P' || c == 'U') << c;
    // Dots in the folder part are passed over: the search starts after the last slash and stops at
    // the first dot of "scen.x.vkb". A name without a dot gives an empty text.
    EXPECT_EQ(path_after_first_dot("runs.v2/scen.x.vkb"), "x.vkb");
    EXPECT_EQ(path_after_first_dot("scen"), "");
}

}  // namespace
