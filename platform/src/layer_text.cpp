// The hook through which the layer's own texts (button names, its messages) are translated.
#include <utility>

#include "plat/text.h"

namespace plat {
namespace {

std::function<std::string(const std::string&)>& translator() {
    static std::function<std::string(const std::string&)> translate;
    return translate;
}

}  // namespace

void set_layer_text_translator(std::function<std::string(const std::string&)> translate) {
    translator() = std::move(translate);
}

std::string translate_layer_text(const std::string& text) {
    if (!translator()) return text;
    return translator()(text);
}

}  // namespace plat
