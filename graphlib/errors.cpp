/*
 * Turns packed error codes into text and, where called for, a message box. report_error stores the
 * text in the graph before it shows the box, so the graph is up to date while the box is open.
 * Both functions hand the code back, so a caller can report and return in one statement.
 */
#include "graphlib/errors.h"
#include <string>
#include "core/format_text.h"
#include "plat/msgbox.h"
#include "plat/resource.h"

namespace ktp {
namespace {

constexpr size_t kTitleChars = 80;
constexpr size_t kDescriptionChars = 200;

std::string cut(std::string text, size_t chars) {
    if (text.size() > chars) text.resize(chars);
    return text;
}

}  // namespace

uint32_t report_error(Graph& g, uint32_t code) {
    // Error 8 arrives as 524289: low word 1 is the module, high word 8 the number.
    const auto module = static_cast<int16_t>(code & 0xFFFF);
    const auto number = static_cast<int16_t>(code >> 16);
    std::string caption;
    if (module == 0 || module == 1) {
        const std::string title = cut(plat::load_string(1, kModuleName), kTitleChars);
        caption = format_text("%s Error ", title.c_str());
        // Descriptions start at string 1000, so error 8 reads string 1008.
        const char* found = plat::find_string_resource(1000 + number, kModuleName);
        const std::string description =
            found ? cut(found, kDescriptionChars) : std::string("No description for this error!");
        g.last_error_text = format_text("Error %d: %s", static_cast<int>(number), description.c_str());
        g.last_error = code;
    } else {
        // The data driver modules lie outside the system and are never loaded.
        caption = "KT Error";
        g.last_error_text = "Unknown error";
    }
    if (g.run_mode == 1) {
        plat::message_box(g.window, g.last_error_text.c_str(), caption.c_str(), plat::MB_OK | plat::MB_ICONINFORMATION);
    }
    return code;
}

uint32_t report_fatal_error(uint32_t code) {
    plat::message_box(0, "No description for this error!", "Ketplot Fatal Error",
                      plat::MB_OK | plat::MB_ICONINFORMATION | plat::MB_TASKMODAL);
    return code;
}

}  // namespace ktp
