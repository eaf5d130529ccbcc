// enRigidBody: the derivative of the 13-float state, the derived fields, and holding, freezing and publishing a body.
#include "engine/physics/enRigidBody.h"

#include <emmintrin.h>

#include <cmath>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enHullVertex.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBodySystem.h"

namespace {
// Below this length a quaternion carries no usable rotation.
constexpr float kDegenerateQuaternion = 0.001f;
// Speeds below which restHold puts a body back at its saved pose (m/s and rad/s).
constexpr float kRestSpeed = 0.5f;

// Lanes 0, 1 and 2 of v into out[0..2].
inline void store3(float* out, __m128 v) {
    _mm_storel_pi(reinterpret_cast<__m64*>(out), v);
    _mm_store_ss(out + 2, _mm_movehl_ps(v, v));
}
}  // namespace

enRigidBody::enRigidBody(enName name)
    : bodyInertia(enIdentity33()),
      bodyInverseInertia(enIdentity33()),
      worldInverseInertia(enIdentity33()),
      rotation(enIdentity33()),
      savedRotation(enIdentity33()),
      entityName(name) {
    form = RIGID;
    if (const enEgg* egg = enEggManager::instance().findByName(name))
        transformKey = AISimulateeTransform::makePhysicsTransformKey(egg);
}

enRigidBody::~enRigidBody() = default;

void enRigidBody::initialise() {
    enDynamicBody::initialise();
    stateSize = kStateSize;
    gravity = 9.81f;
    mass = 1.0f;
    inverseMass = 1.0f;
    bodyInertia = bodyInverseInertia = worldInverseInertia = enIdentity33();
    rotation = savedRotation = enIdentity33();
    centreOfMassOffset = position = linearMomentum = angularMomentum = enVector3{};
    velocity = angularVelocity = savedPosition = savedVelocity = savedAngularVelocity = enVector3{};
    appliedForce = appliedTorque = contactForce = contactTorque = enVector3{};
    orientation = {1, 0, 0, 0};
    upAxis = {0, 1, 0};
    sideAxis = {1, 0, 0};
    forwardAxis = {0, 0, 1};
    restitution = 1.0f;
    friction = 1.0f;
    surfaceIndex = -1;
    movable = true;
}

void enRigidBody::axesFromRotation() {
    const float* r = rotation.m;
    forwardAxis = {r[2], r[5], r[8]};
    upAxis = {r[1], r[4], r[7]};
    sideAxis = {r[0], r[3], r[6]};
}

template <bool withWorldInertia>
void enRigidBody::derive() {
    velocity = linearMomentum * inverseMass;
    enQuat& q = orientation;
    const float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    // The negated test also catches a NaN length, which becomes the identity too.
    if (!(length >= kDegenerateQuaternion)) {
        q = {1, 0, 0, 0};
    } else {
        const float k = 1.0f / length;
        q = {q.w * k, q.x * k, q.y * k, q.z * k};
    }
    enQuat::toMatrix3(q, rotation);
    axesFromRotation();

    // enRotateTensor and enMul by columns, row i in lane i: column k of t = r · m is (c0 m_0k + c1 m_1k) + c2 m_2k
    // with c_k column k of r, column j of the world tensor (t_0 r_j0 + t_1 r_j1) + t_2 r_j2, and the spin
    // (w_0 L_x + w_1 L_y) + w_2 L_z: every element's sums in those functions' order, none across lanes.
    const float* r = rotation.m;
    const float* m = bodyInverseInertia.m;
    const __m128 c0 = _mm_setr_ps(r[0], r[3], r[6], 0.0f), c1 = _mm_setr_ps(r[1], r[4], r[7], 0.0f),
                 c2 = _mm_setr_ps(r[2], r[5], r[8], 0.0f);
    const auto sum3 = [](__m128 a, __m128 b, __m128 c, float x, float y, float z) {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a, _mm_set1_ps(x)), _mm_mul_ps(b, _mm_set1_ps(y))),
                          _mm_mul_ps(c, _mm_set1_ps(z)));
    };
    const __m128 t0 = sum3(c0, c1, c2, m[0], m[3], m[6]), t1 = sum3(c0, c1, c2, m[1], m[4], m[7]),
                 t2 = sum3(c0, c1, c2, m[2], m[5], m[8]);
    __m128 w0 = sum3(t0, t1, t2, r[0], r[1], r[2]), w1 = sum3(t0, t1, t2, r[3], r[4], r[5]),
           w2 = sum3(t0, t1, t2, r[6], r[7], r[8]);
    store3(&angularVelocity.x, sum3(w0, w1, w2, angularMomentum.x, angularMomentum.y, angularMomentum.z));
    if constexpr (withWorldInertia) {
        // Row-major: element (i, j) is lane i of column j.
        __m128 w3 = _mm_setzero_ps();
        _MM_TRANSPOSE4_PS(w0, w1, w2, w3);
        float* world = worldInverseInertia.m;
        store3(world, w0), store3(world + 3, w1), store3(world + 6, w2);
    }
}

