// Laying out and writing the decisions menu file.
#include "shell/decisions_menu_file.h"

#include <algorithm>

#include "core/language.h"
#include "department/department_host.h"
#include "department/department_view.h"

namespace {

// The text in a zero-filled field, cut so that the field still ends in a NUL.
void put_text(std::string& bytes, size_t at, size_t width, std::string_view text) {
    // One byte is held back for the NUL, so a 40-byte field keeps at most 39 characters. No
    // terminator is written here: it is the zero already in the buffer. The width must be at least
    // 1, or the subtraction wraps.
    const std::string_view kept = text.substr(0, std::min(text.size(), width - 1));
    std::copy(kept.begin(), kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Little-endian, as the companion reads it.
void put_int32(std::string& bytes, size_t at, int32_t value) {
    // Converted to unsigned so the shifts work on the plain bit pattern; 401 is 0x191 and is
    // stored as 91 01 00 00.
    const auto bits = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
}

// Writes one menu as fixed-size slots and then its count. Ids follow the menu position, so the
// third action sits 40 + 2 * 84 = 208 bytes into its department and has its id, 403, at byte 288.
void put_entries(std::string& bytes, size_t at, size_t count_at, const std::vector<std::string>& texts,
                 int32_t first_id) {
    const size_t count = std::min(texts.size(), DECISIONS_ENTRIES_MAX);
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = at + i * DECISIONS_ENTRY_BYTES;
        put_text(bytes, entry, DECISIONS_ENTRY_TEXT_BYTES, texts[i]);
        put_int32(bytes, entry + DECISIONS_ENTRY_TEXT_BYTES, first_id + static_cast<int32_t>(i));
    }
    put_int32(bytes, count_at, static_cast<int32_t>(count));
}

std::vector<std::string> translated_texts(const MenuTextTable& table) {
    std::vector<std::string> texts;
    // The texts are numbered from 1, so slot 0 is skipped; the clamp turns a negative count into
    // no texts and holds a large one to MENU_TEXT_MAX.
    const int16_t count = std::clamp<int16_t>(table.count, 0, MENU_TEXT_MAX);
    for (int16_t k = 1; k <= count; ++k) texts.push_back(translate_text(table.texts[static_cast<size_t>(k)]));
    return texts;
}

}  // namespace

std::string decisions_menu_bytes(const DecisionsMenuCaptions& captions,
                                 std::span<const DecisionsMenuDepartment> departments) {
    // Starting from a full-size zero image supplies the terminators and leaves unused slots and
    // departments blank: 404 + 4 * 3408 = 14036 bytes.
    std::string bytes(DECISIONS_MENU_BYTES, '\0');
    put_text(bytes, 0 * DECISIONS_CAPTION_BYTES, DECISIONS_CAPTION_BYTES, captions.title);
    put_text(bytes, 1 * DECISIONS_CAPTION_BYTES, DECISIONS_CAPTION_BYTES, captions.close);
    put_text(bytes, 2 * DECISIONS_CAPTION_BYTES, DECISIONS_CAPTION_BYTES, captions.actions);
    put_text(bytes, 3 * DECISIONS_CAPTION_BYTES, DECISIONS_CAPTION_BYTES, captions.policies);
    const size_t filled = std::min(departments.size(), DECISIONS_DEPARTMENTS_FILLED);
    for (size_t d = 0; d < filled; ++d) {
        const DecisionsMenuDepartment& department = departments[d];
        const size_t at = DECISIONS_DEPARTMENTS_AT + d * DECISIONS_DEPARTMENT_BYTES;
        put_text(bytes, at, DECISIONS_NAME_BYTES, department.name);
        put_entries(bytes, at + DECISIONS_ACTIONS_AT, at + DECISIONS_ACTION_COUNT_AT, department.actions,
                    DECISIONS_FIRST_ACTION_ID);
        put_entries(bytes, at + DECISIONS_POLICIES_AT, at + DECISIONS_POLICY_COUNT_AT, department.policies,
                    DECISIONS_FIRST_POLICY_ID);
    }
    return bytes;
}

DecisionsMenuDepartment decisions_menu_department(CDepartmentView& view, std::string_view name) {
    DecisionsMenuDepartment department{translate_text(name), {}, {}};
    DepartmentHost* host = view.host();
    // Without a host there are no tables to read, so only the translated name is returned.
    if (!host) return department;
    MenuTextTables& tables = host->menu_tables();
    for (MenuTextTable& table : tables) table.count = 0;
    view.BuildMenuTexts();
    view.MapMenuTables();
    // Read after both view calls, since the tables were emptied above and hold nothing before
    // them.
    department.actions = translated_texts(tables[static_cast<size_t>(DepartmentMenu::actions)]);
    department.policies = translated_texts(tables[static_cast<size_t>(DepartmentMenu::policies)]);
    return department;
}
