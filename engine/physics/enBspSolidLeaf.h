// A leaf of the node-object plane tree whose whole region is solid.
#pragma once
#include "engine/physics/enBspNode.h"

class enBspSolidLeaf : public enBspNode {
public:
    bool isInside(const float*) const override { return true; }
    void nearestFacePlane(const float*, enCollisionPlane&, float&) const override {}
    /// Appends a pooled copy of the whole piece.
    void clipSegment(const enLineTest& piece, std::vector<enLineTest*>& out) const override;
    const enBspNode* findNodeNear(const float*, float) const override { return this; }
    int32_t leafKind() const override { return -1; }
};
