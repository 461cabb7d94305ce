// Path cutting and whole-file tests and copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file_helpers.h"
#include "core/file_io.h"
#include "core/path_text.h"
#include "temp_folder.h"
#include "plat/msgbox.h"

namespace {

// Checks the cutting of path texts first, which needs no disk, and then the helpers that test,
// measure and copy real files. The file tests share a fixture that gives each of them a TempFolder
// and an empty record of message boxes, so a test can tell a silent failure from one that was
// shown to the user. Several of them hold a file open with sharing denied to see how the helpers
// answer when a file is in use.
TEST(PathText, DotCutsLookAtTheLastComponentOnly) {
    const struct {
        const char* path;
        const char* before_dot;
        const char* extension;
        const char* cut;
    } cases[] = {
        {"demo.VKB", "demo", "VKB", "demo"},
        {"runs.v2/demo.VKB", "runs.v2/demo", "VKB", "runs.v2/demo"},
        {"runs.v2\\demo.VKB", "runs.v2\\demo", "VKB", "runs.v2\\demo"},
        {"runs.v2/demo", "runs.v2/demo", "", "runs.v2/demo"},
        {"a.b.c", "a", "b.c", "a.b"},
        {"dir/a.b.c", "dir/a", "b.c", "dir/a.b"},
        {"noext", "noext", "", "noext"},
        {".hidden", "", "hidden", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        // With several dots the helpers differ: these two split at the first dot of the last
        // component, "a" and "b.c", while cut_extension removes only from the last one, leaving
        // "a.b". A leading dot counts too, so ".hidden" has an empty name.
        EXPECT_EQ(name_before_dot(c.path), c.before_dot) << c.path;
        EXPECT_EQ(extension_after_dot(c.path), c.extension) << c.path;
        std::string s = c.path;
        cut_extension(s);
        EXPECT_EQ(s, c.cut) << c.path;
    }
}

TEST(PathText, FoldersAndNamesWithEitherSeparator) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\vosk\\demo.vkb", "C:\\vosk", "demo.vkb"},
        {"/home/u/demo.vkb", "/home/u", "demo.vkb"},
        {"data\\sub/demo.vkb", "data\\sub", "demo.vkb"},
        {"data/sub\\demo.vkb", "data/sub", "demo.vkb"},
        {"demo.vkb", "demo.vkb", "demo.vkb"},   // no separator: the whole text both ways
        {"dir/", "dir", ""},
    };
    for (const auto& c : cases) {
        // Without a separator the whole text comes back, so a caller cannot take the result for a
        // folder unless the path had one.
        EXPECT_EQ(folder_of(c.path), c.folder) << c.path;
        EXPECT_EQ(file_name_of(c.path), c.name) << c.path;
        std::string s = c.path;
        // Despite its name it cuts at the last separator of either kind: "data\\sub/demo.vkb" is
        // cut at the slash.
        cut_at_last_backslash(s);
        EXPECT_EQ(s, c.folder) << c.path;
    }
}

class FileHelpers : public ::testing::Test {
protected:
    // The record of boxes outlives a single test, so it is cleared before each; scripted mode
    // keeps a box from waiting for a person.
    void SetUp() override {
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
    }
    TempFolder tmp;
};

TEST_F(FileHelpers, ExistsFindsOtherLetterCaseAndBothSeparators) {
    std::filesystem::create_directory(tmp.file("Data.v1"));
    tmp.put("Data.v1/Demo.VKB", "x");
    EXPECT_TRUE(file_exists(tmp.file("Data.v1/Demo.VKB"), false));
    EXPECT_TRUE(file_exists(tmp.file("data.V1/demo.vkb"), false));
    EXPECT_TRUE(file_exists(tmp.path() + "\\DATA.V1\\DEMO.VKB", false));
    EXPECT_TRUE(file_can_open(tmp.file("data.v1\\demo.vkb")));
    EXPECT_TRUE(folder_exists(tmp.file("DATA.v1")));
    EXPECT_FALSE(folder_exists(tmp.file("Data.v1/Demo.VKB")));   // a file is no folder
    EXPECT_FALSE(folder_exists(tmp.file("nowhere")));
    EXPECT_EQ(file_length(tmp.file("data.v1/demo.vkb")), 1);
    // None of the queries above may raise a box, found or not.
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
}

