#include "source_writer.h"
#include <algorithm>
#include <cstdio>
#include <sstream>

namespace rescomp {

namespace {

// A C++ literal of Windows-1252 bytes: printable ASCII as is, everything else as an octal
// escape, which never runs into a following digit because it always has three digits.
std::string literal(const std::string& bytes) {
    std::string out = "\"";
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b >= 0x20 && b < 0x7F && c != '?') {
            out += c;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", b);
            out += buf;
        }
    }
    return out + "\"";
}

std::string hex32(uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08Xu", value);
    return buf;
}

template <typename T>
std::vector<const T*> sorted_by_id(const std::vector<T>& items) {
    std::vector<const T*> sorted;
    for (const T& item : items) {
        sorted.push_back(&item);
    }
    std::sort(sorted.begin(), sorted.end(), [](const T* a, const T* b) { return a->id < b->id; });
    return sorted;
}

const char* kind_name(plat::MenuItemKind kind) {
    switch (kind) {
        case plat::MenuItemKind::item: return "plat::MenuItemKind::item";
        case plat::MenuItemKind::popup: return "plat::MenuItemKind::popup";
        case plat::MenuItemKind::separator: return "plat::MenuItemKind::separator";
    }
    return "";
}

// Children are written before their parents, so each array names only arrays above it.
std::string write_menu_level(std::ostringstream& out, const std::vector<MenuNode>& items, const std::string& name) {
    std::vector<std::string> child_names(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == plat::MenuItemKind::popup && !items[i].children.empty()) {
            child_names[i] = write_menu_level(out, items[i].children, name + "_" + std::to_string(i));
        }
    }
    out << "constexpr plat::MenuItem " << name << "[] = {\n";
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuNode& node = items[i];
        out << "    {" << kind_name(node.kind) << ", " << node.id << ", " << literal(node.text) << ", "
            << (node.grayed ? "true" : "false") << ", " << (child_names[i].empty() ? "{}" : child_names[i]) << "},\n";
    }
    out << "};\n";
    return name;
}

void write_bytes(std::ostringstream& out, const std::string& name, const std::vector<uint8_t>& bytes) {
    out << "constexpr uint8_t " << name << "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0) {
            out << "\n   ";
        }
        char buf[8];
        std::snprintf(buf, sizeof buf, " 0x%02X,", bytes[i]);
        out << buf;
    }
    out << "\n};\n";
}

void write_dialogs(std::ostringstream& out, const ResourceSet& set) {
    const auto dialogs = sorted_by_id(set.dialogs);
    for (const Dialog* dialog : dialogs) {
        if (dialog->controls.empty()) {
            continue;
        }
        out << "constexpr plat::DialogControl dialog_" << dialog->id << "_controls[] = {\n";
        for (const ControlLine& c : dialog->controls) {
            out << "    {" << literal(c.class_name) << ", " << c.id << ", " << literal(c.text) << ", " << c.x << ", "
                << c.y << ", " << c.cx << ", " << c.cy << ", " << hex32(c.style) << "},\n";
        }
        out << "};\n";
    }
    out << "constexpr plat::DialogTemplate dialogs[] = {\n";
    for (const Dialog* d : dialogs) {
        out << "    {" << d->id << ", " << d->cx << ", " << d->cy << ", " << literal(d->caption) << ", "
            << hex32(d->style) << ", " << d->font_points << ", " << literal(d->font_face) << ", "
            << (d->controls.empty() ? std::string("{}") : "dialog_" + std::to_string(d->id) + "_controls") << "},\n";
    }
    out << "};\n\n";
}

void write_menus(std::ostringstream& out, const ResourceSet& set) {
    const auto menus = sorted_by_id(set.menus);
    std::vector<std::string> names;
    for (const Menu* menu : menus) {
        names.push_back(menu->items.empty() ? std::string()
                                            : write_menu_level(out, menu->items, "menu_" + std::to_string(menu->id)));
    }
    out << "constexpr plat::MenuTemplate menus[] = {\n";
    for (size_t i = 0; i < menus.size(); ++i) {
        out << "    {" << menus[i]->id << ", " << (names[i].empty() ? "{}" : names[i]) << "},\n";
    }
    out << "};\n\n";
}

