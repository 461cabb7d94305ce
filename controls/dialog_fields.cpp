/*
 * Wraps list and combo box messages in calls on strings and vectors, and parses typed whole
 * numbers. The controls hold the lines themselves; nothing is cached here, so each read asks the
 * control again. The number parser stands apart from the windows and works on text alone.
 */
#include "controls/dialog_fields.h"

#include <cctype>

#include "plat/controls.h"
#include "plat/window.h"

void list_add(plat::Hwnd list, const std::string& line) {
    plat::send_message(list, plat::LB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(line.c_str()));
}

// The named vector type selects the other overload, so this does not call itself.
void list_set_tabs(plat::Hwnd list, std::initializer_list<int32_t> stops) { list_set_tabs(list, std::vector<int32_t>(stops)); }

void list_set_tabs(plat::Hwnd list, std::vector<int32_t> stops) {
    plat::send_message(list, plat::LB_SETTABSTOPS, stops.size(), reinterpret_cast<plat::LParam>(stops.data()));
}

// An error count of -1 skips the loop and gives an empty vector.
std::vector<std::string> list_lines(plat::Hwnd list) {
    std::vector<std::string> lines;
    const auto count = plat::send_message(list, plat::LB_GETCOUNT);
    for (plat::LResult i = 0; i < count; ++i) {
        const auto length = plat::send_message(list, plat::LB_GETTEXTLEN, static_cast<plat::WParam>(i));
        // One byte more than the length, for the terminating zero. A failed length query counts as
        // 0, leaving a one-byte buffer.
        std::string text(static_cast<size_t>(length < 0 ? 0 : length) + 1, '\0');
        plat::send_message(list, plat::LB_GETTEXT, static_cast<plat::WParam>(i), reinterpret_cast<plat::LParam>(text.data()));
        // The reported length may exceed the real one, so the text is cut at its first zero.
        text.resize(text.find('\0'));
        lines.push_back(text);
    }
    return lines;
}

// Gives -1 when a single-selection list has nothing selected.
int32_t list_selection(plat::Hwnd list) { return static_cast<int32_t>(plat::send_message(list, plat::LB_GETCURSEL)); }

// An index of -1 clears the selection.
void list_select(plat::Hwnd list, int32_t index) {
    plat::send_message(list, plat::LB_SETCURSEL, static_cast<plat::WParam>(index));
}

void combo_add(plat::Hwnd combo, const std::string& line) {
    plat::send_message(combo, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LParam>(line.c_str()));
}

// Works as list_lines does, with the combo box's own messages.
std::vector<std::string> combo_lines(plat::Hwnd combo) {
    std::vector<std::string> lines;
    const auto count = plat::send_message(combo, plat::CB_GETCOUNT);
    for (plat::LResult i = 0; i < count; ++i) {
        const auto length = plat::send_message(combo, plat::CB_GETLBTEXTLEN, static_cast<plat::WParam>(i));
        std::string text(static_cast<size_t>(length < 0 ? 0 : length) + 1, '\0');
        plat::send_message(combo, plat::CB_GETLBTEXT, static_cast<plat::WParam>(i), reinterpret_cast<plat::LParam>(text.data()));
        text.resize(text.find('\0'));
        lines.push_back(text);
    }
    return lines;
}

// The text "  -12abc" gives -12, and "abc" gives 0, which is accepted only if the range holds 0.
bool read_leading_number(std::string_view text, int32_t min, int32_t max, int32_t& value) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Wide enough that no run of digits wraps into the range: it stops growing past it.
    int64_t n = 0;
    // Further digits are still read but no longer counted: twenty nines stop at 9999999999999,
    // well inside 64 bits and beyond any int32_t limit.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        if (n <= int64_t{1} << 40) n = n * 10 + (text[i] - '0');
    // The sign is applied before the range check, so min may be negative.
    if (negative) n = -n;
    if (n < min || n > max) return false;
    value = static_cast<int32_t>(n);
    return true;
}
