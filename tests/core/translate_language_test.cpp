// The language table: lookups, the font line, coded and CR LF files, the collecting mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/heap.h"
#include "core/language.h"
#include "core/text_coding.h"
#include "temp_folder.h"
#include "plat/msgbox.h"

namespace {

class Language : public ::testing::Test {
protected:
    void SetUp() override {
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
        set_language_file_path(tmp.file("vosk.lng"));
    }
    void TearDown() override {
        set_language_file_path("");
        set_language_file_path(tmp.file("none.lng"));
        load_language_file(0);
        set_language_file_path("");
        core_testing::clear_allocation_failures();
    }
    int load(const std::string& bytes, int mode = 0) {
        tmp.put("vosk.lng", bytes);
        return load_language_file(mode);
    }
    std::string file() const { return TempFolder::read_path(tmp.file("vosk.lng")); }
    TempFolder tmp;
};

const char* const sample =
    "Font=Arial\n"
    "Open=Ouvrir\n"
    "Save=\n"
    "Close=Fermer\n"
    "Close=Clore\n"
    "Help\n"
    "Print=Imprimer=extra\n"
    "\xC9t\xE9=Summer\n"
    "Quit=Quitter";   // no line break at the very end

TEST_F(Language, LookupRules) {
    ASSERT_EQ(load(sample), 1);
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Open", "Ouvrir"},
        {"open", "open"},          // case counts
        {"Save", "Save"},          // an empty translation leaves the text
        {"Close", "Fermer"},       // the first of two lines wins
        {"Help", "Help"},          // no '=': empty translation
        {"Print", "Imprimer"},     // only the part up to the second '='
        {"Quit", "Quitter"},
        {"\xC9t\xE9", "\xC9t\xE9"},  // texts from byte 128 up are never looked up
        {"Font", "Font"},          // the first line is never an entry
        {"", ""},
        {"Unknown", "Unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(translate_text(c.text), c.shown) << c.text;
    }
    EXPECT_EQ(language_font("Ms Sans Serif"), "Arial");
    EXPECT_EQ(language_entry_count(), 7);   // the line from byte 128 up was skipped
}

TEST_F(Language, FontLine) {
    const struct {
        const char* first_line;
        const char* face;
    } cases[] = {
        {"Font=Arial\n", "Arial"},
        {"fONT=Courier New\n", "Courier New"},
        {"Font=Times=Roman\n", "Times"},
        {"Fonts=Arial\n", "Ms Sans Serif"},
        {"Open=Ouvrir\n", "Ms Sans Serif"},
        {"Font=\n", "Ms Sans Serif"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(load(std::string(c.first_line) + "Open=Ouvrir\n"), 1);
        EXPECT_EQ(language_font("Ms Sans Serif"), c.face) << c.first_line;
        EXPECT_EQ(translate_text("Open"), "Ouvrir") << c.first_line;
        EXPECT_EQ(language_entry_count(), 1) << c.first_line;
    }
}

TEST_F(Language, LongSidesAreCutAndLongLinesArriveInPieces) {
    const std::string long_source(200, 'S');
    const std::string long_translation(200, 't');
    ASSERT_EQ(load("Font=Arial\n" + long_source + "=x\nShort=" + long_translation + "\n"), 1);
    EXPECT_EQ(translate_text(std::string(150, 'S')), "x");
    EXPECT_EQ(translate_text(long_source), long_source);   // never matches a cut entry
    EXPECT_EQ(translate_text("Short"), std::string(150, 't'));

    // 329 characters per read: the rest of a longer line is a line of its own.
    const std::string line = "Key=" + std::string(325, 'v') + "Tail=Queue\n";
    ASSERT_EQ(load("Font=Arial\n" + line), 1);
    EXPECT_EQ(language_entry_count(), 2);
    EXPECT_EQ(translate_text("Key"), std::string(150, 'v'));
    EXPECT_EQ(translate_text("Tail"), "Queue");
}

TEST_F(Language, MissingFileLeavesEverythingUntranslated) {
    ASSERT_EQ(load(sample), 1);
    set_language_file_path(tmp.file("missing.lng"));
    EXPECT_EQ(load_language_file(0), 0);
    EXPECT_EQ(language_entry_count(), 0);
    EXPECT_EQ(translate_text("Open"), "Open");
    EXPECT_EQ(language_font("Ms Sans Serif"), "Ms Sans Serif");
}

TEST_F(Language, CrLfAndCodedFilesTranslateAlike) {
    tmp.put("vosk.lng", "Font=Arial\r\nOpen=Ouvrir\r\nClose=Fermer\r\n");
    EXPECT_FALSE(is_coded_file(tmp.file("vosk.lng")));
    ASSERT_EQ(load_language_file(0), 1);
    EXPECT_EQ(translate_text("Open"), "Ouvrir");   // no stray CR on either side
    EXPECT_EQ(translate_text("Close"), "Fermer");
    EXPECT_EQ(language_font("x"), "Arial");

    ASSERT_TRUE(code_file(tmp.file("vosk.lng"), false));
    ASSERT_TRUE(is_coded_file(tmp.file("vosk.lng")));
    ASSERT_EQ(load_language_file(0), 1);
    EXPECT_EQ(translate_text("Open"), "Ouvrir");
    EXPECT_EQ(translate_text("Close"), "Fermer");
    EXPECT_EQ(language_font("x"), "Arial");
}

TEST_F(Language, ResetEmptiesTheTable) {
    ASSERT_EQ(load(sample), 1);
    reset_language_table();
    EXPECT_EQ(language_entry_count(), 0);
    EXPECT_EQ(translate_text("Open"), "Open");
    EXPECT_EQ(language_font("d"), "d");
}

TEST_F(Language, CollectingAppendsEachNewTextOnce) {
    ASSERT_EQ(load("Font=Arial\nOpen=Ouvrir\n", 1), 1);
    const std::string start = file();
    const struct {
        const char* text;
        bool appended;
    } cases[] = {
        {"Error", true},
        {"Error", false},          // once per text
        {"Open", false},           // already in the file
        {"Xtra", false},           // 'X' first
        {"5 units", false},        // a digit first
        {"\xC9t\xE9", false},      // byte 128 or more first
        {"two\nlines", false},     // would break the file's lines
        {"a=b", false},            // would read back as a translation
        {"Warning", true},
    };
    std::string expected = start;
    for (const auto& c : cases) {
        EXPECT_EQ(translate_text(c.text), c.text);   // collecting shows texts unchanged
        if (c.appended) {
            expected += std::string("\n") + c.text;
        }
        EXPECT_EQ(file(), expected) << c.text;
    }
    // Collected texts read back as entries with empty translations.
    ASSERT_EQ(load_language_file(0), 1);
    EXPECT_EQ(translate_text("Open"), "Ouvrir");
    EXPECT_EQ(translate_text("Error"), "Error");
    // Open, the empty line between the file's last line break and the first collected
    // text, Error and Warning.
    EXPECT_EQ(language_entry_count(), 4);
}

TEST_F(Language, CollectingALongTextOnce) {
    ASSERT_EQ(load("Font=Arial\n", 1), 1);
    const std::string long_text(180, 'L');
    translate_text(long_text);
    translate_text(long_text);
    EXPECT_EQ(file(), "Font=Arial\n\n" + long_text);
}

TEST_F(Language, MessageBoxTrTranslatesAndCollectsCaptionFirst) {
    ASSERT_EQ(load("Font=Arial\nDisk full=Disque plein\nWarning=Attention\n"), 1);
    plat::testing::queue_message_box_answer(plat::IDCANCEL);
    EXPECT_EQ(message_box_tr(7, "Disk full", "Warning", plat::MB_OKCANCEL), plat::IDCANCEL);
    message_box_tr(0, "Disk full", nullptr, plat::MB_OK);
    const auto& boxes = plat::testing::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, 7u);
    EXPECT_EQ(boxes[0].text, "Disque plein");
    EXPECT_EQ(boxes[0].caption, "Attention");
    EXPECT_EQ(boxes[0].type, plat::MB_OKCANCEL);
    EXPECT_EQ(boxes[1].caption, plat::app_title());

    ASSERT_EQ(load("Font=Arial\n", 1), 1);
    message_box_tr(0, "Disk empty", "Notice", plat::MB_OK);
    EXPECT_EQ(file(), "Font=Arial\n\nNotice\nDisk empty");
}

TEST_F(Language, CollectingAppendsToTheFileFoundInOtherLetterCase) {
    tmp.put("VOSK.LNG", "Font=Arial\n");
    ASSERT_EQ(load_language_file(1), 1);
    translate_text("Cancel");
    EXPECT_EQ(TempFolder::read_path(tmp.file("VOSK.LNG")), "Font=Arial\n\nCancel");
    EXPECT_FALSE(std::filesystem::exists(tmp.file("vosk.lng")));
}

TEST_F(Language, CollectingWithoutAWritableFileStillLearnsTheText) {
    ASSERT_EQ(load("Font=Arial\n", 1), 1);
    set_language_file_path(tmp.file("no/such/folder/vosk.lng"));
    translate_text("Lost");
    EXPECT_EQ(language_entry_count(), 1);
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
}

TEST_F(Language, ABucketThatCannotGrowStopsWithOneBox) {
    ASSERT_EQ(load(sample), 1);
    const int32_t before = language_entry_count();
    core_testing::fail_next_allocations(1);
    EXPECT_EQ(add_language_entry('O'), nullptr);
    EXPECT_EQ(language_entry_count(), before);
    EXPECT_EQ(translate_text("Open"), "Ouvrir");   // the bucket is as it was

    core_testing::fail_next_allocations(1);
    ASSERT_EQ(load(sample), 1);   // the first entry fails: loading stops there
    EXPECT_EQ(language_entry_count(), 0);
    EXPECT_EQ(language_font("d"), "Arial");

    const auto& boxes = plat::testing::shown_message_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "Out of memory");
        EXPECT_EQ(box.caption, "Lang");
        EXPECT_EQ(box.owner, 0u);
        EXPECT_EQ(box.type, plat::MB_OK);
    }
}

}  // namespace
