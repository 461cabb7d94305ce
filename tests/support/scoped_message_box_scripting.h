#pragma once
// Message boxes scripted (or shown for real) for as long as this lives, with no answers queued
// and none recorded; afterwards the scripting is back as it was, so that the next test in the
// same program meets the boxes as it would alone.
#include <functional>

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

// For a test that answers a shown box itself, some time after it opens (as a trainee would):
// while this lives, a box opening with no action waiting is left open instead of failing the test.
class ScopedBoxesAnsweredLater {
public:
    ScopedBoxesAnsweredLater() : m_before(plat::testing::when_unattended_message_box_opens({})) {}
    ~ScopedBoxesAnsweredLater() { plat::testing::when_unattended_message_box_opens(m_before); }
    ScopedBoxesAnsweredLater(const ScopedBoxesAnsweredLater&) = delete;
    ScopedBoxesAnsweredLater& operator=(const ScopedBoxesAnsweredLater&) = delete;

private:
    std::function<void()> m_before;
};
