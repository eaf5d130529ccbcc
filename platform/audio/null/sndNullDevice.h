// The sound device that plays nothing: every call answers, buffers keep their settings, a buffer played once
// ends at once, and streams are refused (so music stays off).
#pragma once
#include "platform/audio/sndDevice.h"

class sndNullDevice : public sndDevice {
public:
    sndNullDevice();
    ~sndNullDevice() override;
    const char* name() const override { return "null"; }
    sndResult open() override;
    void close() override;
    sndResult getCaps(sndCaps& caps) override;
    sndResult setCooperativeLevel(uint32_t window, int32_t level) override;
    sndResult createBuffer(const sndBufferDesc& desc, std::unique_ptr<sndBuffer>& out) override;
    sndResult duplicateBuffer(sndBuffer& original, std::unique_ptr<sndBuffer>& out) override;
    sndResult createStream(std::unique_ptr<sndStream>& out) override;
    void update() override {}
    bool realtime() const override { return false; }

private:
    std::unique_ptr<sndListener> m_listener;
    bool m_open = false;
};
