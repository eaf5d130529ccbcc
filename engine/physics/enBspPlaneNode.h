// An inner node of the node-object plane tree: a plane, a back child (behind) and a front child.
#pragma once
#include "engine/physics/enBspNode.h"

class enBspPlaneNode : public enBspNode {
public:
    bool isInside(const float* point) const override;
    void nearestFacePlane(const float* point, enCollisionPlane& out, float& best) const override;
    void clipSegment(const enLineTest& piece, std::vector<enLineTest*>& out) const override;
    const enBspNode* findNodeNear(const float* point, float radius) const override;
    const enCollisionPlane* plane() const override { return &m_plane; }
    enBspNode* back() const override { return m_back; }
    enBspNode* front() const override { return m_front; }
    int32_t leafKind() const override { return 0; }
    void setPlane(const enCollisionPlane& plane) override { m_plane = plane; }
    void setBack(enBspNode* node) override {
        m_back = node;
        m_backIsPlain = isPlain(node);
    }
    void setFront(enBspNode* node) override {
        m_front = node;
        m_frontIsPlain = isPlain(node);
    }

protected:
    enCollisionPlane m_plane;  // the default plane (0, 0, 0, 0, -1) until set
    enBspNode* m_back = nullptr;   // not owned: the tree's node pools own every node
    enBspNode* m_front = nullptr;
    // Whether a child is a plane node of this very kind, whose walk a descent can take in place.
    bool m_backIsPlain = false;
    bool m_frontIsPlain = false;

private:
    static bool isPlain(const enBspNode* node);
};
