#pragma once
// The main view's toolbar: a light grey strip that lays image buttons out from left to right
// and passes their commands (0x40C) on to its parent.
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/image_button.h"
#include "plat/types.h"
#include "plat/window.h"

class CButtonBar : public plat::Wnd {
public:
    CButtonBar() = default;
    ~CButtonBar() override;
    CButtonBar(const CButtonBar&) = delete;
    CButtonBar& operator=(const CButtonBar&) = delete;

    // A visible child with an empty rectangle (the owner places it); then the layout starts
    // at x 10, y 3 with buttons of 24 x 22. False when creation fails.
    bool Create(plat::Hwnd parent, uint32_t id);
    // The next button in the row, with the thin bevel and no outline; pictures with id 0 are
    // not loaded. The row moves on by the button width and the extra space. Null on failure.
    CImageButton* AddButton(const char* text, const char* tooltip, int32_t command_id, int32_t up_bitmap,
                            int32_t down_bitmap, int32_t disabled_bitmap, int32_t extra_space, int32_t text_x);
    // A button at an explicit place with its caption at x 20 and the button's own defaults.
    CImageButton* AddButtonAt(int32_t command_id, int32_t x, int32_t y, int32_t width, int32_t height,
                              const char* text, const char* tooltip);
    // For the buttons added next.
    void SetButtonSize(int32_t width, int32_t height);
    CImageButton* FindButton(int32_t command_id) const;

    int32_t next_x() const { return m_next_x; }

    MSGMAP_DECLARE()
    plat::LResult OnCreate(plat::WParam, plat::LParam);
    void OnPaint();
    plat::LResult OnButtonCommand(plat::WParam command, plat::LParam token);

private:
    plat::Hwnd m_parent = 0;
    std::vector<std::unique_ptr<CImageButton>> m_buttons;
    int32_t m_next_x = 10;
    int32_t m_next_y = 3;
    int32_t m_button_width = 24;
    int32_t m_button_height = 22;
};
