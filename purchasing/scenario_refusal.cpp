/*
 * Builds a data-loading report for a scenario item, shows it in an error box and then ends the
 * process with exit code 1.
 */
#include "purchasing/scenario_refusal.h"

#include <string>

#include "core/format_text.h"
#include "plat/msgbox.h"
#include "plat/process.h"

namespace {
namespace msg {
constexpr const char* text =
    "\n Data loading error - %s\n\n Section name : %s\n Topic num : %d\n Record num : %d\n Item num : %d";
constexpr const char* caption = "Data Loading Error";
}  // namespace msg

constexpr int refusal_exit_code = 1;
}  // namespace

void refuse_scenario_item(const char* section, int16_t topic, int16_t record, int16_t item, const char* reason) {
    // The arguments follow the placeholders in msg::text, so the reason comes before the section
    // name.
    std::string text = format_text(msg::text, reason, section, static_cast<int>(topic), static_cast<int>(record),
                                   static_cast<int>(item));
    plat::message_box(0, text.c_str(), msg::caption, plat::MB_OK | plat::MB_ICONERROR);
    plat::exit_process(refusal_exit_code);
}
