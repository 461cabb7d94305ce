/*
 * Prints a graph by running paint_layers against a printer context whose coordinates are scaled to
 * the desktop. print_graph opens the context, runs the job and deletes the context; for print
 * style 0 the job runs inside a scope that turns the graph black on white. The job borrows the
 * live graph's colours and layer mask, and both are put back before print_graph returns.
 */
#include "graphlib/printing.h"

#include <algorithm>
#include <string>
#include <vector>
#include "core/fields.h"
#include "graphlib/painters.h"
#include "graphlib/titles.h"
#include "plat/geometry.h"
#include "plat/print.h"
#include "plat/profile.h"

namespace ktp {
namespace {

constexpr size_t kDeviceEntryChars = 80;
constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);
constexpr plat::Colorref kBlack = 0;
constexpr int32_t kAllLayers = 2047;

// Black on white for the length of one job; the screen's colours come back with the scope.
class BlackOnWhite {
public:
    explicit BlackOnWhite(Graph& g) : g_(g), colors_(g.colors) {
        // Colours are saved by position, so the sets must not be reordered or removed while this
        // object lives.
        for (const auto& set : g.sets) set_colors_.push_back(set->color);
        for (size_t i = 0; i < g.colors.size(); ++i) {
            const bool background = i == kWindowBackgroundColor || i == kGraphBackgroundColor;
            g.colors[i] = background ? kWhite : kBlack;
        }
        for (auto& set : g.sets) set->color = kBlack;
        // The Y title is kept as a bitmap, so it is built again after each change of colours, here
        // and in the destructor.
        rebuild_y_title_bitmap(g);
    }
    ~BlackOnWhite() {
        g_.colors = colors_;
        for (size_t i = 0; i < g_.sets.size() && i < set_colors_.size(); ++i) g_.sets[i]->color = set_colors_[i];
        rebuild_y_title_bitmap(g_);
    }
    BlackOnWhite(const BlackOnWhite&) = delete;
    BlackOnWhite& operator=(const BlackOnWhite&) = delete;

private:
    Graph& g_;
    std::array<plat::Colorref, kColorItems> colors_;
    std::vector<plat::Colorref> set_colors_;
};

int run_job(Graph& g, plat::Hdc dc) {
    const int32_t page_width = plat::get_device_caps(dc, plat::HORZRES);
    const int32_t page_height = plat::get_device_caps(dc, plat::VERTRES);
    const plat::Size desktop = plat::desktop_size();
    if (desktop.cx <= 0 || desktop.cy <= 0 || page_width <= 0) return 1;
    plat::set_map_mode(dc, plat::MM_ANISOTROPIC);
    plat::set_window_ext(dc, desktop.cx, desktop.cy, nullptr);
    // The same factor on both axes keeps the proportions: a 1920 by 1080 desktop on a page 4800
    // wide gives 2700, so one desktop pixel covers 2.5 device pixels each way. The 64-bit product
    // cannot overflow.
    const auto viewport_height = static_cast<int32_t>(static_cast<int64_t>(page_width) * desktop.cy / desktop.cx);
    plat::set_viewport_ext(dc, page_width, viewport_height, nullptr);

    plat::DocInfo info;
    info.doc_name = kPrintDocumentName;
    if (plat::start_doc(dc, info) <= 0) return 1;
    const int32_t mask = g.layer_mask;
    g.layer_mask = kAllLayers;
    paint_layers(g, dc, {0, 0, std::max(page_width, 800), std::max(page_height, 600)}, true);
    // Put back before the job's ending is checked, so the failure path leaves the mask restored
    // too.
    g.layer_mask = mask;
    if (plat::end_page(dc) <= 0 || plat::end_doc(dc) <= 0) {
        plat::abort_doc(dc);
        return 1;
    }
    return 0;
}

}  // namespace

plat::Hdc default_printer_context() {
    std::string entry = plat::get_system_profile_string("windows", "device", ",,,");
    if (entry.size() > kDeviceEntryChars) entry.resize(kDeviceEntryChars);
    std::string printer, driver, port;
    get_field(entry, 1, printer, ',');
    get_field(entry, 2, driver, ',');
    get_field(entry, 3, port, ',');
    if (printer.empty() || driver.empty() || port.empty()) return 0;
    // The profile lists the printer before the driver, while create_dc takes the driver first.
    return plat::create_dc(driver.c_str(), printer.c_str(), port.c_str());
}

int print_graph(Graph& g) {
    const plat::Hdc dc = default_printer_context();
    if (!dc) return 1;
    int result = 1;
    if (g.print_style == 0) {
        const BlackOnWhite colours(g);
        result = run_job(g, dc);
    } else {
        result = run_job(g, dc);
    }
    plat::delete_dc(dc);
    return result;
}

}  // namespace ktp
