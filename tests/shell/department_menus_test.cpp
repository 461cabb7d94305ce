// A department's menus from its scenario section to the command it runs: the text shown at
// each position and the number translate() gives for that position must always agree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/params.h"
#include "core/section_index.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "department/department_menus.h"

namespace {

// A department that writes `count` texts into each table, text n reading "<menu> n".
MenuTextTables department_texts(int16_t count) {
    MenuTextTables tables;
    const char* names[] = {"Info", "Act", "Pol"};
    for (size_t m = 0; m < tables.size(); ++m) {
        // Texts are numbered from 1, as the menu entries are, so index 0 gets no text here. With
        // count 0 this loop never runs and the table reports no texts at all.
        for (int16_t n = 1; n <= count; ++n) tables[m].texts[n] = std::string(names[m]) + " " + std::to_string(n);
        tables[m].count = count;
    }
    return tables;
}

// The heading is the department name given to load(), "Finance View", followed by " Menus". The
// three records follow in the order the expected lists are compared: information, actions,
// policies.
std::string section_text(const std::string& information, const std::string& actions, const std::string& policies) {
    return "[Finance View Menus]\n" + information + "\n" + actions + "\n" + policies + "\n[END OF FILE]\n";
}

// The size goes first, then the entries, so {4, 1, 2} becomes "^3^4^1^2^@".
std::string record_of(const std::vector<int>& entries) {
    std::string out = "^" + std::to_string(entries.size());
    for (int e : entries) out += "^" + std::to_string(e);
    return out + "^@";
}

TEST(DepartmentMenus, SectionTextsAndTranslationAgreeAtEveryPosition) {
    // Thirty valid numbers, 1 to 5 repeated, so that nothing but the length can shorten the menu.
    // The case below expects 24 items: 1 to 5 four times, then 1 to 4.
    std::vector<int> thirty;
    for (int i = 0; i < 30; ++i) thirty.push_back(i % 5 + 1);
    const struct {
        const char* name;
        std::string file;  // empty: no section at all
        int16_t texts_written;
        std::vector<int16_t> information;  // text numbers shown, in order
        std::vector<int16_t> actions;
        std::vector<int16_t> policies;
    } cases[] = {
        {"reordered", section_text("^3^4^1^2^@", "^2^5^3^@", "^1^1^@"), 5, {4, 1, 2}, {5, 3}, {1}},
        {"missing section", "", 5, {}, {}, {}},
        {"bad first", section_text("^3^0^2^3^@", "^0^@", "^0^@"), 5, {2, 3}, {}, {}},
        {"bad middle", section_text("^3^1^-4^3^@", "^3^2^25^1^@", "^0^@"), 5, {1, 3}, {2, 1}, {}},
        {"bad last", section_text("^3^1^2^99^@", "^0^@", "^2^5^6^@"), 5, {1, 2}, {}, {5}},
        {"above the department's texts", section_text("^3^1^9^2^@", "^1^24^@", "^0^@"), 5, {1, 2}, {}, {}},
        {"count above 25", section_text(record_of(thirty), "^0^@", "^0^@"), 5,
         {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4}, {}, {}},
        {"department writes nothing", section_text("^2^1^2^@", "^1^1^@", "^0^@"), 0, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParametersFile file;
        // The missing-section case still loads a file with one unrelated section, so load() has an
        // index to search and finds no menus in it.
        file.set_text(c.file.empty() ? std::string("[Other]\n^1^@\n[END OF FILE]\n") : c.file, false);
        build_section_index(file);
        DepartmentMenus menus;
        menus.load(file, "Finance View");
        const MenuTextTables written = department_texts(c.texts_written);
        // map() rewrites its argument in place, so the unmapped tables are kept to look up the
        // text that belongs to each translated number.
        MenuTextTables shown = written;
        menus.map(shown);

        const std::vector<int16_t>* expected[] = {&c.information, &c.actions, &c.policies};
        for (int16_t m = 0; m < DEPARTMENT_MENU_COUNT; ++m) {
            const auto menu = static_cast<DepartmentMenu>(m);
            const int32_t base = menu_command_base(menu);
            const std::vector<int16_t>& numbers = *expected[m];
            // This must stop the test on a mismatch, because the loop below reads the shown texts
            // by the expected length.
            ASSERT_EQ(shown[m].count, static_cast<int16_t>(numbers.size())) << "menu " << m;
            for (size_t k = 1; k <= numbers.size(); ++k) {
                const int32_t runs = menus.translate(base + static_cast<int32_t>(k));
                // In the reordered case the actions record is "^2^5^3^@": with base 400,
                // translate(401) gives 405, and the text shown at position 1 must be "Act 5".
                EXPECT_EQ(runs, base + numbers[k - 1]) << "menu " << m << " item " << k;
                // The item shown is the text the department gave the number it runs.
                EXPECT_EQ(shown[m].texts[k], written[m].texts[runs - base]) << "menu " << m << " item " << k;
            }
            // One past the shown items, and the last item a menu can have, reach nothing.
            EXPECT_EQ(menus.translate(base + static_cast<int32_t>(numbers.size()) + 1), 0);
            // Still an id of this menu, so the answer is 0; an id outside all three menus stops
            // the program instead, as the last test checks.
            EXPECT_EQ(menus.translate(base + 99), 0);
        }
    }
}

TEST(DepartmentMenus, MappingAgainStartsFromWhatTheDepartmentWrote) {
    DepartmentMenus menus;
    const int32_t entries[] = {3, 1};
    menus.set_entries(DepartmentMenu::actions, entries);
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass gets freshly written tables, as entry 3 must pick the third written text and a
        // mapped table counts two. The second pass shows that map() leaves the stored entries as
        // they were.
        MenuTextTables tables = department_texts(3);
        menus.map(tables);
        EXPECT_EQ(tables[1].count, 2);
        EXPECT_EQ(tables[1].texts[1], "Act 3");
        EXPECT_EQ(tables[1].texts[2], "Act 1");
        EXPECT_EQ(menus.translate(401), 403);
    }
}

TEST(DepartmentMenus, AnIdOutsideTheThreeMenusStopsTheProgram) {
    plat::testing::set_message_boxes_scripted(true);
    DepartmentMenus menus;
    // 299 and 600 lie just outside the menu ranges on either side.
    for (int32_t id : {299, 600, 0, 42}) {
        plat::testing::clear_shown_message_boxes();
        // The trap must exist before translate() runs: it turns the exit into a ProcessExit the
        // test can catch.
        plat::testing::ExitTrap trap;
        bool stopped = false;
        try {
            menus.translate(id);
        } catch (const plat::testing::ProcessExit&) {
            stopped = true;
        }
        EXPECT_TRUE(stopped) << id;
        ASSERT_EQ(plat::testing::shown_message_boxes().size(), 1u);
        EXPECT_EQ(plat::testing::shown_message_boxes()[0].text, "Invalid ret val in translate_menu_options");
    }
}

}  // namespace
