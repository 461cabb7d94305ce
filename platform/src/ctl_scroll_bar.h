#pragma once
// One scroll bar over a QScrollBar: a window's own bar or a scroll bar control. The bar never
// moves its thumb itself. Arrows, page areas and keys send the owner WM_HSCROLL / WM_VSCROLL
// and the thumb stays until the owner sets the position; a dragged thumb follows the mouse
// with SB_THUMBTRACK, then SB_THUMBPOSITION and SB_ENDSCROLL follow and it goes back to the
// position the owner has set.
#include <QObject>
#include <QScrollBar>
#include "plat/controls.h"

namespace plat::detail {

class ScrollBarCore : public QObject {
public:
    // `control` is the scroll bar control's handle (lParam of the messages), 0 for a window's bar.
    ScrollBarCore(QScrollBar* bar, Hwnd owner, Hwnd control, int32_t min, int32_t max);

    QScrollBar* bar() const { return m_bar; }
    // Answers the position afterwards.
    int32_t set_info(const ScrollInfo& info);
    void get_info(ScrollInfo* info) const;
    int32_t pos() const { return m_pos; }
    // ESB_*; both arrows disabled make the bar take no input.
    void enable_arrows(uint32_t disabled);
    uint32_t disabled_arrows() const { return m_disabled_arrows; }
    // A key's action (SB_* code) reported to the owner; the key's release ends the scroll.
    void report(uint16_t code);
    void key_released() { after_input(true); }

private:
    int32_t highest_pos() const;
    void show_state();
    void on_action(int action);
    void on_pressed();
    void on_moved(int value);
    void on_released();
    void send(uint16_t code, int32_t pos);
    void after_input(bool release);

    QScrollBar* m_bar;
    Hwnd m_owner;
    Hwnd m_control;
    int32_t m_min;
    int32_t m_max;
    uint32_t m_page = 0;
    int32_t m_pos = 0;
    int32_t m_track = 0;
    bool m_dragging = false;
    bool m_scrolled = false;  // an arrow, page or key action since the last SB_ENDSCROLL
    bool m_showing = false;   // the layer itself is moving the widget
    uint32_t m_disabled_arrows = ESB_ENABLE_BOTH;

    friend class ScrollBarWidget;
};

// The QScrollBar of a ScrollBarCore: the mouse's release ends a scroll with SB_ENDSCROLL.
class ScrollBarWidget : public QScrollBar {
public:
    ScrollBarWidget(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}
    void set_core(ScrollBarCore* core) { m_core = core; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    ScrollBarCore* m_core = nullptr;
};

}  // namespace plat::detail
