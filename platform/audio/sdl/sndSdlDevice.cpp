// sndSdlDevice: SDL's audio thread asks for blocks; the mixer renders them under its lock.
#include "platform/audio/sdl/sndSdlDevice.h"

#include <SDL.h>

#include <cstdio>

namespace {
void fill(void* user, Uint8* stream, int bytes) {
    static_cast<sndMixerDevice*>(user)->render(reinterpret_cast<int16_t*>(stream), size_t(bytes) / 4);
}
}  // namespace

sndSdlDevice::~sndSdlDevice() { close(); }

sndResult sndSdlDevice::openOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::printf("sndSdlDevice: no audio output (%s)\n", SDL_GetError());
        return SND_ERR_GENERIC;
    }
    m_subsystem = true;
    SDL_AudioSpec want{}, have{};
    want.freq = int(kOutputRate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;  // 23 ms blocks: short enough for one-shots to start with their tick
    want.callback = fill;
    want.userdata = this;
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        std::printf("sndSdlDevice: no audio output (%s)\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystem = false;
        return SND_ERR_GENERIC;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return SND_OK;
}

void sndSdlDevice::closeOutput() {
    if (m_device) SDL_CloseAudioDevice(m_device);  // waits for a running callback to return
    m_device = 0;
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystem = false;
}
