#pragma once
// The 24-pixel strip along the bottom of the main view, right of the pane panel: a row of
// panes, each a text on its own background, sunken and centred or flat and right-aligned.
#include <cstdint>
#include <memory>
#include <vector>

#include "plat/types.h"
#include "plat/window.h"

struct StatusPane {
    static constexpr int32_t kTextChars = 40;
    enum : int32_t { STYLE_SUNKEN = 1 };   // any other style: flat, text right-aligned

    int32_t id = 0;
    char text[kTextChars + 1] = {};
    int32_t width = 0;
    int32_t style = 0;
    plat::Colorref color = 0;
};

class CStatusLine : public plat::Wnd {
public:
    static constexpr int32_t kLeft = 125;
    static constexpr int32_t kHeight = 24;

    CStatusLine() = default;
    CStatusLine(const CStatusLine&) = delete;
    CStatusLine& operator=(const CStatusLine&) = delete;

    // A visible child of the parent; place it with Place. False when creation fails.
    bool Create(plat::Hwnd parent, uint32_t id);
    // Along the bottom of the parent's client area, right of the pane panel.
    void Place();
    // Appends a pane; nothing is repainted.
    void AddPane(int32_t id, const char* text, int32_t width, int32_t style, plat::Colorref color);
    // Replaces the pane's text and colour and repaints its rectangle; an index outside the
    // panes changes nothing.
    void SetPaneText(int32_t index, const char* text, plat::Colorref color);
    plat::Rect GetPaneRect(int32_t index) const;

    int32_t pane_count() const { return static_cast<int32_t>(m_panes.size()); }
    const StatusPane& pane(int32_t index) const { return *m_panes[static_cast<size_t>(index)]; }

    MSGMAP_DECLARE()
    plat::LResult OnCreate(plat::WParam, plat::LParam);
    void OnPaint();

private:
    void PaintPane(plat::Hdc dc, int32_t index) const;

    std::vector<std::unique_ptr<StatusPane>> m_panes;
};
