// inpNullSystem: nothing attached.
#include "platform/input/null/inpNullSystem.h"

// Answers an enumeration with success without calling the callback, and refuses every GUID,
// leaving the caller's pointer empty.
int32_t inpNullSystem::enumDevices(inpDeviceClass deviceClass, const EnumCallback& callback) {
    (void)deviceClass;
    (void)callback;
    return INP_OK;
}

int32_t inpNullSystem::createDevice(const inpGuid& instance, std::unique_ptr<inpDevice>& out) {
    (void)instance;
    out.reset();
    return INP_ERR_DEVICENOTREG;
}
