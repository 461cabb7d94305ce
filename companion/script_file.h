#pragma once
// Guided-run scripts: text lines read as command blocks. ';' in the first column starts a
// comment, '[' a header naming the command up to ']', and the lines after a header are its
// text; a coded script is decoded line by line first.
#include <string>
#include <string_view>
#include <vector>
#include "companion/command_block.h"

namespace tutix {

struct Script {
    std::vector<CommandBlock> blocks;   // what the player plays
    CommandBlock exit_block;            // a copy of the last block; all zero without blocks
    bool exit_is_do_on_exit = false;    // the last block was DoOnExit and left the list
    std::vector<std::string> unknown_names;  // headers that matched no command, in order
    bool out_of_memory = false;         // a block could not be had; the list stops there
    // A value the player cannot use, naming its block and item; empty when every value holds.
    std::string refusal;
};

// The largest size in points a line of the text panel may ask for.
inline constexpr int32_t kMostTextPoints = 72;

// Reads the lines of an already normalised text (CR LF as LF), each in pieces of at most 400
// characters; `coded` decodes every piece first.
Script parse_script(std::string text, bool coded);

enum class ScriptLoad { loaded, missing, unreadable, refused };

// Reads the script file; missing and unreadable leave the script empty, and so does a script
// with a value the player cannot use (refused, its refusal kept): a text size beyond
// kMostTextPoints, or a window position outside the desktop's thousandths (x of -1 aside).
ScriptLoad read_script_file(std::string_view path, Script& script);

// The copy of the last block, taken out when it is DoOnExit.
void take_exit_block(Script& script);

}  // namespace tutix
