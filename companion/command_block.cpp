// Command blocks: names, the file record, tokens and numbers.
#include "companion/command_block.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include "core/fields.h"
#include "core/file_io.h"
#include "core/trace.h"

namespace tutix {
namespace {

// Turns command names into codes and back, builds and writes the fixed-size record of the
// hand-over file, and takes tokens and numbers out of a command's text. A name's place in this
// table is its only link to CommandCode: entry i has code i + 1, so "OpenFile" at 0 is 1 and
// "DoOnExit" at 17 is 18. Names must therefore keep the order of the enum. Input that is too long
// or too large is cut or held to a limit, not refused.
constexpr std::string_view kNames[] = {
    "OpenFile",    "ShowText",    "ShowMenu",         "ExecMenu",        "Delay",
    "CloseWindow", "ConfirmText", "CLickButton",      "CheckButton",     "SetEditText",
    "SelectCombo", "SelectList",  "SimulateExecMenu", "ConfirmContinue", "PositionWizard",
    "CloseCurrentWindow", "SimulateSelectCombo", "DoOnExit",
};

constexpr size_t kTokenLimit = 83;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

int16_t command_code(std::string_view name) {
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (same_ignoring_case(name, kNames[i])) return static_cast<int16_t>(i + 1);
    }
    return CMD_UNKNOWN;
}

std::string_view command_name(int16_t code) {
    // Codes count from 1, so CMD_UNKNOWN and negative codes must be stopped before the subtraction
    // below.
    if (code < 1 || code > static_cast<int16_t>(std::size(kNames))) return {};
    return kNames[code - 1];
}

std::array<uint8_t, kBlockBytes> encode_block(const CommandBlock& block) {
    // Starts as all zeros, which supplies both the terminator and the padding after the text.
    std::array<uint8_t, kBlockBytes> bytes{};
    const auto code = static_cast<uint16_t>(block.code);
    bytes[0] = static_cast<uint8_t>(code & 0xFF);
    bytes[1] = static_cast<uint8_t>(code >> 8);
    // A text of 1,041 characters fills bytes 2 to 1042 and leaves byte 1043 as its NUL.
    const size_t n = std::min(block.text.size(), kBlockTextLimit);
    for (size_t i = 0; i < n; ++i) bytes[2 + i] = static_cast<uint8_t>(block.text[i]);
    return bytes;
}

bool write_block_file(std::string_view path, const CommandBlock& block) {
    const std::string name = resolve_write_path(path);
    FileHandle file(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!file.is_open()) return false;
    // A file left by somebody else keeps its mode through the truncation: narrow it.
    ::fchmod(file.fd(), 0600);
    const auto bytes = encode_block(block);
    size_t done = 0;
    // A write may take only part of the bytes, so each round goes on from `done`; an interrupted
    // call is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.fd(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    // Some write errors show only at the close, so its result decides too.
    return file.close();
}

std::string block_token(std::string_view text, int n) {
    std::string token;
    get_field(text, n, token, ',');
    if (token.size() > kTokenLimit) {
        trace("Tutix32: a token longer than %zu characters was cut: %.40s...\n", kTokenLimit,
                     token.c_str());
        token.resize(kTokenLimit);
    }
    return token;
}

int32_t token_number(std::string_view token) {
    // A string_view need not end in NUL, which strtoll requires.
    const std::string text(token);
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // "3000000000" fits a long long and is held to 2147483647 here; beyond that range strtoll
    // itself stops at its limit, so the result is the same.
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

void append_within(std::string& text, std::string_view more, size_t limit, const char* what) {
    if (text.size() >= limit) {
        if (!more.empty()) trace("Tutix32: %s longer than %zu characters was cut\n", what, limit);
        return;
    }
    const size_t room = limit - text.size();
    if (more.size() > room) {
        trace("Tutix32: %s longer than %zu characters was cut\n", what, limit);
        // With limit 203 and 200 characters present, the first 3 of the new ones are kept.
        more = more.substr(0, room);
    }
    text.append(more);
}

}  // namespace tutix
