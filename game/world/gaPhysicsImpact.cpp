// gaPhysicsImpact: the impact list on the car's model, the contact taken into model space and its weight by
// the body's bands.
#include "game/world/gaPhysicsImpact.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enImpactRecord.h"
#include "engine/core/enMatrix44.h"
#include "engine/model/enModelGeometry.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

// Hands a car body's contact to the car's model as at most one impact record per update. Start
// puts the list on the 3D part; update empties it, finds the car's output record by entity name
// and, on contact, takes point and direction into model space, weighs the strike against the
// model's box and appends the record. With no list on the part, update does nothing.
void gaPhysicsImpact::start(enEgg* egg) {
    if (!egg) return;
    egg->part3d()->setImpactList(new std::vector<enImpactRecord>());
    const char* name = egg->name().text();
    m_windowsKey = enName(("Race/" + std::string(name ? name : "") + "/NumberOfSmashedWindows").c_str());
    m_smashedWindows = 0;
    enBroker::instance().setInt(m_windowsKey, 0);
}

// The first matching test wins. In a box with y from 0 to 1.5 and z from -2 to 2, a strike at y
// 0.3, z 1.5 weighs 0 although z lies in the front band; at z 1.9 it is past the inset and weighs
// 1.
float gaPhysicsImpact::weightAt(const gaImpactBounds& b, float y, float z) {
    const float length = b.front - b.rear, height = b.highest - b.lowest;
    const auto inside = [](float v, float lo, float hi) { return v > lo && v < hi; };
    if (y < b.lowest + kLowHeight && inside(z, b.rear + kLowInset, b.front - kLowInset)) return 0.0f;
    // The bands reach beyond the box, so a contact slightly outside the vertices still counts as
    // an end strike: with z from -2 to 2 the rear band runs from -2.8 to -1.
    if (inside(z, b.rear + length * kFrontBand[0], b.rear + length * kFrontBand[1]) ||
        inside(z, b.rear + length * kRearBand[0], b.rear + length * kRearBand[1]))
        return 1.0f;
    if (inside(y, b.lowest + height * kUpperBand[0], b.lowest + height * kUpperBand[1])) return 0.1f;
    return 0.25f;
}

enImpactRecord gaPhysicsImpact::record(const enMatrix44& transform, const gaImpactBounds& bounds, const float point[3],
                                       const float direction[3], float strength) {
    enMatrix44 inverse;
    enMatrix44::invertSimilarity(transform, inverse);
    enImpactRecord r;
    for (int j = 0; j < 3; ++j) {
        // Row 3 holds the translation, so it is added to the point but not to the direction, which
        // has no place.
        r.position[j] = point[0] * inverse.m[0][j] + point[1] * inverse.m[1][j] + point[2] * inverse.m[2][j] + inverse.m[3][j];
        r.direction[j] = direction[0] * inverse.m[0][j] + direction[1] * inverse.m[1][j] + direction[2] * inverse.m[2][j];
    }
    r.speed = std::fabs(strength);
    // Needs the loop's result: the bounds are in model space, so the world point would not do.
    r.moveScale = weightAt(bounds, r.position[1], r.position[2]);
    r.handled = 0;
    return r;
}

bool gaPhysicsImpact::boundsOf(const enModelGeometry& geometry, gaImpactBounds& out) {
    const std::vector<float>& p = geometry.positions;
    if (p.size() < 3) return false;
    // Seeded from the first vertex, since starting at zeros would stretch the box to the origin.
    gaImpactBounds b{p[1], p[1], p[2], p[2]};
    for (size_t i = 0; i + 2 < p.size(); i += 3) {
        b.lowest = std::min(b.lowest, p[i + 1]), b.highest = std::max(b.highest, p[i + 1]);
        b.rear = std::min(b.rear, p[i + 2]), b.front = std::max(b.front, p[i + 2]);
    }
    out = b;
    return true;
}

void gaPhysicsImpact::update(enEgg* egg) {
    if (!egg) return;
    en3d* part = egg->part3d();
    std::vector<enImpactRecord>* list = part->impactList();
    if (!list) return;
    // Emptied before the contact test, so that an old strike does not stay listed once the contact
    // ends.
    list->clear();
    const gaVehicleOutputData* out = gaVehicleOutputData::find(egg->name());
    if (!out || !out->block.inContact) return;
    const enModelGeometry* geometry = part->getModelObject(0);
    if (!geometry) return;  // no model loaded: no bounds to weigh the strike by
    // The vertex count is compared too, because another model may come to lie at a freed one's
    // address.
    if (geometry != m_boundsOf || geometry->vertexCount() != m_boundsVertices) {
        if (!boundsOf(*geometry, m_bounds)) return;
        m_boundsOf = geometry;
        m_boundsVertices = geometry->vertexCount();
    }
    const gaVehicleImpact& hit = out->block.impact;
    const float point[3] = {hit.point.x, hit.point.y, hit.point.z};
    const float direction[3] = {hit.normal.x, hit.normal.y, hit.normal.z};
    const enImpactRecord r = record(part->transform, m_bounds, point, direction, hit.relativeSpeed);
    // A contact that left no finite record (a broken transform or contact) is not handed to the model.
    for (float v : {r.position[0], r.position[1], r.position[2], r.direction[0], r.direction[1], r.direction[2], r.speed})
        if (!std::isfinite(v)) return;
    list->push_back(r);
}
