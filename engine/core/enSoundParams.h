// Third base of every sound object: the environment value (the player car's tunnel amount).
#pragma once

class enSoundParams {
public:
    virtual ~enSoundParams() = default;
    float environment = 0.0f;  // no voice acts on it
};
