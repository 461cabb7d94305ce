// Saving a session and resuming it through the main view, with recording departments in the
// four places: the Save command and its refusals, the files and their order, the resume
// decision, and damaged saves, which start the scenario afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/bin_file.h"
#include "core/state_codec.h"
#include "plat/file_dialog.h"
#include "shell/command_ids.h"
#include "shell/session_header.h"
#include "shell/status_pane_set.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace fs = std::filesystem;

namespace {

using Log = std::vector<std::string>;

// What the departments do with their state files in a test.
struct StateScript {
    // Entries are the department's letter, a dot and the step, such as "M.day" or "U.load QX_1037
    // from U QX_1037", in the order the calls came.
    Log calls;
    // The department whose loader refuses its file after one byte ('\0' none).
    char fails_loading = '\0';
    // The department whose writer fails after one byte ('\0' none).
    char fails_saving = '\0';
    // The department whose check refuses its file ('\0' none), and the departments checked.
    char fails_checking = '\0';
    // Kept apart from `calls`, so a test can show that checks ran while no load did. The letter is
    // the one read from the file, so a department handed another's file would show up here.
    Log checks;
    // Department views made.
    int made = 0;
};

// A department that writes its letter and the id it was given, and on reading notes both;
// the day step is noted so a test can see whether the start day ran.
template <class Base>
class StateDepartment : public Base {
public:
    // Holds the script by reference, so the script must outlive the department. The fixture
    // declares m_script before the view for this reason.
    StateDepartment(char letter, StateScript& script) : m_letter(letter), m_script(script) { ++m_script.made; }

    int32_t OnNewDay(int16_t kind) override {
        // Noted before the real day step runs, so the entry stands ahead of whatever that step
        // causes.
        note("day");
        return Base::OnNewDay(kind);
    }
    void save_state(BinFile& file, std::string_view version) override {
        note("save " + std::string(version));
        // The letter goes out before the failure is raised, so a failing save has already written
        // part of its file.
        file.Write(&m_letter, 1);
        if (m_script.fails_saving == m_letter) {
            file.Fail();
            return;
        }
        // Eight bytes hold the seven characters of an id such as "QX_1037" and a closing zero.
        file.WriteText(std::string(version), 8);
    }
    bool check_state(BinFile& file, std::string_view) override {
        char letter = 0;
        file.Read(&letter, 1);
        m_script.checks.push_back(std::string(1, letter));
        // Only the letter is read here. A file cut to three bytes therefore passes the check and
        // fails later in load_state, which is how the tests reach a failure during loading.
        return m_script.fails_checking == m_letter ? file.Fail() : !file.Failed();
    }
    void load_state(BinFile& file, std::string_view version) override {
        char letter = 0;
        file.Read(&letter, 1);
        // Refuses after one byte is taken, when departments earlier in the order have already
        // loaded theirs.
        if (m_script.fails_loading == m_letter) {
            note("load refused");
            file.Fail();
            return;
        }
        std::string written;
        file.ReadText(written, 8);
        // Notes both the id passed in, which comes from the session header, and the id in the
        // department's own file. The two differ when a test changes only the header.
        note("load " + std::string(version) + " from " + std::string(1, letter) + " " + written);
    }

private:
    void note(const std::string& what) { m_script.calls.push_back(std::string(1, m_letter) + "." + what); }
    char m_letter;
    StateScript& m_script;
};

// A learning run: its saves tell nobody.
class LearningView : public QuietVoskView {
protected:
    bool IsLearningRun() const override { return true; }
};

// Runs a real frame and view over the test's folder, with the four departments replaced by
// recording ones. The usual path is save_demo_as, a change to the files or settings, then start on
// the saved name, after which the recorded calls, the boxes and the clock tell whether the session
// resumed or began afresh.
class SavedSession : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        plat::testing::set_file_dialogs_scripted(true);
        plat::testing::clear_shown_file_dialogs();
        // Read as binary, because the saved copy is later compared with these bytes exactly.
        std::ifstream in(fs::path(VOSK_DATA) / "TOLLMERE.VKB", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        m_demo_bytes = bytes.str();
        write_file("DEMO.VKB", m_demo_bytes);
    }
    void TearDown() override {
        // The window goes while both objects still exist, then the view, then the frame that was
        // given a pointer to it. The test for null covers a test that made no frame.
        if (m_frame) plat::destroy_window(m_frame->hwnd());
        m_view.reset();
        m_frame.reset();
        plat::testing::set_file_dialogs_scripted(false);
        ShellFixture::TearDown();
    }

