// The null input devices: a poll leaves no key held from an earlier state.
#include "platform/input/null/inpNullSystem.h"

#include <gtest/gtest.h>

TEST(inpNullKeyboard, PollFailsWithEveryKeyUp) {
    inpNullSystem input;
    inpKeyState state;
    state.fill(0x80);
    EXPECT_FALSE(input.keyboard().poll(state));
    for (uint8_t k : state) ASSERT_EQ(k, 0);
    EXPECT_EQ(input.joystickCount(), 0);
}
