// The resource compiler as the build runs it: good files compile, and every fault stops the
// build with "FILE:LINE: message" and leaves no output behind.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace {

// Runs the rescomp program as a separate process on small resource files and judges it by what a
// build would notice: the exit code, the error text and whether out.cpp exists. Each test has a
// temporary folder in which write() creates the inputs and compile() passes their full paths on.
// The tables of bad and good texts go through these two helpers row by row. All runs of a test
// share one output path, so what an earlier run left there matters to the next.
struct RunResult {
    int exit_code = -1;
    std::string error_output;
    bool output_written = false;
};

class ResourceCompilerTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_dir.path().toStdString() + "/" + name; }

    // Opening with WriteOnly empties an existing file, so the same name can be written again for
    // each row. Without the Text flag the bytes go out as they are, which the CR LF and invalid
    // UTF-8 rows need. The file is closed when the function returns, before the compiler reads it.
    std::string write(const std::string& name, const std::string& bytes) const {
        QFile file(QString::fromStdString(path(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path(name);
    }

    RunResult compile(const std::vector<std::string>& inputs) const {
        QStringList arguments{"--module", "sample", "--output", QString::fromStdString(path("out.cpp"))};
        for (const std::string& input : inputs) {
            arguments << QString::fromStdString(input);
        }
        QProcess process;
        // Looked for beside the test program, so both have to be built into the same folder. The
        // arguments go over as a list and not through a shell, so spaces in a path do no harm.
        process.start(QCoreApplication::applicationDirPath() + "/rescomp", arguments);
        // Also false when the program could not be started, so a missing rescomp fails here and
        // not only in the comparisons.
        EXPECT_TRUE(process.waitForFinished(30000));
        RunResult result;
        result.exit_code = process.exitCode();
        // Only the white space at the ends is cut. Comparing the rest as a whole means that a
        // second message or a stray warning fails the test.
        result.error_output = process.readAllStandardError().trimmed().toStdString();
        result.output_written = QFile::exists(QString::fromStdString(path("out.cpp")));
        return result;
    }

    // A new fixture object is made for each test, so each starts with an empty folder, which is
    // deleted together with its files at the end.
    QTemporaryDir m_dir;
};

struct BadCase {
    const char* name;
    const char* text;
    // Counted from 1. It is the line the message blames, not always the last one read: a dialog
    // without 'end' is reported at the line that opened it, a duplicate id at its second use.
    int line;
    const char* message;  // "@" stands for the folder of the resource file
};

// Some rows need a closer look. The bytes E4 B8 AD are U+4E2D: 4, 38 and 2D are their payload
// bits, and 0x4000 + 0xE00 + 0x2D is 0x4E2D. C0 A1 would spell '!' in two bytes where one is
// enough, hence overlong. In the popup row the only 'end' closes the popup, so it is the menu that
// stays open. A stray word after size=9,9 counts as part of that value, so the complaint is about
// size=. The BMP row names the resource file itself, which exists but is no bitmap.
const BadCase bad_cases[] = {
    {"unknown statement", "dialgo 1 size=1,1\n", 1, "unknown statement 'dialgo'"},
    {"statement starting with a text", "\"abc\"\n", 1, "a statement starts with a keyword, found text \"abc\""},
    {"end at top level", "# comment\n\nend\n", 3, "'end' without an open block"},
    {"dialog id not a number", "dialog abc size=1,1\nend\n", 1, "expected a number for the dialog id, found 'abc'"},
    {"dialog without size", "dialog 5 caption=\"x\"\nend\n", 1, "missing size="},
    {"dialog without end", "dialog 9 size=1,1\n  EDIT 1 \"\" at=1,1 size=1,1\n", 1, "dialog 9 has no 'end'"},
    {"block opened inside a dialog", "dialog 9 size=1,1\nmenu 3\nend\n", 2, "'menu' inside dialog 9 (missing 'end'?)"},
    {"font without face", "dialog 9 size=1,1 font=8\nend\n", 1, "font= expects POINTS,\"FACE\""},
    {"caption without quotes", "dialog 9 size=1,1 caption=About\nend\n", 1,
     "expected a quoted text for caption=, found 'About'"},
    {"string id out of range", "string 70000 \"x\"\n", 1, "the string id 70000 is out of range 0..65535"},
    {"unterminated text", "string 1 \"abc\n", 1, "unterminated text"},
    {"unknown escape", "string 1 \"a\\qb\"\n", 1, "unknown escape '\\q' in a text"},
    {"trailing word after a string", "string 1 \"a\" b\n", 1, "unexpected 'b' after the string"},
    {"character outside the code page", "string 1 \"\xE4\xB8\xAD\"\n", 1, "character U+4E2D is not in Windows-1252"},
    {"C1 control character", "string 1 \"\xC2\x81\"\n", 1, "character U+0081 is not in Windows-1252"},
    {"invalid UTF-8", "# ok\nstring 1 \"\xFF\"\n", 2, "invalid UTF-8 (byte 0xFF)"},
    {"overlong UTF-8", "string 1 \"\xC0\xA1\"\n", 1, "invalid UTF-8 (byte 0xC0)"},
    {"duplicate string id", "string 4 \"a\"\nstring 4 \"b\"\n", 2, "duplicate string id 4 (first at @/a.res:1)"},
    {"control class not a name", "dialog 1 size=9,9\n  1BUTTON 1 \"x\" at=1,1 size=1,1\nend\n", 2,
     "expected a control class name, found '1BUTTON'"},
    {"control text without quotes", "dialog 1 size=9,9\n  BUTTON 1 OK at=1,1 size=1,1\nend\n", 2,
     "expected a quoted text for the control text, found 'OK'"},
    {"control without at", "dialog 1 size=9,9\n  BUTTON 1 \"x\" size=1,1\nend\n", 2, "missing at="},
    {"control at with one number", "dialog 1 size=9,9\n  BUTTON 1 \"x\" at=1 size=1,1\nend\n", 2,
     "at= expects two numbers separated by ','"},
    {"coordinate out of range", "dialog 1 size=9,9\n  BUTTON 1 \"x\" at=40000,1 size=1,1\nend\n", 2,
     "at= 40000 is out of range -32768..32767"},
    {"negative size", "dialog 1 size=9,9\n  BUTTON 1 \"x\" at=1,1 size=-1,1\nend\n", 2,
     "size= -1 is out of range 0..32767"},
    {"control id below -1", "dialog 1 size=9,9\n  BUTTON -2 \"x\" at=1,1 size=1,1\nend\n", 2,
     "the control id -2 is out of range -1..65535"},
    {"unknown attribute", "dialog 1 size=9,9\n  BUTTON 1 \"x\" pos=1,1 size=1,1\nend\n", 2,
     "unknown attribute 'pos' for a control"},
    {"attribute given twice", "dialog 1 size=9,9\n  BUTTON 1 \"x\" at=1,1 size=1,1 size=2,2\nend\n", 2,
     "attribute 'size' given twice"},
    {"unknown style", "dialog 1 size=9,9\n  BUTTON 1 \"x\" at=1,1 size=1,1 style=WS_VISIBLE|BS_FOO\nend\n", 2,
     "unknown style 'BS_FOO'"},
    {"style ending with a bar", "dialog 1 size=9,9 style=WS_POPUP|\nend\n", 1, "style= ends with '|'"},
    {"stray word after an attribute", "dialog 1 size=9,9 junk\nend\n", 1,
     "size= expects two numbers separated by ','"},
    {"stray word before the attributes", "dialog 1 junk size=9,9\nend\n", 1,
     "unexpected 'junk' (expected key=value)"},
    {"menu item id 0", "menu 1\n  item 0 \"x\"\nend\n", 2, "the command id 0 is out of range 1..65535"},
    {"menu item with an unknown flag", "menu 1\n  item 5 \"x\" greyed\nend\n", 2,
     "unexpected 'greyed' after the item text"},
    {"unknown menu statement", "menu 1\n  menuitem 5 \"x\"\nend\n", 2, "unknown menu statement 'menuitem'"},
    {"menu whose popup takes its end", "menu 1\n  popup \"a\"\n  end\n", 1, "menu 1 has no 'end'"},
    {"unknown key", "accelerators 1\n  Alt+Foo 5\nend\n", 2, "unknown key 'Foo' in 'Alt+Foo'"},
    {"unknown modifier", "accelerators 1\n  Win+F 5\nend\n", 2, "unknown modifier 'Win' in 'Win+F'"},
    {"modifier given twice", "accelerators 1\n  Alt+alt+F 5\nend\n", 2, "modifier 'alt' given twice in 'Alt+alt+F'"},
    {"same key twice", "accelerators 1\n  Alt+F 5\n  alt+f 6\nend\n", 3, "key 'alt+f' given twice in accelerators 1"},
    {"accelerator without command", "accelerators 1\n  D\nend\n", 2, "missing the command id"},
    {"missing bitmap file", "bitmap 1 \"nope.bmp\"\n", 1, "cannot read bitmap file '@/nope.bmp'"},
    {"bitmap that is no BMP", "bitmap 1 \"a.res\"\n", 1, "'@/a.res' is not a BMP file"},
    {"CR LF lines counted", "# one\r\n\r\nstring 1 \"a\"\r\nstring x \"b\"\r\n", 4,
     "expected a number for the string id, found 'x'"},
};

TEST_F(ResourceCompilerTest, BadLinesFailWithFileAndLine) {
    const std::string folder = m_dir.path().toStdString();
    for (const BadCase& c : bad_cases) {
        SCOPED_TRACE(c.name);
        // Each row overwrites the same file, so the paths in the expected messages stay the same.
        const std::string file = write("a.res", c.text);
        std::string message = c.message;
        // The folder has a new name in every run, so the table writes '@' for it. "(first at
        // @/a.res:1)" becomes the full path that the compiler was given.
        for (size_t at = message.find('@'); at != std::string::npos; at = message.find('@')) {
            message.replace(at, 1, folder);
        }
        const RunResult result = compile({file});
        // Exactly 1, the code for a reported fault, so some other failure code does not pass as a
        // proper refusal.
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.error_output, file + ":" + std::to_string(c.line) + ": " + message);
        EXPECT_FALSE(result.output_written);
    }
}

TEST_F(ResourceCompilerTest, GoodFilesCompile) {
    const struct {
        const char* name;
        // Written as a C string and so without zero bytes. The rows mark what the format allows: a
        // file with no statements still gives an output, blocks may be empty, a style may mix
        // names with hex and decimal numbers, and an id has to be unique only within its kind.
        const char* text;
    } cases[] = {
        {"empty file", ""},
        {"only comments and blanks", "# nothing\n   \n\t# indented comment\n"},
        {"byte order mark and CR LF", "\xEF\xBB\xBFstring 1 \"a\"\r\nstring 2 \"b\"\r\n"},
        {"no final newline", "string 1 \"a\""},
        {"numeric and hex styles", "dialog 1 size=9,9 style=0x80000000|WS_CAPTION|16\nend\n"},
        {"empty dialog, menu and table", "dialog 1 size=0,0\nend\nmenu 1\nend\naccelerators 1\nend\n"},
        {"empty popup", "menu 1\n  popup \"a\"\n  end\nend\n"},
        {"same id in different kinds", "string 5 \"a\"\nmenu 5\nend\ndialog 5 size=1,1\nend\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before has left an output behind. Without removing it, output_written would be
        // true even if this run wrote nothing.
        QFile::remove(QString::fromStdString(path("out.cpp")));
        const RunResult result = compile({write("a.res", c.text)});
        EXPECT_EQ(result.exit_code, 0);
        // A good file must not cause so much as a warning.
        EXPECT_EQ(result.error_output, "");
        EXPECT_TRUE(result.output_written);
    }
}

TEST_F(ResourceCompilerTest, FilesOfOneTargetShareTheirIds) {
    const std::string first = write("first.res", "string 1 \"a\"\n");
    const std::string second = write("second.res", "\nstring 1 \"b\"\n");
    const RunResult result = compile({first, second});
    EXPECT_EQ(result.exit_code, 1);
    // The files are read in the order given: the later one gets the blame, and the earlier one is
    // named as the first use.
    EXPECT_EQ(result.error_output, second + ":2: duplicate string id 1 (first at " + first + ":1)");
}

TEST_F(ResourceCompilerTest, AFailedRunRemovesAnEarlierOutput) {
    // This run has to succeed, or there would be no earlier output for the second one to remove.
    ASSERT_EQ(compile({write("a.res", "string 1 \"a\"\n")}).exit_code, 0);
    // The same input name and output path, but now the closing quote is missing. A build that
    // found the old out.cpp would take it for up to date.
    const RunResult result = compile({write("a.res", "string 1 \"a\n")});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_FALSE(result.output_written);
}

}  // namespace
