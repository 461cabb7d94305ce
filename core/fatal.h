#pragma once
// The stops: fatal errors that end the program after their box, the limit checks that call
// them, the room check that refuses one more element without stopping, and the box for a
// screen that is not built yet. Their boxes have no owner and are never translated.
#include <cstdint>
#include <string>
#include <string_view>

class NamedList;

// What a stop says while a load is being tried.
struct LoadRefused {
    std::string text;
};

// While one lives, the stops below (and the scenario reader's "Data Loading Error") show no box
// and end nothing: they throw LoadRefused with their text, so that a file can be tried whole
// before anything that stands is given up for it.
class TrialLoadScope {
public:
    TrialLoadScope();
    ~TrialLoadScope();
    TrialLoadScope(const TrialLoadScope&) = delete;
    TrialLoadScope& operator=(const TrialLoadScope&) = delete;
};
// Throws LoadRefused with the text while a TrialLoadScope lives; nothing otherwise.
void refuse_if_trial(std::string_view text);

// Box with the text, caption "Application Error", error icon; then the process ends with
// exit code 1 through the normal exit (clean-up runs).
[[noreturn]] void fatal_error(const char* text);
// The same box; then the process ends at once with exit code 1.
[[noreturn]] void fatal_error_now(const char* text);

// The index when it lies below the limit; otherwise fatal_error with
// "Index Overflow <limit name> - Press ENTER To Terminate".
int32_t check_limit(int32_t index, int32_t limit, const char* limit_name);
// Nothing when the index lies below the limit; otherwise two beeps and fatal_error_now with
// "Index Overflow <limit name> - Terminate (CR)".
void check_limit_beep(int32_t index, int32_t limit, const char* limit_name);

// Asked before adding to a fixed table of `limit` slots that holds `count`: true when one more
// fits. When the table is full, the box "<limit name> index overflow on '<routine>'" captioned
// "Error" and false: the caller drops the element and goes on.
bool check_room(int32_t count, int32_t limit, const char* limit_name, const char* routine);

// Box "Not implemented yet" captioned with the screen's key; returns when it is closed.
void not_implemented(const char* key);

// The default message beep; frequency and duration are not used.
void beep(uint32_t frequency, uint32_t duration);

// Appends a heap copy of the text (a block the plain list releases) to a list of text lines.
// When no copy can be made: box "Not enough memory for make_line" captioned "Error", then the
// process ends with exit code 1.
void make_line(NamedList& list, std::string_view text);
