#pragma once
// A child window with an optional tooltip over its whole area, erased light grey, that can
// make itself the target of the shared drawing context. The department views and the pane
// panel stand on it.
#include "plat/window.h"

class CTipWnd : public plat::Wnd {
public:
    CTipWnd() = default;
    // The window itself is left to the platform.
    ~CTipWnd() override = default;

    // A tooltip over the whole window showing the translated text; a later call replaces it.
    void AttachToolTip(const char* text);
    // Makes this window the target of the shared drawing context.
    void SelectForDrawing();

    plat::Hwnd tooltip() const { return m_tooltip; }

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnDestroy();

    MSGMAP_DECLARE()

private:
    plat::Hwnd m_tooltip = 0;
};
