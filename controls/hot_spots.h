#pragma once
// Rectangles of a window that answer the mouse: a hand cursor and a tooltip over each, and a
// click sends the spot's id to the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plat/types.h"

// Sent to the owner on a click in a spot; wParam is the spot's id, lParam 0.
constexpr plat::Uint WM_HOT_SPOT_CLICK = 0x420;
// The hand shown over a spot.
constexpr int32_t HOT_SPOT_CURSOR_ID = 106;

struct HotSpot {
    static constexpr size_t TEXT_MAX = 300;
    std::string text;
    plat::Rect rect;  // in the owner's client coordinates
    int32_t id = 0;
};

class CHotSpots {
public:
    CHotSpots();
    virtual ~CHotSpots();
    CHotSpots(const CHotSpots&) = delete;
    CHotSpots& operator=(const CHotSpots&) = delete;

    // Texts longer than HotSpot::TEXT_MAX are cut.
    void AddSpot(plat::Hwnd owner, int32_t id, const plat::Rect& rect, const std::string& text);
    // The first spot added that holds the point wins.
    void OnMouseMove(int32_t x, int32_t y);
    void OnClick(int32_t x, int32_t y);
    // A text shows a tooltip unless one is already shown; null removes it.
    void ShowTip(const char* text);

    plat::Hwnd tooltip() const { return m_tooltip; }
    plat::Hcursor hand_cursor() const { return m_hand_cursor; }
    const std::vector<std::unique_ptr<HotSpot>>& spots() const { return m_spots; }

private:
    const HotSpot* spot_at(int32_t x, int32_t y) const;

    std::vector<std::unique_ptr<HotSpot>> m_spots;
    plat::Hcursor m_hand_cursor = 0;
    plat::Hcursor m_arrow_cursor = 0;
    plat::Hwnd m_tooltip = 0;
    plat::Hwnd m_owner = 0;
};
