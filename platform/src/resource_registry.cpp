// The modules' resources, registered while the program starts, looked up by id.
#include <algorithm>
#include <cstring>
#include <vector>
#include "plat/resource.h"

namespace plat {

namespace {

// A function-local list, so that generated sources registering during static initialisation
// never find it unconstructed.
std::vector<const ResourceModule*>& modules() {
    static std::vector<const ResourceModule*> registered;
    return registered;
}

bool module_matches(const ResourceModule& module, const char* name) {
    // Without a name, only modules flagged as the program match; otherwise the name must match
    // exactly, case included.
    return name == nullptr ? module.is_program : std::strcmp(module.name, name) == 0;
}

// Tables are sorted by id by the compiler.
template <typename T>
const T* find_in(std::span<const T> table, int32_t id) {
    // The search stops at the first id not below the wanted one, which may be larger or the end,
    // so both are checked: looking for 15 among 10, 20, 30 stops at 20 and gives null.
    const auto it = std::lower_bound(table.begin(), table.end(), id,
                                     [](const T& entry, int32_t wanted) { return entry.id < wanted; });
    return it != table.end() && it->id == id ? &*it : nullptr;
}

template <typename T>
const T* find_resource(std::span<const T> ResourceModule::*table, int32_t id, const char* name) {
    // Modules are tried in registration order and several may match. One that lacks the id does
    // not end the search; the first that has it wins.
    for (const ResourceModule* module : modules()) {
        if (!module_matches(*module, name)) {
            continue;
        }
        if (const T* found = find_in(module->*table, id)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void register_resource_module(const ResourceModule& module) {
    // Only the address is kept, so the module must outlive the lookups and the pointers they
    // return.
    modules().push_back(&module);
}

std::span<const ResourceModule* const> resource_modules() {
    // The span views the list's own storage; a later registration may move that storage and leave
    // the span dangling.
    return modules();
}

const DialogTemplate* find_dialog_template(int32_t id, const char* module) {
    return find_resource(&ResourceModule::dialogs, id, module);
}

const MenuTemplate* find_menu_template(int32_t id, const char* module) {
    return find_resource(&ResourceModule::menus, id, module);
}

const AcceleratorTable* find_accelerators(int32_t id, const char* module) {
    return find_resource(&ResourceModule::accelerators, id, module);
}

const char* find_string_resource(int32_t id, const char* module) {
    const StringResource* found = find_resource(&ResourceModule::strings, id, module);
    // Null means the id was not found, which keeps it apart from a string that is present but
    // empty.
    return found != nullptr ? found->text : nullptr;
}

const BitmapResource* find_bitmap_resource(int32_t id, const char* module) {
    return find_resource(&ResourceModule::bitmaps, id, module);
}

const CursorResource* find_cursor_resource(int32_t id, const char* module) {
    return find_resource(&ResourceModule::cursors, id, module);
}

std::string load_string(int32_t id, const char* module) {
    const char* text = find_string_resource(id, module);
    // A std::string must not be built from null, so a missing id becomes an empty string. Callers
    // who need to tell the two apart use find_string_resource.
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace plat
