// Idle processing, modality and the re-entry guard.
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "../../platform/src/modal_loop.h"
#include "plat/app.h"
#include "plat/clock.h"
#include "plat/gdi.h"
#include "plat/window.h"
#include "window_test_util.h"

using namespace plat;
using wintest::LogWnd;
using wintest::logged;
using wintest::message_log;

namespace {

class IdleTest : public wintest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        plat::testing::set_tick_count(100000);
    }
    void TearDown() override {
        WindowTest::TearDown();
        plat::testing::clear_fixed_tick_count();
    }
};

class StepApp : public App {
public:
    std::function<bool(int32_t)> step;
    std::vector<int32_t> counts;
    bool on_idle(int32_t count) override {
        counts.push_back(count);
        return step ? step(count) : false;
    }
};

TEST_F(IdleTest, RepeatsWhileTrueStopsOnFalseAndRestartsOnTheNextPost) {
    LogWnd w;
    const Hwnd h = wintest::make_top(&w);
    StepApp app;
    size_t stop_after = 3;
    app.step = [&](int32_t) { return app.counts.size() < stop_after; };
    run_until([&] { return app.counts.size() == 3; });
    EXPECT_EQ(app.counts, (std::vector<int32_t>{0, 1, 2}));

    // A timer tick is served, yet idle stays asleep: only a post or input wakes it.
    set_timer(h, 1, 10);
    plat::testing::advance_tick_count(10);
    run_until([&] { return !logged({WM_TIMER}).empty(); });
    kill_timer(h, 1);
    EXPECT_EQ(app.counts.size(), 3u);

    stop_after = 5;
    post_message(h, WM_USER);
    run_until([&] { return app.counts.size() == 5; });
    EXPECT_EQ(app.counts, (std::vector<int32_t>{0, 1, 2, 0, 1})) << "count starts again after a message";
}

// Opens a nested loop from inside a step, as a message box would.
class BoxWnd : public LogWnd {
public:
    std::vector<std::string>* events = nullptr;
    LResult window_proc(Uint m, WParam w, LParam l) override {
        if (m == WM_TIMER) events->push_back("timer");
        if (m == WM_USER) events->push_back("post");
        return LogWnd::window_proc(m, w, l);
    }
};

TEST_F(IdleTest, ANestedLoopSuspendsIdleWhileTimersAndPostsFlowThenTheStepContinues) {
    std::vector<std::string> events;
    BoxWnd w;
    w.events = &events;
    const Hwnd h = wintest::make_top(&w);
    StepApp app;
    bool idle_inside_loop = false;
    app.step = [&](int32_t) {
        if (detail::modal_depth() > 0) idle_inside_loop = true;
        if (app.counts.size() > 1) return false;
        events.push_back("step starts");
        set_timer(h, 1, 50);
        plat::testing::advance_tick_count(50);
        post_message(h, WM_USER);
        const bool ended = detail::run_modal_loop([&] { return events.size() >= 3; });
        events.push_back(ended ? "step continues" : "quit");
        kill_timer(h, 1);
        return true;
    };
    run_until([&] { return app.counts.size() >= 2; });
    EXPECT_FALSE(idle_inside_loop);
    EXPECT_EQ(events, (std::vector<std::string>{"step starts", "post", "timer", "step continues"}));
}

