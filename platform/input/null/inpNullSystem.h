// The input system with no devices: enumerations offer nothing and no device can be opened, so the
// engine keeps its do-nothing keyboard, mouse and controllers.
#pragma once
#include "platform/input/inpDevice.h"

class inpNullSystem : public inpSystem {
public:
    const char* name() const override { return "null"; }
    int32_t enumDevices(inpDeviceClass deviceClass, const EnumCallback& callback) override;
    int32_t createDevice(const inpGuid& instance, std::unique_ptr<inpDevice>& out) override;
};
