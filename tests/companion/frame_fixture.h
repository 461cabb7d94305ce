#pragma once
// The companion's frame in this program, beside the fake simulator: a fresh current folder
// (scripts, the hand-over file and the decisions menu file resolve there), a profile of its
// own, a fixed desktop and the pointer confinement forgotten.
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include "companion/main_frame.h"
#include "fake_simulator.h"
#include "plat/app.h"
#include "plat/capture.h"
#include "plat/channel.h"
#include "plat/dib.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/msgbox.h"
#include "plat/profile.h"
#include "plat/window.h"

namespace companiontest {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous_folder = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        plat::testing::set_profile_folder(folder.path().c_str());
        plat::testing::set_desktop_rect(plat::Rect{0, 0, 1024, 768});
        plat::testing::clear_clip_cursor();
        plat::testing::clear_shown_message_boxes();
    }
    void TearDown() override {
        frame.reset();
        plat::testing::process_pending();
        plat::testing::clear_pending_quit();
        plat::testing::clear_clip_cursor();
        plat::testing::clear_desktop_size();
        plat::testing::set_profile_folder(nullptr);
        plat::testing::clear_shown_message_boxes();
        std::filesystem::current_path(m_previous_folder);
    }

    // A frame started with this tail; false when creation failed.
    bool open(const std::string& tail) {
        frame = std::make_unique<tutix::CMainFrame>(tail);
        if (!frame->create()) return false;
        plat::show_window(frame->hwnd(), plat::SW_SHOW);
        return true;
    }
    plat::Hwnd hwnd() const { return frame->hwnd(); }
    // What the simulator sends to start the companion.
    void send_start() {
        plat::send_message(hwnd(), tutix::WM_TUTOR_STEP, tutix::TUTOR_START, sim.frame.hwnd() & 0xFFFF);
    }
    std::vector<Received>& received() {
        plat::testing::process_pending();
        return sim.frame.received;
    }
    // A control's rectangle in the frame's client coordinates.
    plat::Rect child_rect(plat::Hwnd child) const {
        plat::Rect r = plat::window_rect(child);
        plat::Point tl{r.left, r.top};
        plat::screen_to_client(hwnd(), &tl);
        return plat::Rect{tl.x, tl.y, tl.x + r.width(), tl.y + r.height()};
    }
    // The colour of a pixel of the frame's client area as it shows.
    plat::Colorref pixel(int32_t x, int32_t y) const {
        plat::update_window(hwnd());
        const plat::Hbitmap shot = plat::capture_client_bitmap(hwnd());
        const plat::Hdc dc = plat::create_compatible_dc(0);
        const plat::Hgdiobj old = plat::select_object(dc, shot);
        const plat::Colorref c = plat::get_pixel(dc, x, y);
        plat::select_object(dc, old);
        plat::delete_dc(dc);
        plat::delete_object(shot);
        return c;
    }
    std::string png_path(const char* name) const {
        return (std::filesystem::temp_directory_path() / name).string();
    }

    TempFolder folder;
    FakeSimulator sim{folder};
    std::unique_ptr<tutix::CMainFrame> frame;

private:
    std::filesystem::path m_previous_folder;
};

}  // namespace companiontest
