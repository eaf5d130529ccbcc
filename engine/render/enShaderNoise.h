// A detail-noise look: the base texture times the vertex colour, then twice a slowly drifting
// noise layer and twice a finer one ("misc\bump\bump3"), both laid out by the vertex's x and z.
// "shader/noise_simple" has two stages and no programs. No built-in material uses either.
#pragma once
#include "engine/render/enShaderType.h"
#include "platform/window/wsTimer.h"

class enShaderNoise : public enShaderType {
public:
    explicit enShaderNoise(bool simple);
    /// The clock the noise drifts by (its own, on the platform clock).
    wsTimer& timer() { return m_timer; }

private:
    wsTimer m_timer;
};
