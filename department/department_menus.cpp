/*
 * Selects and orders the menu texts a scenario offers and turns chosen items back into text
 * numbers. load fills the loaded lists, map filters them into the mapped lists, and translate
 * reads only the mapped ones, so map must follow a load. The tables need their full texts again
 * before another map, which would otherwise number the texts by their new positions.
 */
#include "department/department_menus.h"

#include "core/fatal.h"
#include "core/params.h"

#include <vector>

namespace {

constexpr DepartmentMenu kMenus[DEPARTMENT_MENU_COUNT] = {DepartmentMenu::information, DepartmentMenu::actions,
                                                          DepartmentMenu::policies};

}  // namespace

void DepartmentMenus::load(const ParametersFile& file, const std::string& key_name) {
    m_loaded[index(DepartmentMenu::information)].count = 0;
    std::string section;
    int32_t length = 0;
    if (!read_section(file, key_name + " Menus", section, length, 0)) return;
    std::string record;
    std::vector<int32_t> numbers;
    for (DepartmentMenu menu : kMenus) {
        get_record(1, static_cast<int16_t>(index(menu) + 1), section, record);
        const int32_t count = get_item_count(1, record, INT32_MIN, INT32_MAX);
        numbers.clear();
        // Item 1 holds the count, so entry i is item i + 1.
        for (int32_t i = 1; i <= count; ++i) numbers.push_back(get_item_long(static_cast<int16_t>(i + 1), record));
        set_entries(menu, numbers);
    }
}

void DepartmentMenus::set_entries(DepartmentMenu menu, std::span<const int32_t> text_numbers) {
    MenuEntryList& list = m_loaded[index(menu)];
    list.count = 0;
    for (int32_t number : text_numbers) {
        if (list.count == MENU_ENTRY_MAX) break;
        // A dropped number takes no place in the list, so later ones move up.
        if (number < 1 || number > MENU_TEXT_MAX) continue;
        list.entries[static_cast<size_t>(list.count++)] = static_cast<int16_t>(number);
    }
}

void DepartmentMenus::map(MenuTextTables& tables) {
    for (DepartmentMenu menu : kMenus) {
        MenuTextTable& table = tables[index(menu)];
        // The table is overwritten in place, so texts are read from a copy: with entries 3, 1
        // position 1 already holds text 3 when text 1 is needed.
        const MenuTextTable written = table;
        MenuEntryList& mapped = m_mapped[index(menu)];
        mapped.count = 0;
        for (int16_t entry : m_loaded[index(menu)].view()) {
            // A table has room for MENU_TEXT_MAX items even when a section repeats entries.
            if (entry > written.count || mapped.count == MENU_TEXT_MAX) continue;
            mapped.entries[static_cast<size_t>(mapped.count++)] = entry;
            table.texts[static_cast<size_t>(mapped.count)] = written.texts[static_cast<size_t>(entry)];
        }
        table.count = mapped.count;
    }
}

// With 7 as the second mapped Actions entry, 402 gives hundred 4 and position 2, hence 407.
int32_t DepartmentMenus::translate(int32_t command_id) const {
    const int32_t hundred = command_id / 100;
    if (command_id < 0 || hundred < 3 || hundred > 5) fatal_error("Invalid ret val in translate_menu_options");
    const MenuEntryList& mapped = m_mapped[static_cast<size_t>(hundred - 3)];
    const int32_t position = command_id % 100;
    if (position < 1 || position > mapped.count) return 0;
    return hundred * 100 + mapped.entries[static_cast<size_t>(position - 1)];
}
