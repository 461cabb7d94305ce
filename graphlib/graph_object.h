#pragma once
// Everything one graph holds: its binding to the caller's window, its look, its axes, its
// sets of points and the geometry that maps values to pixels.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "graphlib/annotations.h"
#include "graphlib/point_vector.h"
#include "graphlib/sprites.h"
#include "plat/gdi.h"
#include "plat/types.h"
#include "plat/window.h"

namespace ktp {

// Field sizes in characters (without the terminator); every text given is cut to its field.
inline constexpr size_t kSetNameChars = 10;
inline constexpr size_t kMainTitleChars = 60;
inline constexpr size_t kAxisTitleChars = 40;
inline constexpr size_t kFormatChars = 20;
inline constexpr size_t kConnectAChars = 41;
inline constexpr size_t kConnectBChars = 200;
inline constexpr size_t kQueryChars = 200;
inline constexpr int kSlotMax = 10;
inline constexpr int kMonthEntries = 100;
inline constexpr int kColorItems = 15;

// The colour items, by their numbers in KtpSetItemColor.
enum ColorItem : size_t {
    kWindowBackgroundColor, kFrameColor, kGraphBackgroundColor, kGraphBorderColor, kMainTitleColor,
    kXTitleColor, kYTitleColor, kXGridColor, kYGridColor, kXAxisColor, kYAxisColor, kXTickColor,
    kYTickColor, kXValueColor, kYValueColor,
};

// A text given by the caller, cut to `chars` characters; null is empty.
std::string cut_text(const char* text, size_t chars);

struct GraphSet {
    int32_t id = 0;
    std::string name;
    std::unique_ptr<PointVector> x;
    std::unique_ptr<PointVector> y;
    int32_t point_count = 0;
    plat::Colorref color = 0;
    int32_t point_style = 1;
    int32_t point_size = 1;
    int32_t line_style = 1;
    int32_t line_width = 1;
    uint32_t connection = 0;
    std::string connect_a;
    std::string connect_b;
    std::string query;
    int32_t slot = 0;
    int32_t visible = 1;
    int32_t sample = 0;
    double sample_y_min = 0.0;
    double sample_y_max = 0.0;

    // Both vectors exist and hold the point count: only then do readers look at its points.
    bool holds_points() const;
};

// One axis: its half of every X/Y twin property.
struct Axis {
    int32_t kind = 2;
    double view_min = 0.0;
    double view_max = 10.0;
    int32_t min_max_scale = 2;
    double data_min = kEmptyMin;
    double data_max = kEmptyMax;
    int32_t axis_visible = 1;
    int32_t axis_pos = 0;
    int32_t axis_arrows = 0;
    int32_t axis_width = 1;
    int32_t tick_visible = 1;
    int32_t tick_scale = 0;
    double tick_step = 0.0;
    int32_t tick_pos = 3;
    int32_t tick_type = 0;
    int32_t tick_size = 9;
    int32_t big_tick_visible = 1;
    int32_t big_tick_every = 2;
    int32_t big_tick_size = 13;
    int32_t val_visible = 1;
    int32_t val_scale = 1;
    int32_t val_pos = 3;
    std::string val_format = "0,0,0";
    int32_t val_auto_format = 0;
    plat::LogFont val_font;
    int32_t grid_visible = 1;
    int32_t grid_style = 1;
    int32_t grid_scale = 1;
    double grid_step = 0.0;
    int32_t grid_width = 1;
};

struct Title {
    int32_t visible = 1;
    std::string text;
    plat::LogFont font;
};

struct SlotView {
    int32_t own_y_view = 0;
    double y_min = 0.0;
    double y_max = 0.0;
    double y_tick_step = 0.0;
};

struct Transform {
    double ax = 0.0;
    double bx = 0.0;
    double ay = 0.0;
    double by = 0.0;
};

struct ScrollerSettings {
    int32_t visible = 1;
    int32_t appearance = 0;
    int32_t height = 18;
    int32_t pos = 0;
    int32_t auto_change = 0;
    double small_change = 10.0;
    double big_change = 40.0;
    int32_t change_unit = 0;
    int32_t drag_graph = 0;
    int32_t show_added_point = 0;
};

struct ScrollState {
    plat::Hwnd window = 0;
    int32_t max = 0;
    int32_t min = 0;
    int32_t offset = 0;
    int32_t possible = 0;
    double thumb_scale = 0.0;
    double thumb_base = 0.0;
    double carried = 0.0;
};

struct TracerSettings {
    int32_t line_visible = 0;
    int32_t line_active = 0;
    int32_t line_type = 0;
    plat::Colorref line_color = 0;
    int32_t line_width = 1;
    int32_t val_visible = 0;
    int32_t val_active = 0;
    int32_t val_type = 0;
    plat::Colorref val_color = 0;
    plat::Colorref val_bk_color = 0x00FFFF;
    plat::LogFont val_font;
};

struct Margins {
    int32_t left = 60;
    int32_t top = 40;
    int32_t right = 20;
    int32_t bottom = 80;
};

struct TracerObject;

// The zoom box while the zoom mode is 1; the rectangle's x include the scroll offset.
struct ZoomState {
    plat::Hdc dc = 0;  // held while dragging
    int32_t dragging = 0;
    plat::Point last;
    plat::Rect rect;
    int32_t with_handles = 1;
    int32_t first_draw = 1;
    int32_t grip = 0;  // 0 none, 1 to 8 a handle clockwise from the top left, 9 inside
    std::array<plat::Rect, 8> handles{};
};

struct Graph {
    Graph();  // every default (the library's default font measured on the screen)

    // binding
    plat::Hwnd window = 0;
    plat::Hinstance instance = 0;  // kept for the connectivity driver, never used here
    plat::WndProc previous_proc = nullptr;

    std::array<plat::Colorref, kColorItems> colors{};
    int32_t frame_style = 3;
    int32_t frame_width = 1;
    int32_t graph_border_style = 4;
    int32_t graph_border_width = 5;
    Margins margins;
    int32_t auto_location = 0;
    int32_t align_to_grid = 1;
    int32_t coordinates_system = 0;

    Axis x;
    Axis y;
    int32_t x_val_type = 0;
    int32_t x_first_month = 0;
    std::array<double, kMonthEntries> months{};

    Title main_title;
    Title x_title;
    Title y_title;

    ScrollerSettings scroller;
    ScrollState scroll;
    TracerSettings tracer;
    std::shared_ptr<TracerObject> tracer_object;  // while its line or value box is visible
    int32_t print_style = 1;

    int32_t default_x = 1;
    int32_t run_mode = 1;
    uint32_t last_error = 0;
    std::string last_error_text;

    std::vector<std::unique_ptr<GraphSet>> sets;  // drawing order

    Transform transform;
    plat::Rect graph_rect;
    int32_t zoom_mode = 0;
    ZoomState zoom;
    int32_t assume_x = 2;
    int32_t layer_mask = 2047;

    std::array<SlotView, kSlotMax> slots{};
    int32_t slot_count = 1;
    int32_t slot_space = 12;

    int32_t scroll_pause = 0;
    int32_t thumb_tracking = 0;

    std::vector<RefLine> ref_lines;
    std::vector<GraphLabel> labels;
    std::vector<Bookmark> bookmarks;
    SpritePtr bookmark_marker;  // made with the graph, freed with it
    SpritePtr y_title_bitmap;   // the Y title turned, while the Y title is visible
};

// Sets by id and place.
GraphSet* find_graph_set(Graph& g, int32_t id);
int graph_set_index(const Graph& g, int32_t id);  // -1 when absent

}  // namespace ktp
