#pragma once
// What the status panes write: the reputation percentage, cash, the time left, the run
// state's word and colour, and the profit with its report date.
#include <cstdint>
#include <string>

#include "core/sim_time.h"
#include "plat/types.h"

// The percentage of the weighted mean, whole, blank-filled to 8 characters so that it covers
// a longer figure drawn before.
std::string reputation_text(float weighted_mean);
// "$1,234" or "-$1,234", blank-filled to 9 characters.
std::string cash_text(int32_t cash);
// "hh:mm:ss"; the hours run past 99 as they come.
std::string time_left_text(int32_t seconds);
// Run state 1 Run (green), 2 Hold (red), 3 Over (teal), any other Pause (white); the word is
// translated.
void run_state_look(int16_t run_state, std::string& text, plat::Colorref& color);
// "$12,345 (31/12/27)": the amount with its separators and the dollar after any leading
// blanks (so a loss reads "$-1,234"), then the report period's end date.
std::string profit_text(int32_t profit, SimTime period_end, int16_t date_order);
