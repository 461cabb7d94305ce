// Scroll bars report and never move: a window's own bars and the scroll bar control.
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include "../../platform/src/window_geometry.h"
#include "ctl_test_util.h"

namespace {

using namespace plat;
using ctltest::ControlTest;

class ScrollBars : public ControlTest {
protected:
    // A child window with both bars, 200 x 100 outside.
    Hwnd scrolled_window() {
        // The window has target as its object, so messages from its own bars land there and not in
        // the fixture's parent.
        const Hwnd h = create_window(0, wintest::test_class(), "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                                     10, 10, 200, 100, top, 70, &target);
        plat::testing::process_pending();
        return h;
    }

    // The Qt widget of a window's bar (or of a scroll bar control).
    static QScrollBar* qt_bar(Hwnd hwnd, Qt::Orientation orientation) {
        QWidget* w = detail::find_record(hwnd)->widget;
        if (auto* self = qobject_cast<QScrollBar*>(w)) return self;
        for (QScrollBar* bar : w->findChildren<QScrollBar*>()) {
            if (bar->orientation() == orientation) return bar;
        }
        return nullptr;
    }

    // The centre of a part of the bar, in `hwnd`'s client coordinates.
    static Point part(Hwnd hwnd, QScrollBar* bar, QStyle::SubControl which) {
        // QScrollBar's own initStyleOption is protected, so the option is filled in by hand. The
        // style places the thumb and the page areas from these values, so a point is good only
        // until the range or position changes.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.upsideDown = bar->invertedAppearance();
        const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, which, bar);
        // Bar and host are both mapped to their top-level window, and the difference gives the
        // position within the host widget. Taking off the client offset turns that into client
        // coordinates. For a window's own bar the result lies outside the client area.
        QPoint c = bar->mapTo(bar->window(), r.center());
        QWidget* host = detail::find_record(hwnd)->widget;
        c -= host->mapTo(host->window(), QPoint(0, 0));
        const detail::Insets off = detail::client_offset_in_widget(*detail::find_record(hwnd));
        return Point{c.x() - off.left, c.y() - off.top};
    }

