#pragma once
// The Decisions browser's tree: it tells its frame with WM_TREE_NOTIFY when an item is chosen
// or expanded for the first time, and lets go of the selection after every click so that the
// item just chosen can be chosen again.
#include <set>
#include "plat/common_controls.h"

namespace tutix {

class CDecisionTree : public plat::TreeView {
public:
    // A child of `parent` with the frame's styles and the sunken client edge.
    bool create(plat::Hwnd parent, uint32_t id);
    // How far right the texts of the items shown reach, in the tree's client coordinates.
    int32_t entries_right() const;
    bool on_child_notify(plat::Uint message, plat::WParam wparam, plat::LParam lparam,
                         plat::LResult* result) override;

private:
    std::set<plat::Htreeitem> m_expanded_once;
};

}  // namespace tutix
