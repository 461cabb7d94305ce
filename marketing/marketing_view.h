#pragma once
// The Marketing department's view: owns the marketing model and forwards the department
// protocol to it, and shows one box per product with the figures the trainee watches every
// day, or, with "View graph" checked, the daily-sales chart. Until the wiring gives it its
// neighbours it has no model, draws no box and answers with the base's defaults.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/summary_graph_dlg.h"
#include "controls/tab_strip.h"
#include "marketing/daily_sales_wnd.h"
#include "marketing/marketing_model.h"
#include "marketing/product_box_layout.h"
#include "plat/controls.h"
#include "department/department_view.h"

// Children of the marketing view.
constexpr uint32_t VIEW_GRAPH_BOX_ID = 521;
constexpr uint32_t DAILY_SALES_WINDOW_ID = 304;

// What the boxes show above themselves, by the scenario's first DEBUG switch.
enum : int16_t { DEMAND_ORDERS_PER_YEAR = 0, DEMAND_UNITS_PER_MONTH = 1, DEMAND_HIDDEN = 2 };

class CMarketingView : public CDepartmentView, public MarketingDisplay, public MarketingScreens {
public:
    static constexpr const char* kKeyName = "Marketing View";
    // The Forecast item, which Ctrl+F also opens while the view is shown.
    static constexpr int32_t kForecastCommand = 307;

    CMarketingView();
    ~CMarketingView() override;

    // Builds the model over its neighbours; a second call replaces it.
    void connect_model(MarketingClock& clock, MarketingShell& shell, MarketingProduction& production,
                       MarketingPurchasing& purchasing, MarketingFinance& finance);
    // Null until connect_model.
    MarketingModel* model() const { return m_model.get(); }

    // Asked before the view becomes current; reads the production link mode only.
    virtual void check_link_mode() {}

    // The marketing sections; the throughput history once every department has loaded.
    void LoadScenario(const ParametersFile& file) override;
    void OnDataLoaded() override;
    void OnNewYear() override;
    void OnNewMonth() override;
    int32_t OnNewDay(int16_t kind) override;
    void ResumeFromHold() override;
    int16_t CheckPolicies() override;
    void BuildMenuTexts() override;
    void OnMenuCommand(int32_t command_index) override;
    void ShowHelp() override;
    // The "%s.MRK" file of a saved session; without a model nothing is written or read.
    void save_state(BinFile& file, std::string_view version) override;
    void load_state(BinFile& file, std::string_view version) override;
    bool check_state(BinFile& file, std::string_view version) override;

    // ---- what the session tells the view about how it shows
    // While a guided run shows the companion window the boxes stand at their guided places.
    void set_guided_layout(bool guided);
    // Every product box, as placed for the run shown (guided or not).
    plat::Size LayoutSize() const override;
    bool guided_layout() const { return m_guided; }
    // DEMAND_ORDERS_PER_YEAR, DEMAND_UNITS_PER_MONTH or DEMAND_HIDDEN.
    void set_demand_figure(int16_t choice) { m_demand_figure = choice; }
    int16_t demand_figure() const { return m_demand_figure; }
    // The configuration may hide the graph check box.
    void show_graph_controls(bool shown);

    bool view_graph_checked() const;
    plat::Hwnd control(uint32_t id) const;
    // The product whose box, as drawn, holds the point of the view; false outside every box
    // and while the chart covers them.
    bool product_at(int32_t x, int32_t y, int16_t& family, int16_t& product_index) const;

    // ---- the boxes; each draws nothing while the chart shows or another department is on
    // screen, and nothing without a model
    void draw_all_boxes() override;
    void draw_family_boxes(int16_t family);
    void draw_product_box(int16_t family, int16_t product_index);
    void draw_name_strip(int16_t family, int16_t product_index);
    void draw_reject_strip(int16_t family, int16_t product_index, bool on);
    // Every product still sold: its figures and work in process again.
    void redraw_all_boxes();
    void draw_product_cell(int16_t family, int16_t product_index, int16_t cell) override;
    void draw_product_wip(int16_t family, int16_t product_index) override;
    // The strips go red now and back after a second, so the day never waits.
    void flash_rejects() override;
    // ---- the summary graphs of menus 306 (sales) and 315 (throughput)
    // True when the command was one of them and its graph was shown.
    bool summary_graph_command(int32_t command);
    void dlg_sales_summary_graph();
    void dlg_throughput_summary_graph();

