#pragma once
// A borderless pop-up beside the mouse showing a few "label: value" lines, the labels bold,
// sized to its text. Owners end every line with a newline.
#include <cstdint>
#include <string>

#include "plat/window.h"

class CInfoPopup : public plat::Wnd {
public:
    static constexpr const char* CLASS_NAME = "VoskInfoPopup";

    CInfoPopup();
    ~CInfoPopup() override;

    // Creates the hidden pop-up, owned by the parent or by nothing.
    virtual bool CreatePopup(plat::Hwnd parent);
    // Forgets the owner and hides.
    virtual void HidePopup();
    // Shows the text with the pop-up's bottom-left corner at the screen point, moved left when
    // it would pass the screen's right edge; the pop-up is not activated.
    void ShowAt(plat::Point screen_point, const std::string& text, plat::Hwnd owner);

    plat::Hwnd owner() const { return m_owner; }
    int32_t line_height() const { return m_line_height; }
    const std::string& text() const { return m_text; }

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnDestroy();
    void OnPaint();
    void OnMouseMove() {}

    MSGMAP_DECLARE()

private:
    plat::Hwnd m_owner = 0;
    plat::Hfont m_bold_font = 0;
    plat::Hfont m_normal_font = 0;
    int32_t m_line_height = 0;
    std::string m_text;
};
