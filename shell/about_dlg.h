#pragma once
// The About box shown at start-up: the configured picture and text. Its first OK in the
// program's life asks for a scenario.
#include <string>
#include <string_view>
#include <vector>

#include "controls/sim_dialog.h"

class CVoskView;

constexpr int32_t ABOUT_TEMPLATE_ID = 100;
constexpr uint32_t ABOUT_PICTURE_ID = 1213;

class CAboutDlg : public CSimDialog {
public:
    explicit CAboutDlg(CVoskView& view);
    ~CAboutDlg() override;

    // The text up to its first '%', split at each carriage return; the line feed after a
    // carriage return is skipped, and text after the last carriage return is not shown.
    static std::vector<std::string> BuildLines(std::string_view about_text);

    const std::vector<std::string>& lines() const { return m_lines; }
    plat::Point text_origin() const { return {m_text_x, m_text_y}; }

    bool on_init_dialog() override;
    void on_ok() override;

protected:
    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    plat::LResult OnGetDlgCode(plat::WParam wparam, plat::LParam lparam);
    void OnDestroy();

    MSGMAP_DECLARE()

private:
    CVoskView& m_view;
    std::vector<std::string> m_lines;
    int32_t m_text_x = 0;
    int32_t m_text_y = 0;
};
