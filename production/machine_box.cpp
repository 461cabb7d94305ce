/*
 * Paints a machine's box, with unit rows or with two load bars, and supplies its frame, texts and
 * bar lengths. For a row, row_values reduces a unit to five numbers, column_text turns a number
 * into words, and draw_column paints the cell. The numbers painted are kept in the unit's shown
 * array, which is how draw_unit_rows finds the columns to repaint. It touches value cells alone,
 * so draw_machine_box has to come first for the bands, separators and captions. raise_load_scales
 * belongs before a total-load drawing, because a bar's length is not limited to its width.
 */
#include "production/machine_box.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>

#include "controls/context_drawing.h"
#include "controls/gfx_context.h"
#include "controls/gfx_palette.h"
#include "core/fonts.h"
#include "core/language.h"
#include "core/scaling.h"
#include "plat/gdi.h"
#include "production/floor/floor_seam.h"
#include "production/floor/r_job.h"
#include "production/floor/r_machine.h"
#include "production/floor/r_product.h"
#include "production/floor/r_work_order.h"
#include "production/list_lookup.h"

// ---- the canvas over the shared drawing context ---------------------------------------------

void GfxBoxCanvas::filled_box(int32_t x, int32_t y, int32_t w, int32_t h, plat::Colorref fill) {
    draw_filled_box(x, y, w, h, fill);
}

// The context is shared, so the fill colour found there is put back after the bar; the pattern is
// passed through unchanged. Without a current context nothing is drawn.
void GfxBoxCanvas::bar(int32_t left, int32_t top, int32_t right, int32_t bottom, plat::Colorref fill) {
    GfxContext* context = gfx_current();
    if (!context) return;
    const plat::Colorref previous = context->fill_color;
    gfx_set_fill(context->fill_pattern, fill);
    gfx_bar(left, top, right, bottom);
    gfx_set_fill(context->fill_pattern, previous);
}

void GfxBoxCanvas::outline(int32_t left, int32_t top, int32_t right, int32_t bottom, plat::Colorref color) {
    gfx_set_line_color(color);
    gfx_rectangle(left, top, right, bottom);
}

void GfxBoxCanvas::line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, plat::Colorref color) {
    gfx_set_line_color(color);
    gfx_line(x1, y1, x2, y2);
}

void GfxBoxCanvas::select_font(int32_t index) {
    // Made once, for the program's life, as the shared faces are made once per session.
    static const plat::Hfont caption = create_font("Small Fonts", 7, false, false, false, false);
    static const plat::Hfont state = create_font("Small Fonts", 8, false, false, false, false);
    if (index == kBoxCaptionFont) gfx_select_font(caption);
    else if (index == kBoxStateFont) gfx_select_font(state);
    else gfx_select_font(index);
}

void GfxBoxCanvas::text(std::string_view text, int32_t x, int32_t y, plat::Colorref color, plat::Colorref back) {
    GfxContext* context = gfx_current();
    if (!context) return;
    // A transparent text leaves the context transparent: an opaque one needs opaque mode back.
    if (back != NO_TEXT_BACK) plat::set_bk_mode(context->dc, plat::OPAQUE);
    draw_text_box(text, x, y, color, back, 0);
}

plat::Size GfxBoxCanvas::text_size(std::string_view text) { return gfx_text_size(text); }

// ---- layout ----------------------------------------------------------------------------------

