// The run logs of a scenario: their numbered names, a log's header, the decisions log_event
// appends, the month-start and end-of-run records, and the best-run rule with its copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/decision_log.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "plat/clock.h"
#include "shell/run_log_names.h"
#include "shell_fixture.h"
#include "temp_folder.h"
#include "wired_session.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// What Load hands back through its reference arguments, gathered into one value. A test asserts
// that loaded is 1 before it trusts the rest, as the members keep their empty defaults when
// nothing is filled in.
struct ReadLog {
    int loaded = 0;
    std::string scenario, date;
    std::vector<Texts> decisions, part_sums;
    std::vector<LogSummary> summaries;
};

ReadLog read_log(const std::string& path) {
    ReadLog log;
    log.loaded = LogFile(path).Load(log.scenario, log.date, log.decisions, log.part_sums, log.summaries);
    return log;
}

// The files already in the folder and the name next_log_name must then give.
struct NameCase {
    const char* name;
    Texts present;
    const char* expected;  // relative to the folder; "" for none
};

TEST(RunLogNames, TheFirstNumberWithoutAFileInAnyLetterCaseIsTaken) {
    Texts all;
    // Fills scen.000 to scen.099; with these hundred names taken the expected answer is an empty
    // name, not scen.100.
    for (int n = 0; n < 100; ++n) all.push_back(run_log_name("scen.vkb", n));
    const NameCase cases[] = {
        {"none", {}, "scen.000"},
        {"two in a row", {"scen.000", "scen.001"}, "scen.002"},
        {"a gap first", {"scen.000", "scen.002"}, "scen.001"},
        {"another letter case", {"SCEN.000"}, "scen.001"},
        {"all taken", all, ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, or the files of one case would use up numbers in the next.
        TempFolder folder;
        for (const std::string& name : c.present) folder.put(name, "x");
        // An empty expectation stays empty here; joined to the folder it would become a path and
        // never match the "no name left" answer.
        const std::string expected = *c.expected ? folder.file(c.expected) : "";
        EXPECT_EQ(next_log_name(folder.file("scen.vkb")), expected);
    }
}

TEST(RunLogNames, NamesAreCutAtTheFirstDotOfTheFileName) {
    // The dot in the folder runs.v2 does not count; the cut falls after scen, dropping .x.vkb, and
    // 7 is padded to three digits. best_file_name alone keeps the whole file name and appends to
    // it.
    EXPECT_EQ(run_log_name("runs.v2/scen.x.vkb", 7), "runs.v2/scen.007");
    EXPECT_EQ(best_run_name("runs.v2/scen.x.vkb"), "runs.v2/scen.0bs");
    EXPECT_EQ(best_file_name("runs.v2/scen.x.vkb"), "runs.v2/scen.x.vkb.0bs");
}

// A log with a header and a summary whose profit with added value is given.
std::string log_with_profit(const TempFolder& folder, const std::string& name, const std::string& profit) {
    const std::string path = folder.file(name);
    // The header goes in first and the summary is added to the same file by a second LogFile, so
    // nothing is carried between the two but the path.
    LogFile(path).WriteHeader("scen.vkb", "01.03.2027", "5", 1, 2);
    LogFile(path).AddSummary("05.03.2027", "100", profit, "90", "85", {"AA", "90"});
    return path;
}

class BestRun : public ShellFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so each test starts with its own
    // folder and no best run.
    TempFolder m_folder;
    std::string scenario() const { return m_folder.file("scen.vkb"); }
    std::string best() const { return m_folder.file("scen.0bs"); }
};

