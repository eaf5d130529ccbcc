// Third base of every sound object: one further value set by the sound objects.
#pragma once
#include <cstdint>

class enSoundParams {
public:
    virtual ~enSoundParams() = default;
    uint32_t value = 0;
};
