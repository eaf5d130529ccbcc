// What the rigid body's hull drag and the vehicle's immersion test read of an entity's collision data, without
// knowing its records: the second hull's faces in world space and the radius of the bounding sphere. The
// collision data installs its own view; the default one sees no hull.
#pragma once
#include <cstdint>

#include "engine/core/enVector3.h"

class enEntityCollision;
class enRigidBody;

class enHullView {
public:
    virtual ~enHullView() = default;

    /// Brings the collision's second hull up to date in world space and answers the body that carries it; null
    /// when there is no hull to read.
    virtual const enRigidBody* updateSecondHull(enEntityCollision* collision);
    virtual int32_t faceCount(const enEntityCollision* collision) const;
    /// Face i of the second hull: the mean of its corners, its outward normal and the drag weight it carries.
    virtual void face(const enEntityCollision* collision, int32_t i, enVector3& centre, enVector3& normal,
                      float& weight) const;
    /// The radius of the collision's bounding sphere; 0 without one.
    virtual float sphereRadius(const enEntityCollision* collision) const;

    /// The installed view, or the do-nothing one.
    static enHullView& instance();
    /// Not owned; null puts the do-nothing view back.
    static void install(enHullView* view);
};
