#pragma once
// The base of the program's modeless dialogs. The window is made from its template as the
// object is constructed; Escape or a Cancel button destroys it rather than hiding it, and the
// object deletes itself once its window is gone. Objects are therefore made with new and never
// deleted by their owners: an owner keeps the window's handle and asks whether it still lives.
#include <cstdint>

#include "plat/dialog.h"

class CModelessDlg : public plat::Dialog {
public:
    CModelessDlg(int32_t template_id, plat::Hwnd parent);

    // The object of a modeless dialog still alive behind this handle, or null.
    template <class Dialog>
    static Dialog* alive(plat::Hwnd window) {
        return dynamic_cast<Dialog*>(plat::Wnd::from_handle(window));
    }

    void on_cancel() override;

protected:
    // Only through the window's end.
    ~CModelessDlg() override = default;
    void post_nc_destroy() override;
};