    // ---- the self-closing pop-ups
    // Makes the pop-up window of a kind, a child of the view; the dialogs' pop-up classes are
    // put in here. Without a factory a pop-up is only its timer.
    using PopupFactory = std::function<std::unique_ptr<plat::Wnd>(CMarketingView& view, int16_t kind)>;
    void set_popup_factory(int16_t kind, PopupFactory factory);
    // The old pop-up of the kind goes at once, the new one shows and its 2-second timer starts.
    void open_popup(int16_t kind) override;
    // At a timer tick: nothing while a registered dialog is up, else the timer stops and the
    // pop-up goes.
    void close_popup(int16_t kind);
    plat::Wnd* popup(int16_t kind) const;
    bool popup_timer_on(int16_t kind) const;
    // A pop-up window destroyed by others tells the view, which forgets it.
    void popup_destroyed(int16_t kind);

    // ---- the daily-sales chart, shown instead of the boxes while "View graph" is checked
    CDailySalesWnd& sales_chart() { return m_sales_chart; }
    void show_sales_day(const DailySalesSeries& series, const DailySalesDay& day) override;

    // ---- the tab strips above exported products' boxes
    // The product's strip, created on first use over the top of its box, its id the product's code.
    CTabStrip* get_product_window(int16_t family, int16_t product_index);
    // "Home" on a new strip, then the export market's tab.
    void show_export_tabs(int16_t family, int16_t product_index) override;
    // Every exported product's strip again, after a session load.
    void show_all_export_tabs();

    // ---- the screens: the decision and menu dialogs, modal over the main view
    int16_t select_new_contracts() override;
    int16_t contract_end() override;
    void contract_canceled(const char* caption) override;
    int16_t new_product() override;
    bool open_menu_screen(int32_t command) override;
    bool session_stands() const override { return m_session_stands; }
    int16_t get_product_name(int16_t mode, const std::string& caption, const std::string& prompt, int16_t& family,
                             int16_t& product, std::string& typed) override;
    // Whether the models views connect from now on show their decisions and menu screens
    // through these dialogs (the default); off, a model asks through plain boxes, which
    // programs that answer boxes by script rely on.
    static void set_dialogs_shown(bool shown);

protected:
    // The Product Information dialog over the product.
    virtual void dlg_product_information(int16_t family, int16_t product_index);
    // Runs a filled summary graph; the dialog's values live until it returns.
    virtual int run_summary_graph(CSummaryGraphDlg& dialog);
    using SummaryValues = std::vector<std::array<float, 12>>;

    plat::LResult OnCreate(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnSize(plat::WParam wparam, plat::LParam lparam);
    void OnPaint();
    plat::LResult OnCtlColor(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnBoxMouseMove(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnBoxClick(plat::WParam wparam, plat::LParam lparam);
    plat::LResult OnTimer(plat::WParam wparam, plat::LParam lparam);
    // A tab chosen on a product's strip: the box shows the home market (0) or the export line (1).
    plat::LResult OnProductWindow(plat::WParam wparam, plat::LParam lparam);
    bool on_command(plat::WParam wparam, plat::LParam lparam) override;
    void OnViewGraph();

    MSGMAP_DECLARE()

private:
    static bool dialogs_shown();
    // Runs a decision screen and notes whether its session outlived it.
    int run_decision(plat::Dialog& dialog);
    bool m_session_stands = true;
    bool drawable() const;
    // The drawing itself, for the painting and the public operations once they may draw.
    void paint_box(int16_t family, int16_t product_index);
    void paint_name_strip(int16_t family, int16_t product_index);
    void paint_wip(int16_t family, int16_t product_index);
    ProductBoxFrame frame_of(int16_t family, int16_t product_index) const;
    void draw_box_labels(int16_t family, int16_t product_index);
    void draw_value(int16_t family, int16_t product_index, int16_t cell);
    void fill_name_strip(int16_t family, int16_t product_index, int32_t palette_index);

    std::unique_ptr<MarketingModel> m_model;
    std::unique_ptr<CTabStrip> m_product_windows[MAX_FAMILYS][MAX_PRODUCTS];
    struct PopupSlot {
        std::unique_ptr<plat::Wnd> window;
        bool timer_on = false;
        PopupFactory factory;
    };
    PopupSlot m_popups[2];
    PopupSlot* popup_slot(int16_t kind);
    plat::Button m_view_graph;
    CDailySalesWnd m_sales_chart;
    plat::Hcursor m_hand = 0;
    bool m_guided = false;
    bool m_graph_controls_shown = true;
    int16_t m_demand_figure = DEMAND_ORDERS_PER_YEAR;
};
