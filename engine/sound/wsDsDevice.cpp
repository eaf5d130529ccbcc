// wsDsDevice: the singleton; the mixer arrives with the sound subsystem.
#include "engine/sound/wsDsDevice.h"

wsDsDevice& wsDsDevice::instance() {
    static wsDsDevice* device = new wsDsDevice();
    return *device;
}

bool wsDsDevice::start(unsigned window) {
    (void)window;
    return true;
}
