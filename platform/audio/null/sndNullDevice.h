// The sound device that plays nothing: it starts, and makes no buffers (callers then stay silent).
#pragma once
#include "platform/audio/sndDevice.h"

class sndNullDevice : public sndDevice {
public:
    bool start() override;
    void stop() override;
    std::unique_ptr<sndBuffer> createBuffer(const sndBufferDesc& desc) override;
};
