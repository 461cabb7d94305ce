/*
 * Plain data that the parser fills and the source generator reads. A ResourceSet gathers the
 * finished resources of all inputs in the order they were completed. Dialogs own their controls
 * and menus own a tree of nodes, all held by value.
 */
#pragma once
// What the resource files of one program or library hold, as parsed. Texts are Windows-1252.
#include <cstdint>
#include <string>
#include <vector>
#include "plat/resource.h"

namespace rescomp {

// Kept for messages: where an id was first claimed, or where the open block began.
struct SourcePlace {
    std::string file;
    int line = 0;
};

struct ControlLine {
    std::string class_name;
    int32_t id = 0;
    std::string text;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t style = 0;
};

struct Dialog {
    int32_t id = 0;
    int16_t cx = 0, cy = 0;
    std::string caption;
    uint32_t style = 0;
    // The point size and face stay as given here when a dialog has no font attribute.
    int16_t font_points = 8;
    std::string font_face = "MS Sans Serif";
    std::vector<ControlLine> controls;
};

struct MenuNode {
    plat::MenuItemKind kind = plat::MenuItemKind::item;
    int32_t id = 0;
    std::string text;
    bool grayed = false;
    // Filled for popups; the parser leaves it empty for items and separators.
    std::vector<MenuNode> children;
};

struct Menu {
    int32_t id = 0;
    std::vector<MenuNode> items;
};

struct AcceleratorList {
    int32_t id = 0;
    std::vector<plat::Accelerator> entries;
};

struct StringEntry {
    int32_t id = 0;
    std::string text;
};

struct FileEntry {
    int32_t id = 0;
    std::vector<uint8_t> bytes;
    int16_t hotspot_x = 0, hotspot_y = 0;  // cursors only
};

struct ResourceSet {
    std::vector<Dialog> dialogs;
    std::vector<Menu> menus;
    std::vector<AcceleratorList> accelerators;
    std::vector<StringEntry> strings;
    std::vector<FileEntry> bitmaps;
    std::vector<FileEntry> cursors;
    std::vector<std::string> dependencies;  // every file read, resource files included
};

}  // namespace rescomp
