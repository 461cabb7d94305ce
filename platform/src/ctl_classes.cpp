// The standard control classes of the layer, registered before any window can be made. The
// list box, list view and tree view ask for double clicks and handle them.
#include "ctl_control.h"

namespace plat::detail {

// The makers share one signature so that their addresses fit the same field of the class entry.
// They are declared here by hand: if a definition's parameters change without its line here, the
// mismatch shows up when linking.
Control* make_button_control(WindowRecord& record, QWidget* parent);
Control* make_static_control(WindowRecord& record, QWidget* parent);
Control* make_edit_control(WindowRecord& record, QWidget* parent);
Control* make_scroll_bar_control(WindowRecord& record, QWidget* parent);
Control* make_list_box_control(WindowRecord& record, QWidget* parent);
Control* make_combo_box_control(WindowRecord& record, QWidget* parent);
Control* make_tooltip_control(WindowRecord& record, QWidget* parent);
Control* make_list_view_control(WindowRecord& record, QWidget* parent);
Control* make_tree_view_control(WindowRecord& record, QWidget* parent);

namespace {

// Yields a function that makes a new Object on each call, returned as its base Wnd.
template <typename Object>
std::function<Wnd*()> object_of() {
    return [] { return new Object; };
}

// The lambda runs while static objects are initialised, and the bool exists only to trigger it.
// register_control_class() must therefore work before main() and not rely on the order in which
// source files are initialised.
const bool g_registered = [] {
    register_control_class({"BUTTON", 0, &make_button_control, object_of<Button>()});
    register_control_class({"STATIC", CS_DBLCLKS, &make_static_control, object_of<Static>()});
    register_control_class({"EDIT", CS_DBLCLKS, &make_edit_control, object_of<Edit>()});
    register_control_class({"SCROLLBAR", 0, &make_scroll_bar_control, object_of<ScrollBar>()});
    register_control_class({"LISTBOX", CS_DBLCLKS, &make_list_box_control, object_of<ListBox>()});
    register_control_class({"COMBOBOX", 0, &make_combo_box_control, object_of<ComboBox>()});
    // Tooltips get a plain Wnd as their object, unlike the other classes here.
    register_control_class({"tooltips_class32", 0, &make_tooltip_control, object_of<Wnd>()});
    register_control_class({"SysListView32", CS_DBLCLKS, &make_list_view_control, object_of<ListView>()});
    register_control_class({"SysTreeView32", CS_DBLCLKS, &make_tree_view_control, object_of<TreeView>()});
    return true;
}();

}  // namespace
}  // namespace plat::detail
