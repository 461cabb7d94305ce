#pragma once
// Finance's screen inside the main view: the cash and profit panes, the finance view itself
// (current, shown, repainted, made current) and the boxes it owns.
#include "shell/session_links.h"

class CVoskView;

class MainViewFinanceScreen : public FinanceScreen {
public:
    explicit MainViewFinanceScreen(CVoskView& view) : m_view(view) {}

    void draw_cash() override;
    void repaint_profit_pane() override;
    bool finance_view_current() const override;
    bool finance_view_visible() const override;
    void repaint_finance_view() override;
    void switch_to_finance_view() override;
    void message_box(const char* text, const char* caption) override;

private:
    CVoskView& m_view;
};
