#pragma once
// The base of every department view: a child window of the main view carrying the department's
// title bar, its Legend and Warning buttons and its three menus, and the protocol by which the
// clock, the session and the menus drive every department the same way.
#include <cstdint>
#include <string>
#include <string_view>

#include "controls/image_button.h"
#include "controls/tip_wnd.h"
#include "department/department_menus.h"
#include "department/session_departments.h"
#include "department/view_viewport.h"

class BinFile;
class DepartmentHost;
class ParametersFile;

// Child id of every department view; views are told apart by object, not by id.
constexpr uint32_t DEPARTMENT_VIEW_ID = 801;
// The room a view's layout keeps right of and below its last box.
constexpr int32_t kLayoutMargin = 5;
// Child ids of the view's buttons, and the ids department buttons send to switch views.
constexpr uint32_t LEGEND_BUTTON_ID = 102;
constexpr uint32_t WARNING_BUTTON_ID = 306;
constexpr uint32_t TO_MARKETING_BUTTON_ID = 301;
constexpr uint32_t TO_PURCHASING_BUTTON_ID = 302;
// The message a department button sends its parent: wParam the button's id.
constexpr plat::Uint MSG_DEPARTMENT_BUTTON = WM_BUTTON_COMMAND;

// Command ids of the department switches.
enum : int32_t {
    CMD_MARKETING = 32777,
    CMD_PRODUCTION = 32778,
    CMD_PURCHASING = 32779,
    CMD_FINANCE = 32780,
    CMD_MANAGEMENT = 32781,
};

class CDepartmentView : public CTipWnd, public SessionDepartment {
public:
    CDepartmentView();
    ~CDepartmentView() override;

    // ---- the department protocol ---------------------------------------------------------
    // Fills the menus with this department's texts and shows the window.
    virtual void Activate();
    virtual void Deactivate();
    // The calendar events, the minute, the loaders, the policy check and the resumption of a
    // held day come from the session's side of the protocol.
    // Writes every text the department's menus can show into the main view's tables.
    virtual void BuildMenuTexts() {}
    // The department's state file of a saved session. The writer is given the id it writes
    // under, the reader the id the session was saved with; a refused or missing value fails the
    // file (BinFile::Fail), which the session sees when it closes it.
    virtual void save_state(BinFile& /*file*/, std::string_view /*version*/) {}
    virtual void load_state(BinFile& /*file*/, std::string_view /*version*/) {}
    // Reads the file as load_state would and answers whether load_state would take it, changing
    // nothing: the session checks every department's file before it lets any take its own. A
    // refused file is failed as load_state fails it. A department without a file takes any.
    virtual bool check_state(BinFile& file, std::string_view version);
    // 300, 400 or 500 plus the department's own text number of the chosen item.
    virtual void OnMenuCommand(int32_t /*command_index*/) {}
    virtual void ShowHelp() {}

    // ---- the view ------------------------------------------------------------------------
    // Creates the window, hidden, as child DEPARTMENT_VIEW_ID of the host's view, its text the
    // key name, and places it. False when the window cannot be made.
    bool CreateView(DepartmentHost& host, const char* key_name, const char* title);
    // x `left` (125 unless the pane column beside it scrolls and is wider by its bar), y 28, to
    // the parent's right edge and 24 above its foot; where that is smaller than the view's
    // layout, the place scrolls over the view.
    static constexpr int32_t kPlaceLeft = 125;
    void PlaceView(int32_t left = kPlaceLeft);
    // The size the view's boxes and controls need, in its own coordinates (the Legend and
    // Warning buttons for the base); the view is never made smaller.
    virtual plat::Size LayoutSize() const;
    // After the layout changed: scroll bars and the view's size follow.
    void RefitLayout();
    // The place the view scrolls in.
    const CViewViewport& viewport() const { return m_viewport; }
    // Reads the "<key name> Menus" section.
    void LoadMenuSection(const ParametersFile& file) override;
    // Puts the texts the section chose into the host's tables, in the section's order.
    void MapMenuTables();
    // The item's id (3xx, 4xx, 5xx) to 300/400/500 plus the department's text number; 0 for
    // an item past the department's menu.
    int32_t TranslateMenuCommand(int32_t command_id) const { return m_menus.translate(command_id); }
    void ShowWarningButton(bool show);
    // The white area below and the bevelled grey band with the centred title.
    void DrawTitleBar(plat::Hdc dc);
    void Repaint();

    const std::string& key_name() const { return m_key_name; }
    const std::string& title() const { return m_title; }
    bool active() const { return m_active != 0; }
    DepartmentHost* host() const { return m_host; }
    const DepartmentMenus& menus() const { return m_menus; }

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnSize(plat::WParam wparam, plat::LParam lparam);
    void OnMouseMove();
    plat::LResult OnButton(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnShowWindow(plat::WParam wparam, plat::LParam lparam);

    MSGMAP_DECLARE()

private:
    CViewViewport m_viewport;
    DepartmentHost* m_host = nullptr;
    CImageButton m_legend;
    CImageButton m_warning;
    std::string m_key_name = "Unknown";
    std::string m_title;
    int16_t m_active = 0;
    DepartmentMenus m_menus;
};

// The frame's translation of a chosen department item, 301 to 599.
int32_t translate_menu_options(const CDepartmentView& view, int16_t command_id);
