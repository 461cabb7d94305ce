/*
 * Measures the text first, then prints into a string of that size; a formatting error gives an
 * empty string.
 */
#include "core/format_text.h"

#include <cstdarg>
#include <cstdio>

std::string format_text(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so printing needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n));
        std::vsnprintf(out.data(), out.size() + 1, format, again);
    }
    va_end(again);
    return out;
}