void enRigidBody::updateDerived() { derive<true>(); }

void enRigidBody::updateStageDerived() { derive<false>(); }

void enRigidBody::setAngularVelocity(const enVector3& w) {
    angularVelocity = w;
    angularMomentum = enMul(enRotateTensor(rotation, bodyInertia), w);
}

void enRigidBody::setAngularMomentum(const enVector3& l) {
    angularMomentum = l;
    angularVelocity = enMul(worldInverseInertia, l);
}

void enRigidBody::makeImmovable() {
    inverseMass = 0.0f;
    mass = 1.0f;
    bodyInertia = enIdentity33();
    bodyInverseInertia = worldInverseInertia = enMatrix33{};
    linearMomentum = angularMomentum = velocity = angularVelocity = enVector3{};
    appliedForce = appliedTorque = contactForce = contactTorque = enVector3{};
    movable = false;
    inactive = true;
}

void enRigidBody::makeMovable() {
    mass = savedMass;
    inverseMass = savedInverseMass;
    movable = true;
    inactive = false;
}

void enRigidBody::restHold() {
    if (enLength(velocity) < kRestSpeed && enLength(angularVelocity) < kRestSpeed) {
        position = savedPosition;
        rotation = savedRotation;
        enQuat::fromMatrix3(rotation, orientation);
        axesFromRotation();
        inactive = true;
        return;
    }
    restCounter = 0;
}

void enRigidBody::publishState() const {
    const enVector3 origin = position - enMul(rotation, centreOfMassOffset);
    enBroker::instance().setAxesMatrix(transformKey, sideAxis, upAxis, forwardAxis, origin);
}

void enRigidBody::gravityCallback(void* data, enDynamicBody* body, float time, float step) {
    (void)body;
    (void)time;
    (void)step;
    enRigidBody* self = static_cast<enRigidBody*>(data);
    self->appliedForce = {0.0f, -self->gravity * self->mass, 0.0f};
}

void enRigidBody::createSystem(int32_t scheme) {
    m_ownSystem = std::make_unique<enRigidBodySystem>(0);
    m_ownSystem->setScheme(scheme);
    m_ownSystem->addBody(this, &enRigidBody::gravityCallback, this);
}

void computeHullDrag(enEntityCollision* collision, enVector3& force, enVector3& torque, float factor) {
    force = torque = enVector3{};
    if (factor == 0.0f || !collision || !collision->second()) return;  // no drag to weigh, or no hull
    enCollisionVolume& volume = *collision->second();
    const enRigidBody* body = collision->owner;
    const enRigidBody* carrier = volume.owner;
    if (!body || !carrier) return;
    volume.updateWorld();
    for (const enHullFace* face : volume.faces) {
        if (face->vertices.empty()) continue;
        enVector3 centre{};
        for (const enHullVertex* corner : face->vertices)
            centre = centre + enVector3{corner->position[0], corner->position[1], corner->position[2]};
        centre = centre * (1.0f / float(face->vertices.size()));
        const enVector3 v = body->velocity + enCross(body->angularVelocity, centre - body->position);
        const float s = enDot(v, enVector3{face->plane.a, face->plane.b, face->plane.c});
        if (!(s > 0.0f)) continue;  // faces moving inwards (or along themselves) meet no air
        const enVector3 f = v * (-factor * face->value * s);
        force = force + f;
        torque = torque + enCross(centre - carrier->position, f);
    }
}
