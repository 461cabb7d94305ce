/*
 * Draws a route as boxes joined by lines, laid out in design units that sx and sy scale only at
 * the moment of drawing. draw_route paints the whole picture, and draw_route_quantities then adds
 * one work order's numbers. The latter also changes the colours stored in the items, which show
 * only when draw_route is run again on the same list. route_hit_test scales the same item
 * positions, so a point is tested against the picture as drawn.
 */
#include "production/route_drawing.h"

#include <cstdio>

#include "controls/context_drawing.h"
#include "controls/gfx_palette.h"
#include "core/scaling.h"
#include "production/floor/r_machine.h"
#include "production/list_lookup.h"
#include "production/production_model.h"

namespace {

constexpr plat::Colorref kBlack = plat::rgb(0, 0, 0);
constexpr plat::Colorref kGrey = plat::rgb(128, 128, 128);
constexpr plat::Colorref kSilver = plat::rgb(192, 192, 192);
constexpr int32_t kNumberFont = 2;
constexpr int32_t kLabelFont = 1;
// The largest int32_t value; draw_caps shows no box for a machine whose cap equals it.
constexpr int32_t kNoCap = 2147483647;

// The scaling takes 16-bit values, so design coordinates must stay within -32768 to 32767.
int32_t sx(int32_t x) { return scale_x(static_cast<int16_t>(x)); }
int32_t sy(int32_t y) { return scale_y(static_cast<int16_t>(y)); }

// An item's index refers to the job list only when its kind is ITEM_JOB_OUTPUT. Other kinds give
// null, which callers use to pass over them.
const RJob* job_of(const ProductionModel& model, const RouteItem& item) {
    return item.kind == ITEM_JOB_OUTPUT ? item_or_null(model.job_list, item.index) : nullptr;
}

std::string item_text(const ProductionModel& model, const RouteItem& item) {
    if (item.kind == ITEM_RAW_MATERIAL) return model.raw_material_code(item.index);
    return model.get_item_name(item.kind, item.index);
}

// Between the design points, both scaled.
void scaled_line(BoxCanvas& canvas, plat::Point a, plat::Point b) {
    canvas.line(sx(a.x), sy(a.y), sx(b.x), sy(b.y), kBlack);
}

void draw_item(BoxCanvas& canvas, const ProductionModel& model, const RouteItem& item, int16_t route_mode) {
    const int32_t left = sx(item.x), top = sy(item.y - 16);
    // Edges are scaled rather than the width, so two items that share a design edge also share it
    // in pixels, whatever the rounding.
    const int32_t right = sx(item.x + ROUTE_BOX_WIDTH);
    const bool job = item.kind == ITEM_JOB_OUTPUT;
    // Only jobs on a product's route get the tall box, which has room for the minutes under the
    // name.
    const bool tall = job && route_mode == ROUTE_PRODUCT;
    const int32_t bottom = sy(item.y - 16 + (tall ? ROUTE_JOB_BOX_HEIGHT : ROUTE_BOX_HEIGHT));
    plat::Colorref fill = gfx_color(item.colour);
    // A job may show only colours 12 to 14: 13 stays 13, while 0 or 15 turns into 14.
    // draw_route_quantities sets 12 and 13.
    if (job) fill = gfx_color(item.colour >= 12 && item.colour <= 14 ? item.colour : 14);
    canvas.filled_box(left, top, right - left, bottom - top, fill);
    if (!tall) canvas.outline(left + 1, top + 1, right - 1, bottom - 1, kBlack);
    canvas.select_font(kLabelFont);
    const std::string name = item_text(model, item);
    if (!tall) {
        canvas.text(name, left + 7, top + 7, kBlack, NO_TEXT_BACK);
        return;
    }
    canvas.text(name, left + 7, top + 3, kBlack, NO_TEXT_BACK);
    const RJob* j = job_of(model, item);
    if (!j) return;
    const std::string minutes = std::to_string(j->minutes_per_load);
    const plat::Size size = canvas.text_size(minutes);
    // Centred between the edges: with left 100, right 140 and a text 12 wide it starts at 114,
    // leaving 14 on either side.
    canvas.text(minutes, (left + right - size.cx) / 2, top + 3 + size.cy, kBlack, NO_TEXT_BACK);
}

void draw_caps(BoxCanvas& canvas, const ProductionModel& model, const RouteItem& item, int16_t route_mode) {
    const RJob* job = job_of(model, item);
    const RMachine* machine = job ? item_or_null(model.machine_list, job->machine_index) : nullptr;
    // A cap of 0 is still drawn; only a negative one or kNoCap is left out.
    if (!machine || machine->wip_cap == kNoCap || machine->wip_cap < 0) return;
    if (route_mode == ROUTE_WORK_ORDER) {
        // Right-aligned, so the numbers end 2 units left of the item and grow away from it. The
        // two boxes lie 10 units apart around y - 2, the height at which the single box of the
        // other modes stands.
        draw_number_box(canvas, sx(item.x - 2), sy(item.y + 3), machine->wip_cap, true, kSilver);
        draw_number_box(canvas, sx(item.x - 2), sy(item.y - 7), machine->stored_inputs, true, kSilver);
    } else {
        draw_number_box(canvas, sx(item.x - 2), sy(item.y - 2), machine->wip_cap, true, kSilver);
    }
}

}  // namespace