namespace {

constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kWhite = plat::rgb(255, 255, 255);
constexpr plat::Colorref kSilver = plat::rgb(192, 192, 192);
constexpr plat::Colorref kOlive = plat::rgb(128, 128, 0);
constexpr plat::Colorref kYellow = plat::rgb(255, 255, 0);
constexpr plat::Colorref kRed = plat::rgb(255, 0, 0);
constexpr plat::Colorref kGreen = plat::rgb(0, 255, 0);

constexpr int32_t kTitleFont = 0;
constexpr int32_t kValueFont = 1;
constexpr int32_t kCaptionFont = 2;
constexpr uint16_t kNoSetupFigure = 0xFFFF;
// A shown value no drawing ever leaves: the next row draw draws every column.
constexpr int16_t kUnknown = INT16_MIN;

// The values index RowValues::v and a unit's shown array alike, so a new column needs room in both
// and a case in column_cell.
enum Column { kState = 0, kProduct = 1, kJob = 2, kWorkOrder = 3, kLeft = 4, kColumns = 5 };

// A column's value box inside a unit row: left..right-1 by top..bottom-1.
struct Cell {
    int32_t left, top, right, bottom;
};

// The value boxes stay clear of the three separators, so filling one touches no neighbour.
Cell column_cell(const MachineBoxFrame& f, int32_t row, int column) {
    const int32_t band = f.row_top(row);
    // The first 13 pixels of a row are left to the captions. For a row 36 high the value boxes run
    // from band + 13 to band + 30, inside a band box 33 high.
    const int32_t top = band + 13, bottom = band + f.h - 5;
    // These offsets must match the separators in draw_row_band. Where scale_x leaves 49 as it is,
    // the line stands at f.x + 49, the state box ends at f.x + 47 and the product box starts at
    // f.x + 51.
    const int32_t s1 = f.x + scale_x(49), s2 = f.x + scale_x(124), s3 = f.x + scale_x(174);
    // Product and job share the section between the first two separators, split here without a
    // line, under the one caption Product-Step.
    const int32_t product_right = f.x + scale_x(88);
    switch (column) {
    case kState: return {f.x + 6, top, s1 - 1, bottom};
    case kProduct: return {s1 + 2, top, product_right, bottom};
    case kJob: return {product_right + 1, top, s2 - 1, bottom};
    case kWorkOrder: return {s2 + 2, top, s3 - 1, bottom};
    default: return {s3 + 2, top, f.x + f.w - 5, bottom};
    }
}

// What a unit's row shows, -1 for a blank column.
struct RowValues {
    int16_t v[kColumns] = {-1, -1, -1, -1, -1};
    // Kept for its name; the change test compares the number in v instead.
    const RWork_Order* work_order = nullptr;
};

// Starts from a blank row and fills in what the unit's state, last job and slot record allow, so
// an early return leaves the remaining columns blank. An index outside the seam's lists counts as
// no entry.
RowValues row_values(const RMachine& machine, const RUnit& unit) {
    FloorSeam& seam = machine.seam();
    RowValues r;
    r.v[kState] = unit.state;
    // A released idle unit shows its state alone, even if it still has a last job.
    if (unit.released && unit.state == UNIT_IDLE) return r;
    if (unit.state == UNIT_SHUT_DOWN || unit.state == UNIT_ON_ORDER) return r;
    const RJob* last = unit.last_job == unit_no_job ? nullptr : item_or_null(seam.jobs(), unit.last_job);
    // A unit set up for no job, or for the job of a product not yet introduced, shows no
    // product and no job.
    if (!last) return r;
    // The slot record is read from the job the unit has now, or from its last job when it has
    // none. The job column below names the last job.
    const RJob* loaded = unit.job ? unit.job : last;
    const RWaiting_WO* record = unit.slot < RJob::unit_slots ? loaded->slot_records[unit.slot] : nullptr;
    r.v[kJob] = last->index;
    r.v[kProduct] = last->product_index;
    if (record && record->work_order) {
        const RWork_Order* wo = record->work_order;
        // A work order for a job item holds a job index in item, so the product has to be looked
        // up through that job; otherwise item is the product index itself.
        if (wo->item_class == WO_CLASS_JOB_ITEM) {
            const RJob* made = item_or_null(seam.jobs(), wo->item);
            r.v[kProduct] = made ? made->product_index : int16_t{-1};
        } else {
            r.v[kProduct] = wo->item;
        }
        // An idle unit with a record keeps its product and job but shows no work order and no
        // quantity left.
        if (unit.state >= UNIT_SETUP && unit.state <= UNIT_BREAK) {
            r.work_order = wo;
            r.v[kWorkOrder] = wo->number;
            r.v[kLeft] = static_cast<int16_t>(record->remaining);
        }
    }
    return r;
}

std::string column_text(const RMachine& machine, const RowValues& r, int column) {
    FloorSeam& seam = machine.seam();
    const int16_t value = r.v[column];
    if (value < 0) return {};
    switch (column) {
    case kProduct: {
        const RProduct* product = item_or_null(seam.products(), value);
        return product ? product->name : std::string{};
    }
    case kJob: {
        const RJob* job = item_or_null(seam.jobs(), value);
        return job ? job->name : std::string{};
    }
    case kWorkOrder: return r.work_order ? r.work_order->name : std::string{};
    case kLeft: return std::to_string(value);
    default: return {};
    }
}

void draw_state_cell(BoxCanvas& canvas, const Cell& c, int16_t state, plat::Colorref unit_colour) {
    struct Look {
        plat::Colorref fill, ink;
        const char* text;
    };
    // Indexed by the unit's state, so the entries must stand in the order of the state values,
    // from 0 to UNIT_SHUT_DOWN. The last one has no text: a shut-down unit gets a plain silver
    // box.
    static const Look looks[] = {{kSilver, kBlack, "Idle"},
                                 {kOlive, kWhite, "Setup"},
                                 {kYellow, kBlack, "Prod."},
                                 {kRed, kBlack, "Break"},
                                 {kSilver, kBlack, nullptr}};
    if (state < 0 || state > UNIT_SHUT_DOWN) {
        // A unit on order shows no box: what stood there goes.
        canvas.bar(c.left, c.top, c.right, c.bottom, unit_colour);
        return;
    }
    const Look& look = looks[state];
    canvas.filled_box(c.left, c.top, c.right - c.left, c.bottom - c.top, look.fill);
    if (look.text) {
        canvas.select_font(kBoxStateFont);
        canvas.text(translate_text(look.text), c.left + 3, c.top + 2, look.ink, NO_TEXT_BACK);
    }
}

void draw_column(BoxCanvas& canvas, const RMachine& machine, const MachineBoxFrame& frame, int32_t row,
                 const RowValues& r, int column) {
    const Cell c = column_cell(frame, row, column);
    const plat::Colorref unit_colour = gfx_color(machine.unit_colour);
    if (column == kState) {
        draw_state_cell(canvas, c, r.v[kState], unit_colour);
        return;
    }
    // Clearing comes before the test for empty text, so that a value that turned blank disappears
    // from the screen.
    canvas.bar(c.left, c.top, c.right, c.bottom, unit_colour);
    const std::string text = column_text(machine, r, column);
    if (text.empty()) return;
    canvas.select_font(kValueFont);
    canvas.text(text, c.left + 1, c.top + 2, gfx_color(machine.text_colour), NO_TEXT_BACK);
}

void draw_row_band(BoxCanvas& canvas, const RMachine& machine, const MachineBoxFrame& f, int32_t row) {
    const int32_t band = f.row_top(row);
    // The box is 3 pixels shorter than the row pitch, which leaves a strip of the box colour
    // between rows. The separators go on after the fill, which would cover them.
    canvas.filled_box(f.x + 4, band, f.w - 8, f.h - 3, gfx_color(machine.unit_colour));
    for (int16_t at : {int16_t{49}, int16_t{124}, int16_t{174}})
        canvas.line(f.x + scale_x(at), band + 1, f.x + scale_x(at), band + f.h - 4, kBlack);
}

void draw_row_captions(BoxCanvas& canvas, const RMachine& machine, const MachineBoxFrame& f, int32_t row) {
    const int32_t y = f.row_top(row) + 2;
    const plat::Colorref ink = gfx_color(machine.text_colour);
    canvas.select_font(kBoxCaptionFont);
    canvas.text(translate_text("Status"), column_cell(f, row, kState).left, y, ink, NO_TEXT_BACK);
    canvas.text(translate_text("Product-Step"), column_cell(f, row, kProduct).left + 1, y, ink, NO_TEXT_BACK);
    canvas.text(translate_text("WO"), column_cell(f, row, kWorkOrder).left + 1, y, ink, NO_TEXT_BACK);
    canvas.text(translate_text("Left"), column_cell(f, row, kLeft).left + 1, y, ink, NO_TEXT_BACK);
}

// whole: every column, whatever the unit showed.
void draw_rows(BoxCanvas& canvas, const RMachine& machine, const MachineBoxFrame& frame, bool whole) {
    for (int16_t i = 0; i < machine.active_units && i < machine.units.count(); ++i) {
        RUnit* unit = machine.units.Get(i);
        if (!unit) continue;
        const RowValues r = row_values(machine, *unit);
        for (int column = 0; column < kColumns; ++column) {
            // If a unit's quantity left goes from 12 to 11 and nothing else changes, just the last
            // column is painted. Storing the value afterwards keeps the comparison true to the
            // screen.
            if (!whole && unit->shown[column] == r.v[column]) continue;
            draw_column(canvas, machine, frame, i, r, column);
            unit->shown[column] = r.v[column];
        }
    }
}

void draw_load_bars(BoxCanvas& canvas, const RMachine& machine, const MachineBoxFrame& f) {
    const int32_t band = f.row_top(0);
    canvas.filled_box(f.x + 4, band, f.w - 8, f.h - 3, kWhite);
    // With rows 36 high a bar is (36 - 7) / 2 = 14 pixels high: one at band + 2, the next at band
    // + 17, a pixel apart.
    const int32_t height = (f.h - 7) / 2;
    // The 48 pixels held back leave room for the load text, which starts 3 pixels behind the end
    // of the bar. With a frame 230 wide a full bar is 182 pixels long.
    const int32_t width = f.w - 48;
    canvas.select_font(kCaptionFont);
    const int32_t loads[2] = {machine.load1, machine.load2};
    const plat::Colorref colours[2] = {kRed, kGreen};
    for (int k = 0; k < 2; ++k) {
        const int32_t top = band + 2 + k * (height + 1);
        const int32_t length = load_bar_length(loads[k], machine.load_scale, width);
        if (length > 0) canvas.bar(f.x + 6, top, f.x + 6 + length, top + height, colours[k]);
        const std::string text = load_text(loads[k]);
        const plat::Size size = canvas.text_size(text);
        canvas.text(text, f.x + 6 + length + 3, top + (height - size.cy) / 2, kBlack, kWhite);
    }
}

}  // namespace

