// The sound back-end choice.
#include "platform/audio/sndDeviceFactory.h"

#include <cstdlib>
#include <cstring>

#include "platform/audio/capture/sndCaptureDevice.h"
#include "platform/audio/null/sndNullDevice.h"
#include "platform/audio/sdl/sndSdlDevice.h"

namespace {
// Returns a device already opened, or null. An installed factory goes before the SF_AUDIO
// environment variable, and each candidate passes through opened, which drops one that fails.
sndDeviceFactory g_factory = nullptr;

std::shared_ptr<sndDevice> opened(std::shared_ptr<sndDevice> device) {
    // A factory may return null, hence the first test. Positive results such as
    // SND_NO_VIRTUALIZATION count as opened.
    if (device && !sndSucceeded(device->open())) device.reset();
    return device;
}
}  // namespace

void sndSetDeviceFactory(sndDeviceFactory factory) { g_factory = factory; }

std::shared_ptr<sndDevice> sndOpenDevice() {
    if (g_factory) return opened(g_factory());
    const char* choice = std::getenv("SF_AUDIO");
    if (choice && std::strcmp(choice, "null") == 0) return opened(std::make_shared<sndNullDevice>());
    if (choice && std::strcmp(choice, "capture") == 0) return opened(std::make_shared<sndCaptureDevice>());
    // A named back-end has no fallback; an unset or unknown value goes on to the two tries below.
    if (choice && std::strcmp(choice, "sdl") == 0) return opened(std::make_shared<sndSdlDevice>());
    if (auto sdl = opened(std::make_shared<sndSdlDevice>())) return sdl;
    return opened(std::make_shared<sndNullDevice>());  // no sound output: the game runs silently
}