    void make_view(bool learning = false) {
        m_frame = std::make_unique<CMainFrame>();
        m_view = learning ? std::make_unique<LearningView>() : std::make_unique<QuietVoskView>();
        // The frame learns of the view before either window exists, and the view's window is made
        // second because it needs the frame's handle as its parent.
        m_frame->set_view(m_view.get());
        ASSERT_TRUE(m_frame->Create("Saved session"));
        ASSERT_TRUE(m_view->Create(m_frame->hwnd()));
        m_frame->set_active_view(m_view.get());
        plat::testing::process_pending();
        // Must come before the first start, so that the session is built with recording
        // departments. The places run M, P, U, F, while loading runs U, M, P, F.
        m_view->set_department_factories({
            [this] { return std::make_unique<StateDepartment<CMarketingView>>('M', m_script); },
            [this] { return std::make_unique<StateDepartment<CProductionView>>('P', m_script); },
            [this] { return std::make_unique<StateDepartment<CPurchasingView>>('U', m_script); },
            [this] { return std::make_unique<StateDepartment<CFinanceView>>('F', m_script); },
        });
    }

    // The session on a scenario of the test's folder; the random tables come from the data folder.
    void start(const std::string& name) {
        const fs::path folder = fs::current_path();
        fs::current_path(VOSK_DATA);
        m_view->StartSession(path(name));
        fs::current_path(folder);
        // Checked after the folder is put back, so a failed start does not leave the process in
        // the data folder.
        ASSERT_TRUE(m_view->session_open());
    }

    void run_minutes(int minutes) {
        for (int i = 0; i < minutes; ++i) m_view->run()->Step(0);
    }

    // The demo started, run for a while and saved as `name`; the calls made so far forgotten.
    void save_demo_as(const std::string& name) {
        make_view();
        start("DEMO.VKB");
        // The demo has eight-hour days of 480 minutes, so 700 minutes end 220 minutes into the
        // second day, well away from the values of a fresh start.
        run_minutes(700);
        ASSERT_TRUE(m_view->SaveSession(path(name), false));
        // No step runs between the save and these two lines, so they hold what the files hold.
        m_saved_counter = m_view->run()->MinuteCounter();
        m_saved_time = m_view->clock()->CurrentTime();
        // From here on the log and the boxes belong to what the test does next, not to the first
        // run or its save.
        m_script.calls.clear();
        plat::testing::clear_shown_message_boxes();
    }

    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Goes through the frame's window like a menu choice. Sending returns only after the command
    // has run, so dialog answers must be queued beforehand.
    void command(uint32_t id) { plat::send_message(m_frame->hwnd(), plat::WM_COMMAND, id, 0); }

