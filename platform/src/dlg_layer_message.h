#pragma once
// The layer's own messages of the dialog side, with their values filled in.
#include <string>

namespace plat::detail {

// `text` through the program's translation hook (placeholders included, so that a translator
// sees one stable text), then "%1" and "%2" replaced by the values.
std::string layer_message(const char* text, const std::string& first = {}, const std::string& second = {});

}  // namespace plat::detail
