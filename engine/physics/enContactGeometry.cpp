// The contact helpers: rigid-body point velocities and the surface table's entries.
#include "engine/physics/enContactGeometry.h"

#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"
#include "engine/physics/enSurfaceTypeParser.h"

// Turns body motion and surface indices into the plain numbers a contact needs, with fixed
// fallbacks where there is no body or no surface table.
enVector3 pointVelocity(const enRigidBody* body, const enVector3& p) {
    if (!body) return {0, 0, 0};
    return body->velocity + enCross(body->angularVelocity, p - body->position);
}

enVector3 unitOrZero(const enVector3& v) {
    // The length is tested before the division, so a zero vector gives zero and not NaN.
    const float len = enLength(v);
    return len < 1e-6f ? enVector3{0, 0, 0} : enVector3{v.x / len, v.y / len, v.z / len};
}

float surfaceRestitution(int32_t index) {
    const enSurfaceTypeParser* parser = getSurfaceTypeParser();
    // Without a parser the index is ignored and the result is 1.
    return parser ? parser->restitutionOf(index) : 1.0f;
}

float surfaceFriction(int32_t index) {
    const enSurfaceTypeParser* parser = getSurfaceTypeParser();
    return parser ? parser->frictionOf(index) : 1.0f;
}
