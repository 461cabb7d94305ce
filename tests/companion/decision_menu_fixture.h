/*
 * Builds the binary image of a decisions menu in memory, so tests can hand the parser good and
 * damaged input. sample_departments gives a starting set that a test may alter, and
 * decision_menu_bytes turns it into one string of 14036 bytes. Unused bytes stay zero, which ends
 * the shorter texts.
 */
#pragma once
// Decisions menu files laid out byte by byte, as the simulator writes them.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace companiontest {

struct MenuEntry {
    std::string text;
    int32_t id;
};

struct MenuDepartment {
    // Leaves both counts unset, so the file carries the real list sizes until a test assigns a
    // false one.
    MenuDepartment(std::string n, std::vector<MenuEntry> a, std::vector<MenuEntry> p)
        : name(std::move(n)), actions(std::move(a)), policies(std::move(p)) {}
    std::string name;
    std::vector<MenuEntry> actions;
    std::vector<MenuEntry> policies;
    std::optional<int32_t> action_count;  // none: the number of actions
    std::optional<int32_t> policy_count;
};

inline void put_int32(std::string& bytes, size_t at, int32_t value) {
    // Low byte first, whatever the host's byte order: 1000 (0x3E8) becomes E8 03 00 00. The cast
    // to unsigned keeps the shift well defined for negative values such as -5.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

inline std::string decision_menu_bytes(const std::vector<MenuDepartment>& departments,
                                       const std::string& close = "&Close") {
    std::string bytes(14036, '\0');
    bytes.replace(0, 9, "Decisions");
    bytes.replace(101, close.size(), close);
    bytes.replace(202, 7, "Actions");
    bytes.replace(303, 8, "Policies");
    for (size_t d = 0; d < departments.size() && d < 4; ++d) {
        const MenuDepartment& dep = departments[d];
        // Four captions of 101 bytes come first (404), then four departments of 3408: 404 + 4 *
        // 3408 = 14036. In each, the name takes 40 bytes, twenty 84-byte actions end at 1720 where
        // their count stands, and the policies run from 1724 to their count at 3404.
        const size_t at = 404 + d * 3408;
        bytes.replace(at, dep.name.size(), dep.name);
        for (size_t i = 0; i < dep.actions.size() && i < 20; ++i) {
            // The text has 80 bytes before the id. Nothing cuts a longer one, so tests must keep
            // to the field widths.
            bytes.replace(at + 40 + i * 84, dep.actions[i].text.size(), dep.actions[i].text);
            put_int32(bytes, at + 40 + i * 84 + 80, dep.actions[i].id);
        }
        put_int32(bytes, at + 1720, dep.action_count.value_or(static_cast<int32_t>(dep.actions.size())));
        for (size_t i = 0; i < dep.policies.size() && i < 20; ++i) {
            bytes.replace(at + 1724 + i * 84, dep.policies[i].text.size(), dep.policies[i].text);
            put_int32(bytes, at + 1724 + i * 84 + 80, dep.policies[i].id);
        }
        put_int32(bytes, at + 3404, dep.policy_count.value_or(static_cast<int32_t>(dep.policies.size())));
    }
    return bytes;
}

// Three small departments in the simulator's order.
inline std::vector<MenuDepartment> sample_departments() {
    // Ids repeat across departments and "Twice" appears under two ids, so neither id nor text
    // alone identifies an entry. Purchasing covers the empty list.
    return {
        {"Marketing", {{"&New contracts", 401}, {"Change &price", 402}}, {{"&Advertising", 501}}},
        {"Production", {{"&Order production", 401}, {"Twice", 402}, {"Twice", 403}}, {{"&Dispatch rule", 501}, {"Order production", 502}}},
        {"Purchasing", {}, {{"Ordering &policy", 501}}},
    };
}

}  // namespace companiontest
