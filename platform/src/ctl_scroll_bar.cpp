// A scroll bar that only reports what the user does and shows what the owner sets.
#include "ctl_scroll_bar.h"
#include <QKeyEvent>
#include <algorithm>
#include "ctl_control.h"

namespace plat::detail {

// Connects the bar's signals to the handlers that turn them into messages for the owner. m_pos
// changes in set_info alone, so an owner that ignores the messages leaves the bar where it was.
// The core is a child of the bar and is deleted with it.
ScrollBarCore::ScrollBarCore(QScrollBar* bar, Hwnd owner, Hwnd control, int32_t min, int32_t max)
    : QObject(bar), m_bar(bar), m_owner(owner), m_control(control), m_min(min), m_max(max) {
    // The value moves only when the owner sets it; dragging moves the thumb alone.
    bar->setTracking(false);
    bar->setSingleStep(1);
    if (auto* widget = dynamic_cast<ScrollBarWidget*>(bar)) widget->set_core(this);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, this, [this](int a) { on_action(a); });
    QObject::connect(bar, &QAbstractSlider::sliderPressed, this, [this] { on_pressed(); });
    QObject::connect(bar, &QAbstractSlider::sliderMoved, this, [this](int v) { on_moved(v); });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, this, [this] { on_released(); });
    show_state();
}

// The last position that still shows a full page: a range of 0 to 99 with a page of 10 gives 90. A
// page larger than the range gives m_min.
int32_t ScrollBarCore::highest_pos() const {
    const int32_t page_room = m_page > 0 ? static_cast<int32_t>(m_page) - 1 : 0;
    return std::max(m_min, m_max - page_room);
}

int32_t ScrollBarCore::set_info(const ScrollInfo& info) {
    if (info.mask & SIF_RANGE) {
        m_min = info.min;
        m_max = std::max(info.min, info.max);
    }
    // Follows the range because it is limited by it: 0 to 19 with a page of 50 stores 20.
    if (info.mask & SIF_PAGE) m_page = std::min<uint32_t>(info.page, static_cast<uint32_t>(m_max - m_min + 1));
    if (info.mask & SIF_POS) m_pos = info.pos;
    // Clamped even if no position was given, since a new range or page can leave the old one
    // outside.
    m_pos = std::clamp(m_pos, m_min, highest_pos());
    if ((info.mask & SIF_DISABLENOSCROLL) && (info.mask & (SIF_RANGE | SIF_PAGE))) {
        // Also enables the bar again once there is room to scroll.
        enable_arrows(highest_pos() > m_min ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    }
    show_state();
    return m_pos;
}

void ScrollBarCore::get_info(ScrollInfo* info) const {
    if (info->mask & SIF_RANGE) {
        info->min = m_min;
        info->max = m_max;
    }
    if (info->mask & SIF_PAGE) info->page = m_page;
    if (info->mask & SIF_POS) info->pos = m_pos;
    // During a drag this is where the thumb is, while m_pos is still the owner's last position.
    if (info->mask & SIF_TRACKPOS) info->track_pos = m_dragging ? m_track : m_pos;
}

void ScrollBarCore::enable_arrows(uint32_t disabled) {
    m_disabled_arrows = disabled & ESB_DISABLE_BOTH;
    m_bar->setEnabled(m_disabled_arrows != ESB_DISABLE_BOTH);
}

void ScrollBarCore::show_state() {
    m_showing = true;
    // setValue on a pressed slider can emit sliderMoved, which would reach on_moved and send the
    // owner a message about its own change.
    const QSignalBlocker quiet(m_bar);
    m_bar->setRange(m_min, highest_pos());
    m_bar->setPageStep(std::max<int>(1, static_cast<int>(m_page)));
    m_bar->setValue(m_pos);
    if (!m_dragging) m_bar->setSliderPosition(m_pos);
    m_showing = false;
}

void ScrollBarCore::send(uint16_t code, int32_t pos) {
    const Uint message = m_bar->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
    run_widget_handler([&] {
        send_message(m_owner, message, make_wparam(code, pos), static_cast<LParam>(m_control));
    });
}

void ScrollBarCore::on_action(int action) {
    if (m_showing) return;
    int code = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    default: break;  // the end of a drag: on_released reported it
    }
    // Qt has moved the thumb already; it goes back until the owner says otherwise. Whatever
    // the owner sets while handling the message is what Qt takes over afterwards.
    m_bar->setSliderPosition(m_pos);
    // Sent after the thumb is put back; the other order would undo a position set by the owner
    // during the message.
    if (code >= 0) report(static_cast<uint16_t>(code));
}

void ScrollBarCore::report(uint16_t code) {
    m_scrolled = true;
    send(code, 0);
}

void ScrollBarCore::on_pressed() {
    m_dragging = true;
    // A press released without moving then reports the current position.
    m_track = m_pos;
}

void ScrollBarCore::on_moved(int value) {
    if (!m_dragging || m_showing) return;
    m_track = value;
    send(SB_THUMBTRACK, value);
}

void ScrollBarCore::on_released() {
    if (!m_dragging) return;
    const int32_t at = m_track;
    send(SB_THUMBPOSITION, at);
    // Cleared after SB_THUMBPOSITION, so an owner asking for SIF_TRACKPOS in that message still
    // gets the drop point.
    m_dragging = false;
    send(SB_ENDSCROLL, 0);
    show_state();
}

void ScrollBarCore::after_input(bool release) {
    if (!release || !m_scrolled) return;
    // Cleared before sending, so a release handled during the message does not end the scroll
    // twice.
    m_scrolled = false;
    send(SB_ENDSCROLL, 0);
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent* e) {
    // Runs first because it ends a drag through on_released, which sends its own SB_ENDSCROLL. A
    // drag does not set m_scrolled, so after_input adds no second one.
    QScrollBar::mouseReleaseEvent(e);
    if (m_core) m_core->after_input(true);
}



}  // namespace plat::detail
