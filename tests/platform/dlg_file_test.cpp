// File dialogs: what a folder lists under a filter, what a confirmed name becomes, the flags'
// refusals and the replacement question, the length limit, and the current folder that never
// moves. Scripted first, then one dialog shown and driven.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <string>
#include <vector>
#include "plat/file_dialog.h"
#include "plat/msgbox.h"
#include "plat/winmsg.h"
#include "scoped_message_box_scripting.h"

using namespace plat;

namespace {

// Runs the file dialogs on a temporary folder with known contents. In scripted mode the answers
// queued by a test take the place of the user, an empty queue cancels, and what a dialog would
// have shown is recorded. The last two tests switch scripting off and drive a dialog that is
// really open.
class FileDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The mixed case tests matching and sorting, "noext" tests the patterns with a '.', and
        // the hidden file must not turn up in a listing. "sub/inner.vkb" also creates the folder
        // sub.
        for (const char* name : {"a.vkb", "B.VKB", "c.txt", "Zeta.Vkb", ".hidden.vkb", "noext", "sub/inner.vkb"}) {
            make_file(name);
        }
        QDir(dir_.path()).mkpath(QStringLiteral("Alpha"));
        // A hidden folder, expected to be left out of the listings just like the hidden file.
        QDir(dir_.path()).mkpath(QStringLiteral(".secret"));
        // Two copies with different uses: original_current_ is where the process is put back at
        // the end, current_before_ is what the dialogs must not have changed. A test that moves
        // the current folder itself has to update the second one.
        original_current_ = QDir::currentPath();
        current_before_ = original_current_;
        plat::testing::set_file_dialogs_scripted(true);
        plat::testing::clear_shown_file_dialogs();
    }
    void TearDown() override {
        // Compared before the next line moves the folder back, as afterwards a change made by a
        // dialog could no longer be seen.
        EXPECT_EQ(QDir::currentPath(), current_before_) << "the current folder never moves";
        // Done while dir_ still exists, so the process is not left standing in a folder that is
        // about to be deleted.
        QDir::setCurrent(original_current_);
        plat::testing::set_file_dialogs_scripted(false);
        plat::testing::clear_shown_file_dialogs();
    }
    void make_file(const char* name) {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        // Creates the parent folders first, since opening a file for writing does not create them.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A fatal failure leaves just this helper, not SetUp, but the test is still marked as
        // failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    std::string folder() const { return dir_.path().toStdString(); }
    std::string in_folder(const std::string& name) const { return folder() + "/" + name; }

    // Deletes the folder and its contents when the fixture is destroyed, which is after TearDown.
    QTemporaryDir dir_;
    QString original_current_;
    QString current_before_;  // what the dialogs must leave as it is
};

TEST_F(FileDialogs, FiltersListTheMatchingFilesIgnoringCaseAfterTheFolders) {
    // The ';' at the end of "*.VKB;" must not count as an empty pattern, which would list
    // everything as "" does. "*.*" also takes "noext", which has no '.'. "?" stands for exactly
    // one character, so "?.vKb" leaves out Zeta.Vkb.
    const struct {
        const char* patterns;
        std::vector<std::string> files;
    } cases[] = {
        {"*.VKB", {"a.vkb", "B.VKB", "Zeta.Vkb"}},
        {"*.VKB;", {"a.vkb", "B.VKB", "Zeta.Vkb"}},
        {"*.txt;*.vkb", {"a.vkb", "B.VKB", "c.txt", "Zeta.Vkb"}},
        {"?.vKb", {"a.vkb", "B.VKB"}},
        {"z*", {"Zeta.Vkb"}},
        {"*.*", {"a.vkb", "B.VKB", "c.txt", "noext", "Zeta.Vkb"}},
        {"", {"a.vkb", "B.VKB", "c.txt", "noext", "Zeta.Vkb"}},
        {"*.PLC", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patterns);
        plat::testing::clear_shown_file_dialogs();
        FileDialogRequest request;
        request.folder = folder();
        request.filters = {{"Some files", c.patterns}};
        std::string path;
        // With nothing queued the dialog cancels at once, but its listing has been recorded by
        // then, and that is what this test is after.
        EXPECT_FALSE(get_open_file_name(request, &path)) << "an empty queue cancels";
        ASSERT_EQ(plat::testing::shown_file_dialogs().size(), 1u);
        // Folders come first, marked with a '/', whatever the filter: "*.PLC" matches no file and
        // still lists both. Among the files, B.VKB between a.vkb and c.txt shows that sorting
        // ignores case, since by character code the capital would come first.
        std::vector<std::string> expected = {"Alpha/", "sub/"};
        expected.insert(expected.end(), c.files.begin(), c.files.end());
        EXPECT_EQ(plat::testing::shown_file_dialogs()[0].listed, expected);
    }
}

