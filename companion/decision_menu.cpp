// Reading the decisions menu file.
#include "companion/decision_menu.h"

#include <algorithm>
#include "core/file_io.h"
#include "core/text_edit.h"

namespace tutix {
namespace {

// Reads a fixed binary layout into a DecisionMenu. Four captions of 101 bytes end at 404, and four
// department blocks of 3,408 bytes fill the rest: 404 + 4 * 3408 = 14036. Within a block, 20
// entries of 84 bytes lie between offset 40 and the count at 1720, and again between 1724 and
// 3404. parse_decision_menu checks the total size once, and the helpers rely on that for each
// offset they read.
constexpr size_t kCaptionBytes = 101;
constexpr size_t kDepartmentsAt = 404;
constexpr size_t kDepartmentBytes = 3408;
constexpr size_t kNameBytes = 40;
constexpr size_t kEntryBytes = 84;
constexpr size_t kEntryTextBytes = 80;
constexpr size_t kActionsAt = 40;
constexpr size_t kActionCountAt = 1720;
constexpr size_t kPoliciesAt = 1724;
constexpr size_t kPolicyCountAt = 3404;

// A NUL-terminated text within its field; a field without a terminator ends at its width.
std::string field_text(std::string_view bytes, size_t at, size_t width) {
    const std::string_view field = bytes.substr(at, width);
    return std::string(field.substr(0, field.find('\0')));
}

int32_t read_int32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    // Least significant byte first: 2C 01 00 00 gives 300. The cast to uint8_t keeps a byte above
    // 127 from spreading its sign into the higher bits.
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return static_cast<int32_t>(v);
}

std::vector<DecisionEntry> read_entries(std::string_view bytes, size_t at, size_t count_at) {
    // The count comes from the file: -1 reads no entries and 50 reads 20, so the loop cannot run
    // past the table.
    const int32_t count = std::clamp(read_int32(bytes, count_at), 0, kDecisionEntriesMax);
    std::vector<DecisionEntry> entries;
    for (int32_t i = 0; i < count; ++i) {
        const size_t entry = at + static_cast<size_t>(i) * kEntryBytes;
        entries.push_back({remove_char(field_text(bytes, entry, kEntryTextBytes), '&'),
                           read_int32(bytes, entry + kEntryTextBytes)});
    }
    return entries;
}

}  // namespace

DecisionMenu parse_decision_menu(std::string_view bytes) {
    DecisionMenu menu;
    if (bytes.size() != kDecisionMenuBytes) return menu;
    menu.loaded = true;
    // Caption fields count from 0; field 0 is passed over and not kept.
    menu.close_caption = field_text(bytes, 1 * kCaptionBytes, kCaptionBytes);
    menu.actions_caption = field_text(bytes, 2 * kCaptionBytes, kCaptionBytes);
    menu.policies_caption = field_text(bytes, 3 * kCaptionBytes, kCaptionBytes);
    for (size_t d = 0; d < menu.departments.size(); ++d) {
        // The third department, d = 2, starts at 404 + 6816 = 7220.
        const size_t at = kDepartmentsAt + d * kDepartmentBytes;
        DecisionDepartment& department = menu.departments[d];
        department.name = field_text(bytes, at, kNameBytes);
        department.actions = read_entries(bytes, at + kActionsAt, at + kActionCountAt);
        department.policies = read_entries(bytes, at + kPoliciesAt, at + kPolicyCountAt);
    }
    return menu;
}

DecisionMenu read_decision_menu(std::string_view path) {
    std::string bytes;
    if (!read_binary_file(path, bytes)) return DecisionMenu{};
    return parse_decision_menu(bytes);
}

}  // namespace tutix
