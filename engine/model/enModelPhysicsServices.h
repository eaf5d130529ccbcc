// What the physics asks of the loaded models, answered from the resource manager's model cache:
// an entity model's collision set and bounding sphere, and the landscape triangles under a point.
#pragma once
#include "engine/physics/enCollisionModelCache.h"
#include "engine/physics/enSurfaceProbe.h"

class enModelCache;

class enModelPhysicsServices : public enCollisionModelCache, public enSurfaceQuery {
public:
    explicit enModelPhysicsServices(enModelCache* models) : m_models(models) {}
    /// Installs itself as the collision code's model cache and the surface probe's query.
    void install();
    /// Takes itself out where it is still the installed one.
    void uninstall();

    enCollisionSet* collisionOf(const enResourceRef& model) override;
    bool boundingSphere(const enResourceRef& model, float* centre, float& radius) override;
    /// The triangles of the entity model's landscape grid on the vertical through the point, in
    /// the grid's order (by distance from height 0).
    void query(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out) override;

private:
    enModelCache* m_models;
};
