#pragma once
// Marketing's dialogs over the small company's model: the stand-in main view and frame the
// dialog base talks to, the shared fonts, shown message boxes recorded and answered at once,
// and a modal run driven from inside its own loop.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../controls/dialog_host_doubles.h"
#include "../shell/inside_loop.h"
#include "controls/gfx_context.h"
#include "core/language.h"
#include "model_fixture.h"
#include "temp_folder.h"
#include "plat/capture.h"
#include "plat/controls.h"
#include "plat/dialog.h"
#include "plat/app.h"
#include "plat/geometry.h"
#include "plat/help.h"
#include "plat/msgbox.h"
#include "plat/window.h"
#include "scoped_message_box_scripting.h"

class MarketingDialogTest : public MarketingTest {
protected:
    ScopedMessageBoxScripting m_scripted_boxes;
    void SetUp() override {
        plat::testing::set_desktop_size(1024, 768);
        reset_language_table();
        set_active_view_link(&view);
        gfx_create_fonts("Ms Sans Serif", "Ms Sans Serif", "Ms Serif");
        // The help file the dialogs' Help buttons open.
        std::filesystem::copy_file(std::filesystem::path(VOSK_DATA) / "vosk.hlp", folder.file("vosk.hlp"));
        m_previous_folder = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        load();
    }
    void TearDown() override {
        plat::testing::process_pending();
        plat::show_help(0, "vosk.hlp", plat::HELP_QUIT, 0);
        std::filesystem::current_path(m_previous_folder);
        gfx_delete_fonts();
        set_active_view_link(nullptr);
        plat::testing::clear_desktop_size();
    }

    // Runs the dialog modally; `drive` acts once it is open. The answer is do_modal's.
    int run_modal(plat::Dialog& dialog, std::function<void()> drive) {
        loop.post([this, &dialog, drive] {
            const plat::Hwnd shown = dialog.hwnd();
            drive();
            // A dialog the driver left open is closed with a code no dialog gives; posted, so
            // that it comes after whatever the driver posted.
            closer.post([shown] {
                if (plat::is_window(shown)) plat::end_dialog(shown, kLeftOpen);
            });
        });
        return dialog.do_modal();
    }
    static void command(plat::Hwnd dialog, uint32_t id) { plat::send_message(dialog, plat::WM_COMMAND, id, 0); }
    static std::string text(plat::Hwnd dialog, uint32_t id) { return plat::get_dlg_item_text(dialog, id); }
    static std::vector<std::string> box_texts() {
        std::vector<std::string> out;
        for (const auto& box : plat::testing::shown_message_boxes()) out.push_back(box.text);
        return out;
    }
    static void snap(plat::Hwnd dialog, const char* name) {
        plat::show_window(dialog, plat::SW_SHOW);
        plat::update_window(dialog);
        EXPECT_TRUE(plat::save_window_png(dialog, (::testing::TempDir() + "marketing_" + name + ".png").c_str())) << name;
    }

    MrkContract& contract(int16_t c, int16_t k) { return model->customers[c].contracts[k]; }
    // A contract of customer 0, waiting for its answer from 1 March 2027 to 28 February 2028,
    // delivering on Mondays when weekly, with its lines (family, product, quantity, price);
    // blanket lines draw 80 to 160 units.
    MrkContract& make_contract(int16_t k, int16_t id, int16_t kind, int16_t period,
                               std::vector<std::array<int16_t, 4>> lines) {
        MrkContract& x = contract(0, k);
        x.id = id;
        x.kind = kind;
        x.period = period;
        x.day = 2;
        x.status = CONTRACT_NOT_OFFERED;
        x.offered = 0;
        x.offer_date = x.start_date = SimTime{127, 3, 1, 8, 0};
        x.end_date = SimTime{128, 2, 28, 8, 0};
        x.drawn_count = 2;
        x.line_count = static_cast<int16_t>(lines.size());
        for (size_t l = 0; l < lines.size(); ++l) {
            x.lines[l].family = lines[l][0];
            x.lines[l].product = lines[l][1];
            x.lines[l].quantity = lines[l][2];
            x.lines[l].line_price = lines[l][3];
            x.lines[l].blanket_min = 80;
            x.lines[l].blanket_max = 160;
        }
        if (model->customers[0].contract_count <= k) model->customers[0].contract_count = static_cast<int16_t>(k + 1);
        return x;
    }

    static constexpr int kLeftOpen = -99;
    TempFolder folder;
    std::filesystem::path m_previous_folder;
    hosttest::StandInView view;
    hosttest::StandInFrame frame;
    hosttest::FrameScope frame_scope{&frame};
    InsideLoop loop, closer;
    RecordingDecisionLog decisions;
};
