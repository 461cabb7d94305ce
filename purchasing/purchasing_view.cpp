/*
 * Passes the department's calls and the mouse on to a purchasing model that the view owns. Nothing
 * happens until connect_model builds that model: before then each forwarded call does nothing or
 * returns a fixed answer. The link runs both ways, since the model is given the view as its
 * display and uses it to get boxes redrawn. Mouse handling shares one hit test, material_at_point,
 * which depends on the same guided flag as the painting, so clicks and drawn boxes agree.
 */
#include "purchasing/purchasing_view.h"

#include "core/bin_file.h"
#include "department/department_host.h"
#include "plat/input.h"
#include "plat/window.h"

namespace {

// The hand shown over a material's box.
constexpr int32_t kHandCursorId = 106;

// The word is sign-extended, so a point left of or above the window stays negative: 0xFFFF reads
// as -1, not 65535.
int32_t mouse_x(plat::LParam lparam) { return static_cast<int16_t>(plat::loword(static_cast<uintptr_t>(lparam))); }
int32_t mouse_y(plat::LParam lparam) { return static_cast<int16_t>(plat::hiword(static_cast<uintptr_t>(lparam))); }

}  // namespace

MSGMAP_BEGIN(CPurchasingView, CDepartmentView)
    MSG_ENTRY(plat::WM_CREATE, OnCreate)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
    MSG_ENTRY(plat::WM_LBUTTONDOWN, OnLButtonDown)
    MSG_ENTRY(plat::WM_MOUSEMOVE, OnMouseMove)
MSGMAP_END()

CPurchasingView::CPurchasingView() = default;

// The model holds a pointer to this view, so it is cleared while the view is still whole; m_model
// itself is destroyed only after this body ends.
CPurchasingView::~CPurchasingView() {
    if (m_model) m_model->set_display(nullptr);
}

void CPurchasingView::connect_model(PurchasingClock& clock, PurchasingShell& shell, PurchasingFinance& finance,
                                    PurchasingMarketing& marketing, PurchasingProduction& production) {
    m_model = std::make_unique<PurchasingModel>(clock, shell, finance, marketing, production);
    m_model->set_display(this);
}

// Without a model the file is ignored and not kept for later, so connect_model has to come first.
void CPurchasingView::LoadScenario(const ParametersFile& file) {
    if (m_model) m_model->LoadData(file);
}

void CPurchasingView::OnNewYear() {
    if (m_model) m_model->OnNewYear();
}

void CPurchasingView::OnNewMonth() {
    if (m_model) m_model->OnNewMonth();
}

int32_t CPurchasingView::OnNewDay(int16_t kind) { return m_model ? m_model->OnNewDay(kind) : 1; }

void CPurchasingView::OnMinute() {
    if (m_model) m_model->OnMinute();
}

void CPurchasingView::ResumeFromHold() {
    if (m_model) m_model->ResumeFromHold();
}

int16_t CPurchasingView::CheckPolicies() { return m_model ? m_model->CheckPolicies() : 1; }

void CPurchasingView::BuildMenuTexts() {
    if (m_model && host()) m_model->BuildMenuTexts(host()->menu_tables());
}

void CPurchasingView::OnMenuCommand(int32_t command_index) {
    if (m_model) m_model->OnMenuCommand(command_index);
}

void CPurchasingView::ShowLegend() {
    if (m_model) m_model->ShowLegend();
}

void CPurchasingView::save_state(BinFile& file, std::string_view version) {
    if (m_model) m_model->save_state(file, version);
}

bool CPurchasingView::check_state(BinFile& file, std::string_view version) {
    // With no model there is nothing to compare, so the answer depends only on whether the file
    // has already failed.
    return m_model ? m_model->check_state(file, version) : !file.Failed();
}

void CPurchasingView::load_state(BinFile& file, std::string_view version) {
    if (m_model) m_model->load_state(file, version);
}

// ---- the mouse ------------------------------------------------------------------------------

void CPurchasingView::set_guided_layout(bool guided) {
    // The flag is set before the refit because LayoutSize places the boxes by it.
    m_guided = guided;
    RefitLayout();
    Repaint();
}

bool CPurchasingView::material_at_point(int32_t x, int32_t y, int16_t& family, int16_t& material) const {
    // The model test comes first because the search takes the model by reference. Read family and
    // material only when this returns true.
    return m_model && find_material_box_at(*m_model, m_guided, x, y, family, material);
}

plat::LResult CPurchasingView::OnCreate(plat::WParam wparam, plat::LParam lparam) {
    // A result of -1 from WM_CREATE makes the system destroy the window, so the base's refusal is
    // passed on.
    if (CDepartmentView::OnCreate(wparam, lparam) == -1) return -1;
    m_hand = plat::load_cursor_resource(kHandCursorId);
    if (!m_hand) m_hand = plat::load_cursor(plat::IDC_HAND);
    return 0;
}

plat::LResult CPurchasingView::OnMouseMove(plat::WParam, plat::LParam lparam) {
    int16_t family = 0, material = 0;
    const bool over_box = material_at_point(mouse_x(lparam), mouse_y(lparam), family, material);
    // The cursor is chosen again at each move; if neither hand could be loaded, the arrow also
    // serves over a box.
    plat::set_cursor(over_box && m_hand ? m_hand : plat::load_cursor(plat::IDC_ARROW));
    return 0;
}

// Under MRP a click repeats the day's ordering rule first; under purchase to stock it only
// finds the box.
plat::LResult CPurchasingView::OnLButtonDown(plat::WParam, plat::LParam lparam) {
    if (!m_model) return 0;
    if (m_model->policy == POLICY_MRP) m_model->order_by_mrp();
    int16_t family = 0, material = 0;
    if (material_at_point(mouse_x(lparam), mouse_y(lparam), family, material))
        m_model->dlg_material_information(family, material);
    return 0;
}
