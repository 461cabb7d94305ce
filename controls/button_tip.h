#pragma once
// The small yellow box with a text that appears just above a button while the mouse rests
// on it, a child of the main frame.
#include <string>

#include "plat/types.h"
#include "plat/window.h"

class CButtonTip : public plat::Wnd {
public:
    static constexpr uint32_t kId = 415;

    // Shows the tip above the button at once; no window before the main frame exists.
    CButtonTip(plat::Hwnd button, const char* text);
    CButtonTip(const CButtonTip&) = delete;
    CButtonTip& operator=(const CButtonTip&) = delete;

    const std::string& text() const { return m_text; }

    MSGMAP_DECLARE()
    void OnPaint();

private:
    std::string m_text;
};
