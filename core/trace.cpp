/*
 * Writes formatted notes to standard error when tracing is on, by a program-wide override or else
 * by the settings.
 */
#include "core/trace.h"

#include <cstdio>

#include "plat/profile.h"

namespace {
// -1: as the settings say; 0 or 1: as a TraceScope says.
int g_forced = -1;
}  // namespace

// Saving the value found lets nested scopes unwind, innermost first.
TraceScope::TraceScope(bool on) : m_previous(g_forced) { g_forced = on ? 1 : 0; }
TraceScope::~TraceScope() { g_forced = m_previous; }

bool trace_on() { return g_forced >= 0 ? g_forced == 1 : plat::get_profile_int("Debug", "Trace", 0) != 0; }

void trace(const char* format, ...) {
    if (!trace_on()) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}
