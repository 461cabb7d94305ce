/*
 * Keeps the open dialogs in a vector whose back is the latest.
 */
#include "controls/dialog_registry.h"

#include <algorithm>

void DialogRegistry::add(plat::Hwnd dialog) {
    m_dialogs.push_back(dialog);
}

void DialogRegistry::remove(plat::Hwnd dialog) {
    const auto found = std::find(m_dialogs.rbegin(), m_dialogs.rend(), dialog);
    if (found != m_dialogs.rend()) {
        // A reverse iterator's base lies one past its element, hence the next.
        m_dialogs.erase(std::next(found).base());
    }
}

plat::Hwnd DialogRegistry::top() const {
    return m_dialogs.empty() ? 0 : m_dialogs.back();
}
