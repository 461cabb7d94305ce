/*
 * Opens each dialog in turn, presses its Help button by message and compares the topic shown with
 * the expected one. It works inside a temporary folder holding a copy of the help file, because
 * help is opened by bare file name.
 */
#pragma once
// Each dialog's Help button opens its own topic of the program's help file.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "controls/sim_dialog.h"
#include "plat/dialog.h"
#include "plat/help.h"
#include "plat/window.h"
#include "temp_folder.h"

// Returns void because the ASSERT macros require it.
inline void expect_help_topics(const std::vector<std::pair<CSimDialog*, int32_t>>& cases) {
    TempFolder temp;
    std::filesystem::copy_file(std::filesystem::path(VOSK_DATA) / "vosk.hlp", std::filesystem::path(temp.path()) / "vosk.hlp");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    for (const auto& [dialog, topic] : cases) {
        ASSERT_TRUE(dialog->create());
        plat::send_message(dialog->hwnd(), plat::WM_COMMAND, plat::make_wparam(ID_DIALOG_HELP, 0));
        EXPECT_EQ(plat::testing::help_topic_shown(), topic);
        plat::show_help(0, "vosk.hlp", plat::HELP_QUIT, 0);
        plat::destroy_window(dialog->hwnd());
    }
    // The current path belongs to the whole process, so it is put back before the temporary folder
    // goes out of scope.
    std::filesystem::current_path(before);
}
