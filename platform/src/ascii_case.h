#pragma once
// Names compared as the old platform compared them: ASCII letters fold, every other byte of
// a Windows-1252 text stays as it is.
#include <string_view>

namespace plat::detail {

inline char fold_ascii_case(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (fold_ascii_case(a[i]) != fold_ascii_case(b[i])) return false;
    }
    return true;
}

}  // namespace plat::detail
