// The help file's topic on running the company names the keys a trainee presses. Each key it
// names must be a key of the program's accelerator table, called by the name the program
// gives its command (menu bar, toolbar), and described by what that command does; and every
// plain-letter key of the table is named there.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plat/resource.h"
#include "department/department_view.h"
#include "shell/command_ids.h"
#include "shell/toolbar_layout.h"

namespace {

constexpr int32_t kSessionMenuBar = 3;
constexpr int32_t kAccelerators = 2;
constexpr int32_t kRunDialog = 101;
constexpr int32_t kRunningTopic = 2;

// The topic's text with its paragraphs and list items, each joined onto one line.
std::vector<std::string> topic_blocks(int32_t topic) {
    std::ifstream in(std::filesystem::path(VOSK_DATA) / "vosk.hlp", std::ios::binary);
    std::vector<std::string> blocks;
    std::string line;
    bool inside = false;
    std::string block;
    const auto close_block = [&] {
        if (!block.empty()) blocks.push_back(block);
        block.clear();
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '#') {
            close_block();
            inside = std::atoi(line.c_str() + 1) == topic;
            continue;
        }
        if (!inside) continue;
        if (line.empty() || line.rfind("- ", 0) == 0) close_block();
        if (line.empty()) continue;
        size_t start = line.find_first_not_of(' ');
        if (!block.empty()) block += ' ';
        block += line.substr(start);
    }
    close_block();
    return blocks;
}

// "&Run" and "&Marketing      M" read as the trainee sees them: "Run", "Marketing".
std::string shown_name(const char* text) {
    std::string name;
    for (const char* c = text; *c; ++c)
        if (*c != '&') name += *c;
    const size_t gap = name.find("  ");
    if (gap != std::string::npos) name.erase(gap);
    return name;
}

void collect_menu_names(std::span<const plat::MenuItem> items, std::map<uint32_t, std::set<std::string>>& names) {
    for (const plat::MenuItem& item : items) {
        if (item.kind == plat::MenuItemKind::item) names[static_cast<uint32_t>(item.id)].insert(shown_name(item.text));
        collect_menu_names(item.children, names);
    }
}

// Every name under which the program shows each command.
std::map<uint32_t, std::set<std::string>> command_names() {
    std::map<uint32_t, std::set<std::string>> names;
    if (const plat::MenuTemplate* bar = plat::find_menu_template(kSessionMenuBar)) collect_menu_names(bar->items, names);
    for (const ToolbarButtonLayout& button : toolbar_buttons()) names[button.command].insert(button.text);
    // Shown nowhere but in the command table the accelerator names.
    names[CMD_RUN_ON_DAY].insert("Run on day");
    return names;
}

// What each key's command does, in words the help must use for it.
std::map<uint32_t, std::string> command_effects() {
    const plat::DialogTemplate* run = plat::find_dialog_template(kRunDialog);
    const std::string run_dialog = std::string("opens the ") + (run ? run->caption : "?") + " dialog";
    return {{CMD_RUN, run_dialog},
            // A run carries out its 08:00 target minute too (the run tests pause there).
            {CMD_RUN_ON_DAY, "runs one working day and the first minute of the next, and pauses with the clock at 08:01"},
            {CMD_STOP, "pauses the run"},
            {CMD_RESTORE_HOLD, "go back to the decision"},
            {CMD_MARKETING, "switch to"},
            {CMD_PRODUCTION, "switch to"},
            {CMD_PURCHASING, "switch to"},
            {CMD_FINANCE, "switch to"}};
}

struct NamedKey {
    std::string name;  // the words before "(key K)" back to the start of the item or a comma
    char key;
    std::string block;
};

std::vector<NamedKey> named_keys(const std::vector<std::string>& blocks) {
    std::vector<NamedKey> keys;
    for (const std::string& block : blocks) {
        for (size_t at = block.find("(key "); at != std::string::npos; at = block.find("(key ", at + 1)) {
            NamedKey k;
            k.key = block[at + 5];
            k.block = block;
            size_t end = at;
            while (end > 0 && block[end - 1] == ' ') --end;
            size_t start = end;
            // The name runs back to the item's dash, a comma, " and " or a sentence's start.
            while (start > 0 && block[start - 1] != ',' && block[start - 1] != '.' && block[start - 1] != '-' &&
                   !(start >= 5 && block.compare(start - 5, 5, " and ") == 0) &&
                   !(start >= 5 && block.compare(start - 5, 5, " with") == 0))
                --start;
            while (start < end && block[start] == ' ') ++start;
            k.name = block.substr(start, end - start);
            keys.push_back(k);
        }
    }
    return keys;
}

TEST(HelpKeys, EveryKeyTheHelpNamesFiresTheCommandItNamesAndDoesWhatItSays) {
    const plat::AcceleratorTable* table = plat::find_accelerators(kAccelerators);
    ASSERT_NE(table, nullptr);
    std::map<char, uint32_t> plain_keys;
    for (const plat::Accelerator& a : table->entries)
        if (a.modifiers == 0) plain_keys[static_cast<char>(a.key)] = a.command;

    const std::vector<NamedKey> keys = named_keys(topic_blocks(kRunningTopic));
    ASSERT_FALSE(keys.empty());
    const auto names = command_names();
    const auto effects = command_effects();
    std::set<char> described;
    for (const NamedKey& k : keys) {
        SCOPED_TRACE(std::string("key ") + k.key + " named \"" + k.name + "\" in: " + k.block);
        const auto fired = plain_keys.find(k.key);
        ASSERT_NE(fired, plain_keys.end()) << "no such key in the accelerator table";
        const auto shown = names.find(fired->second);
        ASSERT_NE(shown, names.end()) << "the program shows no name for command " << fired->second;
        EXPECT_TRUE(shown->second.count(k.name)) << "the program calls it " << *shown->second.begin();
        const auto effect = effects.find(fired->second);
        ASSERT_NE(effect, effects.end()) << "no known effect for command " << fired->second;
        EXPECT_NE(k.block.find(effect->second), std::string::npos) << "should say it " << effect->second;
        described.insert(k.key);
    }
    for (const auto& [key, command] : plain_keys)
        EXPECT_TRUE(described.count(key)) << "the help does not name key " << key << " (command " << command << ")";
}

}  // namespace
