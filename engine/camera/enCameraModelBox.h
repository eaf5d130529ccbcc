// The bounding box of an entity's loaded model as the engine cameras read it, from the resource manager's
// models or from a source that tests install.
#pragma once
#include "engine/core/enVector3.h"

class enEgg;

struct enCameraModelBox {
    enVector3 minimum{0, 0, 0};
    enVector3 maximum{0, 0, 0};
};

class enCameraModelBoxSource {
public:
    virtual ~enCameraModelBoxSource() = default;
    /// The box of the entity's loaded model; false (out untouched) when it has none loaded.
    virtual bool box(enEgg* egg, enCameraModelBox& out) const;

    /// The installed source (not owned); null puts the resource manager's back.
    static void install(const enCameraModelBoxSource* source);
    static bool find(enEgg* egg, enCameraModelBox& out);
};
