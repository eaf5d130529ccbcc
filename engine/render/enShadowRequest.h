// What a 3D part asks of shadows: whether its entity casts a blob or a projected shadow and whether
// its model receives the shadows of others. Owned by the part (en3d::setShadow); it is in the
// shadow request registry exactly as long as it lives.
#pragma once
#include "engine/core/enPartObjects.h"
#include "engine/core/enResourceRef.h"

#include <cstdint>

class enEgg;

class enShadowRequest : public enPartObject {
public:
    enum Flags : int32_t { kBlob = 1, kProjected = 2 };

    /// Registers itself; with the projected flag its texture is the entity's name followed by
    /// "_renderToTexture", else none.
    explicit enShadowRequest(int32_t flags = 0, int32_t receivesShadows = 0, enEgg* entity = nullptr, float maxDistance = 5.0f);
    /// Unregisters itself.
    ~enShadowRequest() override;
    enShadowRequest(const enShadowRequest&) = delete;
    enShadowRequest& operator=(const enShadowRequest&) = delete;

    /// A new request with these values, registered at once; the caller hands it to the entity's part.
    static enShadowRequest* create(int32_t flags, int32_t receivesShadows, enEgg* entity, float maxDistance);
    /// Casts and receives nothing from now on; answers 0.
    virtual int32_t reset();

    int32_t flags;            // bit 0 blob, bit 1 projected; any bit makes the entity a shadow source
    int32_t receivesShadows;  // non-zero: the frame's casters are drawn onto its model
    enEgg* entity;            // the entity the request belongs to
    float maxDistance;        // how far the shadow is looked for below the caster
    enResourceRef textureName;
};
