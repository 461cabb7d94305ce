#pragma once
// A machine's box on the production view: the title band with its name, dispatch rule and
// setup minutes, one row per active unit showing what the unit does, or the two load bars of
// the total-load view. One frame serves the drawing and the mouse, so clicks find exactly
// what is drawn. The drawing goes through a canvas: the shared drawing context in the
// program (whatever device context and scale factors it holds at the time), a recorder in
// tests.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/named_list.h"
#include "plat/types.h"

class RMachine;

// What a machine box is drawn with.
class BoxCanvas {
public:
    virtual ~BoxCanvas() = default;
    // A black outline of (x, y) to (x + w, y + h), the inside filled.
    virtual void filled_box(int32_t x, int32_t y, int32_t w, int32_t h, plat::Colorref fill) = 0;
    // left..right-1 by top..bottom-1 in the colour, without outline.
    virtual void bar(int32_t left, int32_t top, int32_t right, int32_t bottom, plat::Colorref fill) = 0;
    // The outline alone.
    virtual void outline(int32_t left, int32_t top, int32_t right, int32_t bottom, plat::Colorref color) = 0;
    virtual void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, plat::Colorref color) = 0;
    // Font 0, 1 or 2 of the shared drawing context, or one of the box's own faces below.
    virtual void select_font(int32_t index) = 0;
    // The text's top left at (x, y); a back colour of NO_TEXT_BACK draws it transparent.
    virtual void text(std::string_view text, int32_t x, int32_t y, plat::Colorref color, plat::Colorref back) = 0;
    // Width and height of the text in the selected font.
    virtual plat::Size text_size(std::string_view text) = 0;
};

// The box's own faces for its row captions and its units' states. The shared 6-point face
// sets "Status" unevenly at its 8 pixels and the shared 8-point face runs the "I" of "Idle"
// into its "d"; the small sans face keeps every letter apart in the room the rows give.
constexpr int32_t kBoxCaptionFont = 3;
constexpr int32_t kBoxStateFont = 4;

// The canvas over the current shared drawing context.
class GfxBoxCanvas : public BoxCanvas {
public:
    void filled_box(int32_t x, int32_t y, int32_t w, int32_t h, plat::Colorref fill) override;
    void bar(int32_t left, int32_t top, int32_t right, int32_t bottom, plat::Colorref fill) override;
    void outline(int32_t left, int32_t top, int32_t right, int32_t bottom, plat::Colorref color) override;
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, plat::Colorref color) override;
    void select_font(int32_t index) override;
    void text(std::string_view text, int32_t x, int32_t y, plat::Colorref color, plat::Colorref back) override;
    plat::Size text_size(std::string_view text) override;
};

// Where a box lies: (x, top) its top left, w wide, h each unit row's height, for that many
// unit rows. It covers x..x+w-1 by top..bottom()-1, as its outline does.
struct MachineBoxFrame {
    int32_t x = 0, top = 0, w = 0, h = 0;
    int32_t units = 0;

    int32_t bottom() const { return top + 24 + units * h; }
    bool contains(int32_t px, int32_t py) const { return px >= x && px < x + w && py >= top && py < bottom(); }
    // The band of the unit row of that number.
    int32_t row_top(int32_t row) const { return top + 23 + row * h; }
};

// The machine's box at its place (its guided place while the companion plays), at the scale
// factors of the moment.
MachineBoxFrame machine_box_frame(const RMachine& machine, bool guided);

// The dispatch rule's text, translated.
std::string dispatch_rule_text(int16_t rule);
// "name   rule   Su:minutes", or "name rule" for a machine without setup figure.
std::string machine_box_title(const RMachine& machine);

// The whole box, every unit row or the load bars in full; the units' shown values take
// what is drawn.
void draw_machine_box(BoxCanvas& canvas, const RMachine& machine, const MachineBoxFrame& frame, bool total_load_view);
// Only the columns of the unit rows whose values changed since they were last drawn; nothing
// at all while the total-load view is on.
void draw_unit_rows(BoxCanvas& canvas, const RMachine& machine, const MachineBoxFrame& frame, bool total_load_view);

// Every machine's load scale rises to the largest load of any machine; it never falls.
void raise_load_scales(NamedListOf<RMachine>& machines);
// Length of a load bar: load x width / scale, in 64-bit integers; 0 for a scale below 1.
int32_t load_bar_length(int32_t load, int32_t scale, int32_t width);
// "%d:%02d" of the load's hours and minutes.
std::string load_text(int32_t load);
