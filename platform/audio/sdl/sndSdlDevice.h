// The real back-end: our mixer feeding an SDL2 audio device (44100 Hz stereo 16-bit), display or not.
#pragma once
#include <cstdint>

#include "platform/audio/mixer/sndMixerDevice.h"

class sndSdlDevice : public sndMixerDevice {
public:
    sndSdlDevice() = default;
    ~sndSdlDevice() override;
    const char* name() const override { return "sdl"; }
    bool realtime() const override { return true; }

protected:
    sndResult openOutput() override;
    void closeOutput() override;

private:
    uint32_t m_device = 0;
    bool m_subsystem = false;
};