// Draws nine columns, a to i, and six rows numbered from 6 at the top down to 1. Lines are 55
// units apart and each label sits 25 units past its line: column b has its line at 70 and its
// letter at 95.
void draw_route_grid(BoxCanvas& canvas, int16_t y_offset) {
    canvas.select_font(kLabelFont);
    for (int32_t i = 0; i < 9; ++i) {
        const int32_t x = 15 + 55 * i;
        canvas.line(sx(x), sy(y_offset + 5), sx(x), sy(y_offset + 353), kGrey);
        const char label[2] = {static_cast<char>('a' + i), '\0'};
        canvas.text(label, sx(40 + 55 * i), sy(y_offset + 9), kGrey, kSilver);
    }
    for (int32_t i = 0; i < 7; ++i) {
        const int32_t y = y_offset + 24 + 55 * i;
        canvas.line(sx(1), sy(y), sx(509), sy(y), kGrey);
        // The seventh line only closes the bottom row; going on would label a row 0 below the
        // grid.
        if (i == 6) continue;
        const char label[2] = {static_cast<char>('6' - i), '\0'};
        canvas.text(label, sx(5), sy(y_offset + 49 + 55 * i), kGrey, kSilver);
    }
}

// Gives the line's corners in design units, from the consumer's left edge back to the item's right
// edge. An item without a consumer, marked by -1 in both coordinates, gives an empty path.
std::vector<plat::Point> route_connector(const RouteItem& item) {
    if (item.consumer_x == -1 && item.consumer_y == -1) return {};
    const int32_t cx = item.consumer_x, cy = item.consumer_y - 1;
    const int32_t right = item.x + ROUTE_BOX_WIDTH, y = item.y - 1;
    // One bend 10 units before the consumer is enough here. With cx 180, cy 100, right 140 and y
    // 50 the path is (180,100), (170,100), (170,50), (140,50).
    if (right < cx) return {{cx, cy}, {cx - 10, cy}, {cx - 10, y}, {right, y}};
    // The item stands right of its consumer: round it. An item level with its consumer goes up.
    const int32_t step = item.y > item.consumer_y ? 30 : -30;
    // With cx 180, cy 100, right 240 and y 150 the step is 30, so the path leaves to 170, drops to
    // 130, runs to 250, drops to 150 and comes back to 240.
    return {{cx, cy}, {cx - 10, cy}, {cx - 10, cy + step}, {right + 10, cy + step}, {right + 10, y}, {right, y}};
}

void draw_route(BoxCanvas& canvas, const ProductionModel& model, const std::vector<RouteItem>& items, bool grid,
                int16_t y_offset, int16_t route_mode) {
    // y_offset moves the grid alone; the items' own y values must already include it.
    if (grid) draw_route_grid(canvas, y_offset);
    for (const RouteItem& item : items) draw_item(canvas, model, item, route_mode);
    for (const RouteItem& item : items) {
        const std::vector<plat::Point> path = route_connector(item);
        // Starting at 1 pairs each point with the one before it, and an empty path draws nothing.
        for (size_t k = 1; k < path.size(); ++k) scaled_line(canvas, path[k - 1], path[k]);
    }
    canvas.select_font(kNumberFont);
    for (const RouteItem& item : items) draw_caps(canvas, model, item, route_mode);
}

