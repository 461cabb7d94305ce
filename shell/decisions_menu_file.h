#pragma once
// The decisions menu file "voskdec.mnu" that the companion's Decisions browser reads: four
// captions, then the Marketing, Production and Purchasing departments with the texts of their
// Actions and Policies menus and the command each entry posts. The record is binary and of one
// fixed size; the companion refuses a file of any other size.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/companion_protocol.h"

class CDepartmentView;


inline constexpr size_t DECISIONS_MENU_BYTES = 14036;
inline constexpr size_t DECISIONS_CAPTION_BYTES = 101;
inline constexpr size_t DECISIONS_DEPARTMENTS_AT = 4 * DECISIONS_CAPTION_BYTES;
inline constexpr size_t DECISIONS_DEPARTMENT_BYTES = 3408;
inline constexpr size_t DECISIONS_NAME_BYTES = 40;
inline constexpr size_t DECISIONS_ENTRY_BYTES = 84;
inline constexpr size_t DECISIONS_ENTRY_TEXT_BYTES = 80;
inline constexpr size_t DECISIONS_ENTRIES_MAX = 20;
inline constexpr size_t DECISIONS_ACTIONS_AT = DECISIONS_NAME_BYTES;
inline constexpr size_t DECISIONS_ACTION_COUNT_AT = DECISIONS_ACTIONS_AT + DECISIONS_ENTRIES_MAX * DECISIONS_ENTRY_BYTES;
inline constexpr size_t DECISIONS_POLICIES_AT = DECISIONS_ACTION_COUNT_AT + 4;
inline constexpr size_t DECISIONS_POLICY_COUNT_AT = DECISIONS_POLICIES_AT + DECISIONS_ENTRIES_MAX * DECISIONS_ENTRY_BYTES;
// Marketing, Production and Purchasing; the fourth block of the file stays zero.
inline constexpr size_t DECISIONS_DEPARTMENTS_FILLED = 3;
inline constexpr int32_t DECISIONS_FIRST_ACTION_ID = 401;
inline constexpr int32_t DECISIONS_FIRST_POLICY_ID = 501;

// The four captions, already translated.
struct DecisionsMenuCaptions {
    std::string title;
    std::string close;
    std::string actions;
    std::string policies;
};

// One department's name and menu texts, in menu order, already translated.
struct DecisionsMenuDepartment {
    std::string name;
    std::vector<std::string> actions;
    std::vector<std::string> policies;
};

// The file's image. Every text is cut to leave room for its terminating NUL, entries past the
// twentieth of a menu are left out (its count says 20), and departments past the third are
// not written.
std::string decisions_menu_bytes(const DecisionsMenuCaptions& captions,
                                 std::span<const DecisionsMenuDepartment> departments);

// The department's name with the texts its menus show now: the department builds its texts
// into the host's tables (emptied first, so a department without texts of its own shows none
// of another's) and maps them as its scenario section chooses; every text is translated.
DecisionsMenuDepartment decisions_menu_department(CDepartmentView& view, std::string_view name);
