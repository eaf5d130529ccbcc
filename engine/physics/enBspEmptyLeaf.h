// A leaf of the node-object plane tree whose whole region is empty.
#pragma once
#include "engine/physics/enBspNode.h"

class enBspEmptyLeaf : public enBspNode {
public:
    bool isInside(const float*) const override { return false; }
    void nearestFacePlane(const float*, enCollisionPlane&, float&) const override {}
    void clipSegment(const enLineTest&, std::vector<enLineTest*>&) const override {}
    const enBspNode* findNodeNear(const float*, float) const override { return this; }
    int32_t leafKind() const override { return 1; }
};
