// enModelPhysicsServices: collision sets, bounding spheres and ground triangles from loaded models.
#include "engine/model/enModelPhysicsServices.h"

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/model/enModelCache.h"
#include "engine/physics/enLandTriangleGrid.h"

#include <cstring>

// Answers collision, bounding-sphere and ground queries from models fetched through the model
// cache. install() registers this object as both the collision cache and the surface probe's
// query, and the lookups then resolve a reference to its model on each call.
void enModelPhysicsServices::install() {
    enCollisionModelCache::install(this);
    enSurfaceProbe::instance().setQuery(this);
}

void enModelPhysicsServices::uninstall() {
    // Each registration is cleared just when it still points here, so a service installed later
    // stays in place.
    if (enCollisionModelCache::installed() == this) enCollisionModelCache::install(nullptr);
    if (enSurfaceProbe::instance().query() == this) enSurfaceProbe::instance().setQuery(nullptr);
}

enCollisionSet* enModelPhysicsServices::collisionOf(const enResourceRef& ref) {
    if (ref.isEmpty()) return nullptr;
    enModel* m = m_models->get(ref);
    return m ? m->collision.get() : nullptr;
}

bool enModelPhysicsServices::boundingSphere(const enResourceRef& ref, float* centre, float& radius) {
    if (ref.isEmpty()) return false;
    enModel* m = m_models->get(ref);
    if (!m) return false;
    // A model without bounds still succeeds, with a zero radius at the origin; false means an
    // empty reference or no model.
    if (m->bounds) {
        std::memcpy(centre, m->bounds->centre, sizeof m->bounds->centre);
        radius = m->bounds->radius;
    } else {
        centre[0] = centre[1] = centre[2] = 0.0f;
        radius = 0.0f;
    }
    return true;
}

void enModelPhysicsServices::query(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out) {
    if (!entity || !entity->part3d() || entity->part3d()->model().isEmpty()) return;
    enModel* m = m_models->get(entity->part3d()->model());
    if (!m || !m->landscape) return;
    // Only x and z select the triangles, so comparing heights is left to the caller. Hits are
    // appended, and whatever `out` already holds stays.
    for (const enLandHit& h : m->landscape->verticalHits(point.x, point.z)) {
        const enLandTriangle& t = m->landscape->triangle(h.triangle);
        enSurfaceHit hit;
        hit.material = t.material;
        hit.corners[0] = {t.c0[0], t.c0[1], t.c0[2]};
        hit.corners[1] = {t.c1[0], t.c1[1], t.c1[2]};
        hit.corners[2] = {t.c2[0], t.c2[1], t.c2[2]};
        out.push_back(hit);
    }
}