TEST_F(IdleTest, InputAndPaintsAreServedBetweenIdleCalls) {
    LogWnd w;
    const Hwnd h = wintest::make_top(&w, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    plat::testing::process_pending();
    QWidget* widget = wintest::widget_of(h);
    ASSERT_NE(widget, nullptr);
    StepApp app;
    std::vector<size_t> log_size_at_call;
    app.step = [&](int32_t) {
        log_size_at_call.push_back(message_log().size());
        if (app.counts.size() == 1) {
            invalidate_rect(h, nullptr, false);
            // Qt queues the click as it would a user's.
            const QPoint at(20, 20);
            QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, at, widget->mapToGlobal(at),
                                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        }
        return app.counts.size() < 3;
    };
    message_log().clear();
    run_until([&] { return app.counts.size() >= 3; });
    ASSERT_GE(app.counts.size(), 2u);
    EXPECT_EQ(app.counts[1], 0) << "messages were served between the calls";
    std::vector<Uint> between;
    for (size_t i = log_size_at_call[0]; i < log_size_at_call[1]; ++i) between.push_back(message_log()[i].message);
    EXPECT_NE(std::find(between.begin(), between.end(), WM_LBUTTONDOWN), between.end());
    EXPECT_NE(std::find(between.begin(), between.end(), WM_PAINT), between.end());
}

// The window's widget once its first paint, as it is shown, is over; null when it has none.
QWidget* shown_widget(Hwnd h) {
    plat::testing::process_pending();
    QWidget* widget = wintest::widget_of(h);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    return widget;
}

// Counts the paints Qt gives a widget and keeps the region of the last.
class PaintCounter : public QObject {
public:
    int paints = 0;
    QRegion last;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            last = static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};

// A shown popup whose paints are counted at its widget for as long as it stands.
struct CountedWindow {
    Hwnd hwnd = wintest::make_top(nullptr, WS_POPUP | WS_VISIBLE, 200, 150);
    QWidget* widget = shown_widget(hwnd);
    PaintCounter counter;
    CountedWindow() {
        if (widget) widget->installEventFilter(&counter);
    }
    ~CountedWindow() {
        if (widget) widget->removeEventFilter(&counter);
    }
};

// What an idle pass draws (many drawing calls, far apart) reaches the screen in one paint of
// their union, not of the box around them, and the screen then shows the image.
TEST_F(IdleTest, WhatAnIdlePassDrawsReachesTheScreenInOnePaintOfTheUnion) {
    CountedWindow window;
    ASSERT_NE(window.widget, nullptr);
    const Hwnd h = window.hwnd;
    PaintCounter& counter = window.counter;
    StepApp app;
    app.step = [&](int32_t) {
        Hdc dc = get_dc(h);
        Hbrush red = create_solid_brush(rgb(255, 0, 0));
        for (int i = 0; i < 4; ++i) fill_rect(dc, Rect{10 + i, 10, 30, 20}, red);
        fill_rect(dc, Rect{150, 100, 170, 120}, red);
        delete_object(red);
        release_dc(h, dc);
        return false;
    };
    run_until([&] { return app.counts.size() >= 1; });
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_TRUE(counter.last.contains(QRect(10, 10, 20, 10)));
    EXPECT_TRUE(counter.last.contains(QRect(150, 100, 20, 20)));
    EXPECT_FALSE(counter.last.contains(QPoint(80, 60))) << "only what was drawn is copied";
    const QImage screen = window.widget->screen()->grabWindow(window.widget->winId()).toImage();
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(screen.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(169, 119), qRgb(255, 0, 0));
}

// A dialog's loop opened from an idle pass: what a window draws there straight from input (a
// Qt event, not a served message) reaches the screen at once, not when the next message comes.
TEST_F(IdleTest, WhatADialogsLoopDrawsFromInputShowsAtOnce) {
    CountedWindow window;
    ASSERT_NE(window.widget, nullptr);
    const Hwnd h = window.hwnd;
    PaintCounter& counter = window.counter;
    int paints_after_drawing = -1;
    StepApp app;
    app.step = [&](int32_t) {
        if (app.counts.size() > 1) return false;
        QTimer::singleShot(0, [&] {
            Hdc dc = get_dc(h);
            Hbrush red = create_solid_brush(rgb(255, 0, 0));
            fill_rect(dc, Rect{10, 10, 30, 20}, red);
            delete_object(red);
            release_dc(h, dc);
            QCoreApplication::sendPostedEvents();
            paints_after_drawing = counter.paints;
            post_message(h, WM_USER);  // the loop looks at its condition after a message
        });
        detail::run_modal_loop([&] { return paints_after_drawing >= 0; });
        return false;
    };
    run_until([&] { return app.counts.size() >= 1 && paints_after_drawing >= 0; });
    EXPECT_EQ(paints_after_drawing, 1);
}

// What an idle pass drew just before it opened a dialog shows while the dialog waits, not when
// the dialog is gone.
TEST_F(IdleTest, WhatAPassDrewBeforeOpeningADialogShowsWhileTheDialogWaits) {
    CountedWindow window;
    ASSERT_NE(window.widget, nullptr);
    const Hwnd h = window.hwnd;
    PaintCounter& counter = window.counter;
    QRegion shown_while_waiting;
    bool looked = false;
    StepApp app;
    app.step = [&](int32_t) {
        if (app.counts.size() > 1) return false;
        Hdc dc = get_dc(h);
        Hbrush red = create_solid_brush(rgb(255, 0, 0));
        fill_rect(dc, Rect{10, 10, 30, 20}, red);
        delete_object(red);
        release_dc(h, dc);
        QTimer::singleShot(0, [&] {
            QCoreApplication::sendPostedEvents();
            shown_while_waiting = counter.last;
            looked = true;
            post_message(h, WM_USER);  // the loop looks at its condition after a message
        });
        detail::run_modal_loop([&] { return looked; });
        return false;
    };
    run_until([&] { return app.counts.size() >= 1 && looked; });
    EXPECT_TRUE(shown_while_waiting.contains(QRect(10, 10, 20, 10)));
}

// Asks for a wake after each pass that wants no more.
class WakingApp : public StepApp {
public:
    uint32_t wake_ms = 0;
    uint32_t idle_wake_after_ms() const override { return wake_ms; }
};

// Posts to `h` once `ms` of real time have passed (the tick count is fixed here), ending a
// wait that nothing else would end; never after it has gone.
class PostAfter {
public:
    PostAfter(Hwnd h, int ms) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this, h] {
            fired = true;
            post_message(h, WM_USER);
        });
        m_timer.start(ms);
    }
    bool fired = false;

