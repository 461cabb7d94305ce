#pragma once
// The three department menus (Information, Actions, Policies): the texts a department offers,
// the entries its scenario section chooses among them, and the translation of a chosen menu
// item back to the department's own text number.
#include <array>
#include <cstdint>
#include <span>
#include <string>

class ParametersFile;

enum class DepartmentMenu : int16_t { information = 0, actions = 1, policies = 2 };
constexpr int16_t DEPARTMENT_MENU_COUNT = 3;

// Texts a menu table holds (numbered from 1) and entries a scenario record keeps.
constexpr int16_t MENU_TEXT_MAX = 24;
constexpr int16_t MENU_ENTRY_MAX = 25;

// First command id of each menu; item k of a menu has the id base + k.
constexpr int32_t menu_command_base(DepartmentMenu menu) {
    return 300 + 100 * static_cast<int32_t>(menu);
}

// One of the main view's menu-text tables: texts[1..count] (texts[0] is the menu's title).
struct MenuTextTable {
    std::array<std::string, MENU_TEXT_MAX + 1> texts;
    int16_t count = 0;
};
using MenuTextTables = std::array<MenuTextTable, DEPARTMENT_MENU_COUNT>;

// Text numbers in menu order.
struct MenuEntryList {
    std::array<int16_t, MENU_ENTRY_MAX> entries{};
    int16_t count = 0;

    std::span<const int16_t> view() const { return {entries.data(), static_cast<size_t>(count)}; }
};

class DepartmentMenus {
public:
    // Reads the "<key name> Menus" section. A missing section is no error: the lists keep
    // what they hold. Entries that no menu table can hold (below 1, above MENU_TEXT_MAX) and
    // entries past MENU_ENTRY_MAX are dropped here, so no later step indexes outside a table.
    void load(const ParametersFile& file, const std::string& key_name);
    // The same rules for a list given directly.
    void set_entries(DepartmentMenu menu, std::span<const int32_t> text_numbers);

    // Puts the chosen texts of each table, in the section's order, at positions 1, 2, ...
    // Entries naming a text the department did not write are left out and the rest close up,
    // so the text at position k and the number translate() gives for item k always agree.
    void map(MenuTextTables& tables);

    // Command id 3xx / 4xx / 5xx of menu item xx: 300 / 400 / 500 plus the department's text
    // number at that position; 0 for a position past the mapped items (it reaches no
    // department). Any other hundred is a fatal error.
    int32_t translate(int32_t command_id) const;

    const MenuEntryList& loaded(DepartmentMenu menu) const { return m_loaded[index(menu)]; }
    const MenuEntryList& mapped(DepartmentMenu menu) const { return m_mapped[index(menu)]; }

private:
    static size_t index(DepartmentMenu menu) { return static_cast<size_t>(menu); }

    std::array<MenuEntryList, DEPARTMENT_MENU_COUNT> m_loaded;
    std::array<MenuEntryList, DEPARTMENT_MENU_COUNT> m_mapped;
};
