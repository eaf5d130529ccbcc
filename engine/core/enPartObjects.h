// The owned objects that other subsystems hang on an entity and its parts.
#pragma once
#include <vector>

#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"

class enEgg;
class en3d;

/// An owned object with nothing but its destruction (draw records, list objects, shadows, attachments).
class enPartObject {
public:
    virtual ~enPartObject() = default;
};

/// An object the world update's parts pass updates and the device loss resets: the extension object,
/// the model instance and the 2D draw object.
class enEggObject {
public:
    virtual ~enEggObject() = default;
    virtual void update(enEgg* egg) { (void)egg; }
    virtual void reset() {}
};

/// Gives the drawn matrix of a part between two ticks.
class enInterpolator {
public:
    virtual ~enInterpolator() = default;
    /// `part` is the en3d or en2d that asks.
    virtual void interpolate(const void* part, float factor, const enMatrix44& previous, enMatrix44& out) = 0;
};

/// The animation object of a 3D part; told its owner when installed.
class enAnimationObject {
public:
    virtual ~enAnimationObject() = default;
    en3d* owner = nullptr;
};

/// Whether an entity makes tyre tracks and whether tracks are drawn on it.
class enTrackSettings {
public:
    virtual ~enTrackSettings() = default;
    en3d* owner = nullptr;
    bool producesTracks = false;
    bool receivesTracks = false;
};

/// A posed model's skinning palette: per bone of the skeleton its matrix (offset times world) and name.
struct enBoneMatrices {
    struct Record {
        enMatrix44 matrix;
        enName bone;
    };
    std::vector<Record> records;
};
