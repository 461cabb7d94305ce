/*
 * Formats figures into the texts and colours of the status panes; it draws nothing and keeps
 * nothing between calls.
 */
#include "shell/status_pane_texts.h"

#include <cstdlib>

#include "core/calendar.h"
#include "core/language.h"
#include "core/number_text.h"
#include "core/text_edit.h"
#include "department/reputation_history.h"
#include "shell/run_state.h"

namespace {

void fill_with_blanks(std::string& text, size_t width) {
    // Text already at or over the width is left whole, never cut.
    if (text.size() < width) text.append(width - text.size(), ' ');
}

std::string two_digit_field(int32_t v) { return (v > 9 ? "" : "0") + std::to_string(v); }

}  // namespace

std::string reputation_text(float weighted_mean) {
    std::string text = format_fixed(ReputationHistory::ToPercent(weighted_mean), 0);
    fill_with_blanks(text, 8);
    return text;
}

std::string cash_text(int32_t cash) {
    // Widened before the sign is dropped, because -2147483648 has no positive 32-bit counterpart.
    // The sign is put back in front of the dollar.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(cash)));
    add_thousands_separators(digits);
    std::string text = (cash < 0 ? "-$" : "$") + digits;
    fill_with_blanks(text, 9);
    return text;
}

std::string time_left_text(int32_t seconds) {
    const int32_t hours = seconds / 3600;
    // 3725 seconds give 1 hour and a rest of 125, which splits into 2 and 5: "01:02:05".
    const int32_t rest = seconds - 3600 * hours;
    return two_digit_field(hours) + ":" + two_digit_field(rest / 60) + ":" + two_digit_field(rest % 60);
}

void run_state_look(int16_t run_state, std::string& text, plat::Colorref& color) {
    switch (run_state) {
        case RUN_RUN:
            text = "Run";
            // Colours keep red in the lowest byte, so 0x00FF00 is green and 0x0000FF below is red,
            // not blue.
            color = 0x00FF00;
            break;
        case RUN_HOLD:
            text = "Hold";
            color = 0x0000FF;
            break;
        case RUN_OVER:
            text = "Over";
            color = 0x808000;
            break;
        default:
            text = "Pause";
            color = 0xFFFFFF;
            break;
    }
    text = translate_text(text);
}

std::string profit_text(int32_t profit, SimTime period_end, int16_t date_order) {
    std::string amount = std::to_string(profit);
    add_thousands_separators(amount);
    // The dollar goes in after the separators: -1234 becomes "-1,234" and then "$-1,234".
    insert_dollar(amount);
    return amount + " (" + format_date(period_end, date_order) + ")";
}