    // The boxes shown, less the contract offers of a fresh start's first morning.
    static std::vector<plat::testing::ShownMessageBox> boxes() {
        std::vector<plat::testing::ShownMessageBox> shown;
        // A fresh start reaches its first morning and may show these offers, which would upset the
        // counts of boxes that the tests make.
        for (const auto& box : plat::testing::shown_message_boxes())
            if (box.caption != "Select New Contracts") shown.push_back(box);
        return shown;
    }
    std::vector<std::string> box_texts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes()) texts.push_back(box.text);
        return texts;
    }

    // Whether the view runs the scenario from its start: the start day's step ran once.
    void expect_fresh_start() {
        EXPECT_EQ(m_view->run()->MinuteCounter(), 0);
        // The year counts from 1900, so 127 is 2027 and this is 1 March 2027 at 08:00.
        EXPECT_EQ(m_view->clock()->CurrentTime(), (SimTime{127, 3, 1, 8, 0}));
        // A resumed session makes no day call at this point, and a start day run twice would count
        // 2, so exactly one marks a single fresh start.
        EXPECT_EQ(std::count(m_script.calls.begin(), m_script.calls.end(), "M.day"), 1);
        EXPECT_EQ(m_view->loaded_version(), "");
    }

    StateScript m_script;
    std::string m_demo_bytes;
    int32_t m_saved_counter = 0;
    SimTime m_saved_time{};
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<QuietVoskView> m_view;
};

// The session header comes first, then the files of U, M, P and F in the order in which they are
// loaded. Tests keep contents in lists that run parallel to this one, so the order must stay the
// same within a test.
const char* const kStateFiles[] = {"RUN1.MGR", "RUN1.PRC", "RUN1.MRK", "RUN1.PRD", "RUN1.FNC"};

TEST_F(SavedSession, SaveWritesTheCopyAndTheFiveStateFilesInOrder) {
    save_demo_as("RUN1.vkb");
    EXPECT_EQ(read("RUN1.vkb"), m_demo_bytes);
    for (const char* name : kStateFiles) EXPECT_TRUE(fs::exists(path(name))) << name;
    EXPECT_EQ(read("RUN1.MGR").size(), kSessionHeaderSize);
    // The zero is appended as a character, because inside the literal it would end the text and be
    // lost from the comparison.
    EXPECT_EQ(read("RUN1.PRC"), std::string("U") + "QX_1037" + '\0');
    EXPECT_EQ(read("RUN1.FNC"), std::string("F") + "QX_1037" + '\0');
    // No file with this prefix may be left after a save. Searching backwards from position 0
    // matches only at the start of the name.
    for (const auto& entry : fs::directory_iterator(m_folder))
        EXPECT_EQ(entry.path().filename().string().rfind(".vosk-save-", 0), std::string::npos);
}

TEST_F(SavedSession, TheSaveCommandAsksForANameAndTellsTheTrainee) {
    make_view();
    start("DEMO.VKB");
    plat::testing::queue_file_dialog_answer(path("RUN1"));
    command(CMD_SAVE);
    ASSERT_EQ(plat::testing::shown_file_dialogs().size(), 1u);
    EXPECT_EQ(plat::testing::shown_file_dialogs()[0].title, "Save Session");
    EXPECT_TRUE(plat::testing::shown_file_dialogs()[0].save);
    // A name without a dot is given ".vkb"; the state files are named from the name before it.
    EXPECT_EQ(read("RUN1.vkb"), m_demo_bytes);
    for (const char* name : kStateFiles) EXPECT_TRUE(fs::exists(path(name))) << name;
    ASSERT_EQ(boxes().size(), 1u);
    const auto box = boxes()[0];
    EXPECT_EQ(box.text, "Session was saved successfully as: '" + path("RUN1") + ".vkb'");
    EXPECT_EQ(box.caption, "Save Session");
    // The mask leaves only the icon bits, so the box's buttons do not affect the comparison.
    EXPECT_EQ(box.type & plat::MB_ICONMASK, plat::MB_ICONINFORMATION);
}

TEST_F(SavedSession, ANameInADottedFolderIsGivenItsExtensionAndItsOwnStateFiles) {
    fs::create_directory(path("runs.v2"));
    make_view();
    start("DEMO.VKB");
    // The only dot is in the folder's name. Taking it for the start of an extension would leave
    // the name without ".vkb" and put the state files at "runs.MGR".
    plat::testing::queue_file_dialog_answer(path("runs.v2/RUN1"));
    command(CMD_SAVE);
    EXPECT_EQ(read("runs.v2/RUN1.vkb"), m_demo_bytes);
    EXPECT_TRUE(fs::exists(path("runs.v2/RUN1.MGR")));
    EXPECT_FALSE(fs::exists(path("runs.MGR")));
}

