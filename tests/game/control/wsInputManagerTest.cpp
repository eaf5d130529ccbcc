// The input manager: device enumeration into the engine's facade, the per-tick order, the pairing
// of clients with adapters by kind, release and the device report.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/enInputManager.h"
#include "game/control/gaCarControls.h"
#include "game/control/gaKeyboardFlagsInput.h"
#include "game/control/gaMenuNavigationInput.h"
#include "game/control/gaPlayerCarController.h"
#include "game/control/wsInputDeviceCtrl.h"
#include "game/control/wsInputManager.h"
#include "game/control/wsKeyboard.h"
#include "platform/input/null/inpNullSystem.h"
#include "tests/support/inputRig.h"

namespace {

// A client that records when its adapter ran, to show the update order.
class OrderClient : public wsInputClient {
public:
    // Passes 7 as the kind, which no adapter serves, so the manager has no adapter of its own kind
    // to give this client. The log is held by reference and must outlive the client.
    OrderClient(int tag, std::vector<int>& log) : wsInputClient(tag, 7), log(log) {}
    std::vector<int>& log;
};

class OrderAdapter : public wsInputAdapter {
public:
    explicit OrderAdapter(OrderClient& c) : client(c) {}
    // Logs the tag of the client, so the log reads as the sequence in which the adapters ran.
    void update() override { client.log.push_back(client.index()); }
    OrderClient& client;
};

// Gives an adapter only to clients that have none, so a second call keeps the earlier ones. It
// then calls updateClients directly instead of a whole tick. The order of the argument list
// decides only who gets an adapter first; the order in the log comes from the manager.
void tickOrder(std::vector<OrderClient*> clients) {
    for (OrderClient* c : clients)
        if (!c->adapter()) c->setAdapter(new OrderAdapter(*c));
    wsInputManager::instance().updateClients();
}

}  // namespace

// Two limits apply one after the other: of nine devices the manager keeps eight, and of those
// eight the facade takes the first seven. Joystick 7 therefore exists in the manager but has no
// controller in the facade.
TEST(wsInputManager, NineControllersGiveEightJoysticksOfWhichTheFacadeTakesSeven) {
    inputRig rig(9);
    ASSERT_TRUE(rig.open());
    wsInputManager& manager = wsInputManager::instance();
    EXPECT_EQ(manager.joystickCount(), 8) << "the enumeration stops at eight";
    ASSERT_EQ(enInputManager::instance().controllers.size(), 7u);
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(enInputManager::instance().controller(n), manager.joystick(n)) << "controller n is joystick n";
        EXPECT_EQ(rig.system.openCount(rig.joystick[n]), 1);
    }
    // Devices count from 0, so index 8 is the ninth.
    EXPECT_EQ(rig.system.openCount(rig.joystick[8]), 0) << "the ninth is never opened";
    EXPECT_EQ(enInputManager::instance().keyboard, &manager.keyboard());
    EXPECT_EQ(manager.mouse(), nullptr) << "no pointer device";
}

TEST(wsInputManager, AControllerThatCannotBeCreatedIsDroppedAndTheNextTakesItsPlace) {
    inputRig rig(3);
    // Must be set before rig.open(), because the devices are created there and the failure waits
    // for the next data format call on this device.
    rig.system.failNext(rig.joystick[1], inpScriptedSystem::CALL_DATA_FORMAT, INP_ERR_INVALIDPARAM);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(rig.open());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "wsInputDeviceCtrl: error - DIERR_INVALIDPARAM\n");
    ASSERT_EQ(wsInputManager::instance().joystickCount(), 2);
    // The list closes up: devices 0, 1 and 2 are plugged in, 1 fails, so joystick 1 of the manager
    // is device 2. An index in the manager is therefore not the index of the scripted device.
    EXPECT_STREQ(wsInputManager::instance().joystick(1)->productName(), "Scripted wheel 2");
    EXPECT_EQ(rig.system.openCount(rig.joystick[1]), 0) << "released and destroyed";
}

