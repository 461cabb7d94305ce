/*
 * Resolves an accelerator such as "Ctrl+Shift+F5" into a virtual key code and modifier flags. The
 * text is cut at each '+': pieces before the last must be modifiers, and the last must be a key. A
 * key is tried first as a single letter or digit, then as a function key, then against the name
 * table. The result is filled in along the way, so it counts only when the answer is true.
 */
#include "key_names.h"
#include <cctype>
#include "plat/resource.h"
#include "plat/types.h"  // winmsg.h uses the handle types without including them
#include "plat/winmsg.h"

namespace rescomp {

namespace {

struct KeyName {
    std::string_view name;
    uint16_t virtual_key;
};

// Two names may share a code, as Esc and Escape do. The table is searched last, after the letter,
// digit and function key forms.
constexpr KeyName named_keys[] = {
    {"Enter", plat::VK_RETURN}, {"Escape", plat::VK_ESCAPE}, {"Esc", plat::VK_ESCAPE},
    {"Tab", plat::VK_TAB}, {"Space", plat::VK_SPACE}, {"Backspace", plat::VK_BACK},
    {"Insert", plat::VK_INSERT}, {"Delete", plat::VK_DELETE}, {"Home", plat::VK_HOME},
    {"End", plat::VK_END}, {"PageUp", plat::VK_PRIOR}, {"PageDown", plat::VK_NEXT},
    {"Left", plat::VK_LEFT}, {"Right", plat::VK_RIGHT}, {"Up", plat::VK_UP},
    {"Down", plat::VK_DOWN}, {"Pause", plat::VK_PAUSE},
};

struct ModifierName {
    std::string_view name;
    uint8_t flag;
};

constexpr ModifierName modifier_names[] = {
    {"Ctrl", plat::ACCEL_CONTROL}, {"Alt", plat::ACCEL_ALT}, {"Shift", plat::ACCEL_SHIFT},
};

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for a negative char, which bytes from 0x80
        // up can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool parse_key_name(std::string_view name, uint16_t& virtual_key) {
    // The virtual key code of a letter or digit is its uppercase ASCII value, so "d" and "D" both
    // give 0x44.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        virtual_key = static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(name[0])));
        return true;
    }
    // A lone "F" was taken as a letter above. A name of this shape never reaches the table, so a
    // two- or three-character name starting with F could not be added there.
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
        int number = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
                return false;
            }
            number = number * 10 + (name[i] - '0');
        }
        // The test for a leading zero refuses "F05", which would otherwise pass as 5.
        if (number < 1 || number > 24 || name[1] == '0') {
            return false;
        }
        // Counts on consecutive codes from VK_F1: "F5" gives VK_F1 + 4.
        virtual_key = static_cast<uint16_t>(plat::VK_F1 + number - 1);
        return true;
    }
    for (const KeyName& entry : named_keys) {
        if (same_ignoring_case(entry.name, name)) {
            virtual_key = entry.virtual_key;
            return true;
        }
    }
    return false;
}

}  // namespace

bool parse_accelerator_key(std::string_view key_text, AcceleratorKey& key, std::string& error) {
    key = AcceleratorKey{0, 0};
    size_t start = 0;
    for (;;) {
        const size_t plus = key_text.find('+', start);
        // "Ctrl+" leaves an empty last part, reported as an unknown key; in "Ctrl++" the empty
        // middle part is reported as an unknown modifier.
        const std::string_view part = key_text.substr(start, plus == std::string_view::npos ? key_text.npos : plus - start);
        if (plus == std::string_view::npos) {
            if (!parse_key_name(part, key.virtual_key)) {
                error = "unknown key '" + std::string(part) + "' in '" + std::string(key_text) + "'";
                return false;
            }
            return true;
        }
        const ModifierName* modifier = nullptr;
        for (const ModifierName& entry : modifier_names) {
            if (same_ignoring_case(entry.name, part)) {
                modifier = &entry;
            }
        }
        if (modifier == nullptr) {
            error = "unknown modifier '" + std::string(part) + "' in '" + std::string(key_text) + "'";
            return false;
        }
        if ((key.modifiers & modifier->flag) != 0) {
            error = "modifier '" + std::string(part) + "' given twice in '" + std::string(key_text) + "'";
            return false;
        }
        key.modifiers = static_cast<uint8_t>(key.modifiers | modifier->flag);
        start = plus + 1;
    }
}

}  // namespace rescomp
