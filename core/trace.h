#pragma once
// Notes for whoever debugs the program: written to standard error only when the settings file
// has "Trace" set in its "Debug" section; a trainee's terminal stays silent.
#include <cstdarg>

// printf-style; a line end is the caller's.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether traces are written now. The setting is read afresh each time: traces are rare.
bool trace_on();

// While one lives, traces are written (or not) whatever the settings say: for tests that look
// at what the program notes.
class TraceScope {
public:
    explicit TraceScope(bool on);
    ~TraceScope();
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

private:
    int m_previous;
};