TEST_F(SavedSession, ALearningRunSavesWithoutABox) {
    make_view(true);
    start("DEMO.VKB");
    // Asks for the save in the same way as tests that do get a box, so the silence comes from the
    // view being a learning one.
    EXPECT_TRUE(m_view->SaveSession(path("RUN1.vkb"), true));
    EXPECT_TRUE(fs::exists(path("RUN1.FNC")));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SavedSession, ProtectedFilesAreNotOverwritten) {
    // Written before the view is made and the scenario started, so the setting is there whenever
    // it is read.
    write_settings("[Config]\nProtectExistingFiles=1\n");
    write_file("RUN1.vkb", "mine");
    make_view();
    start("DEMO.VKB");
    plat::testing::queue_file_dialog_answer(path("RUN1.vkb"));
    command(CMD_SAVE);
    EXPECT_EQ(read("RUN1.vkb"), "mine");
    // The refusal comes before any state file is written, not just before the scenario copy.
    EXPECT_FALSE(fs::exists(path("RUN1.MGR")));
    // The dialog's own question to replace the file comes first.
    ASSERT_EQ(box_texts().size(), 2u);
    EXPECT_EQ(box_texts()[1], "Can not overwrite the existing scenario: '" + path("RUN1.vkb") +
                                  "'.\nPlease choose another name to save your session.");
}

TEST_F(SavedSession, SaveIsRefusedInHold) {
    make_view();
    start("DEMO.VKB");
    // Enters the hold through the link that the departments use, without needing a decision to
    // come up in the run.
    m_view->links()->shell_link.enter_hold(HOLD_MARKETING);
    command(CMD_SAVE);
    // The command is refused before a name is asked for. The direct call below is refused as well,
    // which is why two equal boxes are expected.
    EXPECT_TRUE(plat::testing::shown_file_dialogs().empty());
    EXPECT_FALSE(m_view->SaveSession(path("RUN1.vkb"), true));
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Can not save in HOLD State", "Can not save in HOLD State"}));
    EXPECT_FALSE(fs::exists(path("RUN1.vkb")));
    EXPECT_FALSE(fs::exists(path("RUN1.MGR")));
}

TEST_F(SavedSession, SavingUnderTheScenariosOwnNameKeepsItWhole) {
    make_view();
    start("DEMO.VKB");
    // Another spelling of the same file: a copy onto itself would empty it.
    ASSERT_TRUE(m_view->SaveSession(path("./demo.vkb"), false));
    EXPECT_EQ(read("DEMO.VKB"), m_demo_bytes);
    // New state files bear the name as it was given.
    EXPECT_TRUE(fs::exists(path("demo.MGR")));
}

TEST_F(SavedSession, AFailedSaveLeavesThePreviousSaveAndShowsWhy) {
    save_demo_as("RUN1.vkb");
    // The good save's bytes, which must survive four failed saves over the same name.
    std::vector<std::string> before;
    for (const char* name : kStateFiles) before.push_back(read(name));
    for (const char failing : {'U', 'M', 'P', 'F'}) {
        SCOPED_TRACE(failing);
        m_script.fails_saving = failing;
        // Moves the clock on, so a newly written header would differ from the saved one. The
        // departments' files have the same bytes at each save and would not show that they had
        // been rewritten, only that they had been cut short.
        run_minutes(5);
        // Stepping may show boxes of its own, so they are cleared after the steps and before the
        // save.
        plat::testing::clear_shown_message_boxes();
        EXPECT_FALSE(m_view->SaveSession(path("RUN1.vkb"), true));
        for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(read(kStateFiles[i]), before[i]) << kStateFiles[i];
        ASSERT_EQ(boxes().size(), 1u);
        const auto box = boxes()[0];
        EXPECT_EQ(box.text, "Unable to save the session as: '" + path("RUN1.vkb") + "'");
        EXPECT_EQ(box.caption, "Save Session");
        EXPECT_EQ(box.type & plat::MB_ICONMASK, plat::MB_ICONERROR);
    }
    for (const auto& entry : fs::directory_iterator(m_folder))
        EXPECT_EQ(entry.path().filename().string().rfind(".vosk-save-", 0), std::string::npos);
}

