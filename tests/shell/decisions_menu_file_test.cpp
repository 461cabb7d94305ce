// The decisions menu file the companion's Decisions browser reads: its layout byte for byte,
// the cutting of what does not fit, the texts a department's menus show, and the file written
// at every session start and read back by the companion's own reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "companion/decision_menu.h"
#include "core/file_io.h"
#include "core/params.h"
#include "core/section_index.h"
#include "department/department_view.h"
#include "shell/decisions_menu_file.h"
#include "../companion/decision_menu_fixture.h"
#include "app_session_fixture.h"
#include "department_host_stand_in.h"
#include "shell_fixture.h"

namespace {

const DecisionsMenuCaptions kCaptions{"Decisions", "&Close", "Actions", "Policies"};

// Reads four bytes, lowest first. The cast through uint8_t keeps a byte above 127 from being
// sign-extended: 502 is stored as F6 01 00 00, and a signed F6 would set the upper bits as well.
// There is no bounds check, so the tests assert the length of the file before they call this.
int32_t int32_at(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return static_cast<int32_t>(v);
}

// Blocks count from 0. The literal offsets in the first test, 3812, 7220 and 10628, lie 3408 bytes
// apart, which puts block 0 at 404; four blocks from there end at 404 + 4 * 3408 = 14036, the
// asserted file size.
size_t block_at(size_t department) { return DECISIONS_DEPARTMENTS_AT + department * DECISIONS_DEPARTMENT_BYTES; }

// substr shortens a range that runs past the end, so a truncated file could pass as zero here; the
// size assertion made beforehand rules that out.
bool all_zero(const std::string& bytes, size_t at, size_t size) {
    return bytes.substr(at, size).find_first_not_of('\0') == std::string::npos;
}

// Counts from 1, as RecordingDepartment does, so numbered("Act", 24) equals the texts that
// department writes for its actions.
std::vector<std::string> numbered(const std::string& stem, int count) {
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i) texts.push_back(stem + " " + std::to_string(i));
    return texts;
}

// The companion test's own departments, handed to the writer as texts in menu order.
std::vector<DecisionsMenuDepartment> as_written(const std::vector<companiontest::MenuDepartment>& departments) {
    std::vector<DecisionsMenuDepartment> out;
    for (const companiontest::MenuDepartment& d : departments) {
        DecisionsMenuDepartment written{d.name, {}, {}};
        // Only the text is passed on. The writer has to number the entries itself, so the byte
        // comparison with the fixture also checks its ids.
        for (const companiontest::MenuEntry& e : d.actions) written.actions.push_back(e.text);
        for (const companiontest::MenuEntry& e : d.policies) written.policies.push_back(e.text);
        out.push_back(written);
    }
    return out;
}

TEST(DecisionsMenuFile, LaidOutByteForByteAsTheCompanionExpectsIt) {
    const std::vector<companiontest::MenuDepartment> departments = companiontest::sample_departments();
    const std::string bytes = decisions_menu_bytes(kCaptions, as_written(departments));
    // Stops the test on a wrong length, because the reads below index the string directly.
    ASSERT_EQ(bytes.size(), 14036u);
    EXPECT_EQ(bytes, companiontest::decision_menu_bytes(departments));
    // The fixed places the browser reads: a count, the last id and the all-zero fourth block.
    EXPECT_EQ(int32_at(bytes, 3812 + 1720), 3);
    // The second policy of the second department: 1724 leads to the policies, 84 skips one entry,
    // and 80 skips that entry's text to reach its id. Policy ids start at 501, hence 502.
    EXPECT_EQ(int32_at(bytes, 3812 + 1724 + 84 + 80), 502);
    EXPECT_EQ(int32_at(bytes, 7220 + 3404), 1);
    EXPECT_TRUE(all_zero(bytes, 10628, 3408));
}

