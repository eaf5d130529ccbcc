// A node whose translucent parts sort as one object at its sphere's depth, in the order they are
// handed in (node type 5).
#pragma once
#include "engine/core/enNode.h"

class enSortGroupNode : public enNode {
public:
    enNode* clone() const override;
    enSortGroupNode* asSortGroupNode() override { return this; }
    /// Nothing without a view, for an unset radius (-1) or a sphere out of sight; else the queue sorts
    /// the children's items at the sphere, counting submissions, and its own sphere is put back after.
    void traverse(enModelInstance* instance) override;

    float centre[3] = {0, 0, 0};
    float radius = -1.0f;
    float fifth = 1.0f;
};
