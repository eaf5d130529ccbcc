// One of the car effects the car boot gives a car: the tyre-track points laid behind its four wheels
// every tick, from the car's output record, onto each wheel entity's track renderer.
#pragma once
#include "engine/core/enAI.h"
#include "engine/core/enName.h"
#include "engine/render/enTyreTracks.h"

/// The track texture of a landscape material: its surface type's, from the broker's surface table.
class gaSurfaceTrackTextures : public enTyreTrackSurfaces {
public:
    void trackTexture(enName material, enResourceRef& out) const override;
};

class gaSFXTyreTracks : public enAI {
public:
    gaSFXTyreTracks() : enAI("gaSFXTyreTracks") {}
    enAI* create() const override { return new gaSFXTyreTracks(); }
    /// Nothing unless "DirectX/TyreTracks/NumberOfTriangles" holds a value other than 0 and the car's
    /// output record exists. For each wheel whose entity exists, has a loaded model and a track
    /// renderer: the point at its contact, 0.1 across the car's heading, a quarter of its skid value
    /// as its strength; added while the car is visible, the strength above 0 and the clearance
    /// (minus the compression) not above 0, else the trail breaks there.
    void update(enEgg* egg) override;

private:
    gaSurfaceTrackTextures m_surfaces;
};