TEST(DecisionsMenuFile, WhatDoesNotFitIsCut) {
    // 120 characters are too long for each kind of text field: 101 bytes for a caption, 40 for a
    // name, 80 for an entry.
    const std::string long_text(120, 'x');
    const std::vector<DecisionsMenuDepartment> departments{
        {long_text, numbered("Act", 24), {std::string(79, 'a'), std::string(80, 'b'), long_text}},
        {"Production", {}, {}},
        {"Purchasing", {}, numbered("Pol", 20)},
        {"Finance", {"Budget"}, {"Loans"}},
    };
    const std::string bytes =
        decisions_menu_bytes({long_text, long_text, "Actions", "Policies"}, departments);
    ASSERT_EQ(bytes.size(), 14036u);

    const size_t m = block_at(0);
    // An entry takes 84 bytes, 80 of text and 4 of id. Within a block the name takes 40 bytes,
    // twenty actions end at 40 + 20 * 84 = 1720 where their count stands, the policies start at
    // 1724, and their count stands at 1724 + 1680 = 3404.
    const size_t policies = m + DECISIONS_POLICIES_AT;
    const struct {
        const char* what;
        size_t at;
        size_t field;
        std::string kept;
    } fields[] = {
        {"title", 0, 101, std::string(100, 'x')},
        {"close caption", 101, 101, std::string(100, 'x')},
        {"name", m, 40, std::string(39, 'x')},
        {"text of 79", policies, 80, std::string(79, 'a')},
        {"text of 80", policies + 84, 80, std::string(79, 'b')},
        {"text of 120", policies + 2 * 84, 80, std::string(79, 'x')},
        {"twentieth action", m + 40 + 19 * 84, 80, "Act 20"},
    };
    // Texts of 79 and 80 characters lie on either side of the limit: the first is kept whole, the
    // second loses its last character to the closing zero. The check on the rest of the field also
    // catches bytes spilled over from a longer text.
    for (const auto& f : fields) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(bytes.substr(f.at, f.kept.size()), f.kept);
        // A cut text still ends within its field.
        EXPECT_TRUE(all_zero(bytes, f.at + f.kept.size(), f.field - f.kept.size()));
    }
    // Entries past the twentieth are left out; the count says what the block holds.
    EXPECT_EQ(int32_at(bytes, m + 1720), 20);
    // Twenty actions numbered from 401 end at 420, although 24 were handed in.
    EXPECT_EQ(int32_at(bytes, m + 40 + 19 * 84 + 80), 420);
    EXPECT_EQ(int32_at(bytes, m + 3404), 3);
    EXPECT_EQ(int32_at(bytes, block_at(2) + 3404), 20);
    EXPECT_EQ(int32_at(bytes, block_at(2) + 1724 + 19 * 84 + 80), 520);
    // A fourth department is not written.
    EXPECT_TRUE(all_zero(bytes, block_at(3), DECISIONS_DEPARTMENT_BYTES));
}

TEST(DecisionsMenuFile, TheCompanionReadsWhatTheSimulatorWrites) {
    const std::vector<DecisionsMenuDepartment> departments{
        {"Marketing", {"&New contracts", std::string(90, 'c')}, numbered("Pol", 22)},
        {"Production", {}, {}},
        {"Purchasing", numbered("Act", 20), {"Ordering &policy"}},
    };
    const tutix::DecisionMenu menu = tutix::parse_decision_menu(decisions_menu_bytes(kCaptions, departments));
    ASSERT_TRUE(menu.loaded);
    EXPECT_EQ(menu.close_caption, "&Close");
    EXPECT_EQ(menu.actions_caption, "Actions");
    EXPECT_EQ(menu.policies_caption, "Policies");
    for (size_t d = 0; d < departments.size(); ++d) {
        SCOPED_TRACE(departments[d].name);
        const tutix::DecisionDepartment& read = menu.departments[d];
        EXPECT_EQ(read.name, departments[d].name);
        // The members are references into departments and menu, so nothing is copied and both must
        // outlive this table.
        const struct {
            const std::vector<std::string>& written;
            const std::vector<tutix::DecisionEntry>& read;
            int32_t first_id;
        } menus[] = {{departments[d].actions, read.actions, 401}, {departments[d].policies, read.policies, 501}};
        for (const auto& list : menus) {
            // Compares the lengths before indexing. The 22 policies of Marketing come back as 20,
            // while Production's empty lists must come back empty.
            ASSERT_EQ(list.read.size(), std::min<size_t>(list.written.size(), 20));
            for (size_t i = 0; i < list.read.size(); ++i) {
                std::string expected = list.written[i].substr(0, 79);
                // The parser drops the ampersand from entry texts but leaves it in the close
                // caption checked above. The cut comes first here because the writer counts the
                // ampersand among the 79 characters that fit.
                std::erase(expected, '&');
                EXPECT_EQ(list.read[i].text, expected);
                EXPECT_EQ(list.read[i].id, list.first_id + static_cast<int32_t>(i));
            }
        }
    }
}

