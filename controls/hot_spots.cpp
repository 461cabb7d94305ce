/*
 * Finds the spot under the mouse by a linear search and answers with a cursor, a tooltip or a
 * message. Moves show and remove the single tooltip window; a click removes it before the owner is
 * told. Spots must be added first, since AddSpot also sets the owner that tooltips and clicks use.
 */
#include "controls/hot_spots.h"

#include "core/control_helpers.h"
#include "plat/input.h"
#include "plat/window.h"

CHotSpots::CHotSpots()
    : m_hand_cursor(plat::load_cursor_resource(HOT_SPOT_CURSOR_ID)), m_arrow_cursor(plat::load_cursor(plat::IDC_ARROW)) {
    // A program built without its cursor still shows that the spot can be clicked.
    if (m_hand_cursor == 0) {
        m_hand_cursor = plat::load_cursor(plat::IDC_HAND);
    }
}

CHotSpots::~CHotSpots() {
    // The tooltip window belongs to this object and goes with it.
    ShowTip(nullptr);
}

void CHotSpots::AddSpot(plat::Hwnd owner, int32_t id, const plat::Rect& rect, const std::string& text) {
    // One owner serves the whole set: the window of the latest call gets the clicks of every spot.
    m_owner = owner;
    auto spot = std::make_unique<HotSpot>();
    spot->text = text.substr(0, HotSpot::TEXT_MAX);
    spot->rect = rect;
    spot->id = id;
    m_spots.push_back(std::move(spot));
}

const HotSpot* CHotSpots::spot_at(int32_t x, int32_t y) const {
    for (const auto& spot : m_spots) {
        if (spot->rect.contains(plat::Point{x, y})) {
            return spot.get();
        }
    }
    return nullptr;
}

void CHotSpots::OnMouseMove(int32_t x, int32_t y) {
    if (const HotSpot* spot = spot_at(x, y)) {
        plat::set_cursor(m_hand_cursor);
        ShowTip(spot->text.c_str());
    } else {
        plat::set_cursor(m_arrow_cursor);
        ShowTip(nullptr);
    }
}

void CHotSpots::OnClick(int32_t x, int32_t y) {
    const HotSpot* spot = spot_at(x, y);
    if (spot == nullptr) {
        return;
    }
    plat::set_cursor(m_arrow_cursor);
    ShowTip(nullptr);
    // Sent last, and synchronously, so the owner handles the click with the tooltip already gone.
    plat::send_message(m_owner, WM_HOT_SPOT_CLICK, static_cast<plat::WParam>(spot->id), 0);
}

void CHotSpots::ShowTip(const char* text) {
    if (text == nullptr) {
        if (m_tooltip != 0) {
            plat::destroy_window(m_tooltip);
            m_tooltip = 0;
        }
        return;
    }
    if (m_tooltip == 0) {
        m_tooltip = create_tooltip(0, m_owner, text);
    }
}
