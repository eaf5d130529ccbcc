// A node that draws its two children in painter's order about a plane (node type 6): the child on
// the far side of the view first.
#pragma once
#include "engine/core/enNode.h"

class enPlaneOrderNode : public enNode {
public:
    enNode* clone() const override;
    enPlaneOrderNode* asPlaneOrderNode() override { return this; }
    /// The plane moved by the part's transform; with the view on its positive side the second child
    /// is drawn first. Nothing without a view; a missing child is skipped.
    void traverse(enModelInstance* instance) override;

    float plane[4] = {1, 0, 0, 0};
};
