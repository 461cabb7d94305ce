#pragma once
// The open dialogs a window keeps track of, latest on top. A dialog that opens another stays
// listed below it, so closing the inner one hands the registration back to the outer one.
#include <vector>

#include "plat/types.h"

class DialogRegistry {
public:
    void add(plat::Hwnd dialog);
    // Removes the dialog wherever it stands; nothing when it is not listed.
    void remove(plat::Hwnd dialog);
    // The latest dialog still listed; 0 when none is.
    plat::Hwnd top() const;
    bool empty() const { return m_dialogs.empty(); }

private:
    std::vector<plat::Hwnd> m_dialogs;
};
