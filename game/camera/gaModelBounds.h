// The bounding sphere and box of an entity's loaded model, as the cameras read them. The models side
// installs the source that knows its model records; until then no model has bounds.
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
    /// False, out untouched, when the part has no loaded model.
    virtual bool bounds(en3d& part, gaModelBounds& out) const {
        (void)part, (void)out;
        return false;
    }

    /// The installed source (not owned); a source that knows no model until one is installed.
    static const gaModelBoundsSource& current();
    /// Null puts the default back.
    static void install(const gaModelBoundsSource* source);

    /// The bounds of the entity's model, or all zero when it has none (or there is no entity).
    static gaModelBounds of(enEgg* egg);
    /// Whether the entity's model has bounds, and them.
    static bool find(enEgg* egg, gaModelBounds& out);
};