TEST_F(FileHelpers, MissingFileAsksOnlyWhenTold) {
    const std::string missing = tmp.file("gone.vkb");
    EXPECT_FALSE(file_exists(missing, false));
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    EXPECT_FALSE(file_exists(missing, true));
    const auto& boxes = plat::testing::shown_message_boxes();
    // Exactly one box also proves that the call with false added none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "File " + missing + " not exist");
    EXPECT_EQ(boxes[0].caption, "File not exist");
    EXPECT_EQ(boxes[0].owner, 0u);
    // A missing file gives -1, which keeps it apart from an empty one.
    EXPECT_EQ(file_length(missing), -1);
}

TEST_F(FileHelpers, AFileHeldWithSharingDeniedCountsAsNotThere) {
    const std::string path = tmp.put("held.mrk", "state");
    FileHandle held = open_deny_share_read(path);
    ASSERT_TRUE(held.is_open());
    // A false answer can thus mean "in use" as well as "missing"; callers must not conclude that
    // the name is free.
    EXPECT_FALSE(file_exists(path, false));
    EXPECT_FALSE(file_can_open(path));
    held.close();
    EXPECT_TRUE(file_exists(path, false));
}

TEST_F(FileHelpers, LengthIsSixtyFourBit) {
    const std::string path = tmp.file("big.bin");
    {
        FileHandle f = open_deny_share_write(path);
        ASSERT_TRUE(f.is_open());
        // Grows the file without writing any data. Cut to 16 bits, 70000 would read as 70000 -
        // 65536 = 4464.
        ASSERT_EQ(::ftruncate(f.fd(), int64_t{70000}), 0);   // past any 16-bit length
    }
    EXPECT_EQ(file_length(path), 70000);
}

TEST_F(FileHelpers, CopyIsByteExactAtChunkEdges) {
    // The sizes include an empty file, which must copy as a success, and the steps just below, at
    // and above 10000.
    for (size_t size : {size_t{0}, size_t{1}, size_t{9999}, size_t{10000}, size_t{10001}, size_t{25000}}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) {
            // As 7 is odd, the pattern runs through all 256 values before it repeats. 10000 is no
            // multiple of 256, so a block of that size dropped or written twice would shift the
            // pattern and show.
            bytes[i] = static_cast<char>((i * 7 + 13) & 0xFF);   // every byte value, CR LF and Ctrl-Z too
        }
        const std::string src = tmp.put("src.bin", bytes);
        const std::string dst = tmp.put("dst.bin", std::string(30000, 'x'));   // longer: must be cut
        EXPECT_TRUE(copy_file_binary(src, dst)) << size;
        EXPECT_EQ(TempFolder::read_path(dst), bytes) << size;
        // This form answers with 1 or 0 instead of a bool. Its target does not exist on the first
        // pass and is replaced on the later ones.
        EXPECT_EQ(copy_file(src, tmp.file("dst2.bin")), 1) << size;
        EXPECT_EQ(TempFolder::read_path(tmp.file("dst2.bin")), bytes) << size;
    }
}

TEST_F(FileHelpers, CopyFailsWithoutTouchingWhatItCannotOpen) {
    const std::string dst = tmp.put("dst.bin", "keep me");
    // The source has to be opened before the target is emptied; the other way round, a missing
    // source would cost the user the target's content.
    EXPECT_FALSE(copy_file_binary(tmp.file("missing.bin"), dst));
    EXPECT_EQ(copy_file(tmp.file("missing.bin"), dst), 0);
    EXPECT_EQ(TempFolder::read_path(dst), "keep me");

    const std::string src = tmp.put("src.bin", "new");
    FileHandle held = open_deny_share_read(dst);
    ASSERT_TRUE(held.is_open());
    EXPECT_FALSE(copy_file_binary(src, dst));
    held.close();
    EXPECT_EQ(TempFolder::read_path(dst), "keep me");   // a refused open never wipes the file
}

TEST_F(FileHelpers, ComponentRegistrationIsRefused) {
    // The flag decides only whether the refusal is shown; the result is false either way.
    EXPECT_FALSE(register_component("ktp32.dll", false));
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    EXPECT_FALSE(register_component("ktp32.dll", true));
    const auto& boxes = plat::testing::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Failed to load DLL 'ktp32.dll' (#27.02).");
    EXPECT_EQ(boxes[0].caption, "Register Vosk Component");
    EXPECT_EQ(boxes[0].type, plat::MB_OK | plat::MB_ICONWARNING | plat::MB_TASKMODAL | plat::MB_TOPMOST);
}

}  // namespace
