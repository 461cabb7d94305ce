#pragma once
// One command of a script, which is also the record of the hand-over file: a 16-bit code and
// a NUL-terminated text, 1,044 bytes in all on file.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/companion_protocol.h"

namespace tutix {

enum CommandCode : int16_t {
    CMD_UNKNOWN = 0,
    CMD_OPEN_FILE = 1,
    CMD_SHOW_TEXT = 2,
    CMD_SHOW_MENU = 3,
    CMD_EXEC_MENU = 4,
    CMD_DELAY = 5,
    CMD_CLOSE_WINDOW = 6,
    CMD_CONFIRM_TEXT = 7,
    CMD_CLICK_BUTTON = 8,
    CMD_CHECK_BUTTON = 9,
    CMD_SET_EDIT_TEXT = 10,
    CMD_SELECT_COMBO = 11,
    CMD_SELECT_LIST = 12,
    CMD_SIMULATE_EXEC_MENU = 13,
    CMD_CONFIRM_CONTINUE = 14,
    CMD_POSITION_WIZARD = 15,
    CMD_CLOSE_CURRENT_WINDOW = 16,
    CMD_SIMULATE_SELECT_COMBO = 17,
    CMD_DO_ON_EXIT = 18,
};

inline constexpr size_t kBlockBytes = HANDOVER_BLOCK_BYTES;
inline constexpr size_t kBlockTextBytes = 1042;
// The longest text a block keeps: one byte for the terminator, one spare as on file.
inline constexpr size_t kBlockTextLimit = 1041;

struct CommandBlock {
    int16_t code = CMD_UNKNOWN;
    std::string text;  // at most kBlockTextLimit characters
    friend bool operator==(const CommandBlock&, const CommandBlock&) = default;
};

// The code of a command name compared without regard to ASCII case; CMD_UNKNOWN for none.
int16_t command_code(std::string_view name);
// The name scripts use for a code from 1 to 18; empty otherwise.
std::string_view command_name(int16_t code);

// The block as on file: code little-endian, the text, NUL, zeros.
std::array<uint8_t, kBlockBytes> encode_block(const CommandBlock& block);

// Writes the block whole, creating or emptying the file readable by its owner only; true
// only when all 1,044 bytes arrived.
bool write_block_file(std::string_view path, const CommandBlock& block);

// Token n (from 1) of a block's text, tokens parted by ','; empty when there is none. A token
// is cut to 83 characters.
std::string block_token(std::string_view text, int n);
// The token's value as the C library reads a number: leading blanks, a sign, digits up to the
// first other character, 0 without digits; held within 32 bits.
int32_t token_number(std::string_view token);

// Appends to a text without passing `limit` characters; what does not fit is dropped and
// reported on standard error under `what`.
void append_within(std::string& text, std::string_view more, size_t limit, const char* what);

}  // namespace tutix
