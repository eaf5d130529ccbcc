// The two animated pick-up looks: the ufo ("shader/ufo") with a jittering, scrolling texture and
// the bonus ("shader/bonus") strongest at its silhouette; each has a second pass that flashes a
// glow texture on for 0.9 s of every period, at a phase of each object's own.
#pragma once
#include "engine/render/enShaderParams.h"
#include "engine/render/enShaderType.h"
#include "platform/window/wsTimer.h"

#include <cstdint>

class enModelInstance;

/// The phase byte of an object: the four bytes of its number XOR-ed together.
uint32_t enPickupPhase(const enModelInstance* owner);
/// a = t + phase x 10/255; on while the remainder of (a - 0.5) by the period is below 0.9.
bool enPickupGlowOn(double seconds, uint32_t phase, double period);
/// The bonus glow texture of the moment: the whole part of the remainder of (a - 0.5)/3 by 4,
/// truncated toward zero and kept within 0 to 3.
int32_t enBonusGlowIndex(double seconds, uint32_t phase);

/// A generator of the renderer's own (a fixed seed), so that drawing never moves the simulation's.
class enDrawRandom {
public:
    /// The next value, 0 to 255.
    uint32_t next();
    void reseed(uint32_t seed) { m_state = seed ? seed : 1; }

private:
    uint32_t m_state = 12345;
};

class enShaderUfo : public enShaderType {
public:
    enShaderUfo();
    enShaderParams* defaultParameters() override { return &m_default; }
    wsTimer& timer() { return m_timer; }
    enDrawRandom& random() { return m_random; }

private:
    enShaderParams m_default;  // a base record: no parameters
    wsTimer m_timer;
    enDrawRandom m_random;
};

class enShaderBonus : public enShaderType {
public:
    enShaderBonus();
    enShaderParams* defaultParameters() override { return &m_default; }
    wsTimer& timer() { return m_timer; }
    enDrawRandom& random() { return m_random; }

private:
    enShaderParams m_default;
    wsTimer m_timer;
    enDrawRandom m_random;
};
