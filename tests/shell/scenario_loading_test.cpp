// Reading a scenario into a session: the section index over files as written, the shell's own
// sections, the loaders' order, seeding, and the demo scenario's shell sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../core/params_expect_stop.h"
#include "clock_fixture.h"
#include "core/calendar.h"
#include "core/params.h"
#include "core/text_coding.h"
#include "plat/clock.h"
#include "plat/random.h"
#include "session_fixture.h"
#include "department/reputation_history.h"
#include "shell/scenario_loading.h"
#include "shell/shell_sections.h"

namespace {

// Turns scenario text into files, opens them and checks what comes out: the section index and
// bodies, the shell's settings, clock and timer, and the shape of the demo scenario. Tests of the
// index write raw bytes to the temp directory, while tests of the loaders build their sections
// through the clock fixture. The TIME section has to be loaded before NEW_FEATURES, because the
// latter may replace the end date that the former put in the clock. Broken input ends the program,
// so those tests run the loader where the exit can be caught. Seeding, command line, fixed menus
// and base names are checked with values given in the tests.
std::string write_temp(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::temp_directory_path() / ("vosk_session_" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// Names come back in index order, the closing END OF FILE entry included, even though that entry
// can't be read as a section.
std::vector<std::string> index_names(const ParametersFile& file) {
    std::vector<std::string> names;
    for (int16_t i = 0; i < file.index().count(); ++i) names.push_back(file.index().Get(i)->name);
    return names;
}

std::string body_of(const ParametersFile& file, const char* name) {
    std::string section;
    int32_t length = 0;
    return read_section(file, name, section, length, 0) ? section : "<none>";
}

}  // namespace

// The name serves both as temp file name and as test name, so it has to be unique and made of
// letters and digits. The sections list is the complete index expected, in file order.
struct IndexCase {
    const char* name;
    std::string text;
    std::vector<std::string> sections;
};

class SectionIndexFiles : public ::testing::TestWithParam<IndexCase> {};

TEST_P(SectionIndexFiles, IndexesTheSectionsAFileHolds) {
    const IndexCase& c = GetParam();
    ParametersFile file;
    open_parameters_file(write_temp(c.name, c.text), file);
    EXPECT_EQ(index_names(file), c.sections);
}

// Used for both the header and the expected entry, so a name cut at any length below 90 fails the
// comparison.
const std::string kLongName(90, 'N');

// A header is indexed only if its bracket closes and an item follows: "[B" without "]" and "[B]"
// followed by plain text both leave just A. END OF FILE is the exception and needs no item after
// it, nor a line end. An empty file opens with an empty index and does not stop the program.
INSTANTIATE_TEST_SUITE_P(
    Files, SectionIndexFiles,
    ::testing::Values(
        IndexCase{"EndWithoutItem", "[A]\n^1^@\n[END OF FILE]\n", {"A", "END OF FILE"}},
        IndexCase{"HeaderWithoutBracket", "[A]\n^1^@\n[B\n^2^@\n", {"A"}},
        IndexCase{"HeaderWithoutItemAfter", "[A]\n^1^@\n[B]\nno items\n", {"A"}},
        IndexCase{"LongName", "[" + kLongName + "]\n^1^@\n[END OF FILE]", {kLongName, "END OF FILE"}},
        IndexCase{"EmptyFile", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SectionIndex, LineEndsGiveTheSameOffsetsAndBodies) {
    const std::string lf = "[TIME]\n^010327^1^1^0^@\n[DEBUG]\n^1^0^0^0^0^@\n[END OF FILE]\n";
    std::string crlf;
    // Each LF grows into two characters and everything else is copied as it is, so the two files
    // differ in nothing but their line ends.
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ParametersFile a, b;
    open_parameters_file(write_temp("lf", lf), a);
    open_parameters_file(write_temp("crlf", crlf), b);
    // These are assertions because the loop below fetches entries 0 to 2 without asking whether
    // they exist.
    ASSERT_EQ(a.index().count(), 3);
    ASSERT_EQ(b.index().count(), 3);
    // Offsets don't count bytes on disk: two line ends stand before [DEBUG], so its raw position
    // in the CR LF file is 2 further on, yet both indexes must agree.
    for (int16_t i = 0; i < 3; ++i) EXPECT_EQ(a.index().Get(i)->offset, b.index().Get(i)->offset);
    EXPECT_EQ(body_of(a, "DEBUG"), body_of(b, "DEBUG"));
    // The last entry closes the file and is never a section.
    EXPECT_EQ(body_of(a, "END OF FILE"), "<none>");
}

// A file written with a lone CR for each line end reads as its LF copy, coded or not.
TEST(SectionIndex, CarriageReturnsAloneAreLineEnds) {
    const std::string lf = "[TIME]\n^010327^1^1^0^@\n[DEBUG]\n^1^0^0^0^0^@\n[END OF FILE]\n";
    std::string cr = lf;
    for (char& c : cr)
        if (c == '\n') c = '\r';
    const std::string coded_path = write_temp("cr_coded.vkb", cr);
    // Coding works in place on the path, so the CR copy has to be written first and coded before
    // it is opened.
    ASSERT_TRUE(code_file(coded_path, false));
    ParametersFile reference, plain, coded;
    open_parameters_file(write_temp("lf_reference", lf), reference);
    open_parameters_file(write_temp("cr_plain", cr), plain);
    open_parameters_file(coded_path, coded);
    EXPECT_FALSE(plain.coded());
    EXPECT_TRUE(coded.coded());
    // Both copies are held against the same LF reference, so a difference from either the line
    // ends or the coding shows up here.
    for (const ParametersFile* file : {&plain, &coded}) {
        EXPECT_EQ(index_names(*file), (std::vector<std::string>{"TIME", "DEBUG", "END OF FILE"}));
        EXPECT_EQ(body_of(*file, "TIME"), body_of(reference, "TIME"));
        EXPECT_EQ(body_of(*file, "DEBUG"), body_of(reference, "DEBUG"));
    }
}

// A row is 14 characters, so the loop stops after 2858 rows with 40012 characters. That is more
// than a signed 16-bit length can hold (32767), which a short section would never show.
TEST(SectionIndex, LongSectionIsReadWhole) {
    std::string body;
    while (body.size() < 40000) body += "^1234567890^@\n";
    ParametersFile file;
    open_parameters_file(write_temp("long", "[BIG]\n" + body + "[END OF FILE]\n"), file);
    // The body runs to the next entry's offset, the closing header's ']'.
    const std::string read = body_of(file, "BIG");
    // 40012 characters of rows plus the 12 of "[END OF FILE" make 40024.
    EXPECT_EQ(read.size(), body.size() + std::string("[END OF FILE").size());
    EXPECT_TRUE(read.compare(0, body.size(), body) == 0);
}

TEST(SectionIndex, CodedScenarioIsIndexedByDecodedNames) {
    std::string text = "[TIME]\n^010327^1^1^0^@\n[END OF FILE]\n";
    const std::string path = write_temp("coded.vkb", text);
    ASSERT_TRUE(code_file(path, false));
    ParametersFile file;
    open_parameters_file(path, file);
    ASSERT_TRUE(file.coded());
    EXPECT_EQ(index_names(file), (std::vector<std::string>{"TIME", "END OF FILE"}));
    // The body starts after the header's line end, at the first '^', and takes in the next header
    // up to but without its ']'.
    EXPECT_EQ(body_of(file, "TIME"), "^010327^1^1^0^@\n[END OF FILE");
}

TEST(SectionIndexDeath, UnreadableScenarioEndsTheProgram) {
    ParametersFile file;
    // EXPECT_EXIT runs the call in a child process, so the exit with code 1 does not take the test
    // run down with it.
    EXPECT_EXIT(open_parameters_file("/nonexistent/x.vkb", file), ::testing::ExitedWithCode(1), "");
}

// ---- The shell's sections ------------------------------------------------------------------

struct FeaturesCase {
    const char* name;
    // The raw NEW_FEATURES record. Its items are, in order, end date, start department, story
    // file, seed mode and a fifth number.
    const char* record;
    int16_t start_department;
    const char* story;
    // Stays -1 when the record stops before its fourth item as well as when that item is -1
    // itself.
    int16_t seed_mode;
    int32_t item5;
    // Read back from the clock, since the loader puts the end date there and not in the features
    // it returns.
    SimTime end;
};

class NewFeaturesRecords : public ::testing::TestWithParam<FeaturesCase> {};

TEST_P(NewFeaturesRecords, ReplaceTheDefaults) {
    const FeaturesCase& c = GetParam();
    ParametersFile file;
    clocktest::build_scenario(file, {{"TIME", "^040326^1^1^0^@"}, {"NEW_FEATURES", c.record}});
    ClockCalendar clock;
    // This sets the end date that a -1 must keep. The TIME record starts on 4 March 2026 and the
    // clock then ends on 4 March 2031, so loading it after the features would wipe out a date they
    // had set.
    clock.LoadTimeSection(file);
    const NewFeatures features = load_new_features(file, clock);
    EXPECT_TRUE(features.present);
    EXPECT_EQ(features.start_department, c.start_department);
    EXPECT_EQ(features.story_file, c.story);
    EXPECT_EQ(features.seed_mode, c.seed_mode);
    EXPECT_EQ(features.item5, c.item5);
    EXPECT_EQ(clock.EndDate(), c.end);
}

using clocktest::at;
// Dates are day, month, year: 300628 is 30 June 2028. A -1 keeps the default of its item, and a
// record with fewer items keeps the defaults of the rest. For the start department 3 is accepted,
// while 4 and -3 both fall back to 0, the same result as -1.
INSTANTIATE_TEST_SUITE_P(
    Records, NewFeaturesRecords,
    ::testing::Values(FeaturesCase{"Full", "^300628^3^S.TXT^99^7^8^@", 3, "S.TXT", 99, 7, at(2028, 6, 30)},
                      FeaturesCase{"ThreeItemsKeepTheSeed", "^300628^2^S.TXT^@", 2, "S.TXT", -1, 0, at(2028, 6, 30)},
                      FeaturesCase{"MinusOneKeeps", "^-1^-1^-1^-1^-1^@", 0, "", -1, 0, at(2031, 3, 4)},
                      FeaturesCase{"ManagementGivesMarketing", "^-1^4^-1^@", 0, "", -1, 0, at(2031, 3, 4)},
                      FeaturesCase{"NegativeGivesMarketing", "^-1^-3^-1^@", 0, "", -1, 0, at(2031, 3, 4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NewFeatures, MissingSectionKeepsTheDefaults) {
    ParametersFile file;
    clocktest::build_scenario(file, {{"TIME", "^040326^1^1^0^@"}});
    ClockCalendar clock;
    clock.LoadTimeSection(file);
    // Taken before the features are loaded, to show that a missing section leaves the clock as
    // TIME set it.
    const SimTime end = clock.EndDate();
    const NewFeatures features = load_new_features(file, clock);
    EXPECT_FALSE(features.present);
    EXPECT_EQ(features.seed_mode, SEED_FROM_CLOCK);
    EXPECT_EQ(clock.EndDate(), end);
    // The command is 32777 plus the department number, so 0 gives 32777 and 3 gives 32780.
    EXPECT_EQ(start_department_command(features.start_department), 32777u);
    EXPECT_EQ(start_department_command(3), 32780u);
}

// These four make the smallest set of sections the shell loads without complaint. The broken cases
// leave out or spoil one of them, or add a bad NEW_FEATURES, so that the report can have a single
// cause.
const std::pair<std::string, std::string> kTime{"TIME", "^040326^1^1^0^@"};
const std::pair<std::string, std::string> kStatus{"STATUS", "^0.1^0.1^0.1^0.1^0.1^0.1^@"};
const std::pair<std::string, std::string> kTimer{"TIMER", "^7200^@"};
const std::pair<std::string, std::string> kDebug{"DEBUG", "^1^0^0^0^0^@"};

struct BrokenCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> sections;
    // Completes the report's "unable to load" phrase: the section is absent, its record has no
    // end, or an item is missing or unusable.
    const char* kind;  // SECTION, RECORD or ITEM
    const char* section;
    int16_t item;  // 0: the report names no item
};

class BrokenShellSections : public ::testing::TestWithParam<BrokenCase> {};

// The rest of the report's "Section name" line.
std::string named_section(const std::string& report) {
    const std::string label = "Section name : ";
    const size_t at = report.find(label);
    // A report without the label gives a text that matches no expected section, so the test fails
    // with a readable value.
    if (at == std::string::npos) return "<none>";
    const size_t from = at + label.size();
    // If the name is the last line, find gives npos. The length is then larger than what is left
    // and substr simply stops at the end of the report.
    return report.substr(from, report.find('\n', from) - from);
}

// The data-loading report names what is missing and the program ends with a non-zero code.
TEST_P(BrokenShellSections, StopTheProgramWithTheReport) {
    const BrokenCase& c = GetParam();
    // The loader's way out is caught here and handed back as the box it showed and the exit code,
    // so the test can look at both.
    const Stop stop = expect_stop([&] {
        ParametersFile file;
        clocktest::build_scenario(file, c.sections);
        ClockCalendar clock;
        ReputationHistory reputation;
        SessionTimer timer;
        // One plain department stands in all four places, since the failures tested are in the
        // shell's own sections.
        SessionDepartment none;
        load_scenario_data(file, ScenarioTargets{clock, reputation, timer, {&none, &none, &none, &none}});
    });
    EXPECT_EQ(stop.exit.code, 1);
    EXPECT_EQ(stop.box.caption, "Data Loading Error");
    const std::string& report = stop.box.text;
    EXPECT_NE(report.find(std::string("unable to load ") + c.kind), std::string::npos) << report;
    // The whole rest of the line is compared, because a mere search for "TIME" would also be
    // satisfied by "TIMER".
    EXPECT_EQ(named_section(report), c.section) << report;
    if (c.item > 0)
        EXPECT_NE(report.find("Item num : " + std::to_string(c.item)), std::string::npos) << report;
    else
        EXPECT_EQ(report.find("Item num"), std::string::npos) << report;
}

// The item number is that of the first item that fails: "^1^0^@" holds two, so DEBUG is refused at
// item 3, and "^@" holds none, so TIMER is refused at item 1. A lone "^" never reaches an '@' and
// is reported as a record. The date 310227 would be 31 February 2027, a day that doesn't exist, so
// it is refused at item 1.
INSTANTIATE_TEST_SUITE_P(
    Sections, BrokenShellSections,
    ::testing::Values(BrokenCase{"NoTime", {kStatus, kTimer, kDebug}, "SECTION", "TIME", 0},
                      BrokenCase{"NoStatus", {kTime, kTimer, kDebug}, "SECTION", "STATUS", 0},
                      BrokenCase{"NoTimer", {kTime, kStatus, kDebug}, "SECTION", "TIMER", 0},
                      BrokenCase{"NoTimerItem", {kTime, kStatus, {"TIMER", "^@"}, kDebug}, "ITEM", "TIMER", 1},
                      BrokenCase{"NoDebug", {kTime, kStatus, kTimer}, "SECTION", "DEBUG", 0},
                      BrokenCase{"ShortDebug", {kTime, kStatus, kTimer, {"DEBUG", "^1^0^@"}}, "ITEM", "DEBUG", 3},
                      BrokenCase{"NoDebugRecord", {kTime, kStatus, kTimer, {"DEBUG", "^"}}, "RECORD", "DEBUG", 0},
                      BrokenCase{"BadEndDate",
                                 {kTime, kStatus, kTimer, kDebug, {"NEW_FEATURES", "^310227^0^x^@"}},
                                 "ITEM", "NEW_FEATURES", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioData, LoadersMenusAndPostLoadStepsRunInTheirOrder) {
    ParametersFile file;
    // The -1 items keep the end date and the story, leaving start department 2 and seed mode 5 as
    // the values to find in the settings.
    clocktest::build_scenario(file, {kTime, kStatus, kTimer, kDebug, {"NEW_FEATURES", "^-1^2^-1^5^@"}});
    sessiontest::Log log;
    ClockCalendar clock;
    ReputationHistory reputation;
    SessionTimer timer;
    // All four write into the same log, which is what makes the order between departments visible
    // and not just the order within one.
    sessiontest::RecordingDepartment m('M', log, clock), p('P', log, clock), u('U', log, clock), f('F', log, clock);
    const ShellSettings settings = load_scenario_data(file, ScenarioTargets{clock, reputation, timer, {&m, &p, &u, &f}});
    // Loading and menus both go U, M, P, F, although the targets are handed over as M, P, U, F.
    // The last pass runs M, F, P and has no entry from U. Each pass is finished for all
    // departments before the next begins.
    EXPECT_EQ(log, (sessiontest::Log{"U.load", "M.load", "P.load", "F.load", "U.menus", "M.menus", "P.menus",
                                     "F.menus", "M.after", "F.after", "P.after"}));
    EXPECT_EQ(settings.debug.get(1), 1);
    EXPECT_EQ(settings.features.start_department, 2);
    EXPECT_EQ(settings.features.seed_mode, 5);
    EXPECT_EQ(timer.SecondsLeft(), 7200);
    EXPECT_EQ(clock.StartDate(), at(2026, 3, 4));
    // The index is empty once loading is done, so a step that still needs a section has to read it
    // before this point.
    EXPECT_EQ(file.index().count(), 0);
}

// ---- Seeding, command line, fixed menus, state-file names ----------------------------------

TEST(Seeding, FixedSeedRepeatsAndClockModesTakeTheTime) {
    // Fixes the time that seeding reads, so the clock modes have a known result. The setting is
    // global and lasts until it is cleared at the end of the test.
    plat::testing::set_fixed_time(1700000000);
    const SessionSeed first = seed_session(1234);
    const int draw_a = plat::rand();
    const SessionSeed second = seed_session(1234);
    const int draw_b = plat::rand();
    EXPECT_EQ(first.seed, 1234u);
    EXPECT_EQ(draw_a, draw_b);
    EXPECT_EQ(first.first_draw, second.first_draw);
    // Repeats by hand what seeding does with the clock. The two recorded draws follow from the
    // time, 1700000000, even though the session's seed was fixed at 1234.
    plat::srand(1700000000);
    const int expected_first = plat::rand();
    EXPECT_EQ(first.first_draw, expected_first);
    // This has to be the very next draw after expected_first, as the generator's second number is
    // the one compared.
    EXPECT_EQ(first.second_draw, plat::rand());
    for (int16_t mode : {SEED_FROM_CLOCK, SEED_ASK_TRAINEE}) EXPECT_EQ(seed_session(mode).seed, 1700000000u);
    plat::testing::clear_fixed_time();
}

TEST(CommandLine, SwitchesFromTheThirdArgumentWithoutCase) {
    // Switches count from the third argument, so "/vga" in second place is ignored and the
    // defaults stay.
    const CommandLineSwitches none = read_command_line({"prog", "/vga"});
    EXPECT_EQ(none.vga, 0);
    EXPECT_EQ(none.l, 1);
    // "/vga" turns its value on, whereas "/s" and "/L" turn theirs to 0. "/r=12" sets both the
    // replay flag and the number 12, and the unknown "/other" passes without effect.
    const CommandLineSwitches all = read_command_line({"prog", "x", "/vga", "/s", "/L", "/r=12", "/other"});
    EXPECT_EQ(all.vga, 1);
    EXPECT_EQ(all.s, 0);
    EXPECT_EQ(all.l, 0);
    EXPECT_EQ(all.replay, 1);
    EXPECT_EQ(all.replay_number, 12);
}

TEST(FixedMenus, TitlesPlacesAndFirstIds) {
    const auto tables = fixed_menu_tables();
    // An assertion, because the loop uses the same position in the expected list, which has five
    // rows.
    ASSERT_EQ(tables.size(), 5u);
    // Each row holds the horizontal place, the first id, the title and the number of texts. The
    // title is itself text 0, so General's 7 texts are a title and 6 entries.
    const std::vector<std::tuple<int16_t, int16_t, std::string, size_t>> expected = {
        {20, 100, "&General", 7}, {113, 200, "&View", 5}, {182, 300, "&Information", 2},
        {307, 400, "&Actions", 2}, {400, 500, "p&Olicies", 2}};
    for (size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(tables[i].x, std::get<0>(expected[i]));
        EXPECT_EQ(tables[i].first_id, std::get<1>(expected[i]));
        EXPECT_EQ(tables[i].texts[0], std::get<2>(expected[i]));
        EXPECT_EQ(tables[i].texts.size(), std::get<3>(expected[i]));
    }
    EXPECT_EQ(tables[0].texts[6], "&Quit                 Q ");
}

TEST(SessionBaseName, CutsTheFileNameOnly) {
    // The cut is at the first dot of the file name, so "demo.copy.vkb" becomes "demo". Dots in
    // folder names are kept, with '/' and '\' both taken as separators, and a name without a dot
    // is unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"runs.v2/demo.VKB", "runs.v2/demo"},
        {"/home/u/.hidden/demo.vkb", "/home/u/.hidden/demo"},
        {"./x.vkb", "./x"},
        {"folder/demo", "folder/demo"},
        {"demo.copy.vkb", "demo"},
        {"C:\\runs.v2\\demo.VKB", "C:\\runs.v2\\demo"},
    };
    for (const auto& [path, base] : cases) EXPECT_EQ(session_base_name(path), base) << path;
}

// ---- The demo scenario -----------------------------------------------------------------------

TEST(DemoScenario, ShellSectionsLoadAndTheMarketRandomTablesAreWellFormed) {
    ParametersFile file;
    open_parameters_file(std::string(VOSK_DATA) + "/TOLLMERE.VKB", file);
    ClockCalendar clock;
    clock.LoadTimeSection(file);
    EXPECT_EQ(load_debug_section(file).get(1), 1);
    const NewFeatures features = load_new_features(file, clock);
    EXPECT_EQ(features.story_file, "TOLLSTORY.TXT");
    EXPECT_TRUE(std::filesystem::exists(std::string(VOSK_DATA) + "/" + features.story_file));
    EXPECT_EQ(compare_dates(clock.StartDate(), clock.EndDate()), 0);

    std::string section, record, item;
    int32_t length = 0;
    ASSERT_TRUE(read_section(file, "MARKET_RAND_TABLES", section, length, 1));
    std::vector<std::string> names;
    // Each topic is a table of three records: its name and size, its thresholds, and one value per
    // threshold.
    for (int16_t topic = 1; topic <= 4; ++topic) {
        get_record(topic, 1, section, record);
        names.push_back(get_item(1, record, item));
        // Name and size must be taken now, as the next get_record overwrites the record they are
        // read from.
        const int32_t count = get_item_long(2, record);
        get_record(topic, 2, section, record);
        ASSERT_EQ(count_items(record), count) << names.back();
        // Starting at -1 lets the first threshold be 0 while still refusing a negative one.
        int32_t previous = -1;
        for (int16_t n = 1; n <= count; ++n) {
            const int32_t threshold = get_item_long(n, record);
            EXPECT_GT(threshold, previous) << names.back();
            previous = threshold;
        }
        // After the loop this is the last threshold. A table of size 0 would leave -1 here and
        // fail as well.
        EXPECT_EQ(previous, 32767) << names.back();
        get_record(topic, 3, section, record);
        EXPECT_EQ(count_items(record), count) << names.back();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"OPEN_ORDER_UNITS", "JOBSHOP_FACTORS", "SUPPLIER_PLT", "SPARE_DRAW"}));
}

// Sections are found by name, but the demo keeps the loading order so that each department's
// sections stand together; the shell's own ones are all there and END OF FILE closes the file.
TEST(DemoScenario, SectionsStandInTheirOrderWithTheShellsOwnPresent) {
    const std::vector<std::string> order = {
        "TIME", "STATUS", "TIMER", "PURCHASING", "PURCHASING_SUPPLIERS", "MARKET_RAND_TABLES", "MARKET",
        "MARKET_DEMANDS", "MARKET_CUSTOMERS", "MARKET_SALES", "MARKET_NEW_PRODUCTS", "MARKET_EXPORT",
        "MARKET_ADVERTISING", "MARKET_EVENTS", "MARKET_FIX_DEMANDS", "JOBSHOP", "RMachines", "RJobs",
        "RProducts", "PRODUCTION", "FINANCE", "DEBUG", "NEW_FEATURES", "FACTORS", "Purchasing View Menus",
        "Marketing View Menus", "Production View Menus", "Finance View Menus", "END OF FILE"};
    ParametersFile file;
    open_parameters_file(std::string(VOSK_DATA) + "/TOLLMERE.VKB", file);
    const std::vector<std::string> names = index_names(file);
    size_t place = 0;
    for (const std::string& name : names) {
        // The search starts after the previous match, so sections may be left out but not go back
        // or appear twice. With TIME at 0 and STATUS at 1 the next search starts at 2, and a
        // second TIME would not be found.
        const auto at = std::find(order.begin() + static_cast<std::ptrdiff_t>(place), order.end(), name);
        ASSERT_NE(at, order.end()) << name << " is out of order or unknown";
        place = static_cast<size_t>(at - order.begin()) + 1;
    }
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // indexed.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "END OF FILE");
    // The loop above accepts a file with gaps, so the sections that must be present are looked up
    // one by one.
    for (const char* own : {"TIME", "STATUS", "TIMER", "MARKET_RAND_TABLES", "DEBUG", "NEW_FEATURES", "FACTORS",
                            "Purchasing View Menus", "Marketing View Menus", "Production View Menus",
                            "Finance View Menus"})
        EXPECT_NE(std::find(names.begin(), names.end(), own), names.end()) << own;
}