TEST_F(FileDialogs, AConfirmedNameBecomesAPathByTheRequestsRules) {
    // The message for a missing folder names the folder alone, without the file typed after it.
    const std::string too_deep = folder() + "/nofolder";
    // Each entry of typed is one name confirmed in the dialog. After a refusal, a declined
    // replacement, an empty name or a folder, the dialog stays open and takes the next entry, and
    // when none is left it cancels. The extension is added before the checks: "missing" is refused
    // as missing.VKB. Just the last part of the name is searched for a '.', so "new.d/plain"
    // becomes new.d/plain.VKB.
    const struct {
        const char* name;
        bool save;
        uint32_t flags;
        const char* extension;
        std::vector<std::string> typed;
        std::vector<int> box_answers;
        std::string expected;  // "" for failure
        std::vector<std::string> boxes;
    } cases[] = {
        {"an existing file", false, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, "VKB", {"a.vkb"}, {}, in_folder("a.vkb"), {}},
        {"the extension added to a name without '.'", true, 0, "VKB", {"new"}, {}, in_folder("new.VKB"), {}},
        {"no extension added after a '.'", true, 0, "VKB", {"new.txt"}, {}, in_folder("new.txt"), {}},
        {"only the last part counts", true, 0, "VKB", {"new.d/plain"}, {}, in_folder("new.d/plain.VKB"), {}},
        {"no default extension", true, 0, "", {"plain"}, {}, in_folder("plain"), {}},
        {"blanks around the name", false, 0, "", {"  a.vkb "}, {}, in_folder("a.vkb"), {}},
        {"a folder opens, then a name in it", false, OFN_FILEMUSTEXIST, "", {"sub", "inner.vkb"}, {}, in_folder("sub/inner.vkb"), {}},
        {"backslashes", false, OFN_FILEMUSTEXIST, "", {"sub\\inner.vkb"}, {}, in_folder("sub/inner.vkb"), {}},
        {"an absolute path", false, OFN_FILEMUSTEXIST, "", {in_folder("c.txt")}, {}, in_folder("c.txt"), {}},
        {"a missing file refused, then cancelled", false, OFN_FILEMUSTEXIST, "VKB", {"missing"}, {}, "",
         {"The file " + in_folder("missing.VKB") + " does not exist."}},
        {"a missing file refused, then another", false, OFN_FILEMUSTEXIST, "", {"missing.vkb", "c.txt"}, {},
         in_folder("c.txt"), {"The file " + in_folder("missing.vkb") + " does not exist."}},
        {"must exist on a save too", true, OFN_FILEMUSTEXIST, "", {"fresh.vkb"}, {}, "",
         {"The file " + in_folder("fresh.vkb") + " does not exist."}},
        {"a missing folder", true, OFN_PATHMUSTEXIST, "", {"nofolder/x.vkb"}, {}, "",
         {"The folder " + too_deep + " does not exist."}},
        {"a missing file without the flag", false, 0, "", {"missing.vkb"}, {}, in_folder("missing.vkb"), {}},
        {"replacing declined, then another name", true, OFN_OVERWRITEPROMPT, "", {"a.vkb", "b2.vkb"}, {IDNO},
         in_folder("b2.vkb"), {"The file " + in_folder("a.vkb") + " exists already.\nReplace it?"}},
        {"replacing confirmed", true, OFN_OVERWRITEPROMPT, "", {"a.vkb"}, {IDYES}, in_folder("a.vkb"),
         {"The file " + in_folder("a.vkb") + " exists already.\nReplace it?"}},
        {"replacing without the flag", true, 0, "", {"a.vkb"}, {}, in_folder("a.vkb"), {}},
        {"an empty name does nothing", false, 0, "", {"", "c.txt"}, {}, in_folder("c.txt"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::testing::clear_shown_message_boxes();
        for (const std::string& t : c.typed) plat::testing::queue_file_dialog_answer(t);
        // The replacement question is the one box that needs an answer queued. The refusals are
        // recorded without one.
        for (int a : c.box_answers) plat::testing::queue_message_box_answer(a);
        FileDialogRequest request;
        request.title = "Pick";
        request.folder = folder();
        request.default_extension = c.extension;
        request.flags = c.flags;
        // Shows whether a cancelled dialog wrote to the caller's string, which it must leave as it
        // was.
        std::string path = "untouched";
        const bool chosen = c.save ? get_save_file_name(request, &path) : get_open_file_name(request, &path);
        EXPECT_EQ(chosen, !c.expected.empty());
        EXPECT_EQ(path, chosen ? c.expected : "untouched");
        std::vector<std::string> boxes;
        for (const auto& box : plat::testing::shown_message_boxes()) {
            boxes.push_back(box.text);
            // The boxes take over the title of the dialog they belong to.
            EXPECT_EQ(box.caption, "Pick");
        }
        EXPECT_EQ(boxes, c.boxes);
        plat::testing::clear_shown_file_dialogs();
    }
}

TEST_F(FileDialogs, APathLongerThanTheMaximumFails) {
    const std::string path = in_folder("a.vkb");
    // The limit counts the characters of the full path without a terminator: a maximum equal to
    // the length still passes, one less fails.
    for (size_t max : {path.size() - 1, path.size(), path.size() + 1}) {
        SCOPED_TRACE(max);
        plat::testing::queue_file_dialog_answer("a.vkb");
        FileDialogRequest request;
        request.folder = folder();
        request.max_length = max;
        std::string chosen;
        EXPECT_EQ(get_open_file_name(request, &chosen), max >= path.size());
    }
}

TEST_F(FileDialogs, TheCurrentFolderIsTheDefaultStartAndStaysWhereItWas) {
    // The current folder is moved to sub so that it differs from folder(). Otherwise the rows
    // could not tell a default start from one that was given.
    ASSERT_TRUE(QDir::setCurrent(dir_.filePath(QStringLiteral("sub"))));
    // Read back rather than put together by hand, because TearDown compares it with another
    // currentPath().
    current_before_ = QDir::currentPath();
    const struct {
        const char* name;
        std::string start;
        std::string shown;
    } cases[] = {
        {"no folder given", "", in_folder("sub")},
        {"a folder given", folder(), folder()},
        {"a folder that does not exist", folder() + "/none", in_folder("sub")},
    };
    // A start folder that does not exist is treated like none at all, and the dialog opens in the
    // current folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::testing::clear_shown_file_dialogs();
        // A folder as the answer moves the dialog into it, so "chosen.vkb" ends up in Alpha. The
        // move belongs to the dialog alone: the current folder of the process is checked to be the
        // same afterwards.
        plat::testing::queue_file_dialog_answer(in_folder("Alpha"));
        plat::testing::queue_file_dialog_answer("chosen.vkb");
        FileDialogRequest request;
        request.folder = c.start;
        std::string path;
        ASSERT_TRUE(get_save_file_name(request, &path));
        EXPECT_EQ(path, in_folder("Alpha/chosen.vkb"));
        EXPECT_EQ(plat::testing::shown_file_dialogs().at(0).folder, c.shown);
        EXPECT_EQ(QDir::currentPath(), current_before_);
    }
}

TEST_F(FileDialogs, TitlesAndOwnerAreRecorded) {
    const struct {
        bool save;
        const char* title;
        const char* shown;
    } cases[] = {{false, "", "Open"}, {true, "", "Save As"}, {true, "Save Policies", "Save Policies"}};
    // An empty title is replaced by "Open" or "Save As", depending on the function called. A given
    // title is kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        plat::testing::clear_shown_file_dialogs();
        plat::testing::queue_file_dialog_cancel();
        FileDialogRequest request;
        // Just a number to find again in the record. In scripted mode no window is opened for it
        // to own.
        request.owner = 77;
        request.title = c.title;
        std::string path;
        EXPECT_FALSE(c.save ? get_save_file_name(request, &path) : get_open_file_name(request, &path));
        const plat::testing::ShownFileDialog& shown = plat::testing::shown_file_dialogs().at(0);
        EXPECT_EQ(shown.save, c.save);
        EXPECT_EQ(shown.title, c.shown);
        EXPECT_EQ(shown.owner, 77u);
    }
}

