// The sound device that plays nothing.
#include "platform/audio/null/sndNullDevice.h"

bool sndNullDevice::start() { return true; }
void sndNullDevice::stop() {}

std::unique_ptr<sndBuffer> sndNullDevice::createBuffer(const sndBufferDesc& desc) {
    (void)desc;
    return nullptr;
}