TEST(wsInputManager, OnlyTheFirstPointerDeviceIsTried) {
    inputRig rig;
    const int first = rig.system.addMouse(8, "First");
    const int second = rig.system.addMouse(8, "Second");
    rig.system.failNext(first, inpScriptedSystem::CALL_CAPABILITIES, INP_ERR_GENERIC);
    ASSERT_TRUE(rig.open());
    EXPECT_EQ(wsInputManager::instance().mouse(), nullptr);
    // The second mouse would have worked, as no failure is set for it; a count of 0 shows it was
    // not opened in place of the first.
    EXPECT_EQ(rig.system.openCount(second), 0);
    // The facade's mouse pointer can be used without a device, so callers need no null check.
    EXPECT_EQ(enInputManager::instance().mouse->buttonCount(), 0) << "the facade keeps its do-nothing mouse";
}

TEST(wsInputManager, FailedEnumerationsFailInitAndLeaveTheDoNothingDevices) {
    for (inpDeviceClass c : {INP_CLASS_GAMECTRL, INP_CLASS_POINTER}) {
        // Two controllers and a mouse are present, so the empty results below come from the failed
        // enumeration and not from missing hardware. A failed pointer enumeration also leaves no
        // joysticks.
        inputRig rig(2, true);
        rig.system.failEnumeration(c, INP_ERR_GENERIC);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(rig.open());
        // Ends the capture and drops the text, as only the resulting state matters here.
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(enInputManager::instance().controllers.empty());
        EXPECT_EQ(wsInputManager::instance().joystickCount(), 0);
        EXPECT_EQ(wsInputManager::instance().mouse(), nullptr);
        EXPECT_FALSE(wsInputManager::instance().keyboard().hasDevice());
    }
}

TEST(wsInputManager, AKeyboardThatCannotBeCreatedLeavesTheDoNothingKeyboard) {
    inputRig rig;
    rig.system.failNext(rig.system.keyboardDevice(), inpScriptedSystem::CALL_CREATE, INP_ERR_GENERIC);
    EXPECT_TRUE(rig.open()) << "a keyboard failure does not fail init";
    EXPECT_NE(enInputManager::instance().keyboard, &wsInputManager::instance().keyboard());
    // Key 1 is escape. It is down on the scripted device, yet the facade must still answer false
    // because its keyboard is not the manager's.
    rig.system.setKey(1, true);
    rig.tick();
    EXPECT_FALSE(enInputManager::instance().keyboard->escapeHeld());
}

TEST(wsInputManager, ReleaseLetsEveryDeviceGoAndTheFacadeForgetsThem) {
    inputRig rig(2, true);
    ASSERT_TRUE(rig.open());
    // After release the facade must hold no pointer to the manager's devices: the controller list
    // is emptied, and keyboard and mouse go back to the do-nothing ones.
    wsInputManager::instance().release();
    EXPECT_TRUE(enInputManager::instance().controllers.empty());
    EXPECT_NE(enInputManager::instance().keyboard, &wsInputManager::instance().keyboard());
    EXPECT_EQ(enInputManager::instance().mouse->buttonCount(), 0);
    for (int d = 0; d < rig.system.deviceCount(); ++d) EXPECT_EQ(rig.system.openCount(d), 0) << d;
    rig.tick();  // an update with nothing open does nothing
}

TEST(wsInputManager, ClientsAreUpdatedOldestFirstAndKeepTheirOrderWhenOneGoes) {
    inputRig rig;
    ASSERT_TRUE(rig.open());
    std::vector<int> log;
    auto a = std::make_unique<OrderClient>(1, log);
    auto b = std::make_unique<OrderClient>(2, log);
    auto c = std::make_unique<OrderClient>(3, log);
    tickOrder({a.get(), b.get(), c.get()});
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    // Destroying the client is all the test does to remove it. The manager must have dropped it by
    // the next update, or it would call into a dead object; 1 and 3 keep their places.
    b.reset();
    log.clear();
    tickOrder({a.get(), c.get()});
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
}

