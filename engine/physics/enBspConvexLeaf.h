// A leaf of the node-object plane tree that is solid inside a set of its tree's planes.
#pragma once
#include "engine/physics/enBspNode.h"
#include "engine/physics/enPackedPlaneSet.h"

/// Solid inside its plane set, empty in the rest of its region. Its planes are those of its own
/// tree's table, so a leaf never reads the table of another tree.
class enBspConvexLeaf : public enBspNode {
public:
    bool isInside(const float* point) const override { return m_set.containsPoint(m_table, point); }
    void nearestFacePlane(const float* point, enCollisionPlane& out, float& best) const override {
        m_set.nearestPlane(m_table, point, out, best);
    }
    void clipSegment(const enLineTest& piece, std::vector<enLineTest*>& out) const override {
        m_set.clipSegment(m_table, piece, out);
    }
    const enBspNode* findNodeNear(const float*, float) const override { return this; }
    const enPackedPlaneSet* planeSet() const override { return &m_set; }
    int32_t leafKind() const override { return 0; }
    void setPlaneSet(const enPackedPlaneSet* set) override {
        if (set) m_set = *set;
    }

    void setTable(const enPlaneTable* table) { m_table = table; }
    const enPlaneTable* table() const { return m_table; }

private:
    enPackedPlaneSet m_set;
    const enPlaneTable* m_table = nullptr;
};