MachineBoxFrame machine_box_frame(const RMachine& machine, bool guided) {
    return {machine.x, guided ? machine.y_alternative : machine.y, scale_x(230), scale_y(36), machine.active_units};
}

// The rule's number is its position in the table; a number outside it gives an empty string.
std::string dispatch_rule_text(int16_t rule) {
    static const char* const texts[] = {"FIFO", "Current job", "Schedule", "EDD", "PRI", "BUFFER"};
    if (rule < 0 || rule >= static_cast<int16_t>(std::size(texts))) return {};
    return translate_text(texts[rule]);
}

std::string machine_box_title(const RMachine& machine) {
    const std::string rule = dispatch_rule_text(machine.dispatch_rule);
    if (machine.setup_minutes == kNoSetupFigure) return machine.name + " " + rule;
    return machine.name + "   " + rule + "   " + translate_text("Su:") + std::to_string(machine.setup_minutes);
}

// Works from back to front: outline, fills, row bands, title, then the contents, since later
// painting covers earlier. For two units with rows 36 high the lower fill covers top + 20 to top +
// 94, just inside the outline's last line at top + 95.
void draw_machine_box(BoxCanvas& canvas, const RMachine& machine, const MachineBoxFrame& f, bool total_load_view) {
    const plat::Colorref box = gfx_color(machine.box_colour);
    canvas.outline(f.x, f.top, f.x + f.w, f.bottom(), kBlack);
    canvas.filled_box(f.x + 1, f.top + 1, f.w - 2, 18, box);
    canvas.filled_box(f.x + 1, f.top + 20, f.w - 2, f.units * f.h + 3, box);
    // The load view needs one band, however many units there are; the box keeps its full height.
    const int32_t rows = total_load_view ? std::min<int32_t>(f.units, 1) : f.units;
    for (int32_t i = 0; i < rows; ++i) draw_row_band(canvas, machine, f, i);
    canvas.select_font(kTitleFont);
    canvas.text(machine_box_title(machine), f.x + 8, f.top + 2, gfx_color(machine.text_colour), NO_TEXT_BACK);
    if (total_load_view) {
        if (f.units > 0) draw_load_bars(canvas, machine, f);
        // The rows were not drawn: the next row draw draws them whole.
        for (int16_t i = 0; i < machine.units.count(); ++i)
            if (RUnit* unit = machine.units.Get(i)) std::fill(std::begin(unit->shown), std::end(unit->shown), kUnknown);
        return;
    }
    for (int32_t i = 0; i < rows; ++i) draw_row_captions(canvas, machine, f, i);
    draw_rows(canvas, machine, f, true);
}

void draw_unit_rows(BoxCanvas& canvas, const RMachine& machine, const MachineBoxFrame& frame, bool total_load_view) {
    if (total_load_view) return;
    draw_rows(canvas, machine, frame, false);
}

// Two passes, because the largest load must be known before the first scale is set. With loads of
// 300 and 480 and scales of 400, both scales become 480 and stay there when the loads fall to 200.
void raise_load_scales(NamedListOf<RMachine>& machines) {
    int32_t largest = 0;
    for (int16_t i = 0; i < machines.count(); ++i)
        if (const RMachine* m = machines.Get(i)) largest = std::max({largest, m->load1, m->load2});
    for (int16_t i = 0; i < machines.count(); ++i)
        if (RMachine* m = machines.Get(i)) m->load_scale = std::max(m->load_scale, largest);
}

// A load of 240 on a scale of 480 over 182 pixels gives 91. The product is taken in 64 bits
// because load x width can pass the 32-bit range, and the quotient is cut to a whole pixel.
int32_t load_bar_length(int32_t load, int32_t scale, int32_t width) {
    if (scale < 1 || load <= 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(load) * width / scale);
}

// A load of 125 minutes gives 2:05.
std::string load_text(int32_t load) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", load / 60, load % 60);
    return text;
}
