// The door from the collision code to the loaded models: the collision set and bounding sphere of the
// model a 3D part names. The models side, which uses the physics, installs the implementation; until
// then no entity has collision geometry.
#pragma once

class enCollisionSet;
class enResourceRef;

class enCollisionModelCache {
public:
    virtual ~enCollisionModelCache() = default;
    /// The collision record of the loaded model the reference names (loading it when the cache does so),
    /// or null for no model or a model without collision chunks. The model keeps owning it.
    virtual enCollisionSet* collisionOf(const enResourceRef& model) = 0;
    /// The model's bounding sphere in its own space; false when there is no model.
    virtual bool boundingSphere(const enResourceRef& model, float* centre, float& radius) = 0;

    /// The installed cache (not owned), or null.
    static enCollisionModelCache* installed();
    /// Installs the cache asked from now on; null takes it out.
    static void install(enCollisionModelCache* cache);
};
