#pragma once
// Message boxes scripted (or shown for real) for as long as this lives, with no answers queued
// and none recorded; afterwards the scripting is back as it was, so that the next test in the
// same program meets the boxes as it would alone.
#include "plat/msgbox.h"

class ScopedMessageBoxScripting {
public:
    explicit ScopedMessageBoxScripting(bool scripted = true) : m_before(plat::testing::message_boxes_scripted()) {
        plat::testing::set_message_boxes_scripted(scripted);
        plat::testing::clear_shown_message_boxes();
    }
    ~ScopedMessageBoxScripting() {
        plat::testing::clear_shown_message_boxes();
        plat::testing::set_message_boxes_scripted(m_before);
    }
    ScopedMessageBoxScripting(const ScopedMessageBoxScripting&) = delete;
    ScopedMessageBoxScripting& operator=(const ScopedMessageBoxScripting&) = delete;

private:
    bool m_before;
};
