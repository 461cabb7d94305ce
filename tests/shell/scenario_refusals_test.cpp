// Corrupted copies of the demo scenario opened as Open opens them: a number that does not fit
// the field it goes to, or a float that is no number, is refused naming its item; a record
// without its end, a file without its closing section and a letter or a negative number where a
// count belongs are refused naming their own section; a file written with CR line ends opens as
// the demo does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/params_expect_stop.h"
#include "core/file_io.h"
#include "shell_fixture.h"
#include "wired_session.h"

namespace {

std::string demo_text() {
    std::string text;
    EXPECT_TRUE(read_text_file(std::string(VOSK_DATA) + "/TOLLMERE.VKB", text));
    return text;
}

// The text with `from` (which must be there) replaced once by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Item n of the record on the line starting with `line_start` set to `value`.
std::string with_item(std::string text, const std::string& line_start, int n, const std::string& value) {
    const size_t line = text.find("\n" + line_start);
    EXPECT_NE(line, std::string::npos) << line_start;
    if (line == std::string::npos) return text;
    size_t start = line + 1;
    for (int i = 0; i < n; ++i) start = text.find('^', start) + 1;
    text.replace(start, text.find('^', start) - start, value);
    return text;
}

// The reader's report: what it could not load, then where.
std::string report(const char* what, const char* section, int topic = 0, int record = 0, int item = 0) {
    std::string text = std::string("\n Data loading error - unable to load ") + what + "\n\n Section name : " + section;
    if (topic > 0) text += "\n Topic num : " + std::to_string(topic) + "\n Record num : " + std::to_string(record);
    if (item > 0) text += "\n Item num : " + std::to_string(item);
    return text;
}

// The material S of family M: its stock is item 4, its last monthly consumption item 26.
constexpr const char* kMaterialS = "^S^40^90^";

struct RefusalCase {
    const char* name;
    std::function<std::string(const std::string&)> corrupt;
    std::string report;
};

class ScenarioRefusals : public ShellFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ScenarioRefusals, StopTheSessionStartNamingTheCause) {
    const RefusalCase& c = GetParam();
    write_file("BROKEN.VKB", c.corrupt(demo_text()));
    const Stop stop = expect_stop([&] { WiredSession session(path("BROKEN.VKB")); });
    EXPECT_EQ(stop.box.caption, "Data Loading Error");
    EXPECT_EQ(stop.box.text, c.report);
    EXPECT_EQ(stop.exit.code, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Demo, ScenarioRefusals,
    ::testing::Values(
        // A float that becomes an integer: beyond a float, and beyond the 16-bit field.
        RefusalCase{"ConsumptionBeyondAFloat", [](const std::string& t) { return with_item(t, kMaterialS, 26, "1e308"); },
                    report("ITEM", "PURCHASING", 2, 2, 26)},
        RefusalCase{"ConsumptionBeyondItsField", [](const std::string& t) { return with_item(t, kMaterialS, 26, "3e9"); },
                    report("ITEM", "PURCHASING", 2, 2, 26)},
        // Whole numbers beyond their fields: no wrapping into a timer already over or a
        // negative stock.
        RefusalCase{"TimerBeyondSixteenBits", [](const std::string& t) { return replaced(t, "^7200^@", "^99999999^@"); },
                    report("ITEM", "TIMER", 1, 1, 1)},
        RefusalCase{"StockBeyondSixteenBits", [](const std::string& t) { return with_item(t, kMaterialS, 4, "99999999"); },
                    report("ITEM", "PURCHASING", 2, 2, 4)},
        // Floats beyond a float, and a whole number written with an exponent.
        RefusalCase{"ReputationBeyondAFloat",
                    [](const std::string& t) { return replaced(t, "[STATUS]\n^0.14^", "[STATUS]\n^1e308^"); },
                    report("ITEM", "STATUS", 1, 1, 1)},
        RefusalCase{"CashWithAnExponent",
                    [](const std::string& t) { return replaced(t, "[FINANCE]\n^500000^", "[FINANCE]\n^1e308^"); },
                    report("ITEM", "FINANCE", 1, 1, 1)},
        // The last product row lost its '@': its record runs on into the next section's header.
        RefusalCase{"RecordRunsIntoTheNextSection",
                    [](const std::string& t) { return replaced(t, "^1^@\n[PRODUCTION]", "^1^\n[PRODUCTION]"); },
                    report("RECORD", "RProducts", 1, 9)},
        RefusalCase{"NoClosingSection", [](const std::string& t) { return replaced(t, "[END OF FILE]\n", ""); },
                    report("SECTION", "END OF FILE")},
        // Counts: a letter is no count of none, and a negative count is refused where it stands,
        // not in a later section that needs the families it left out.
        RefusalCase{"LetterForTheFamilyCount",
                    [](const std::string& t) { return replaced(t, "[PURCHASING]\n^3^@", "[PURCHASING]\n^x^@"); },
                    report("ITEM", "PURCHASING", 1, 1, 1)},
        RefusalCase{"NegativeMaterialFamilyCount",
                    [](const std::string& t) { return replaced(t, "[PURCHASING]\n^3^@", "[PURCHASING]\n^-1^@"); },
                    report("ITEM", "PURCHASING", 1, 1, 1)},
        RefusalCase{"NegativeProductFamilyCount",
                    [](const std::string& t) { return replaced(t, "[MARKET]\n^3^", "[MARKET]\n^-1^"); },
                    report("ITEM", "MARKET", 1, 1, 1)},
        RefusalCase{"LetterForTheMachineCount",
                    [](const std::string& t) { return replaced(t, "[RMachines]\n^4^@", "[RMachines]\n^four^@"); },
                    report("ITEM", "RMachines", 1, 1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

class ScenarioOpens : public ShellFixture {};

struct OpenedFigures {
    SimTime now{};
    int32_t cash = 0;
    int16_t machines = 0;
    std::vector<std::string> products;
    friend bool operator==(const OpenedFigures&, const OpenedFigures&) = default;
};

OpenedFigures open_and_look(const std::string& scenario) {
    WiredSession s(scenario);
    return {s.clock.CurrentTime(), s.company.finance.cash, s.company.production.machines().count(),
            s.company.marketing.product_codes()};
}

// Line ends written as a lone CR are line ends: the copy opens the session the demo opens.
TEST_F(ScenarioOpens, WithCarriageReturnsAloneAsTheDemo) {
    std::string text = demo_text();
    for (char& c : text)
        if (c == '\n') c = '\r';
    write_file("CR.VKB", text);
    const OpenedFigures demo = open_and_look("TOLLMERE.VKB");
    const OpenedFigures cr = open_and_look(path("CR.VKB"));
    EXPECT_TRUE(cr == demo);
    EXPECT_EQ(cr.machines, 4);
}

// Values that fit keep loading as they did: the largest stock a 16-bit field holds.
TEST_F(ScenarioOpens, WithTheLargestValueAFieldHolds) {
    write_file("FULL.VKB", with_item(demo_text(), kMaterialS, 4, "32767"));
    WiredSession session(path("FULL.VKB"));
    EXPECT_EQ(session.company.purchasing.families[0].materials[0].initial_stock, 32767);
}

}  // namespace
