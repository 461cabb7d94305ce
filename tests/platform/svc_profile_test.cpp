/*
 * Checks the settings store in plat/profile.h by comparing what its calls return with the exact
 * text of the INI files they leave. The fixture points the layer at a temporary folder and selects
 * a program name, which decides the file the calls work on. Tests either write through the layer
 * and read the raw file, or plant a raw file and read it through the layer. Folder and program
 * name apply to the whole process, so the fixture sets them before each test and clears them after
 * it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <string>

#include "plat/profile.h"

namespace {

class SvcProfile : public ::testing::Test {
protected:
    // If the temporary folder could not be made, the assertion leaves SetUp at once and GoogleTest
    // skips the test body, so no body runs with the layer pointing elsewhere.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        plat::testing::set_profile_folder(m_dir.path().toUtf8().constData());
        plat::set_profile_program("Vosk32");
    }
    // Members of the fixture are destroyed after TearDown, so the layer lets go of the folder
    // before QTemporaryDir deletes it.
    void TearDown() override {
        plat::testing::set_profile_folder(nullptr);
        plat::set_profile_program(nullptr);
    }
    std::string path(const char* file) const { return (m_dir.path() + '/' + file).toStdString(); }
    // The file as another program or the user would leave it.
    void write_file(const char* file, const std::string& text) {
        QFile f(QString::fromStdString(path(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    // A file that cannot be opened reads as "<missing>", which keeps it apart from an existing
    // file with no text.
    std::string read_file(const char* file) const {
        QFile f(QString::fromStdString(path(file)));
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        return f.readAll().toStdString();
    }

    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(SvcProfile, ValuesPersistPerProgram) {
    EXPECT_TRUE(plat::write_profile_int("General", "StartMaximized", 0));
    EXPECT_TRUE(plat::write_profile_string("Recent File List", "File1", "/home/t/run1.vsk"));
    EXPECT_EQ(plat::get_profile_int("General", "StartMaximized", 1), 0);

    // The same section and key under another program name give the default 1, not the 0 stored for
    // Vosk32, and switching back finds the stored values again.
    plat::set_profile_program("Tutix32");
    EXPECT_EQ(plat::get_profile_int("General", "StartMaximized", 1), 1);
    EXPECT_TRUE(plat::write_profile_int("General", "ClipCursor", 0));

    plat::set_profile_program("Vosk32");
    EXPECT_EQ(plat::get_profile_int("General", "StartMaximized", 1), 0);
    EXPECT_EQ(plat::get_profile_string("Recent File List", "File1", ""), "/home/t/run1.vsk");
    EXPECT_EQ(plat::get_profile_int("General", "ClipCursor", 1), 1);
    EXPECT_EQ(read_file("Vosk32.ini"),
              "[General]\nStartMaximized=0\n\n[Recent File List]\nFile1=/home/t/run1.vsk\n");
    EXPECT_EQ(read_file("Tutix32.ini"), "[General]\nClipCursor=0\n");
}

TEST_F(SvcProfile, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    ASSERT_TRUE(plat::write_profile_int("General", "AskResumeSession", 1));
    EXPECT_EQ(plat::get_profile_int("GENERAL", "askresumesession", 0), 1);
    EXPECT_EQ(plat::get_profile_string("general", "ASKRESUMESESSION", "x"), "1");
    // Another spelling has to change the value on the existing line; a second line for the same
    // key would show in the file text below.
    ASSERT_TRUE(plat::write_profile_int("GENERAL", "askResumeSession", 0));
    EXPECT_EQ(plat::get_profile_int("General", "AskResumeSession", 1), 0);
    EXPECT_EQ(read_file("Vosk32.ini"), "[General]\nAskResumeSession=0\n");
}

TEST_F(SvcProfile, IntegersReadLeadingDigitsOrGiveTheDefault) {
    struct Case {
        const char* stored;  // nullptr: no such key
        int expected;
    };
    // Reading stops at the first character that does not fit, so "3.9" gives 3 and "0x10" gives 0.
    // Blanks around the number are skipped, but in "- 4" no digit follows the sign, so the default
    // -77 comes back. Values beyond int stop at its limits, as 99999999999 does at INT_MAX.
    const Case cases[] = {
        {nullptr, -77},   {"", -77},       {"abc", -77},         {"-", -77},
        {"12", 12},       {"0", 0},        {"-5", -5},           {"+7", 7},
        {"12abc", 12},    {"3.9", 3},      {"0x10", 0},          {"  42  ", 42},
        {"- 4", -77},     {"2147483647", INT_MAX},               {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN},          {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        write_file("Vosk32.ini", c.stored ? std::string("[N]\nv=") + c.stored + "\n" : "[N]\n");
        EXPECT_EQ(plat::get_profile_int("N", "v", -77), c.expected);
    }
    // No file at all.
    QFile::remove(QString::fromStdString(path("Vosk32.ini")));
    EXPECT_EQ(plat::get_profile_int("N", "v", -77), -77);
}

TEST_F(SvcProfile, IntegersRoundTrip) {
    for (int v : {0, 1, -1, 1234567, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(plat::write_profile_int("Numbers", "Value", v));
        EXPECT_EQ(plat::get_profile_int("Numbers", "Value", 99), v);
    }
}

TEST_F(SvcProfile, EveryCallReadsTheFileAfresh) {
    ASSERT_TRUE(plat::write_profile_string("S", "k", "one"));
    EXPECT_EQ(plat::get_profile_string("S", "k", ""), "one");
    // Neither the size nor, on a coarse clock, the modification time need differ from the first
    // write, so a cache that relied on them could still answer "one".
    write_file("Vosk32.ini", "[S]\nk=two\n");  // same size, written at once by someone else
    EXPECT_EQ(plat::get_profile_string("S", "k", ""), "two");
}

TEST_F(SvcProfile, StringsKeepTheirBytesAndPunctuation) {
    // Only the first equals sign separates key and value, so "a=b;c" comes back whole. The empty
    // string shows that a key stored without text counts as present and does not give "default".
    for (const char* value : {"PDF,pdf,PDF:", "a=b;c", "\"quoted\"", "caf\xE9 \x80 5", "[not a section]", ""}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(plat::write_profile_string("General", "Text", value));
        EXPECT_EQ(plat::get_profile_string("General", "Text", "default"), value);
    }
    // Stored as UTF-8 for the user's editor.
    ASSERT_TRUE(plat::write_profile_string("General", "Text", "\x80"));
    EXPECT_EQ(read_file("Vosk32.ini"), "[General]\nText=\xE2\x82\xAC\n");
    EXPECT_EQ(plat::get_profile_string("General", "Missing", nullptr), "");
}

TEST_F(SvcProfile, EditsLeaveTheRestOfTheFileAlone) {
    write_file("Vosk32.ini",
               "; written by hand\n[First]\nA = 1\n\n[Second]\nB=2\n; note\nb2=x\n\n[Third]\nC=3\n");
    // The new key goes below b2=x, the last entry of its section, and above the blank line before
    // [Third].
    ASSERT_TRUE(plat::write_profile_string("second", "new", "n"));
    // The hand-written "A = 1" is found despite its blanks and is rewritten as "A=10", keeping the
    // capital letter.
    ASSERT_TRUE(plat::write_profile_string("first", "a", "10"));
    ASSERT_TRUE(plat::write_profile_string("Fourth", "D", "4"));
    EXPECT_EQ(read_file("Vosk32.ini"),
              "; written by hand\n[First]\nA=10\n\n[Second]\nB=2\n; note\nb2=x\nnew=n\n\n[Third]\nC=3\n"
              "\n[Fourth]\nD=4\n");
    EXPECT_EQ(plat::get_profile_int("First", "A", 0), 10);
    EXPECT_EQ(plat::get_profile_string("Second", "note", "none"), "none");  // a comment is no key
    EXPECT_EQ(plat::get_profile_string("Third", "B", "none"), "none");      // keys stay in their section
}

TEST_F(SvcProfile, WritesThatWouldBreakTheFileAreRefused) {
    ASSERT_TRUE(plat::write_profile_string("S", "k", "kept"));
    const std::string before = read_file("Vosk32.ini");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Most of these would read back as something else: a line break splits the entry, "a=b" would
    // end the key at a, "[k" would look like a section and ";k" like a comment. Null arguments and
    // empty names are refused too, while an empty value is allowed.
    const Case cases[] = {
        {nullptr, "k", "v"}, {"S", nullptr, "v"}, {"S", "k", nullptr}, {"", "k", "v"},
        {"S", "", "v"},      {"S", "a=b", "v"},   {"S]", "k", "v"},    {"S", "k", "two\nlines"},
        {"S", "k", "cr\r"},  {"S", "[k", "v"},    {"S", ";k", "v"},    {"S\nT", "k", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + "/" + (c.key ? c.key : "(null)"));
        EXPECT_FALSE(plat::write_profile_string(c.section, c.key, c.value));
    }
    EXPECT_EQ(read_file("Vosk32.ini"), before);
}

TEST_F(SvcProfile, UnwritableFolderIsReported) {
    write_file("blocker", "a file where the folder should be");
    // A folder cannot be created below a plain file, so the write fails whatever rights the user
    // has. Reading falls back to the default.
    plat::testing::set_profile_folder((path("blocker") + "/sub").c_str());
    EXPECT_FALSE(plat::write_profile_int("S", "k", 1));
    EXPECT_EQ(plat::get_profile_int("S", "k", 5), 5);
}

TEST_F(SvcProfile, SystemProfileNamesTheDefaultPrinter) {
    EXPECT_EQ(plat::get_system_profile_string("windows", "device", ",,,"), "PDF,pdf,PDF:");
    EXPECT_EQ(plat::get_system_profile_string("Windows", "Device", ",,,"), "PDF,pdf,PDF:");
    EXPECT_EQ(plat::get_system_profile_string("windows", "other", ",,,"), ",,,");
    // The printer entry is answered without a stored file, and asking for it must not create one.
    EXPECT_EQ(read_file("win.ini"), "<missing>");

    ASSERT_TRUE(plat::write_system_profile_string("Windows Help", "M_WindowPosition", "[10,20,300,400,0]"));
    ASSERT_TRUE(plat::write_system_profile_string("windows", "device", "None,none,none:"));
    EXPECT_EQ(plat::get_system_profile_string("WINDOWS", "DEVICE", ",,,"), "None,none,none:");
    EXPECT_EQ(plat::get_system_profile_string("windows help", "m_windowposition", ""), "[10,20,300,400,0]");
    // A separate file from the program's own profile.
    EXPECT_EQ(plat::get_profile_string("windows", "device", "none"), "none");
    EXPECT_EQ(read_file("Vosk32.ini"), "<missing>");
}