// Takes x and y in pixels, already scaled. x is the box's right edge when right_aligned, otherwise
// its middle: a text 14 wide makes a box 20 wide, which for x 100 starts at 80 or at 90.
void draw_number_box(BoxCanvas& canvas, int32_t x, int32_t y, int32_t value, bool right_aligned,
                     plat::Colorref back) {
    const std::string text = std::to_string(value);
    canvas.select_font(kNumberFont);
    const int32_t width = canvas.text_size(text).cx + 6;
    const int32_t left = right_aligned ? x - width : x - width / 2;
    canvas.filled_box(left, y - 5, width, 13, back);
    canvas.text(text, left + 2, y - 5 + 2, kBlack, NO_TEXT_BACK);
}

// The item's coordinates serve as the key to a job's waiting records, so a job that stands twice
// on a route can keep separate counts. Without tracking all items share the default position.
// Moving items in the layout therefore also changes which records are found.
RoutePos route_item_position(const ProductionModel& model, const RouteItem& item) {
    if (!model.position_tracking) return RoutePos{};
    return RoutePos{item.x, item.y};
}

void draw_route_quantities(BoxCanvas& canvas, const ProductionModel& model, std::vector<RouteItem>& items,
                           const RWork_Order* work_order) {
    canvas.select_font(kNumberFont);
    for (RouteItem& item : items) {
        const RJob* job = job_of(model, item);
        if (!job) continue;
        const RoutePos pos = route_item_position(model, item);
        const RWaiting_WO* record = job->find_waiting(work_order, pos);
        // A job with no record for this work order at this position gets no numbers and keeps its
        // colour.
        if (!record) continue;
        draw_number_box(canvas, sx(item.x + 30), sy(item.y - 24), job->output_quantity(work_order, pos), false, kSilver);
        draw_number_box(canvas, sx(item.x + 5), sy(item.y - 24), record->remaining, false, kSilver);
        // Kits already loaded are added to those still available, so this number does not fall
        // merely because a kit moves onto a unit.
        draw_number_box(canvas, sx(item.x + 5), sy(item.y + 16),
                        job->count_available_kits(work_order, pos) + record->loaded, false, kSilver);
        draw_number_box(canvas, sx(item.x + 30), sy(item.y + 16), record->produced, false, kSilver);
        const RMachine* machine = item_or_null(model.machine_list, job->machine_index);
        // Work on this order wins and gives 13. Otherwise 12 marks a job with no busy unit whose
        // machine has a free one but whose wip_room is below 1. An item that meets neither keeps
        // the colour it came with.
        if (job->units_on_wo(work_order, pos) > 0) item.colour = 13;
        else if (job->busy_units == 0 && machine && machine->count_free_units() > 0 && job->wip_room() < 1)
            item.colour = 12;
    }
}

// Answers with the first matching item in list order; text is written only when the result is
// true.
bool route_hit_test(const ProductionModel& model, const std::vector<RouteItem>& items, const RWork_Order* work_order,
                    plat::Point point, std::string& text) {
    for (const RouteItem& item : items) {
        const RJob* job = job_of(model, item);
        if (!job) continue;
        const RoutePos pos = route_item_position(model, item);
        if (!job->find_waiting(work_order, pos)) continue;
        // The far edges are excluded, so areas that touch do not both claim a point. For an item
        // at y 100 the area runs from 77 up to but not including 110 in design units, starting 7
        // above the drawn box.
        const bool inside = point.x >= sx(item.x) && point.x < sx(item.x + ROUTE_BOX_WIDTH) &&
                            point.y >= sy(item.y - 23) && point.y < sy(item.y + 10);
        if (!inside) continue;
        std::string inputs;
        job->describe_store(work_order, pos, inputs);
        text = job->name + " Inputs:\n" + inputs;
        return true;
    }
    return false;
}
