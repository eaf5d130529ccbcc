// sndCaptureDevice: renders on the caller's thread; every call the mixer sees becomes one log line.
#include "platform/audio/capture/sndCaptureDevice.h"

#include <cstdio>
#include <cstring>

void sndCaptureDevice::update() {
    sndMixerDevice::update();
    if (m_framesPerUpdate) renderFrames(m_framesPerUpdate);
}

void sndCaptureDevice::renderFrames(size_t frames) {
    sndMixerDevice::update();
    const size_t at = m_captured.size();
    m_captured.resize(at + frames * 2);
    render(m_captured.data() + at, frames);
    sndMixerDevice::update();  // what ended shows in the statuses at once
}

size_t sndCaptureDevice::countCalls(const char* prefix) const {
    size_t n = 0;
    const size_t length = std::strlen(prefix);
    for (const std::string& c : m_calls)
        if (c.compare(0, length, prefix) == 0) ++n;
    return n;
}

void sndCaptureDevice::logCall(const char* format, ...) {
    char line[320];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    m_calls.emplace_back(line);
}
