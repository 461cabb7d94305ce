#pragma once
// A list window whose rows carry a three-state check image: undecided, yes or no. Rows are
// TAB-separated strings drawn in columns as in the column list; a disabled row shows no
// image and cannot be selected, so one entry may span an enabled row and disabled
// continuation rows read back by their enabled row. A click on a row's image turns it to
// yes, then between no and yes. Every accepted selection is told to the parent as
// WM_COMMAND (the list's id, 1).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/row_list.h"

// Check states.
enum : uint32_t { CHECK_UNDECIDED = 0, CHECK_NO = 1, CHECK_YES = 2 };
// Pictures of the three states, 16 x 16.
constexpr int32_t BITMAP_CHECK_UNDECIDED = 123;
constexpr int32_t BITMAP_CHECK_YES = 124;
constexpr int32_t BITMAP_CHECK_NO = 125;

class CCheckList : public CRowList {
public:
    // The longest row the owner's tables hold; a longer one is cut.
    static constexpr size_t ROW_TEXT_MAX = 99;
    // Clicks left of this x land on the image.
    static constexpr int32_t IMAGE_AREA_RIGHT = 17;
    static constexpr int32_t TEXT_AREA_LEFT = 18;

    ~CCheckList() override;

    bool Create(uint32_t id, plat::Hwnd parent, const plat::Rect& rect);
    void AddRow(std::string_view text, bool enabled);
    void ResetContent();
    // Refused for a disabled row or one that does not exist.
    void SelectRow(int32_t index, bool redraw);
    void SetCheck(int32_t index, uint32_t state, bool redraw);
    // 0 for a row that does not exist.
    uint32_t GetCheck(int32_t index) const;
    void ToggleCheck(int32_t index);
    // The index of the n-th enabled row (n from 0), -1 beyond them.
    int32_t EnabledRowToIndex(int32_t n) const;
    uint32_t GetCheckOfEnabledRow(int32_t n) const;

    int32_t GetCurSel() const { return m_sel; }
    bool is_enabled(int32_t index) const;
    int32_t row_count() const override { return static_cast<int32_t>(m_rows.size()); }
    std::string_view row_text(int32_t index) const override;

protected:
    // The row's text from its left edge; the simpler list draws it with tab stops.
    virtual void draw_row_text(plat::Hdc dc, std::string_view row, int32_t y);

    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    plat::LResult OnKeyDown(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnLButtonDown(plat::WParam wparam, plat::LParam lparam);
    void OnFocusChange();

    MSGMAP_DECLARE()

private:
    void draw_focus_frame(plat::Hdc dc, int32_t y, int32_t right) const;

    int16_t m_id = 0;
    std::vector<std::string> m_rows;
    std::vector<uint32_t> m_checks;
    std::vector<uint32_t> m_enabled;
    int16_t m_sel = -1;
    plat::Hbitmap m_bmp_undecided = 0;
    plat::Hbitmap m_bmp_yes = 0;
    plat::Hbitmap m_bmp_no = 0;
};

// The simpler member of the family: every row enabled, each row drawn whole from x 0 with
// tab stops.
class CSimpleCheckList : public CCheckList {
public:
    static constexpr int32_t MAX_TAB_STOPS = 20;

    void AddRow(std::string_view text) { CCheckList::AddRow(text, true); }
    // At most MAX_TAB_STOPS are kept.
    void SetTabStops(int32_t count, const int32_t* stops);

protected:
    void draw_row_text(plat::Hdc dc, std::string_view row, int32_t y) override;

private:
    int16_t m_tab_count = 0;
    int32_t m_tabs[MAX_TAB_STOPS] = {};
};