// A department that writes `written` texts into its Actions and Policies tables and counts
// the times it was asked.
class RecordingDepartment : public CDepartmentView {
public:
    explicit RecordingDepartment(int16_t written) : m_written(written) {}
    // Fills slots 1 to m_written of both tables and leaves slot 0 alone. Texts beyond the new
    // count are not cleared, so a department that writes none leaves the previous one's texts
    // behind a count of 0.
    void BuildMenuTexts() override {
        ++builds;
        MenuTextTables& tables = host()->menu_tables();
        for (DepartmentMenu menu : {DepartmentMenu::actions, DepartmentMenu::policies}) {
            MenuTextTable& table = tables[static_cast<size_t>(menu)];
            for (int16_t n = 1; n <= m_written; ++n)
                table.texts[static_cast<size_t>(n)] = (menu == DepartmentMenu::actions ? "Act " : "Pol ") + std::to_string(n);
            table.count = m_written;
        }
    }
    // Raised once per call, however many tables are filled, so the test can tell that one request
    // served both menus.
    int builds = 0;

private:
    int16_t m_written;
};

// Builds one menu record: the count, then consecutive text numbers, then the end mark.
// record_of(3, 5) gives ^3^5^6^7^@.
std::string record_of(int count, int from) {
    std::string out = "^" + std::to_string(count);
    for (int i = 0; i < count; ++i) out += "^" + std::to_string(from + i);
    return out + "^@";
}

class DecisionsMenuDepartments : public ShellFixture {};

// One host serves both departments, so whatever the tables hold passes from one to the next, as
// the left-over text and the silent department check.
TEST_F(DecisionsMenuDepartments, TextsInTheOrderTheScenarioChoseAndNoneLeftFromAnother) {
    DepartmentHostStandIn host;
    // The tables hold another department's texts from before.
    for (MenuTextTable& table : host.menu_tables()) {
        table.texts[1] = "Left over";
        table.count = 1;
    }
    ParametersFile file;
    // All 24 actions, and the policies from the third on.
    file.set_text("[Recording View Menus]\n^0^@\n" + record_of(24, 1) + "\n" + record_of(22, 3) +
                      "\n[Silent View Menus]\n^0^@\n^2^1^2^@\n^1^1^@\n[END OF FILE]\n",
                  false);
    build_section_index(file);

    RecordingDepartment recording(24);
    ASSERT_TRUE(recording.CreateView(host, "Recording View", "Recording"));
    recording.LoadMenuSection(file);
    const DecisionsMenuDepartment full = decisions_menu_department(recording, "Recording");
    EXPECT_EQ(recording.builds, 1);
    EXPECT_EQ(full.name, "Recording");
    // All 24 are still present: the limit of twenty belongs to decisions_menu_bytes, not to the
    // step that collects the texts.
    EXPECT_EQ(full.actions, numbered("Act", 24));
    std::vector<std::string> policies = numbered("Pol", 24);
    // The policies record starts at 3, so "Pol 1" and "Pol 2" go and 22 texts remain.
    policies.erase(policies.begin(), policies.begin() + 2);
    EXPECT_EQ(full.policies, policies);

    // A full block: twenty of each, ids up to 420 and 520.
    const std::string bytes = decisions_menu_bytes(kCaptions, std::vector<DecisionsMenuDepartment>{full});
    EXPECT_EQ(int32_at(bytes, block_at(0) + 1720), 20);
    EXPECT_EQ(int32_at(bytes, block_at(0) + 3404), 20);
    // The twentieth policy is text 3 + 19 = 22, while its id follows its place in the menu: 501 +
    // 19 = 520. The explicit length of 7 takes in the closing zero, which a plain literal would
    // lose.
    EXPECT_EQ(bytes.substr(block_at(0) + 1724 + 19 * 84, 7), std::string("Pol 22\0", 7));
    EXPECT_EQ(int32_at(bytes, block_at(0) + 1724 + 19 * 84 + 80), 520);

    RecordingDepartment silent(0);
    ASSERT_TRUE(silent.CreateView(host, "Silent View", "Silent"));
    silent.LoadMenuSection(file);
    // The Silent section asks for actions 1 and 2 and policy 1, and the shared tables were last
    // filled by Recording. Both lists must still be empty, as this department offers no texts.
    const DecisionsMenuDepartment empty = decisions_menu_department(silent, "Silent");
    EXPECT_TRUE(empty.actions.empty());
    EXPECT_TRUE(empty.policies.empty());
}