void write_accelerators(std::ostringstream& out, const ResourceSet& set) {
    const auto tables = sorted_by_id(set.accelerators);
    for (const AcceleratorList* table : tables) {
        if (table->entries.empty()) {
            continue;
        }
        out << "constexpr plat::Accelerator accelerators_" << table->id << "[] = {\n";
        for (const plat::Accelerator& a : table->entries) {
            out << "    {" << a.key << ", " << static_cast<int>(a.modifiers) << ", " << a.command << "},\n";
        }
        out << "};\n";
    }
    out << "constexpr plat::AcceleratorTable accelerator_tables[] = {\n";
    for (const AcceleratorList* table : tables) {
        out << "    {" << table->id << ", "
            << (table->entries.empty() ? std::string("{}") : "accelerators_" + std::to_string(table->id)) << "},\n";
    }
    out << "};\n\n";
}

void write_strings(std::ostringstream& out, const ResourceSet& set) {
    out << "constexpr plat::StringResource strings[] = {\n";
    for (const StringEntry* entry : sorted_by_id(set.strings)) {
        out << "    {" << entry->id << ", " << literal(entry->text) << "},\n";
    }
    out << "};\n\n";
}

void write_files(std::ostringstream& out, const std::vector<FileEntry>& entries, const char* kind, bool cursor) {
    const auto sorted = sorted_by_id(entries);
    for (const FileEntry* entry : sorted) {
        write_bytes(out, std::string(kind) + "_" + std::to_string(entry->id) + "_bytes", entry->bytes);
    }
    out << "constexpr plat::" << (cursor ? "CursorResource " : "BitmapResource ") << kind << "s[] = {\n";
    for (const FileEntry* entry : sorted) {
        out << "    {" << entry->id << ", " << kind << "_" << entry->id << "_bytes";
        if (cursor) {
            out << ", " << entry->hotspot_x << ", " << entry->hotspot_y;
        }
        out << "},\n";
    }
    out << "};\n\n";
}

// An empty table is written as an empty span: C++ has no zero-length arrays.
std::string table_or_empty(const char* name, bool empty) {
    return empty ? "{}" : name;
}

}  // namespace

std::string generate_source(const ResourceSet& set, const std::string& module, bool is_program) {
    std::ostringstream out;
    out << "// Generated by rescomp from the resource files of " << module << ". Do not edit.\n"
        << "#include <cstdint>\n#include \"plat/resource.h\"\n\nnamespace {\n\n";
    if (!set.dialogs.empty()) write_dialogs(out, set);
    if (!set.menus.empty()) write_menus(out, set);
    if (!set.accelerators.empty()) write_accelerators(out, set);
    if (!set.strings.empty()) write_strings(out, set);
    if (!set.bitmaps.empty()) write_files(out, set.bitmaps, "bitmap", false);
    if (!set.cursors.empty()) write_files(out, set.cursors, "cursor", true);
    out << "constexpr plat::ResourceModule resource_module = {\n"
        << "    " << literal(module) << ",\n"
        << "    " << (is_program ? "true" : "false") << ",\n"
        << "    " << table_or_empty("dialogs", set.dialogs.empty()) << ",\n"
        << "    " << table_or_empty("menus", set.menus.empty()) << ",\n"
        << "    " << table_or_empty("accelerator_tables", set.accelerators.empty()) << ",\n"
        << "    " << table_or_empty("strings", set.strings.empty()) << ",\n"
        << "    " << table_or_empty("bitmaps", set.bitmaps.empty()) << ",\n"
        << "    " << table_or_empty("cursors", set.cursors.empty()) << ",\n"
        << "};\n\n"
        << "[[maybe_unused]] const bool registered = (plat::register_resource_module(resource_module), true);\n\n"
        << "}  // namespace\n";
    return out.str();
}

}  // namespace rescomp
