/*
 * Translates a text of the layer and fills in up to two values, each at the first place of its
 * placeholder; a placeholder the translation lacks is skipped.
 */
#include "dlg_layer_message.h"

#include "plat/text.h"

namespace plat::detail {

std::string layer_message(const char* text, const std::string& first, const std::string& second) {
    std::string message = translate_layer_text(text);
    const char* const placeholders[] = {"%1", "%2"};
    const std::string* values[] = {&first, &second};
    for (size_t i = 0; i < 2; ++i) {
        const size_t at = message.find(placeholders[i]);
        if (at != std::string::npos) message.replace(at, 2, *values[i]);
    }
    return message;
}

}  // namespace plat::detail
