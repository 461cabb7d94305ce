#pragma once
// Resources compiled into a program or library: dialog templates, menus, accelerator tables,
// strings, bitmaps and cursors, found by integer id.
//
// They are written in resource text files and turned into C++ data by the resource compiler
// (platform/tools/rescomp); the generated source registers its module here while the program
// starts. Texts are Windows-1252 bytes. Every table of a module is sorted by id.
#include <cstdint>
#include <span>
#include <string>

namespace plat {

// One control line of a dialog template, in creation and tab order. Coordinates are dialog
// units; the style is exactly what the template says.
struct DialogControl {
    const char* class_name;  // "BUTTON", "EDIT", ... or a class the program registers
    int32_t id;
    const char* text;
    int16_t x;
    int16_t y;
    int16_t cx;
    int16_t cy;
    uint32_t style;
};

struct DialogTemplate {
    int32_t id;
    int16_t cx;  // client size in dialog units
    int16_t cy;
    const char* caption;
    uint32_t style;
    int16_t font_points;
    const char* font_face;
    std::span<const DialogControl> controls;
};

enum class MenuItemKind : uint8_t { item, popup, separator };

struct MenuItem {
    MenuItemKind kind;
    int32_t id;        // command id of an item; 0 for popups and separators
    const char* text;  // "" for separators
    bool grayed;
    std::span<const MenuItem> children;  // a popup's items
};

struct MenuTemplate {
    int32_t id;
    std::span<const MenuItem> items;
};

// Accelerator modifiers: the key fires only with exactly these held.
inline constexpr uint8_t ACCEL_SHIFT = 0x04;
inline constexpr uint8_t ACCEL_CONTROL = 0x08;
inline constexpr uint8_t ACCEL_ALT = 0x10;

struct Accelerator {
    uint16_t key;  // virtual key
    uint8_t modifiers;
    uint16_t command;
};

struct AcceleratorTable {
    int32_t id;
    std::span<const Accelerator> entries;
};

struct StringResource {
    int32_t id;
    const char* text;
};

// The bytes of a BMP file as written, file header included.
struct BitmapResource {
    int32_t id;
    std::span<const uint8_t> bytes;
};

// The bytes of an image file and the point of the image that is the pointer's position.
struct CursorResource {
    int32_t id;
    std::span<const uint8_t> bytes;
    int16_t hotspot_x;
    int16_t hotspot_y;
};

// Everything one program or library was built with. `is_program` marks an executable's own
// resources, which lookups without a module name search.
struct ResourceModule {
    const char* name;
    bool is_program;
    std::span<const DialogTemplate> dialogs;
    std::span<const MenuTemplate> menus;
    std::span<const AcceleratorTable> accelerators;
    std::span<const StringResource> strings;
    std::span<const BitmapResource> bitmaps;
    std::span<const CursorResource> cursors;
};

// Called by generated sources during static initialisation. The module must outlive every
// lookup (generated modules are constants with static storage).
void register_resource_module(const ResourceModule& module);
// Every module registered so far, in registration order.
std::span<const ResourceModule* const> resource_modules();

// Lookups by id answer null when nothing has that id. `module` names the program or library
// the resources were built into; null means the program's own.
const DialogTemplate* find_dialog_template(int32_t id, const char* module = nullptr);
const MenuTemplate* find_menu_template(int32_t id, const char* module = nullptr);
const AcceleratorTable* find_accelerators(int32_t id, const char* module = nullptr);
const char* find_string_resource(int32_t id, const char* module = nullptr);
const BitmapResource* find_bitmap_resource(int32_t id, const char* module = nullptr);
const CursorResource* find_cursor_resource(int32_t id, const char* module = nullptr);

// The string with that id, or an empty string when there is none.
std::string load_string(int32_t id, const char* module = nullptr);

}  // namespace plat
