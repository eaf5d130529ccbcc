// A scripted input rig shared by the car-control tests and the input benchmark: a scripted input
// system opened by the input manager, a race that is running and not paused, and response
// parameters with non-zero rates published as "Controller/Responses".
#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enInputManager.h"
#include "game/control/ControllerCarParams.h"
#include "game/control/wsInputDeviceCtrl.h"
#include "game/control/wsInputManager.h"
#include "platform/input/scripted/inpScriptedSystem.h"

/// Rates that make every channel move within a few ticks; gamma 2 once steering is seen analog.
inline ControllerCarParams* makeTestResponses() {
    ControllerCarParams* p = new ControllerCarParams();
    p->digitalSteerRiseRate = 3.0f;   // 0.1 a tick
    p->digitalSteerFallRate = 6.0f;   // 0.2 a tick
    p->digitalAccelRiseRate = 6.0f;
    p->digitalAccelFallRate = 15.0f;  // 0.5 a tick
    p->digitalBrakeRiseRate = 9.0f;   // 0.3 a tick
    p->digitalBrakeFallRate = 30.0f;  // 1.0 a tick
    p->analogSteerRiseRate = 30.0f;
    p->analogSteerFallRate = 30.0f;
    p->analogAccelRiseRate = 30.0f;
    p->analogAccelFallRate = 30.0f;
    p->analogBrakeRiseRate = 30.0f;
    p->analogBrakeFallRate = 30.0f;
    p->analogGamma = 2.0f;
    p->handbrakeRiseRate = 15.0f;
    p->handbrakeFallRate = 30.0f;
    p->speedSteerRatePenalty = 0.0f;
    p->angleSteerRatePenalty = 0.0f;
    p->maxSteerRatePenalty = 0.5f;
    p->joypadDeadZone = 0.2f;
    p->precisionDeadZone = 0.0f;
    return p;
}

class inputRig {
public:
    static constexpr wsWindowHandle kWindow = 1;

    /// Adds the devices before the manager opens them: a mouse when asked, then `joysticks` joysticks.
    explicit inputRig(int joysticks = 0, bool withMouse = false) {
        enBroker& broker = enBroker::instance();
        broker.clear();
        enEggManager::instance().setFrozen(false);
        broker.setBool(enName("Replay/ReallyStartReplay"), true);
        if (withMouse) mouse = system.addMouse();
        for (int i = 0; i < joysticks && i < 16; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Scripted wheel %d", i);
            joystick[i] = system.addJoystick(name);
        }
    }
    ~inputRig() {
        wsInputManager::instance().release();
        enInputManager::instance().resetToDefaults();
        enBroker::instance().clear();
    }
    inputRig(const inputRig&) = delete;
    inputRig& operator=(const inputRig&) = delete;

    bool open() { return wsInputManager::instance().init(kWindow, &system); }
    void publishResponses(ControllerCarParams* params = makeTestResponses()) {
        enBroker::instance().setObject(enName("Controller/Responses"), params);
    }
    void setDeviceMap(int car, int value) {
        char key[64];
        std::snprintf(key, sizeof key, "Controller/DeviceMap/Player%d", car + 1);
        enBroker::instance().setInt(enName(key), value);
    }
    /// The GUID text of opened joystick n ("" when there is none).
    std::string guidText(int n) {
        char text[64] = "";
        if (wsInputDeviceCtrl* j = wsInputManager::instance().joystick(n)) j->guidText(text, sizeof text);
        return text;
    }
    /// Marks joystick n's bindings as defined and binds an action: type 0 a button, 1 an axis
    /// (code + 100 for its negative direction), any other type a keyboard key.
    void bindJoystick(int n, const char* action, int type, int code) {
        enBroker& broker = enBroker::instance();
        const std::string prefix = "Controller/Car/Joystick" + guidText(n) + "/";
        broker.setBool(enName((prefix + "Defined").c_str()), true);
        const std::string at = prefix + action + "/";
        broker.setInt(enName((at + "Type").c_str()), type);
        const char* value = type == 1 || type == 2 ? "Axis" : type == 0 || type == 3 ? "Button" : "";
        broker.setInt(enName((at + value).c_str()), code);
    }
    void tick() { wsInputManager::instance().update(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }

    inpScriptedSystem system;
    int mouse = -1;
    int joystick[16] = {};
};

#include <vector>

#include "game/control/gaCarControls.h"
#include "game/control/gaKeyboardFlagsInput.h"

/// One race's input on the rig: keyboard, mouse and 8 joysticks (the facade takes the first 7),
/// four cars (every device; keyboard set 1; joysticks 0 and 1), the game controller's keyboard
/// flags and a menu input. Each step moves the keys, the mouse and every stick, so the device
/// choice, the rate limits and the force feedback all have work; shared by a test and the
/// input benchmark.
class inputRaceScene {
public:
    static constexpr int kCars = 4;