TEST(wsInputManager, EachClientGetsTheAdapterOfItsKindAtTheNextInputStep) {
    inputRig rig;
    ASSERT_TRUE(rig.open());
    gaCarControls controls(0);
    gaKeyboardFlagsClient flags;
    enMenuInput menu(0);
    std::vector<int> log;
    OrderClient other(9, log);  // a kind no adapter serves
    EXPECT_EQ(controls.adapter(), nullptr);
    EXPECT_EQ(menu.adapter(), nullptr);
    // The clients were made after the manager was opened and have no adapter until this tick, so
    // code that reads an adapter must allow for null before it.
    rig.tick();
    EXPECT_NE(dynamic_cast<gaPlayerCarController*>(controls.adapter()), nullptr);
    EXPECT_NE(dynamic_cast<gaKeyboardFlagsInput*>(flags.adapter()), nullptr);
    EXPECT_NE(dynamic_cast<gaMenuNavigationInput*>(menu.adapter()), nullptr);
    ASSERT_NE(other.adapter(), nullptr);
    // Not null and not an OrderAdapter: the manager supplied this one itself, so a client of an
    // unknown kind can still be updated.
    EXPECT_EQ(dynamic_cast<OrderAdapter*>(other.adapter()), nullptr) << "the do-nothing adapter";
    rig.tick();
    // Only OrderAdapter writes to the log, so it stays empty although the client has been through
    // two ticks.
    EXPECT_TRUE(log.empty());
}

TEST(wsInputManager, DumpPrintsEveryJoysticksReport) {
    inputRig rig(1);
    ASSERT_TRUE(rig.open());
    // A raw axis value of 0 is the low end of the range and prints as -1.000, while the seven
    // untouched axes rest at 0.000. The tick below is needed for the manager to read the value
    // before the dump.
    rig.system.setAxis(rig.joystick[0], 0, 0);
    rig.tick();
    testing::internal::CaptureStdout();
    wsInputManager::instance().dump();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string expected =
        "\nwsInputManager: \n"
        "\n\n"
        "    Instance name: Scripted wheel 0 \n"
        "    Product name: Scripted wheel 0 \n"
        "    Human Interface device.\n"
        "    Type : Joystick.\n"
        "    Number of axes 8 \n"
        "    Number of POVs 1 \n"
        "    Number of buttons 32 \n"
        "Axis 0 -1.000 \n"
        "Axis 1 0.000 \n"
        "Axis 2 0.000 \n"
        "Axis 3 0.000 \n"
        "Axis 4 0.000 \n"
        "Axis 5 0.000 \n"
        "Axis 6 0.000 \n"
        "Axis 7 0.000 \n";
    // Compares the whole output, so the spaces before the line ends count too.
    EXPECT_EQ(out, expected);
}

TEST(wsInputManager, OnTheNullSystemTheGameRunsWithTheDoNothingDevices) {
    inpNullSystem none;
    wsInputManager& manager = wsInputManager::instance();
    // No rig is used here, so the test makes the init, update and release calls itself. Init
    // succeeds even though nothing is found.
    EXPECT_TRUE(manager.init(1, &none));
    EXPECT_EQ(manager.joystickCount(), 0);
    EXPECT_EQ(manager.mouse(), nullptr);
    EXPECT_NE(enInputManager::instance().keyboard, &manager.keyboard());
    enMenuInput menu(0);
    manager.update();
    manager.update();
    EXPECT_EQ(menu.select + menu.back + menu.left + menu.right + menu.up + menu.down, 0);
    // The manager is a singleton and outlives the local input system, so it has to let go before
    // that object is destroyed. Resetting the facade leaves the next test with the default
    // devices.
    manager.release();
    enInputManager::instance().resetToDefaults();
}