// Finds a dialog on the screen by its exact title and answers nullptr when no visible top-level
// window has it.
QWidget* shown_file_dialog_widget(const char* title) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == QLatin1String(title)) return w;
    }
    return nullptr;
}

TEST_F(FileDialogs, AShownDialogListsNavigatesAndAnswersWhatWasChosen) {
    // TearDown switches scripting off as well and SetUp switches it on again, so this does not
    // carry over to the next test.
    plat::testing::set_file_dialogs_scripted(false);
    std::vector<std::string> first_listing;
    std::vector<std::string> after_filter;
    std::vector<std::string> in_sub;
    std::string sub_folder;
    bool picture_saved = false;
    // get_open_file_name() does not return while the dialog is open, so the steps are handed over
    // beforehand and run once it is up. They write to the locals above by reference, which works
    // because those outlive the call.
    plat::testing::when_file_dialog_opens([&] {
        first_listing = plat::testing::file_dialog_listing();
        // If the window is not found, picture_saved stays false and the expectation at the end
        // reports it.
        if (QWidget* w = shown_file_dialog_widget("Open Session")) {
            // Kept outside the test's folder, to be looked at.
            picture_saved = w->grab().save(QDir::tempPath() + QStringLiteral("/vosk_file_dialog.png"));
        }
        // Filters are counted from 0, so this chooses the text files.
        plat::testing::choose_file_dialog_filter(1);
        after_filter = plat::testing::file_dialog_listing();
        // The name is given as it is listed, with its '/'.
        plat::testing::activate_file_dialog_entry("sub/");
        sub_folder = plat::testing::file_dialog_folder();
        in_sub = plat::testing::file_dialog_listing();
        // The default extension completes this to inner.vkb even though the text filter is chosen,
        // and the file exists in sub, so OFN_FILEMUSTEXIST lets it through.
        plat::testing::type_file_dialog_name("inner");
        plat::testing::press_file_dialog_ok();
    });
    FileDialogRequest request;
    request.title = "Open Session";
    request.folder = folder();
    request.filters = {{"Voska files (*.VKB)", "*.VKB;"}, {"Text files (*.TXT)", "*.TXT"}};
    request.default_extension = "vkb";
    request.flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    std::string path;
    ASSERT_TRUE(get_open_file_name(request, &path));
    EXPECT_EQ(path, in_folder("sub/inner.vkb"));
    EXPECT_TRUE(picture_saved);
    EXPECT_EQ(first_listing, (std::vector<std::string>{"Alpha/", "sub/", "a.vkb", "B.VKB", "Zeta.Vkb"}));
    EXPECT_EQ(after_filter, (std::vector<std::string>{"Alpha/", "sub/", "c.txt"}));
    EXPECT_EQ(sub_folder, in_folder("sub"));
    EXPECT_TRUE(in_sub.empty()) << "the text filter chosen stays: inner.vkb is not listed";
    EXPECT_FALSE(plat::testing::file_dialog_open());
}

TEST_F(FileDialogs, AShownDialogCancelledAnswersFalse) {
    plat::testing::set_file_dialogs_scripted(false);
    plat::testing::when_file_dialog_opens([] {
        // A valid name is typed before cancelling, so the test shows that a name left in the field
        // is not returned.
        plat::testing::type_file_dialog_name("a.vkb");
        plat::testing::press_file_dialog_cancel();
    });
    FileDialogRequest request;
    request.folder = folder();
    std::string path = "untouched";
    EXPECT_FALSE(get_open_file_name(request, &path));
    EXPECT_EQ(path, "untouched");
}

}  // namespace