TEST_F(SavedSession, OpeningTheSavedNameResumesInTheDepartmentsOrder) {
    save_demo_as("RUN1.vkb");
    // Started on the view that already has the first session open, so resuming also has to replace
    // a running session.
    start("RUN1.vkb");
    // The whole log is compared, so it also shows that a resume loads the files in the order U, M,
    // P, F and runs no day step.
    EXPECT_EQ(m_script.calls, (Log{"U.load QX_1037 from U QX_1037", "M.load QX_1037 from M QX_1037",
                                   "P.load QX_1037 from P QX_1037", "F.load QX_1037 from F QX_1037"}));
    EXPECT_EQ(m_view->run()->MinuteCounter(), m_saved_counter);
    EXPECT_EQ(m_view->clock()->CurrentTime(), m_saved_time);
    EXPECT_EQ(m_view->run_state(), RUN_PAUSE);
    EXPECT_EQ(m_view->loaded_version(), "QX_1037");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SavedSession, FilesInAnyLetterCaseAreFound) {
    save_demo_as("RUN1.vkb");
    // Two of the five names no longer match the scenario's spelling, so an exact lookup on a
    // case-sensitive disk would miss them and start afresh.
    fs::rename(path("RUN1.MRK"), path("run1.mrk"));
    fs::rename(path("RUN1.FNC"), path("Run1.Fnc"));
    start("RUN1.vkb");
    EXPECT_EQ(m_view->run()->MinuteCounter(), m_saved_counter);
}

TEST_F(SavedSession, WithoutAllFiveOrWithNoToTheQuestionTheScenarioStartsFresh) {
    save_demo_as("RUN1.vkb");
    // Four of the five files remain, and one missing is enough to refuse the resume.
    fs::rename(path("RUN1.PRD"), path("RUN1.PRD.kept"));
    start("RUN1.vkb");
    expect_fresh_start();
    fs::rename(path("RUN1.PRD.kept"), path("RUN1.PRD"));

    // Turns on the question before resuming. The five files are complete again, so only the answer
    // decides the outcome.
    write_settings("[General]\nAskResumeSession=1\n");
    m_script.calls.clear();
    plat::testing::queue_message_box_answer(plat::IDNO);
    start("RUN1.vkb");
    expect_fresh_start();
    // Boxes have not been cleared since the save, so this count covers both starts: the one
    // without RUN1.PRD showed nothing, and the single box is the question.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Resume last session?");
    EXPECT_EQ(boxes()[0].caption, "Open Session");

    plat::testing::clear_shown_message_boxes();
    m_script.calls.clear();
    plat::testing::queue_message_box_answer(plat::IDYES);
    start("RUN1.vkb");
    EXPECT_EQ(m_view->run()->MinuteCounter(), m_saved_counter);
    // After a yes the departments load their state and the start day must not run again.
    EXPECT_EQ(std::count(m_script.calls.begin(), m_script.calls.end(), "M.day"), 0);
}

