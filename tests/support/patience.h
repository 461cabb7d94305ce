#pragma once
#include <cstdint>

// A test's wait for the loop, a timer or the other program is there to end a hang, never to judge
// speed: on a machine busy with other work the same steps take many times longer. Every such wait
// takes its limit through here, with the room a loaded machine needs and the scale the test
// limits use (VOSK_TEST_TIME_SCALE) on top.
uint32_t patience_ms(uint32_t ms);