    ctltest::Parent target;  // the window whose own bars are tested
    Hwnd control = 0;
};

TEST_F(ScrollBars, ActionsSendTheirCodesAndLeaveTheThumbToTheOwner) {
    const Hwnd h = scrolled_window();
    set_scroll_range(h, SB_VERT, 0, 20);
    // The return value is the position before the call, here the initial 0.
    EXPECT_EQ(set_scroll_pos(h, SB_VERT, 5), 0);
    EXPECT_TRUE(target.commands.empty()) << "setting the position notifies nothing";
    QScrollBar* bar = qt_bar(h, Qt::Vertical);
    ASSERT_NE(bar, nullptr);

    struct Case {
        const char* name;
        QStyle::SubControl part;
        uint16_t code;
    };
    const Case cases[] = {
        {"down arrow", QStyle::SC_ScrollBarAddLine, SB_LINEDOWN},
        {"up arrow", QStyle::SC_ScrollBarSubLine, SB_LINEUP},
        {"page below the thumb", QStyle::SC_ScrollBarAddPage, SB_PAGEDOWN},
        {"page above the thumb", QStyle::SC_ScrollBarSubPage, SB_PAGEUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.commands.clear();
        // Position 5 in a range of 0 to 20 leaves a page area on both sides of the thumb, so all
        // four parts can be clicked.
        click(h, part(h, bar, c.part));
        // Messages from a window's own bars carry no control handle, so they are looked up under
        // 0. Each click gives its action and then SB_ENDSCROLL.
        EXPECT_EQ(target.codes_from(0), (std::vector<uint16_t>{c.code, SB_ENDSCROLL}));
        EXPECT_EQ(target.commands.front().message, WM_VSCROLL);
        EXPECT_EQ(get_scroll_pos(h, SB_VERT), 5);
        EXPECT_EQ(bar->sliderPosition(), 5) << "the thumb stays until the owner sets it";
    }
    // The owner moves it.
    set_scroll_pos(h, SB_VERT, 7);
    EXPECT_EQ(bar->sliderPosition(), 7);
    // Still the two codes of the last click: moving the thumb by a call added none.
    EXPECT_TRUE(target.codes_from(0).size() == 2);
}

TEST_F(ScrollBars, ADragTracksThenReportsThePositionAndEnds) {
    const Hwnd h = scrolled_window();
    set_scroll_range(h, SB_HORZ, 0, 50);
    set_scroll_pos(h, SB_HORZ, 10);
    QScrollBar* bar = qt_bar(h, Qt::Horizontal);
    const Point thumb = part(h, bar, QStyle::SC_ScrollBarSlider);
    const Point end = part(h, bar, QStyle::SC_ScrollBarAddLine);
    // Stops 20 pixels short of the right arrow's centre, on the thumb's own height, so that the
    // pointer stays along the bar.
    plat::testing::drag(h, thumb, Point{end.x - 20, thumb.y});
    plat::testing::process_pending();
    const std::vector<uint16_t> codes = target.codes_from(0);
    ASSERT_GE(codes.size(), 3u);
    // All but the last two codes are tracking. Writing i + 2 < size avoids subtracting from an
    // unsigned size.
    for (size_t i = 0; i + 2 < codes.size(); ++i) EXPECT_EQ(codes[i], SB_THUMBTRACK);
    EXPECT_EQ(codes[codes.size() - 2], SB_THUMBPOSITION);
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    const auto& cmds = target.commands;
    // Counted from the end, the second command is SB_THUMBPOSITION and the third is the last
    // SB_THUMBTRACK. The size check above makes sure that both exist.
    EXPECT_GT(cmds[cmds.size() - 2].pos, 10) << "the thumb went right";
    EXPECT_EQ(cmds[cmds.size() - 2].pos, cmds[cmds.size() - 3].pos) << "the position is the last tracked one";
    EXPECT_EQ(cmds.front().message, WM_HSCROLL);
    // The owner ignored the messages, so the stored position is still 10 and the thumb returns to
    // it.
    EXPECT_EQ(get_scroll_pos(h, SB_HORZ), 10);
    EXPECT_EQ(bar->sliderPosition(), 10) << "back where the owner left it";
}

TEST_F(ScrollBars, AWindowBarStaysShownWhateverItsRange) {
    const Hwnd h = scrolled_window();
    const Rect before = client_rect(h);
    // A range of 0 to 0 leaves nothing to scroll, yet the bar neither vanishes nor becomes
    // disabled, and the client area keeps its size.
    set_scroll_range(h, SB_VERT, 0, 0);
    QScrollBar* bar = qt_bar(h, Qt::Vertical);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(client_rect(h), before);
    EXPECT_TRUE(bar->isEnabled());
    enable_scroll_bar(h, SB_VERT, ESB_DISABLE_BOTH);
    // Setting the range again after disabling must not enable the bar as a side effect.
    set_scroll_range(h, SB_VERT, 0, 0);
    EXPECT_FALSE(bar->isEnabled()) << "as enabled as last set";
    enable_scroll_bar(h, SB_VERT, ESB_ENABLE_BOTH);
    EXPECT_TRUE(bar->isEnabled());

    // Only an explicit hide hides it, and the client area takes the band.
    show_scroll_bar(h, SB_VERT, false);
    EXPECT_FALSE(bar->isVisible());
    // The bar is 16 pixels wide, and hiding it gives just that width to the client area.
    EXPECT_EQ(client_rect(h).right, before.right + 16);
    show_scroll_bar(h, SB_VERT, true);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(client_rect(h), before);
}

TEST_F(ScrollBars, PositionsStayInsideTheRangeAndPage) {
    const Hwnd h = scrolled_window();
    ScrollInfo info;
    info.mask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.min = 0;
    info.max = 99;
    info.page = 10;
    info.pos = 200;
    // 99 - 10 + 1 = 90, so the 200 asked for is cut to 90 and the position actually taken is
    // returned.
    EXPECT_EQ(set_scroll_info(h, SB_VERT, info), 90) << "the highest position is max - page + 1";
    // Unlike set_scroll_info above, this returns the old position, 90, while -5 is raised to the
    // minimum, 0.
    EXPECT_EQ(set_scroll_pos(h, SB_VERT, -5), 90);
    EXPECT_EQ(get_scroll_pos(h, SB_VERT), 0);
    // Starting from -1 shows that both values were really written.
    int32_t min = -1;
    int32_t max = -1;
    EXPECT_TRUE(get_scroll_range(h, SB_VERT, &min, &max));
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 99);
    // SIF_DISABLENOSCROLL disables a bar that has nothing to scroll.
    info.mask = SIF_RANGE | SIF_DISABLENOSCROLL;
    // The mask has neither SIF_PAGE nor SIF_POS, so only the range changes. The page of 10 set
    // earlier more than covers 0 to 0.
    info.max = 0;
    set_scroll_info(h, SB_VERT, info);
    EXPECT_FALSE(qt_bar(h, Qt::Vertical)->isEnabled());
    EXPECT_EQ(get_scroll_pos(0, SB_VERT), 0) << "a dead window answers 0";
}

TEST_F(ScrollBars, TheControlReportsToItsParentWithItsHandle) {
    control = make("SCROLLBAR", SBS_HORZ, 10, 150, 150, 16, 80);
    EXPECT_EQ(send_message(control, SBM_SETRANGE, 0, 10), 0);
    // Each setter answers with the position it replaces: 0 here, then 4 when 6 is set below.
    EXPECT_EQ(send_message(control, SBM_SETPOS, 4, 1), 0);
    EXPECT_EQ(send_message(control, SBM_GETPOS), 4);
    EXPECT_EQ(set_scroll_pos(control, SB_CTL, 6), 4);
    EXPECT_TRUE(parent.commands.empty());
    QScrollBar* bar = qt_bar(control, Qt::Horizontal);
    click(control, part(control, bar, QStyle::SC_ScrollBarAddLine));
    ASSERT_FALSE(parent.commands.empty());
    EXPECT_EQ(parent.commands.front().message, WM_HSCROLL);
    // Unlike a window's own bars, the control sends its handle along, and the parent's record is
    // searched by it.
    EXPECT_EQ(parent.codes_from(control), (std::vector<uint16_t>{SB_LINERIGHT, SB_ENDSCROLL}));
    EXPECT_EQ(send_message(control, SBM_GETPOS), 6);
    // The mouse capture must be free again once the click is over.
    EXPECT_EQ(get_capture(), 0u);
    // Keys on the focused control: line, page and end actions, each ended on the key's release.
    struct Key {
        uint32_t vk;
        uint16_t code;
    };
    set_focus(control);
    // Position 6 in a range of 0 to 10 is at neither end, so every key has somewhere to go. The
    // owner never answers, so each key starts from 6 again.
    for (const Key& k : {Key{VK_RIGHT, SB_LINERIGHT}, Key{VK_LEFT, SB_LINELEFT}, Key{VK_NEXT, SB_PAGERIGHT},
                         Key{VK_PRIOR, SB_PAGELEFT}, Key{VK_HOME, SB_LEFT}, Key{VK_END, SB_RIGHT}}) {
        SCOPED_TRACE(k.vk);
        parent.commands.clear();
        plat::testing::key_press(k.vk);
        plat::testing::process_pending();
        EXPECT_EQ(parent.codes_from(control), (std::vector<uint16_t>{k.code, SB_ENDSCROLL}));
        EXPECT_EQ(send_message(control, SBM_GETPOS), 6);
    }
    // Disabled arrows on both ends: no input.
    parent.commands.clear();
    enable_scroll_bar(control, SB_CTL, ESB_DISABLE_BOTH);
    // The same arrow that notified at the start of the test, so the silence is due to the
    // disabling.
    click(control, part(control, bar, QStyle::SC_ScrollBarAddLine));
    EXPECT_TRUE(parent.commands.empty());
}

}  // namespace