TEST_F(BestRun, ARunBecomesTheBestFromAScoreOf80AndOnlyWithAHigherProfit) {
    const std::string run = log_with_profit(m_folder, "scen.000", "500");
    // No best run exists yet, so the score alone decides. 79.5 would round to 80 and is still
    // refused: the score is compared unrounded, and 80.0 itself is enough.
    update_best_file(scenario(), run, 79.5f, 500);
    EXPECT_FALSE(fs::exists(best()));
    update_best_file(scenario(), run, 80.0f, 500);
    EXPECT_EQ(m_folder.read("scen.0bs"), m_folder.read("scen.000"));

    const std::string equal = log_with_profit(m_folder, "scen.001", "500");
    update_best_file(scenario(), equal, 95.0f, 500);
    EXPECT_EQ(m_folder.read("scen.0bs"), m_folder.read("scen.000"));
    const std::string higher = log_with_profit(m_folder, "scen.002", "501");
    // A score of 80 is lower than that of earlier runs, yet 501 beats the stored 500: past the
    // threshold the profit decides, not the score.
    update_best_file(scenario(), higher, 80.0f, 501);
    EXPECT_EQ(m_folder.read("scen.0bs"), m_folder.read("scen.002"));
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
}

TEST_F(BestRun, AnUnreadableBestFileIsReportedAndLeftAlone) {
    const std::string run = log_with_profit(m_folder, "scen.000", "500");
    m_folder.put("scen.0bs", "not a log");
    // Score and profit would both win against a readable best run of 500, so what stops the copy
    // here is the unreadable file.
    update_best_file(scenario(), run, 90.0f, 900);
    EXPECT_EQ(m_folder.read("scen.0bs"), "not a log");
    // ASSERT, because indexing an empty list of boxes below would be undefined.
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text,
              "Error in Best File - Something is wrong - erase it and restart!!!");
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Error");
}

TEST_F(BestRun, AFailedCopyKeepsTheOldBest) {
    log_with_profit(m_folder, "scen.000", "500");
    update_best_file(scenario(), m_folder.file("scen.000"), 90.0f, 500);
    const std::string old_best = m_folder.read("scen.0bs");
    // scen.009 was never written, so the copy fails on its source after the score and profit have
    // passed. The old best survives only if the source is opened before the target is truncated.
    update_best_file(scenario(), m_folder.file("scen.009"), 90.0f, 900);
    EXPECT_EQ(m_folder.read("scen.0bs"), old_best);
    ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "Couldn't open file");
    EXPECT_EQ(plat::testing::shown_message_boxes()[0].caption, "Error");
    EXPECT_TRUE(copy_binary_file(m_folder.file("scen.000"), m_folder.file("copy")));
    EXPECT_EQ(m_folder.read("copy"), m_folder.read("scen.000"));
}

// ---- The session's log ------------------------------------------------------------------------

std::string demo_copy(const TempFolder& folder) {
    // Log names are built from the scenario's path, so the session runs on a copy and its logs
    // land in the temporary folder instead of beside the shared data. The path returned is
    // relative to the data folder.
    const std::string copy = folder.put("DEMO.VKB", TempFolder::read_path(std::string(VOSK_DATA) + "/TOLLMERE.VKB"));
    return fs::relative(copy, VOSK_DATA).string();
}

class SessionLog : public ShellFixture {
protected:
    // The date on the real clock, which the header carries, unlike the simulated date on decisions
    // and summaries. SimTime counts years from 1900, so 2027 is stored as 127.
    std::string today(const ClockCalendar& clock) const {
        const plat::LocalTime now = plat::local_time(plat::time_now());
        SimTime date{};
        date.year = static_cast<int16_t>(now.year - 1900);
        date.month = static_cast<int16_t>(now.month);
        date.day = static_cast<int16_t>(now.day);
        return format_date(date, static_cast<int16_t>(clock.DateOrder()));
    }
    std::string simulated(const ClockCalendar& clock) const {
        return format_date(clock.CurrentTime(), static_cast<int16_t>(clock.DateOrder()));
    }
    TempFolder m_folder;
};

