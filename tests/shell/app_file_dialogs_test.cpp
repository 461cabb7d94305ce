// The file dialogs of the session and policies commands, shown for real through the
// application: a typed name replaces the name the dialog proposes, and the list shows whole
// rows only.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app_session_fixture.h"
#include "plat/file_dialog.h"
#include "shell/command_ids.h"

namespace {

const struct {
    const char* name;
    uint32_t command;
} kFileCommands[] = {
    {"Save Session", CMD_SAVE},
    {"Open Session", CMD_OPEN},
    {"Save policies", CMD_SAVE_POLICIES},
    {"Load policies", CMD_LOAD_POLICIES},
};

class AppFileDialogs : public AppSessionFixture {
protected:
    void TearDown() override {
        plat::testing::set_file_dialogs_scripted(true);
        AppSessionFixture::TearDown();
    }

    // The command with its dialog shown: `look` runs inside it, then the dialog is cancelled.
    void inside_dialog_of(uint32_t id, const std::function<void()>& look) {
        plat::testing::set_file_dialogs_scripted(false);
        bool opened = false;
        plat::testing::when_file_dialog_opens([&] {
            opened = true;
            look();
            plat::testing::press_file_dialog_cancel();
        });
        command(id);
        plat::testing::set_file_dialogs_scripted(true);
        EXPECT_TRUE(opened);
    }
};

TEST_F(AppFileDialogs, ATypedNameReplacesTheProposedOne) {
    open_demo();
    for (const auto& c : kFileCommands) {
        SCOPED_TRACE(c.name);
        std::string proposed;
        std::string after_typing;
        inside_dialog_of(c.command, [&] {
            proposed = plat::testing::file_dialog_name();
            plat::testing::type_into_file_dialog("MINE.PLC");
            after_typing = plat::testing::file_dialog_name();
        });
        EXPECT_EQ(after_typing, "MINE.PLC") << "proposed: " << proposed;
    }
}

TEST_F(AppFileDialogs, TheListShowsWholeRowsOnly) {
    open_demo();
    for (const auto& c : kFileCommands) {
        SCOPED_TRACE(c.name);
        plat::testing::FileListFit fit;
        inside_dialog_of(c.command, [&] { fit = plat::testing::file_dialog_list_fit(); });
        ASSERT_GT(fit.row_height, 0);
        EXPECT_GE(fit.room / fit.row_height, 8);
        EXPECT_EQ(fit.room % fit.row_height, 0) << fit.room << " pixels for rows of " << fit.row_height;
    }
}

}  // namespace
