#pragma once
// The items of a tree view: handles counted up and never used twice, each item's children in
// order, and the rows the expanded items show.
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "plat/common_controls.h"

namespace plat::detail {

struct TreeNode {
    Htreeitem parent = 0;  // 0 for an item at the root
    std::vector<Htreeitem> children;
    std::string text;
    int32_t image = 0;
    int32_t selected_image = 0;
    uint32_t state = 0;
    LParam lparam = 0;
    int32_t children_flag = 0;  // the program says it has children it has not inserted yet
};

class TreeModel {
public:
    // `after` is TVI_FIRST, TVI_LAST, TVI_SORT or a child of `parent`; 0 on failure.
    Htreeitem insert(Htreeitem parent, Htreeitem after, TreeNode node);
    // Removes the item and its descendants, telling `removed` about each (children first)
    // just before it goes.
    void remove(Htreeitem item, const std::function<void(Htreeitem, const TreeNode&)>& removed);

    TreeNode* find(Htreeitem item);
    const TreeNode* find(Htreeitem item) const;
    // The children of an item, or of the root for 0.
    const std::vector<Htreeitem>& children(Htreeitem parent) const;
    Htreeitem sibling(Htreeitem item, int step) const;
    int32_t count() const { return static_cast<int32_t>(m_nodes.size()); }
    int32_t level(Htreeitem item) const;
    bool has_children(Htreeitem item) const;
    // Whether every ancestor is expanded.
    bool reachable(Htreeitem item) const;
    // The items shown, top to bottom: the root's items and the children of expanded ones.
    std::vector<Htreeitem> rows() const;

private:
    void add_rows(Htreeitem parent, std::vector<Htreeitem>& out) const;

    std::map<Htreeitem, TreeNode> m_nodes;
    std::vector<Htreeitem> m_roots;
    Htreeitem m_next = 1;
};

}  // namespace plat::detail
