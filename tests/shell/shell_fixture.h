#pragma once
// What the shell's tests share: settings, language file and current folder in a fresh
// temporary folder, scripted message boxes (Marketing's decisions asked through them) and a fixed
// desktop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/language.h"
#include "marketing/marketing_view.h"
#include "plat/app.h"
#include "plat/geometry.h"
#include "plat/msgbox.h"
#include "plat/profile.h"

class ShellFixture : public ::testing::Test {
protected:
    static constexpr int32_t kDesktopWidth = 1024;
    static constexpr int32_t kDesktopHeight = 768;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vosk_shell_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_previous_folder = std::filesystem::current_path();
        std::filesystem::current_path(m_folder);
        plat::testing::set_profile_folder(m_folder.c_str());
        plat::testing::set_desktop_size(kDesktopWidth, kDesktopHeight);
        plat::testing::set_message_boxes_scripted(true);
        plat::testing::clear_shown_message_boxes();
        // Marketing's decisions are answered through the scripted boxes unless a test drives
        // the dialogs themselves.
        CMarketingView::set_dialogs_shown(false);
        set_language_file_path(path("vosk.lng"));
    }

    void TearDown() override {
        plat::testing::process_pending();
        CMarketingView::set_dialogs_shown(true);
        plat::testing::clear_pending_quit();
        set_language_file_path("");
        reset_language_table();
        plat::testing::clear_shown_message_boxes();
        plat::testing::clear_desktop_size();
        plat::testing::set_profile_folder(nullptr);
        std::filesystem::current_path(m_previous_folder);
        std::filesystem::remove_all(m_folder);
    }

    std::string path(const std::string& name) const { return (m_folder / name).string(); }

    void write_file(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out << bytes;
    }

    // Lines of the program's settings file, section [Config] unless the lines name another.
    void write_settings(const std::string& ini) const { write_file(std::string(plat::program_name()) + ".ini", ini); }

    // "Font=..." then "source=translation" lines.
    void write_language(const std::string& lines) const { write_file("vosk.lng", "Font=\n" + lines); }

    std::filesystem::path m_folder;
    std::filesystem::path m_previous_folder;
};
