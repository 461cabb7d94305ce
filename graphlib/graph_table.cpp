/*
 * Keeps the one table of live graphs by handle, and a separate list tying windows to handles.
 * Issuing a handle and registering its window are two steps, while retiring undoes both. Nothing
 * here locks the table, so calls from several threads must not overlap.
 */
#include "graphlib/graph_table.h"
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ktp {
namespace {

struct WindowEntry {
    plat::Hwnd window;
    uint32_t handle;
};

struct GraphTable {
    uint32_t next_handle = 1;
    std::unordered_map<uint32_t, std::shared_ptr<Graph>> graphs;
    std::vector<WindowEntry> windows;  // registration order: the first entry of a window wins
};

GraphTable& table() {
    static GraphTable instance;
    return instance;
}

}  // namespace

uint32_t issue_graph_handle(std::shared_ptr<Graph> graph) {
    GraphTable& t = table();
    // The unsigned counter wraps to 0 after 4294967295 and stays there, so no handle is reused.
    if (t.next_handle == 0) return 0;  // every handle of the process has been issued
    const uint32_t handle = t.next_handle++;
    t.graphs.emplace(handle, std::move(graph));
    return handle;
}

std::shared_ptr<Graph> find_graph(uint32_t handle) {
    GraphTable& t = table();
    auto it = t.graphs.find(handle);
    return it == t.graphs.end() ? nullptr : it->second;
}

void retire_graph_handle(uint32_t handle) {
    GraphTable& t = table();
    t.graphs.erase(handle);
    // Other graphs on the same window keep their entries, and graph_of_window then answers the
    // earliest one left.
    std::erase_if(t.windows, [handle](const WindowEntry& e) { return e.handle == handle; });
}

uint32_t graph_of_window(plat::Hwnd window) {
    for (const WindowEntry& e : table().windows) {
        if (e.window == window) return e.handle;
    }
    return 0;
}

void register_graph_window(plat::Hwnd window, uint32_t handle) { table().windows.push_back({window, handle}); }

size_t live_graph_count() { return table().graphs.size(); }

}  // namespace ktp
