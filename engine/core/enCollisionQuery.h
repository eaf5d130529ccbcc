// The collision queries the engine core asks through: the entity segment tester, the scene query and the
// drawing of collision volumes, each a do-nothing object until the render system installs its own.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enBspHit.h"
#include "engine/core/enVector3.h"

class enBspTree;
class enContactList;
class enEgg;
class enEntityCollision;
class enEntityVolume;
class enRigidBody;
struct enSegmentQuery;

/// Keeps the nearest hit of segments tested against entities' collision geometry.
class enEntitySegmentTester {
public:
    virtual ~enEntitySegmentTester() = default;
    /// The nearest hit point; the shared zero vector when nothing was hit.
    virtual const enVector3* hitPoint();
    virtual void copyHitPoint(enVector3& out) { (void)out; }
    virtual const enVector3* hitNormal();
    virtual void copyHitNormal(enVector3& out) { (void)out; }
    /// The part index of the hit, -1 for none.
    virtual int32_t hitIndex() { return -1; }
    virtual bool hasHit() { return false; }
    /// Forgets the last hit.
    virtual void begin() {}
    virtual void testSegment(const enVector3& start, const enVector3& end, enEgg* egg) { (void)start, (void)end, (void)egg; }
    virtual void reserved9(intptr_t) {}
    virtual int32_t reserved10() { return -1; }
};

/// The collision manager's queries against entities' collision geometry. This do-nothing form answers
/// false, none or an empty list, and does nothing otherwise.
class enSceneQuery {
public:
    virtual ~enSceneQuery() = default;
    /// Forgets every registration and the world tree; the scene reset calls it.
    virtual void clear() {}
    /// Drops the registrations of entities that are gone.
    virtual void dropVanished() {}
    /// Registers the entity's collision with the body as its owner and the surface index as its owner id.
    virtual void bindEntity(enEgg* entity, enRigidBody* body, int32_t surfaceIndex) { (void)entity, (void)body, (void)surfaceIndex; }
    /// Marks every registered volume stale, to be brought up to date at its next use.
    virtual void setStale() {}
    /// Whether the two entities touch; with a list their contacts are added.
    virtual bool pairTest(enEgg* a, enEgg* b, enContactList* list) { return (void)a, (void)b, (void)list, false; }
    virtual bool isInside(const enVector3& point, enEgg* entity) { return (void)point, (void)entity, false; }
    /// Every entry and exit of the segment through the entity's solid; out is emptied first.
    virtual void allHits(const enVector3& first, const enVector3& last, enEgg* entity, std::vector<enSegmentQuery>& out) {
        (void)first, (void)last, (void)entity, (void)out;
    }
    /// The first hit of the record's segment, in place. An entity without geometry leaves it untouched.
    virtual void firstHit(enSegmentQuery& record, enEgg* entity) { (void)record, (void)entity; }
    /// The first hit of every record's segment, in place (wheel rays, camera rays).
    virtual void firstHits(std::vector<enSegmentQuery>& records, enEgg* entity) { (void)records, (void)entity; }
    /// The indexed tree's region changes along the segment (limit 0: all); valid until the next query.
    virtual const std::vector<enBspHit>& indexedHits(const enVector3& first, const enVector3& last, enEgg* entity, int32_t limit) {
        (void)first, (void)last, (void)entity, (void)limit;
        return m_noHits;
    }
    virtual void indexedFirstHits(std::vector<enSegmentQuery>& batch, enEgg* entity) { (void)batch, (void)entity; }
    /// The corners where the plane (normal . p + d = 0) cuts the entity's hull, appended to out.
    virtual bool crossSection(enEgg* entity, const enVector3& normal, float d, std::vector<enVector3>& out) {
        return (void)entity, (void)normal, (void)d, (void)out, false;
    }
    virtual enEntityCollision* entityCollision(enEgg* entity) { return (void)entity, nullptr; }
    virtual enEntityVolume* cylinderVolume(enEgg* entity) { return (void)entity, nullptr; }
    virtual enBspTree* nodeTree(enEgg* entity) { return (void)entity, nullptr; }
    /// Whether part of the triangle lies in the entity's solid; its solid area and deepest depth.
    virtual bool triangleInSolid(const enVector3& a, const enVector3& b, const enVector3& c, float& area, float& depth,
                                 enEgg* entity) {
        return (void)a, (void)b, (void)c, (void)area, (void)depth, (void)entity, false;
    }
    /// Forgets the entity pointers cached for the frame.
    virtual void clearEntityCaches() {}
    virtual void destroyAll() {}
    virtual void ensureGenerators() {}

private:
    std::vector<enBspHit> m_noHits;
};

/// The debug drawing of the registered collision volumes, everything moved by the offset.
class enThirdQuery {
public:
    virtual ~enThirdQuery() = default;
    virtual void drawSecondVolumes(const enVector3& offset) { (void)offset; }
    virtual void drawFirstVolumes(const enVector3& offset) { (void)offset; }
    virtual void drawCylinderVolumes(const enVector3& offset) { (void)offset; }
};

/// Holds the current objects (not owned) and the defaults they return to.
class enCollisionQuery {
public:
    static enCollisionQuery& instance();
    void resetToDefaults();

    enEntitySegmentTester* segmentTester;
    enSceneQuery* sceneQuery;
    enThirdQuery* thirdQuery;
    enEntitySegmentTester* const defaultSegmentTester;
    enSceneQuery* const defaultSceneQuery;
    enThirdQuery* const defaultThirdQuery;

private:
    enCollisionQuery();
};
