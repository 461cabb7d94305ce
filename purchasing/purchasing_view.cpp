#include "purchasing/purchasing_view.h"

#include "plat/gdi.h"

MSGMAP_BEGIN(CPurchasingView, CDepartmentView)
    MSG_ENTRY(plat::WM_PAINT, OnPaint)
MSGMAP_END()

CPurchasingView::CPurchasingView() = default;

CPurchasingView::~CPurchasingView() = default;

void CPurchasingView::connect_model(PurchasingClock& clock, PurchasingShell& shell, PurchasingFinance& finance,
                                    PurchasingMarketing& marketing, PurchasingProduction& production) {
    m_model = std::make_unique<PurchasingModel>(clock, shell, finance, marketing, production);
}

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

void CPurchasingView::save_state(BinFile& file, std::string_view version) {
    if (m_model) m_model->save_state(file, version);
}

void CPurchasingView::load_state(BinFile& file, std::string_view version) {
    if (m_model) m_model->load_state(file, version);
}

void CPurchasingView::OnPaint() {
    plat::PaintStruct ps;
    const plat::Hdc dc = plat::begin_paint(hwnd(), &ps);
    if (dc) DrawTitleBar(dc);
    plat::end_paint(hwnd(), &ps);
}
