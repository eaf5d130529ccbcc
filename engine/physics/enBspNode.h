// The nodes of the node-object plane tree: every node answers point, nearest-face, clip and
// subtree queries through its virtual operations; kinds are told apart only by those answers.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enCollisionPlane.h"
#include "engine/physics/enCollisionObject.h"

class enLineTest;
struct enPackedPlaneSet;

class enBspNode : public enCollisionObject {
public:
    static constexpr uint32_t kTypeTag = 0x11112222u;

    virtual uint32_t typeTag() const { return kTypeTag; }
    /// Whether the point lies in solid space below this node.
    virtual bool isInside(const float* point) const = 0;
    /// Copies into out the face plane (id 0 or more) nearest to the point that the point is not in front
    /// of, when nearer than best (which it lowers).
    virtual void nearestFacePlane(const float* point, enCollisionPlane& out, float& best) const = 0;
    /// Appends the pieces of the line test that lie in solid space (records of the shared pools), back
    /// pieces before front pieces at every split.
    virtual void clipSegment(const enLineTest& piece, std::vector<enLineTest*>& out) const = 0;
    /// The first node on the point's path whose plane passes within the radius, or the leaf reached.
    virtual const enBspNode* findNodeNear(const float* point, float radius) const = 0;
    virtual const enPackedPlaneSet* planeSet() const { return nullptr; }
    virtual const enCollisionPlane* plane() const { return nullptr; }
    virtual enBspNode* back() const { return nullptr; }
    virtual enBspNode* front() const { return nullptr; }
    virtual int32_t tagA() const { return 0; }
    virtual int32_t tagB() const { return 0; }
    /// 0 for plane nodes and convex leaves, -1 solid, +1 empty.
    virtual int32_t leafKind() const = 0;
    virtual void setPlaneSet(const enPackedPlaneSet* set) { (void)set; }
    virtual void setPlane(const enCollisionPlane& plane) { (void)plane; }
    virtual void setBack(enBspNode* node) { (void)node; }
    virtual void setFront(enBspNode* node) { (void)node; }
    virtual void setParent(enBspNode* node) { (void)node; }
    virtual void setTagB(int32_t value) { (void)value; }
    virtual void setTagA(int32_t value) { (void)value; }
};
