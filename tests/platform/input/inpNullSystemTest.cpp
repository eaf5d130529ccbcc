// The input system with nothing attached: no device is offered and none can be opened.
#include "platform/input/null/inpNullSystem.h"

#include <gtest/gtest.h>

TEST(inpNullSystem, OffersNoDeviceOfAnyClassAndOpensNone) {
    inpNullSystem system;
    for (inpDeviceClass c : {INP_CLASS_POINTER, INP_CLASS_KEYBOARD, INP_CLASS_GAMECTRL}) {
        int offered = 0;
        EXPECT_EQ(system.enumDevices(c, [&](const inpDeviceInstance&) {
            ++offered;
            return INP_ENUM_CONTINUE;
        }),
                  INP_OK);
        EXPECT_EQ(offered, 0);
    }
    std::unique_ptr<inpDevice> device;
    EXPECT_TRUE(inpFailed(system.createDevice(inpSystem::sysKeyboardGuid(), device)));
    EXPECT_EQ(device, nullptr);
}
