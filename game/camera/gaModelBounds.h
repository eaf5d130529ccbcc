// The bounding sphere and box of an entity's loaded model, as the cameras read them: from the live
// resource manager's models, or from a source that tests install.
#pragma once

#include "engine/core/enBoundingSphere.h"
#include "engine/core/enVector3.h"

class en3d;
class enEgg;

/// The sphere (centre offset from the model's origin, radius, squared radius), then the box corners.
struct gaModelBounds {
    enBoundingSphere sphere;
    enVector3 minimum{0, 0, 0};
    enVector3 maximum{0, 0, 0};
};

class gaModelBoundsSource {
public:
    virtual ~gaModelBoundsSource() = default;
    /// The bounds of the part's model when it is loaded (nothing is loaded here); false, out untouched,
    /// when it is not or there is no resource manager.
    virtual bool bounds(en3d& part, gaModelBounds& out) const;

    /// The installed source (not owned); the resource manager's models until another is installed.
    static const gaModelBoundsSource& current();
    /// Null puts the resource manager's back.
    static void install(const gaModelBoundsSource* source);

    /// The bounds of the entity's model, or all zero when it has none (or there is no entity).
    static gaModelBounds of(enEgg* egg);
    /// Whether the entity's model has bounds, and them.
    static bool find(enEgg* egg, gaModelBounds& out);
};
