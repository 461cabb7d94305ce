// The main window grown by the trainee, through the real application: after each growth every
// pixel of the window, its toolbar, panes, status line and department view included, is what a
// window made at that size shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plat/capture.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/window.h"
#include "shell/command_ids.h"
#include "app_session_fixture.h"

namespace {

constexpr plat::Size kDesktop{1280, 1024};

struct Picture {
    plat::Size size{};
    std::vector<uint32_t> pixels;
};

// Where the two pictures first differ, or "" when they are the same.
std::string first_difference(const Picture& a, const Picture& b) {
    if (a.size != b.size) return "sizes differ";
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] == b.pixels[i]) continue;
        const int32_t x = static_cast<int32_t>(i % static_cast<size_t>(a.size.cx));
        const int32_t y = static_cast<int32_t>(i / static_cast<size_t>(a.size.cx));
        return "first at " + std::to_string(x) + "," + std::to_string(y);
    }
    return "";
}

class AppFrameGrow : public AppSessionFixture {
protected:
    void SetUp() override {
        AppSessionFixture::SetUp();
        plat::testing::set_desktop_size(kDesktop.cx, kDesktop.cy);
    }

    void open_finance() {
        open_demo();
        command(CMD_FINANCE);
        plat::testing::process_pending();
    }

    // The main window's client area as it shows now: nothing pending is painted first.
    Picture shown(const std::string& png) {
        Picture p;
        const plat::Hbitmap bitmap = plat::capture_client_bitmap(frame());
        plat::BitmapInfo info;
        if (!bitmap || !plat::get_object(bitmap, info)) return p;
        p.size = {info.width, info.height};
        p.pixels.resize(static_cast<size_t>(info.width) * static_cast<size_t>(info.height));
        plat::get_bitmap_bits(bitmap, p.pixels.size() * sizeof(uint32_t), p.pixels.data());
        plat::delete_object(bitmap);
        plat::save_window_png(frame(), (std::string(::testing::TempDir()) + png).c_str());
        return p;
    }

    void grow_to(int32_t width, int32_t height) {
        plat::move_window(frame(), 0, 0, width, height);
        plat::testing::process_pending();
    }
};

TEST_F(AppFrameGrow, FinanceGrownTwiceThenMaximisedShowsWhatAWindowMadeMaximisedShows) {
    open_finance();
    const Picture made = shown("finance_made_maximised.png");
    ASSERT_FALSE(made.pixels.empty());
    plat::destroy_window(frame());
    m_app.reset();

    open_finance();
    plat::show_window(frame(), plat::SW_RESTORE);
    plat::testing::process_pending();
    grow_to(1000, 750);
    grow_to(1200, 900);
    plat::show_window(frame(), plat::SW_SHOWMAXIMIZED);
    plat::testing::process_pending();
    const Picture grown = shown("finance_grown_maximised.png");
    EXPECT_EQ(first_difference(grown, made), "");
}

}  // namespace