class DecisionsMenuAtSessionStart : public AppSessionFixture {};

TEST_F(DecisionsMenuAtSessionStart, TheDemoMenusAreWrittenAtEverySessionStart) {
    open_demo();
    const std::string path = (fs::current_path() / DECISIONS_MENU_FILE).string();
    std::string bytes;
    ASSERT_TRUE(read_binary_file(path, bytes));
    ASSERT_EQ(bytes.size(), 14036u);
    EXPECT_TRUE(all_zero(bytes, block_at(3), DECISIONS_DEPARTMENT_BYTES));

    const tutix::DecisionMenu menu = tutix::parse_decision_menu(bytes);
    ASSERT_TRUE(menu.loaded);
    // Ten bytes take in the zero after the title, so a longer title that merely begins with this
    // word fails.
    EXPECT_EQ(bytes.substr(0, 10), std::string("Decisions\0", 10));
    EXPECT_EQ(menu.close_caption, "&Close");
    // The demo's menus as its departments show them.
    const struct {
        const char* name;
        std::vector<std::string> actions;
        std::vector<std::string> policies;
    } demo[] = {
        {"Marketing",
         {"Promotion", "Order to produce", "Cancel product", "Add export line", "Advertising"},
         {"Product parameters", "Marketing-production links", "Export shipments policy"}},
        {"Production",
         {"Display frequency", "Immediate WO creation", "Set unit manually", "Manual scheduling", "Production order",
          "Forecast range", "Edit forecast", "Remove work order", "MRP lead time", "Buy machine unit", "Unit shutdown",
          "Product PLT", "Manual Release", "Add Extra shift"},
         {"Raw material release", "Machine policy", "Transport policy", "Work order planning", "Scheduling options",
          "Red level policy", "Assemble to order", "Work order kit", "Planning for contracts", "Make or buy decision",
          "Recommended batch size", "Product priority", "DBR Constraint", "Shipping Buffers"}},
        {"Purchasing", {"Order", "Packages", "Suppliers"}, {"Material parameters", "Purchasing policy"}},
    };
    for (size_t d = 0; d < 3; ++d) {
        SCOPED_TRACE(demo[d].name);
        const tutix::DecisionDepartment& dep = menu.departments[d];
        EXPECT_EQ(dep.name, demo[d].name);
        const struct {
            const std::vector<std::string>& expected;
            const std::vector<tutix::DecisionEntry>& read;
            int32_t first_id;
        } menus[] = {{demo[d].actions, dep.actions, 401}, {demo[d].policies, dep.policies, 501}};
        for (const auto& list : menus) {
            // Ends the test on a length mismatch, since the loop below indexes both lists by the
            // same number.
            ASSERT_EQ(list.read.size(), list.expected.size());
            for (size_t i = 0; i < list.read.size(); ++i) {
                EXPECT_EQ(list.read[i].text, list.expected[i]);
                EXPECT_EQ(list.read[i].id, list.first_id + static_cast<int32_t>(i));
            }
        }
    }
    // The session starts again: the file is written again.
    ASSERT_TRUE(std::filesystem::remove(path));
    view().StartSession((fs::path(plat::program_folder()) / kDemo).string());
    ASSERT_TRUE(view().session_open());
    std::string again;
    ASSERT_TRUE(read_binary_file(path, again));
    // The same scenario must give the same bytes, so nothing from the first session may leak into
    // the second file.
    EXPECT_EQ(again, bytes);
}

}  // namespace
