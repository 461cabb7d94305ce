#pragma once
// The routing drawing of the routing and work-order diagrams: the grid, one box per route
// item joined to its consumer, the WIP caps, the quantity overlay of a running work order and
// the hit test that names a job's inputs. Items are placed in design coordinates (collected
// by ProductionModel::collect_route_info) and scaled with the factors current when drawn, so
// a diagram may set factors of its own for the time of its drawing. Everything draws on a
// BoxCanvas: the shared drawing context pointed at the diagram's device context.
#include <cstdint>
#include <string>
#include <vector>

#include "plat/types.h"
#include "production/floor/r_job.h"
#include "production/machine_box.h"

class ProductionModel;
struct RouteItem;
struct RWork_Order;

// Design size of an item's box and the height of a job's box in product routing.
inline constexpr int16_t ROUTE_BOX_WIDTH = 30;
inline constexpr int16_t ROUTE_BOX_HEIGHT = 25;
inline constexpr int16_t ROUTE_JOB_BOX_HEIGHT = 35;

// The grid (with grid set), every item's box and every connector, then the WIP caps (and, in
// work-order routing, the machines' stored inputs) in number boxes. route_mode: ROUTE_PRODUCT
// or ROUTE_WORK_ORDER.
void draw_route(BoxCanvas& canvas, const ProductionModel& model, const std::vector<RouteItem>& items, bool grid,
                int16_t y_offset, int16_t route_mode);
// The grid alone.
void draw_route_grid(BoxCanvas& canvas, int16_t y_offset);
// The orthogonal line from an item's consumer to the item, in design coordinates: the points
// in order, scaled when drawn. Empty for a product's own box.
std::vector<plat::Point> route_connector(const RouteItem& item);
// "%d" of the value in a box of text width + 6 by 13 pixels, its right edge at x (right
// aligned) or centred on x, its top at y - 5; pixel coordinates.
void draw_number_box(BoxCanvas& canvas, int32_t x, int32_t y, int32_t value, bool right_aligned,
                     plat::Colorref back);
// The work order's quantities at each job it waits at, and the job's colour: 13 while units
// work on it there, 12 when the job stands still for want of room downstream. Call it before
// draw_route, which paints the boxes in those colours.
void draw_route_quantities(BoxCanvas& canvas, const ProductionModel& model, std::vector<RouteItem>& items,
                           const RWork_Order* work_order);
// The routing position a job item stands for: its place, or (0, 0) without position tracking.
RoutePos route_item_position(const ProductionModel& model, const RouteItem& item);
// The job under the pixel point where the work order waits: its name, " Inputs:\n" and one
// line per input; false (text untouched) when no such job's box holds the point.
bool route_hit_test(const ProductionModel& model, const std::vector<RouteItem>& items, const RWork_Order* work_order,
                    plat::Point point, std::string& text);
