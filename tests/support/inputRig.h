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