private:
    QTimer m_timer;
};

TEST_F(IdleTest, AfterFalseTheAskedWakeBringsPassesWithoutAMessage) {
    LogWnd w;
    const Hwnd h = wintest::make_top(&w);
    WakingApp app;
    app.wake_ms = 20;
    const PostAfter guard(h, 5000);
    message_log().clear();
    run_until([&] { return guard.fired || app.counts.size() == 4; });
    EXPECT_FALSE(guard.fired);
    ASSERT_EQ(app.counts.size(), 4u);
    for (size_t i = 1; i < app.counts.size(); ++i)
        EXPECT_EQ(app.counts[i], app.counts[0] + static_cast<int32_t>(i)) << "no message came between the passes";
    EXPECT_TRUE(logged({WM_USER}).empty());
}

// The pass that wants no more posts a message: the message is served and the pass after it
// follows at once, with no wake asked for and nothing else coming.
TEST_F(IdleTest, APostFromTheLastPassBringsTheNextPass) {
    LogWnd w;
    const Hwnd h = wintest::make_top(&w);
    StepApp app;
    app.step = [&](int32_t) {
        if (app.counts.size() == 1) post_message(h, WM_USER);
        return false;
    };
    const PostAfter guard(h, 5000);
    message_log().clear();
    run_until([&] { return guard.fired || app.counts.size() == 2; });
    EXPECT_FALSE(guard.fired);
    ASSERT_EQ(app.counts.size(), 2u);
    EXPECT_EQ(app.counts[1], 0) << "the posted message was served before the pass";
    EXPECT_EQ(logged({WM_USER}).size(), 1u);
}

// Opens a modal loop on WM_USER + 1 for 200 ms of real time, as a dialog would.
class ModalWnd : public LogWnd {
public:
    std::function<void()> inside;
    LResult window_proc(Uint m, WParam w, LParam l) override {
        if (m == WM_USER + 1) {
            const PostAfter over(hwnd(), 200);
            detail::run_modal_loop([&] {
                if (inside) inside();
                return over.fired;
            });
            return 0;
        }
        return LogWnd::window_proc(m, w, l);
    }
};

TEST_F(IdleTest, AWakeDueUnderAModalLoopWaitsForTheLoopsEnd) {
    ModalWnd w;
    const Hwnd h = wintest::make_top(&w);
    WakingApp app;
    app.wake_ms = 10;
    // The first pass asks for a wake and posts what opens the loop; the wake comes due inside.
    app.step = [&](int32_t) {
        if (app.counts.size() == 1) post_message(h, WM_USER + 1);
        return false;
    };
    size_t passes_in_loop = 0;
    w.inside = [&] { passes_in_loop = std::max(passes_in_loop, app.counts.size() - 1); };
    const PostAfter guard(h, 5000);
    run_until([&] { return guard.fired || app.counts.size() == 3; });
    EXPECT_FALSE(guard.fired) << "passes go on once the loop has ended";
    EXPECT_EQ(passes_in_loop, 0u);
}

class ReenteringApp : public App {
public:
    bool on_idle(int32_t) override {
        run_until([] { return false; });
        return false;
    }
};

TEST(LoopIdleDeathTest, ReenteringOnIdleTripsTheCheck) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ReenteringApp app;
            run_until([] { return false; });
        },
        "on_idle re-entered");
}

}  // namespace