    inputRaceScene() : rig(8, true) {}

    bool open() {
        if (!rig.open()) return false;
        rig.publishResponses();
        enBroker& broker = enBroker::instance();
        broker.setBool(enName("Controller/ForceFeedback/Enabled"), true);
        broker.setFloat(enName("Controller/ForceFeedback/Strength"), 1.0f);
        for (int j = 0; j < 8; ++j) {
            rig.bindJoystick(j, "TurnRight", 1, 0);
            rig.bindJoystick(j, "TurnLeft", 1, 100);
            rig.bindJoystick(j, "Accel", 1, 2);
            rig.bindJoystick(j, "Brake", 1, 3);
            rig.bindJoystick(j, "GearUp", 0, 0);
            rig.bindJoystick(j, "Reset", 0, 1);
        }
        const int maps[kCars] = {-1, 0, 2, 3};
        for (int c = 0; c < kCars; ++c) {
            char key[64];
            std::snprintf(key, sizeof key, "ForceFeedback/Car%d/VibrationStrength", c);
            vibrationKeys[c] = enName(key);
            rig.setDeviceMap(c, maps[c]);
            auto car = std::make_unique<gaCarControls>(c);
            car->minSteeringSpeed = 5.0f;
            car->maxSteeringSpeed = 50.0f;
            car->steeringScale = 1.0f;
            car->maxSteering = 1.0f;
            cars.push_back(std::move(car));
        }
        flags = std::make_unique<gaKeyboardFlagsClient>();
        menu = std::make_unique<enMenuInput>(0);
        return true;
    }

    /// Moves every device for tick `t`, then runs the input step.
    void step(int t) {
        const float phase = float(t % 60) / 60.0f;
        rig.system.releaseAllKeys();
        if (t % 20 < 10) rig.system.setKey(200, true);
        if (t % 30 < 12) rig.system.setKey(203, true);
        if (t % 45 == 0) rig.system.setKey(1, true);
        inpMouseState& m = rig.system.mouse(rig.mouse);
        m.x += 3;
        m.y -= 2;
        m.buttons[0] = (t & 4) ? 0x80 : 0;
        for (int j = 0; j < 8; ++j) {
            const int d = rig.joystick[j];
            rig.system.setAxis(d, 0, int32_t((phase + 0.1f * float(j)) * 65535.0f) % 65536);
            rig.system.setAxis(d, 2, int32_t(phase * 65535.0f));
            rig.system.setButton(d, 0, (t + j) % 16 == 0);
        }
        enBroker& broker = enBroker::instance();
        for (int c = 0; c < kCars; ++c) {
            broker.setFloat(vibrationKeys[c], phase);
            cars[size_t(c)]->forwardSpeed = 40.0f * phase;
        }
        rig.tick();
    }

    inputRig rig;
    std::vector<std::unique_ptr<gaCarControls>> cars;
    std::unique_ptr<gaKeyboardFlagsClient> flags;
    std::unique_ptr<enMenuInput> menu;
    enName vibrationKeys[kCars];
};
