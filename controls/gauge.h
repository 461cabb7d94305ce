#pragma once
// A 35 x 20 half-dial meter: red below the lower threshold, yellow between the thresholds,
// green above the upper one, and a black needle at the value.
#include <cstdint>

#include "plat/window.h"

class CGauge : public plat::Wnd {
public:
    static constexpr int32_t WIDTH = 35;
    static constexpr int32_t HEIGHT = 20;

    // A child of the parent, or of the main window when none is given.
    bool Create(plat::Hwnd parent, int32_t x, int32_t y);
    // Each stores the value and draws the gauge at once.
    void SetValue(int32_t v);
    void SetLowerThreshold(int32_t v);
    void SetUpperThreshold(int32_t v);
    void SetMax(int32_t v);
    void SetMin(int32_t v);
    // Used from the next drawing on.
    void SetPalette(plat::Hpalette palette) { m_palette = palette; }
    // 0 after the box "Fail to allocate GDI resource" when ok is 0, else 1.
    int32_t ReportGdiFailure(int32_t ok);

    void Draw(plat::Hdc dc);

    int32_t value() const { return m_value; }

protected:
    void OnPaint();

    MSGMAP_DECLARE()

private:
    void draw_now();

    int32_t m_value = 77;
    int32_t m_lower = 33;
    int32_t m_upper = 66;
    int32_t m_max = 99;
    int32_t m_min = 1;
    plat::Hpalette m_palette = 0;
};
