// What a 3D part asks of projected shadows: whether it casts (flags) and whether it receives
// them. Hung on the part with en3d::setShadow.
#pragma once
#include "engine/core/enPartObjects.h"

#include <cstdint>

class enShadowRequest : public enPartObject {
public:
    int32_t flags = 0;            // non-zero: the entity casts a shadow
    int32_t receivesShadows = 0;  // non-zero: the casters' shadows are drawn onto its landscape
};