TEST_F(SessionLog, AStartedLogHoldsTheHeaderOfTheSession) {
    WiredSession s(demo_copy(m_folder));
    SessionRunLog& log = s.view.run_log();
    log.set_logging_on(true);
    log.start_log();
    // The name comes from a relative scenario path; weakly_canonical resolves its ".." steps so
    // that it can equal the folder's own path.
    ASSERT_EQ(fs::weakly_canonical(log.current_log_name()), m_folder.file("DEMO.000"));
    const SessionSeed& seed = s.view.session_seed();
    const std::string reference = m_folder.file("reference");
    // The expected bytes are made by writing the same header through LogFile. The seed's text is
    // that of a signed 32-bit number, so a seed with its top bit set reads as negative.
    LogFile(reference).WriteHeader(s.view.scenario_path(), today(s.clock), std::to_string(static_cast<int32_t>(seed.seed)),
                                   seed.first_draw, seed.second_draw);
    EXPECT_EQ(m_folder.read("DEMO.000"), m_folder.read("reference"));
    // A second log of the session starts from the same chain bytes.
    log.start_log();
    // DEMO.000 now exists, so the next start moves on to 001 instead of overwriting it.
    EXPECT_EQ(fs::weakly_canonical(log.current_log_name()), m_folder.file("DEMO.001"));
    EXPECT_EQ(m_folder.read("DEMO.001"), m_folder.read("DEMO.000"));
}

TEST_F(SessionLog, DecisionsAreAppendedWhileLoggingIsOnOnly) {
    WiredSession s(demo_copy(m_folder));
    SessionRunLog& log = s.view.run_log();
    log.set_logging_on(true);
    log.start_log();
    log_event("Mrk", "Price", "AA", "100", "110", 3, 0);
    log_event("Prd", "PrdOrder", "AB", "---", "20", 2, 1);
    log.set_logging_on(false);
    log_event("Prc", "PrcOrder", "M1", "---", "5", 2, 1);
    const ReadLog read = read_log(log.current_log_name());
    ASSERT_EQ(read.loaded, 1);
    const std::string date = simulated(s.clock);
    // A row holds the source, the simulated date and the four texts; the two closing numbers of
    // log_event are not among them. The M1 order, sent with logging off, must be absent.
    EXPECT_EQ(read.decisions, (std::vector<Texts>{{"Mrk", date, "Price", "AA", "100", "110"},
                                                  {"Prd", date, "PrdOrder", "AB", "---", "20"}}));
    // The kind of record: a policy change and an action.
    const std::string plain = LogFile::Unscramble(m_folder.read("DEMO.000"));
    EXPECT_LT(plain.find("policy"), plain.find("action"));
}

TEST_F(SessionLog, MonthStartAndEndOfRunRecords) {
    WiredSession s(demo_copy(m_folder));
    SessionRunLog& log = s.view.run_log();
    log.set_logging_on(true);
    log.start_log();
    // Set to a known value, so the checks after each record show that writing it leaves the flag
    // at 0.
    s.company.finance.added_value_flag = 0;
    s.company.links.shell_link.log_part_summary();
    EXPECT_EQ(s.company.finance.added_value_flag, 0);
    s.view.LogRunSummary();
    // The second call must add nothing, which is why a single summary is expected below.
    s.view.LogRunSummary();
    EXPECT_TRUE(log.summary_written());
    EXPECT_EQ(s.company.finance.added_value_flag, 0);
    const ReadLog read = read_log(log.current_log_name());
    ASSERT_EQ(read.loaded, 1);
    const std::string date = simulated(s.clock);
    const std::string percent = format_fixed(ReputationHistory::ToPercent(s.reputation.weighted_mean), 0);
    // A precondition of the last check: under 80 the run would not be copied to the best file.
    ASSERT_GE(ReputationHistory::ToPercent(s.reputation.weighted_mean), 80.0f);
    EXPECT_EQ(read.part_sums, (std::vector<Texts>{{date, "0", "0", "0", percent}}));
    ASSERT_EQ(read.summaries.size(), 1u);
    EXPECT_EQ(read.summaries[0].fields, (Texts{date, "0", "0", "0", percent}));
    // Two texts per product, withdrawn ones included: its code and its delivery percentage.
    Texts products;
    const MarketingModel& m = s.company.marketing;
    // The loops must follow the order in which the summary lists its items, family by family, as
    // the two lists are compared position by position.
    for (int16_t f = 0; f < m.family_count; ++f)
        for (int16_t p = 0; p < m.families[f].product_count; ++p) {
            products.push_back(std::string{m.families[f].letter, m.families[f].products[p].letter});
            // Adding 0.5 before the cast rounds to the nearest whole percentage: 87.5 gives 88,
            // 87.4 gives 87.
            products.push_back(std::to_string(static_cast<int>(
                ReputationHistory::ToPercent(m.families[f].products[p].ddp_measure) + 0.5f)));
        }
    EXPECT_EQ(read.summaries[0].items, products);
    // With a score of 80 or more the run became the scenario's best.
    EXPECT_EQ(m_folder.read("DEMO.0bs"), m_folder.read("DEMO.000"));
}

