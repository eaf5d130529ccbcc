// The input benchmark's scene, checked: every car's record, the keyboard flags, the menu input and
// the active joysticks' force feedback are all written by the input step.
#include <gtest/gtest.h>

#include "tests/support/inputRig.h"

TEST(inputRaceScene, EveryClientIsDrivenByTheInputStep) {
    inputRaceScene scene;
    ASSERT_TRUE(scene.open());
    bool throttle[4] = {}, steering[4] = {}, escape = false, menuMoved = false;
    testing::internal::CaptureStdout();
    for (int t = 0; t < 120; ++t) {
        scene.step(t);
        for (int c = 0; c < 4; ++c) {
            throttle[c] |= scene.cars[size_t(c)]->throttle != 0;
            steering[c] |= scene.cars[size_t(c)]->steering != 0;
        }
        escape |= scene.flags->escape != 0;
        menuMoved |= (scene.menu->left | scene.menu->right) != 0;
    }
    testing::internal::GetCapturedStdout();
    for (int c = 0; c < 4; ++c) {
        EXPECT_TRUE(throttle[c]) << c;
        EXPECT_TRUE(steering[c]) << c;
    }
    EXPECT_TRUE(escape);
    EXPECT_TRUE(menuMoved);
    using Call = inpScriptedSystem::EffectCall;
    EXPECT_GT(scene.rig.system.countEffectCalls(scene.rig.joystick[0], Call::SET_PARAMETERS, INP_EFFECT_SINE), 10);
    EXPECT_GT(scene.rig.system.countEffectCalls(scene.rig.joystick[1], Call::SET_PARAMETERS, INP_EFFECT_SINE), 10);
    EXPECT_EQ(wsInputManager::instance().joystickCount(), 8);
    EXPECT_NE(wsInputManager::instance().mouse(), nullptr);
}
