// Reading guided-run scripts into command blocks.
#include "companion/script_file.h"

#include <memory>
#include "core/file_helpers.h"
#include "core/file_io.h"
#include "core/heap.h"
#include "core/text_coding.h"

namespace tutix {
namespace {

constexpr size_t kLinePiece = 400;
constexpr size_t kNameLimit = 203;

bool is_blank_line(std::string_view line) { return line.find_first_not_of(" \n") == std::string_view::npos; }

std::string header_name(std::string_view line) {
    std::string_view name = line.substr(1);
    const size_t close = name.find(']');
    if (close != std::string_view::npos) name = name.substr(0, close);
    std::string kept;
    append_within(kept, name, kNameLimit, "a command name");
    return kept;
}

void append_text_line(CommandBlock& block, std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    append_within(block.text, line, kBlockTextLimit, "a command's text");
    if (block.code == CMD_SHOW_TEXT || block.code == CMD_CONFIRM_TEXT) {
        append_within(block.text, "\r\n", kBlockTextLimit, "a command's text");
    }
    const size_t last = block.text.find_last_not_of(' ');
    block.text.resize(last == std::string::npos ? 0 : last + 1);
}

}  // namespace

Script parse_script(std::string text, bool coded) {
    Script script;
    TextLineReader reader;
    reader.open_text(std::move(text));
    enum class Last { nothing, header, text } last = Last::nothing;
    std::string line;
    while (reader.read_line(line, kLinePiece)) {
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
            if (block->code == CMD_UNKNOWN) script.unknown_names.push_back(name);
            script.blocks.push_back(std::move(*block));
            last = Last::header;
        } else if (last != Last::nothing) {
            append_text_line(script.blocks.back(), line);
            last = Last::text;
        }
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
    return ScriptLoad::loaded;
}

void take_exit_block(Script& script) {
    if (script.blocks.empty()) return;
    script.exit_block = script.blocks.back();
    if (script.exit_block.code == CMD_DO_ON_EXIT) {
        script.exit_is_do_on_exit = true;
        script.blocks.pop_back();
    }
}

}  // namespace tutix