TEST_F(SessionLog, SessionStartAndEndWriteTheHeaderAndTheSummary) {
    WiredSession s(demo_copy(m_folder));
    s.view.run_log().set_logging_on(true);
    const fs::path folder = fs::current_path();
    // The scenario path is relative to the data folder, so that folder is made current for the
    // start and the former one put back right after.
    fs::current_path(VOSK_DATA);
    s.view.StartSession(s.view.scenario_path());
    fs::current_path(folder);
    ASSERT_EQ(fs::weakly_canonical(s.view.run_log().current_log_name()), m_folder.file("DEMO.000"));
    EXPECT_FALSE(s.view.run_log().summary_written());
    s.view.EndSession();
    const ReadLog read = read_log(m_folder.file("DEMO.000"));
    ASSERT_EQ(read.loaded, 1);
    EXPECT_EQ(read.summaries.size(), 1u);
    EXPECT_NE(read.summaries[0].fields[0], "---");
    // Without a session a decision goes nowhere.
    log_event("Mrk", "Price", "AA", "1", "2", 0, 0);
    EXPECT_EQ(read_log(m_folder.file("DEMO.000")).decisions.size(), 0u);
}

}  // namespace

namespace {

// The stored best run cut at every length and flipped byte by byte: read or reported, never a
// crash, and the best file is only ever replaced by the new run.
TEST_F(BestRun, EveryCutAndFlippedByteOfTheBestFileIsReadOrReported) {
    const std::string run = log_with_profit(m_folder, "scen.000", "900");
    const std::string valid = log_with_profit(m_folder, "stored", "500");
    const std::string stored = m_folder.read("stored");
    std::vector<std::string> variants;
    // Lengths from 0, an empty file, up to one byte short of the whole.
    for (size_t n = 0; n < stored.size(); ++n) variants.push_back(stored.substr(0, n));
    // Each byte gets its lowest bit, its highest bit and then all its bits flipped, so a log of N
    // bytes gives N cuts and 3N flips.
    for (size_t i = 0; i < stored.size(); ++i)
        for (unsigned char mask : {0x01, 0x80, 0xFF}) {
            std::string flipped = stored;
            flipped[i] = static_cast<char>(flipped[i] ^ mask);
            variants.push_back(flipped);
        }
    for (const std::string& best : variants) {
        // Written anew on each pass, as the pass before may have replaced the best file with the
        // run.
        m_folder.put("scen.0bs", best);
        update_best_file(scenario(), run, 90.0f, 900);
        const std::string now = m_folder.read("scen.0bs");
        // Either outcome is right, since some damage still leaves a readable log, whose profit the
        // 900 may or may not beat. What may not appear is a third content, such as a partly
        // written copy.
        EXPECT_TRUE(now == best || now == m_folder.read("scen.000"));
    }
    (void)valid;
}

}  // namespace
