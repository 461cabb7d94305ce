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
    // Every listed dialog, the latest first.
    std::vector<plat::Hwnd> latest_first() const { return {m_dialogs.rbegin(), m_dialogs.rend()}; }

private:
    std::vector<plat::Hwnd> m_dialogs;
};
