/*
 * Ends the program on errors it cannot go on from and reports lesser ones in a box. Both fatal
 * calls go through refuse_if_trial first, which throws while a trial load is counted; otherwise
 * they show the box and exit. The limit checks only build a text and hand it to one of those two.
 */
#include "core/fatal.h"

#include <cstring>
#include <string>

#include "core/format_text.h"
#include "core/heap.h"
#include "core/named_list.h"
#include "plat/msgbox.h"
#include "plat/process.h"

namespace {

namespace msg {
constexpr const char* fatal_caption = "Application Error";
constexpr const char* index_overflow = "Index Overflow %s - Press ENTER To Terminate";
constexpr const char* index_overflow_now = "Index Overflow %s - Terminate (CR)";
constexpr const char* no_room = "%s index overflow on '%s'";
constexpr const char* error_caption = "Error";
constexpr const char* not_implemented = "Not implemented yet";
constexpr const char* make_line_memory = "Not enough memory for make_line";
}  // namespace msg

// A fatal stop ends with a failure code, so nothing that runs the program mistakes it for a
// clean end.
constexpr int fatal_exit_code = 1;

// A count, not a flag, so scopes may nest: with two alive it is 2, and the end of the inner one
// leaves 1, which still refuses.
int g_trial_loads = 0;

void show_fatal_box(const char* text) {
    plat::message_box(0, text, msg::fatal_caption, plat::MB_OK | plat::MB_ICONERROR);
}

}  // namespace

TrialLoadScope::TrialLoadScope() { ++g_trial_loads; }
TrialLoadScope::~TrialLoadScope() { --g_trial_loads; }

void refuse_if_trial(std::string_view text) {
    // The text is copied into the exception because callers pass the characters of a temporary
    // string that is gone once the stack unwinds.
    if (g_trial_loads > 0) throw LoadRefused{std::string(text)};
}

void fatal_error(const char* text) {
    // Must precede the box: the throw leaves here, so neither box nor exit is reached.
    refuse_if_trial(text);
    show_fatal_box(text);
    plat::exit_process(fatal_exit_code);
}

void fatal_error_now(const char* text) {
    refuse_if_trial(text);
    show_fatal_box(text);
    plat::exit_now(fatal_exit_code);
}

int32_t check_limit(int32_t index, int32_t limit, const char* limit_name) {
    if (index >= limit) {
        fatal_error(format_text(msg::index_overflow, limit_name).c_str());
    }
    return index;
}

void check_limit_beep(int32_t index, int32_t limit, const char* limit_name) {
    if (index >= limit) {
        beep(0, 0);
        beep(0, 0);
        fatal_error_now(format_text(msg::index_overflow_now, limit_name).c_str());
    }
}

bool check_room(int32_t count, int32_t limit, const char* limit_name, const char* routine) {
    // With a limit of 10, a count of 9 still fits one more and 10 is full.
    if (count < limit) {
        return true;
    }
    plat::message_box(0, format_text(msg::no_room, limit_name, routine).c_str(), msg::error_caption, plat::MB_OK);
    return false;
}

void not_implemented(const char* key) {
    plat::message_box(0, msg::not_implemented, key, plat::MB_OK);
}

void beep(uint32_t /*frequency*/, uint32_t /*duration*/) {
    plat::message_beep(plat::MB_OK);
}

void make_line(NamedList& list, std::string_view text) {
    char* copy = static_cast<char*>(heap_alloc(text.size() + 1));
    if (copy == nullptr) {
        plat::message_box(0, msg::make_line_memory, msg::error_caption, plat::MB_OK);
        plat::exit_process(fatal_exit_code);
    }
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) {
        std::memcpy(copy, text.data(), text.size());
    }
    copy[text.size()] = '\0';
    list.Append(copy);
}
