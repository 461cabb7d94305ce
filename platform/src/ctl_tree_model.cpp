/*
 * Keeps the nodes in a map by handle, with the order of siblings in each parent's child list and
 * the root's items in a list of their own. Handle 0 means the root where a parent is named and
 * failure where a handle is returned. Inserting and removing change the map and one sibling list
 * together, and the walks rely on the two agreeing. Map nodes stay put, so a node pointer holds
 * until its own item is removed.
 */
#include "ctl_tree_model.h"
#include <algorithm>
#include <cstddef>
#include "ctl_string_list.h"

namespace plat::detail {
namespace {
// Gives children something to refer to for an unknown handle.
const std::vector<Htreeitem> kNone;
}

TreeNode* TreeModel::find(Htreeitem item) {
    auto it = m_nodes.find(item);
    return it == m_nodes.end() ? nullptr : &it->second;
}

const TreeNode* TreeModel::find(Htreeitem item) const {
    auto it = m_nodes.find(item);
    return it == m_nodes.end() ? nullptr : &it->second;
}

const std::vector<Htreeitem>& TreeModel::children(Htreeitem parent) const {
    if (parent == 0) return m_roots;
    const TreeNode* node = find(parent);
    return node ? node->children : kNone;
}

Htreeitem TreeModel::insert(Htreeitem parent, Htreeitem after, TreeNode node) {
    if (parent == TVI_ROOT) parent = 0;
    if (parent != 0 && !find(parent)) return 0;
    std::vector<Htreeitem>& siblings = parent == 0 ? m_roots : find(parent)->children;
    auto at = siblings.end();
    if (after == TVI_FIRST) {
        at = siblings.begin();
    } else if (after == TVI_SORT) {
        // Finds the first sibling that sorts after the new text, so equal texts keep their order
        // of arrival.
        at = std::find_if(siblings.begin(), siblings.end(), [&](Htreeitem s) {
            return compare_ascii_nocase(node.text, m_nodes.at(s).text) < 0;
        });
    } else if (after != TVI_LAST) {
        at = std::find(siblings.begin(), siblings.end(), after);
        if (at == siblings.end()) return 0;
        ++at;
    }
    // Taken after the checks, so a failed insert uses up no handle.
    const Htreeitem handle = m_next++;
    node.parent = parent;
    node.children.clear();
    siblings.insert(at, handle);
    m_nodes.emplace(handle, std::move(node));
    return handle;
}

void TreeModel::remove(Htreeitem item, const std::function<void(Htreeitem, const TreeNode&)>& removed) {
    TreeNode* node = find(item);
    if (!node) return;
    // A copy, since each call erases its child from the list being walked.
    for (Htreeitem child : std::vector<Htreeitem>(node->children)) remove(child, removed);
    // Told while the item still exists, so that it can be read.
    if (removed && find(item)) removed(item, *find(item));
    // Looked up again, because the callback may have removed the item.
    node = find(item);
    if (!node) return;
    std::vector<Htreeitem>& siblings = node->parent == 0 ? m_roots : find(node->parent)->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
    m_nodes.erase(item);
}

Htreeitem TreeModel::sibling(Htreeitem item, int step) const {
    const TreeNode* node = find(item);
    if (!node) return 0;
    const std::vector<Htreeitem>& siblings = children(node->parent);
    // An item at the root has parent 0, for which children gives the root list.
    const auto at = std::find(siblings.begin(), siblings.end(), item) - siblings.begin();
    const auto next = at + step;
    return next >= 0 && next < static_cast<std::ptrdiff_t>(siblings.size()) ? siblings[static_cast<size_t>(next)] : 0;
}

int32_t TreeModel::level(Htreeitem item) const {
    int32_t depth = 0;
    for (const TreeNode* node = find(item); node && node->parent; node = find(node->parent)) ++depth;
    return depth;
}

bool TreeModel::has_children(Htreeitem item) const {
    const TreeNode* node = find(item);
    return node && (!node->children.empty() || node->children_flag > 0);
}

bool TreeModel::reachable(Htreeitem item) const {
    const TreeNode* node = find(item);
    if (!node) return false;
    // Handles start at 1, so the root's 0 finds no node and ends the walk.
    for (const TreeNode* up = find(node->parent); up; up = find(up->parent)) {
        if (!(up->state & TVIS_EXPANDED)) return false;
    }
    return true;
}

std::vector<Htreeitem> TreeModel::rows() const {
    std::vector<Htreeitem> out;
    add_rows(0, out);
    return out;
}

void TreeModel::add_rows(Htreeitem parent, std::vector<Htreeitem>& out) const {
    for (Htreeitem child : children(parent)) {
        out.push_back(child);
        if (find(child)->state & TVIS_EXPANDED) add_rows(child, out);
    }
}

}  // namespace plat::detail