// The ids from the oldest up to, not including, "QX_1018" all reach the departments as the oldest.
TEST_F(SavedSession, OlderReadableIdsReachTheDepartmentsAsTheOldest) {
    save_demo_as("RUN1.vkb");
    const std::string header = read("RUN1.MGR");
    const std::pair<const char*, const char*> cases[] = {
        {"QX_1012", "QX_1012"}, {"QX_1015", "QX_1012"}, {"QX_1017", "QX_1012"}, {"QX_1018", "QX_1018"}};
    for (const auto& [written, seen] : cases) {
        SCOPED_TRACE(written);
        std::string changed = header;
        // Only the id's seven characters change. The zero after them, the rest of the header and
        // the departments' files stay as saved.
        changed.replace(0, 7, written);
        write_file("RUN1.MGR", changed);
        m_script.calls.clear();
        start("RUN1.vkb");
        EXPECT_EQ(m_view->loaded_version(), seen);
        ASSERT_EQ(m_script.calls.size(), 4u);
        // Both ids appear: the department is told the one taken from the header, while its own
        // file still says "QX_1037".
        EXPECT_EQ(m_script.calls[0], "U.load " + std::string(seen) + " from U QX_1037");
    }
}

struct DamagedCase {
    const char* name;
    const char* file;
    // Edits the file's bytes in place. It is null where the file stays good and the department's
    // loader does the refusing.
    void (*damage)(std::string& bytes);
    // The letter of the department whose loader refuses, or '\0' when the changed bytes are
    // enough.
    char failing_loader;
    // The reason expected in the box. Rows that leave it out expect this general one.
    const char* cause = "a value out of range";
};

// Decodes, changes one value and encodes again, so the header keeps its size and layout and only
// that value is wrong. If the decoding fails, the assertion leaves this function with the bytes
// unchanged.
void change_header(std::string& bytes, void (*change)(SessionHeader&)) {
    SessionHeader header;
    ASSERT_EQ(decode_session_header(bytes, header), HeaderCheck::kRead);
    change(header);
    bytes = encode_session_header(header);
}

// The edges matter here. Eight hours worked is already too many in an eight-hour day, so the count
// must stay below the day's length. A year of 200 means 1900 + 200 = 2100. Dividing by zero gives
// an infinite float. The id's eight bytes include its closing zero.
const DamagedCase kDamaged[] = {
    {"cut short", "RUN1.MGR", [](std::string& b) { b.resize(60); }, '\0', "it is not 82 bytes long"},
    {"bad id", "RUN1.MGR", [](std::string& b) { b.replace(0, 8, "QX_10x7", 8); }, '\0'},
    {"month 13", "RUN1.MGR",
     [](std::string& b) { change_header(b, [](SessionHeader& h) { h.clock.now.month = 13; }); }, '\0'},
    {"negative seconds left", "RUN1.MGR",
     [](std::string& b) { change_header(b, [](SessionHeader& h) { h.seconds_left = -1; }); }, '\0'},
    {"reputation not finite", "RUN1.MGR",
     [](std::string& b) { change_header(b, [](SessionHeader& h) { h.reputation.weighted_mean = 1.0f / 0.0f; }); },
     '\0'},
    {"eight hours worked in the demo's eight-hour days", "RUN1.MGR",
     [](std::string& b) { change_header(b, [](SessionHeader& h) { h.clock.hours_worked_today = 8; }); }, '\0',
     "the hours worked today are 8, with working days of 8 hours"},
    {"the year 2100", "RUN1.MGR",
     [](std::string& b) { change_header(b, [](SessionHeader& h) { h.clock.now.year = 200; }); }, '\0',
     "the clock's year is 2100"},
    {"Marketing refusing its file", "RUN1.MRK", nullptr, 'M'},
    {"Finance's file cut short", "RUN1.FNC", [](std::string& b) { b.resize(3); }, '\0', "it ends too early"},
};

