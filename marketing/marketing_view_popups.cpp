// The marketing view's two self-closing pop-ups: the day's lost client orders and the day's
// shelf-life losses. A new one of a kind replaces the old at once; each closes at the first
// tick of its 2-second timer at which no registered dialog is up.
#include "controls/dialog_host.h"
#include "marketing/marketing_view.h"

namespace {

constexpr uint32_t kPopupMilliseconds = 2000;

}  // namespace

CMarketingView::PopupSlot* CMarketingView::popup_slot(int16_t kind) {
    if (kind != POPUP_LOST_ORDERS && kind != POPUP_INVENTORY) return nullptr;
    return &m_popups[kind - 1];
}

void CMarketingView::set_popup_factory(int16_t kind, PopupFactory factory) {
    if (PopupSlot* slot = popup_slot(kind)) slot->factory = std::move(factory);
}

void CMarketingView::open_popup(int16_t kind) {
    PopupSlot* slot = popup_slot(kind);
    if (!slot || !hwnd()) return;
    // Straight away, not through the timer's guarded close: no pop-up is left without a timer.
    slot->window.reset();
    if (slot->timer_on) plat::kill_timer(hwnd(), static_cast<uint32_t>(kind));
    if (slot->factory) slot->window = slot->factory(*this, kind);
    plat::set_timer(hwnd(), static_cast<uint32_t>(kind), kPopupMilliseconds);
    slot->timer_on = true;
}

void CMarketingView::close_popup(int16_t kind) {
    PopupSlot* slot = popup_slot(kind);
    if (!slot) return;
    ViewLink* view = active_view_link();
    if (view && !view->dialogs().empty()) return;
    if (slot->timer_on && hwnd()) plat::kill_timer(hwnd(), static_cast<uint32_t>(kind));
    slot->timer_on = false;
    slot->window.reset();
}

plat::Wnd* CMarketingView::popup(int16_t kind) const {
    const PopupSlot* slot = const_cast<CMarketingView*>(this)->popup_slot(kind);
    return slot ? slot->window.get() : nullptr;
}

bool CMarketingView::popup_timer_on(int16_t kind) const {
    const PopupSlot* slot = const_cast<CMarketingView*>(this)->popup_slot(kind);
    return slot && slot->timer_on;
}

void CMarketingView::popup_destroyed(int16_t kind) {
    // The window is gone already: let go of it without deleting it again.
    if (PopupSlot* slot = popup_slot(kind)) (void)slot->window.release();
}
