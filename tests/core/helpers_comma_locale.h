#pragma once
// Switches LC_NUMERIC to a locale whose decimal mark is a comma for the life of the object,
// making one with localedef when the machine has none installed. has_comma() tells whether
// the switch happened.
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

class CommaDecimalLocale {
public:
    CommaDecimalLocale() {
        const char* saved = std::setlocale(LC_NUMERIC, nullptr);
        m_restore = saved ? saved : "C";
        m_switched = try_names() || (make_private_locale() && try_names());
    }
    ~CommaDecimalLocale() { std::setlocale(LC_NUMERIC, m_restore.c_str()); }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool has_comma() const { return m_switched && *std::localeconv()->decimal_point == ','; }

private:
    static bool try_names() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                return true;
            }
        }
        return false;
    }
    static bool make_private_locale() {
        namespace fs = std::filesystem;
        const fs::path dir = fs::temp_directory_path() / ("vosk_test_locales_" + std::to_string(getuid()));
        std::error_code ec;
        fs::create_directories(dir, ec);
        const fs::path ready = dir / "de_DE.UTF-8";
        if (!fs::exists(ready)) {
            // Two test programs may build it at once: each builds its own copy and moves it into
            // place whole, so neither ever reads a half-written locale.
            const fs::path own = dir / ("building_" + std::to_string(getpid()));
            fs::remove_all(own, ec);
            const std::string cmd = "localedef -i de_DE -f UTF-8 '" + own.string() + "' >/dev/null 2>&1";
            const int built = std::system(cmd.c_str());
            if (built == 0 || fs::exists(own / "LC_NUMERIC")) {
                fs::rename(own, ready, ec);  // fails harmlessly when another copy got there first
            }
            fs::remove_all(own, ec);
            if (!fs::exists(ready / "LC_NUMERIC")) {
                return false;
            }
        }
        setenv("LOCPATH", dir.c_str(), 1);
        return true;
    }

    std::string m_restore;
    bool m_switched = false;
};