TEST_F(SavedSession, ADamagedSaveIsReportedAndTheScenarioStartsFromItsBeginning) {
    save_demo_as("RUN1.vkb");
    for (const DamagedCase& c : kDamaged) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> saved;
        // Two copies are kept: `saved` from before the damage, to repair the files for the next
        // row, and `on_disk` from after it, to show that a refused resume neither mends nor
        // removes anything.
        for (const char* name : kStateFiles) saved.push_back(read(name));
        std::string bytes = read(c.file);
        if (c.damage) c.damage(bytes);
        write_file(c.file, bytes);
        std::vector<std::string> on_disk;
        for (const char* name : kStateFiles) on_disk.push_back(read(name));
        // With a failing loader, Purchasing has already taken its state when Marketing refuses, so
        // the fresh start must not keep anything from the half-finished resume.
        m_script.fails_loading = c.failing_loader;
        m_script.calls.clear();
        plat::testing::clear_shown_message_boxes();
        start("RUN1.vkb");
        // The start day must appear exactly once even when a resume was begun and given up.
        expect_fresh_start();
        ASSERT_EQ(boxes().size(), 1u);
        const auto box = boxes()[0];
        EXPECT_EQ(box.text, "The saved session '" + path("RUN1.vkb") + "' cannot be resumed: " + c.file +
                                " is damaged (" + c.cause + "). The scenario starts from its beginning.");
        EXPECT_EQ(box.caption, "Open Session");
        // Nothing on disk is touched.
        for (size_t i = 0; i < on_disk.size(); ++i) EXPECT_EQ(read(kStateFiles[i]), on_disk[i]);
        // Puts the good save back, so each row has only its own damage.
        for (size_t i = 0; i < saved.size(); ++i) write_file(kStateFiles[i], saved[i]);
        m_script.fails_loading = '\0';
    }
}

// Every department checks its file before any takes its own: a file its department refuses
// leaves the session as the scenario made it, without building it again.
TEST_F(SavedSession, EveryFileIsCheckedBeforeAnyIsTaken) {
    save_demo_as("RUN1.vkb");
    // The checks run in loading order and stop at the first refusal, so each list is one longer
    // than the one before.
    const struct {
        char refusing;
        const char* file;
        Log checks;
    } cases[] = {{'U', "RUN1.PRC", {"U"}},
                 {'M', "RUN1.MRK", {"U", "M"}},
                 {'P', "RUN1.PRD", {"U", "M", "P"}},
                 {'F', "RUN1.FNC", {"U", "M", "P", "F"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Stays set during the whole start, so the department would refuse again if it were
        // checked a second time.
        m_script.fails_checking = c.refusing;
        m_script.checks.clear();
        m_script.calls.clear();
        m_script.made = 0;
        plat::testing::clear_shown_message_boxes();
        start("RUN1.vkb");
        EXPECT_EQ(m_script.checks, c.checks);
        for (const std::string& call : m_script.calls) EXPECT_EQ(call.find(".load"), std::string::npos) << call;
        // One set of four departments. Building the session again after the refusal would make it
        // 8.
        EXPECT_EQ(m_script.made, 4);
        expect_fresh_start();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, "The saved session '" + path("RUN1.vkb") + "' cannot be resumed: " + c.file +
                                       " is damaged (a value out of range). The scenario starts from its beginning.");
    }
    m_script.fails_checking = '\0';
    m_script.checks.clear();
    m_script.calls.clear();
    start("RUN1.vkb");
    // The same files pass once the refusal is lifted, so the refused attempts left the save
    // usable. The four calls are the four loads, with no day step among them.
    EXPECT_EQ(m_script.checks, (Log{"U", "M", "P", "F"}));
    EXPECT_EQ(m_script.calls.size(), 4u);
    EXPECT_EQ(m_view->run()->MinuteCounter(), m_saved_counter);
}

TEST_F(SavedSession, AnIdOlderThanTheOldestEndsTheProgram) {
    // In this style the child process starts the test program anew and runs this test from its
    // beginning, instead of carrying on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The save, the changed header and the start all happen in the child, since the program is
    // expected to exit with code 1. "QX_1011" is one below "QX_1012", the oldest id still read.
    EXPECT_EXIT(
        {
            save_demo_as("RUN1.vkb");
            std::string header = read("RUN1.MGR");
            header.replace(0, 7, "QX_1011");
            write_file("RUN1.MGR", header);
            start("RUN1.vkb");
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace
