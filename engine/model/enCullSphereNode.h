// A node that draws its children only while its bounding sphere can be seen (node type 3).
#pragma once
#include "engine/core/enNode.h"

class enCullSphereNode : public enNode {
public:
    enNode* clone() const override;
    enCullSphereNode* asCullSphereNode() override { return this; }
    /// The centre moved by the part's transform; children drawn when the view can see the sphere,
    /// nothing without a view.
    void traverse(enModelInstance* instance) override;

    float centre[3] = {0, 0, 0};
    float radius = 0.0f;
    float radiusSquared = 0.0f;
};
