// Reading guided-run scripts into command blocks.
#include "companion/script_file.h"

#include <memory>
#include "companion/display_markup.h"
#include "core/file_helpers.h"
#include "core/format_text.h"
#include "core/file_io.h"
#include "core/heap.h"
#include "core/text_coding.h"

namespace tutix {
namespace {

// Turns a script file into command blocks for the player. read_script_file reads the text and
// passes it to parse_script, which opens a block at each header, adds the lines that follow to the
// newest block, checks the blocks' values and splits off the exit block. The first bad value ends
// the check, and the file's reader then returns an empty script that keeps only the refusal.
constexpr size_t kLinePiece = 400;
constexpr size_t kNameLimit = 203;

// Only spaces and the line end count as blank; a line holding a tab is text.
bool is_blank_line(std::string_view line) { return line.find_first_not_of(" \n") == std::string_view::npos; }

std::string header_name(std::string_view line) {
    std::string_view name = line.substr(1);
    const size_t close = name.find(']');
    if (close != std::string_view::npos) name = name.substr(0, close);
    std::string kept;
    append_within(kept, name, kNameLimit, "a command name");
    return kept;
}

// Texts to be shown keep their lines apart with CR LF; for other commands the lines run together.
// Trailing spaces go after each line, so "a " and "b" join to "ab", while in a shown text the CR
// LF shields the space before it.
void append_text_line(CommandBlock& block, std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    append_within(block.text, line, kBlockTextLimit, "a command's text");
    if (block.code == CMD_SHOW_TEXT || block.code == CMD_CONFIRM_TEXT) {
        append_within(block.text, "\r\n", kBlockTextLimit, "a command's text");
    }
    const size_t last = block.text.find_last_not_of(' ');
    block.text.resize(last == std::string::npos ? 0 : last + 1);
}

bool in_thousandths(int32_t value) { return value >= 0 && value <= 1000; }

// What is wrong with a block's values for the player, or empty.
std::string block_fault(const CommandBlock& block) {
    if (block.code == CMD_POSITION_WIZARD) {
        const int32_t x = token_number(block_token(block.text, 1));
        const int32_t y = token_number(block_token(block.text, 2));
        // With x at -1 the player ignores y, so y is not checked.
        if (x == -1) return {};
        if (!in_thousandths(x)) return format_text("item 1 (x) is %d, not -1 or 0 to 1000", x);
        if (!in_thousandths(y)) return format_text("item 2 (y) is %d, not 0 to 1000", y);
    } else if (block.code == CMD_SHOW_TEXT || block.code == CMD_CONFIRM_TEXT) {
        for (const std::string& line : split_display_lines(block.text)) {
            const int32_t points = parse_line_markup(line).points;
            if (points > kMostTextPoints)
                return format_text("a line's size is %d points, more than %d", points, kMostTextPoints);
        }
    }
    return {};
}

}  // namespace

Script parse_script(std::string text, bool coded) {
    Script script;
    TextLineReader reader;
    reader.open_text(std::move(text));
    enum class Last { nothing, header, text } last = Last::nothing;
    std::string line;
    while (reader.read_line(line, kLinePiece)) {
        // Decoding comes first, since the marks ';' and '[' are looked for in the plain text.
        if (coded) decode_line(line);
        if (line.empty() || line[0] == ';' || is_blank_line(line)) continue;
        if (line[0] == '[') {
            // Each block is had on its own so that a script too large for memory stops here.
            std::unique_ptr<CommandBlock> block(heap_new<CommandBlock>());
            if (!block) {
                script.out_of_memory = true;
                break;
            }
            const std::string name = header_name(line);
            block->code = command_code(name);
            // An unknown command still gets its block, so the lines after it do not end up in the
            // block before.
            if (block->code == CMD_UNKNOWN) script.unknown_names.push_back(name);
            script.blocks.push_back(std::move(*block));
            // Until a first header sets this, text lines are dropped, as there is no block to take
            // them.
            last = Last::header;
        } else if (last != Last::nothing) {
            append_text_line(script.blocks.back(), line);
            last = Last::text;
        }
    }
    // Runs before the exit block is taken out, so that block is checked too.
    for (size_t i = 0; i < script.blocks.size() && script.refusal.empty(); ++i) {
        const std::string fault = block_fault(script.blocks[i]);
        if (!fault.empty())
            script.refusal = format_text("block %zu (%s): %s", i + 1,
                                         std::string(command_name(script.blocks[i].code)).c_str(), fault.c_str());
    }
    take_exit_block(script);
    return script;
}

ScriptLoad read_script_file(std::string_view path, Script& script) {
    script = Script{};
    if (!file_exists(path, false)) return ScriptLoad::missing;
    const bool coded = is_coded_file(path);
    std::string text;
    if (!read_text_file(path, text)) return ScriptLoad::unreadable;
    script = parse_script(std::move(text), coded);
    if (!script.refusal.empty()) {
        // Built before the script is cleared, because it quotes the refusal stored there.
        const std::string refusal = format_text("'%.*s', %s", static_cast<int>(path.size()), path.data(),
                                                script.refusal.c_str());
        script = Script{};
        script.refusal = refusal;
        return ScriptLoad::refused;
    }
    return ScriptLoad::loaded;
}

// A last block other than DoOnExit is copied but stays in the list to be played. Meant to run once
// per script: a second call would overwrite exit_block with the new last block.
void take_exit_block(Script& script) {
    if (script.blocks.empty()) return;
    script.exit_block = script.blocks.back();
    if (script.exit_block.code == CMD_DO_ON_EXIT) {
        script.exit_is_do_on_exit = true;
        script.blocks.pop_back();
    }
}

}  // namespace tutix
