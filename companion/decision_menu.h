#pragma once
// The decisions menu file the simulator writes at every session start: four captions and the
// Marketing, Production and Purchasing departments with their action and policy commands.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tutix {

inline constexpr size_t kDecisionMenuBytes = 14036;
inline constexpr int32_t kDecisionEntriesMax = 20;

struct DecisionEntry {
    std::string text;  // without the '&' of its access key
    int32_t id = 0;
};

struct DecisionDepartment {
    std::string name;
    std::vector<DecisionEntry> actions;
    std::vector<DecisionEntry> policies;
};

struct DecisionMenu {
    bool loaded = false;
    std::string close_caption;
    std::string actions_caption;
    std::string policies_caption;
    std::array<DecisionDepartment, 3> departments;  // the fourth block is not read
};

// The file's image read as the browser reads it: only an image of exactly 14,036 bytes is
// read, each count is held to 0 to 20, and '&' leaves the entries' texts (names and captions
// keep theirs).
DecisionMenu parse_decision_menu(std::string_view bytes);

// The file read whole in binary; a file that is missing, unreadable or of another size gives
// a menu that is not loaded.
DecisionMenu read_decision_menu(std::string_view path);

}  // namespace tutix
