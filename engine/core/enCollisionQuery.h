// The collision queries the engine core asks through: the entity segment tester, the scene query and a
// third query interface, each a do-nothing object until the render system installs its own.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enVector3.h"

class enEgg;
class enEntityCollision;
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

/// The collision manager's scene queries. Operations without a named use yet keep their slot.
class enSceneQuery {
public:
    virtual ~enSceneQuery() = default;
    /// Called by the scene reset.
    virtual void reset() {}
    virtual void reserved2() {}
    virtual void reserved3(intptr_t, intptr_t, intptr_t) {}
    virtual void reserved4() {}
    /// The physics' test of a pair of entities.
    virtual bool testEntityPair(intptr_t, intptr_t, intptr_t) { return false; }
    virtual bool reserved6(intptr_t, intptr_t) { return false; }
    virtual void reserved7(intptr_t, intptr_t, intptr_t, intptr_t) {}
    virtual void reserved8(intptr_t, intptr_t) {}
    /// Each record's first hit against the entity's geometry, filled in place; without geometry nothing changes.
    virtual void firstHits(std::vector<enSegmentQuery>& records, enEgg* entity) { (void)records, (void)entity; }
    virtual int32_t* reserved10(intptr_t, intptr_t, intptr_t, intptr_t) { return &m_word; }
    virtual void reserved11(intptr_t, intptr_t) {}
    /// Cuts the entity's own collision hull with the plane normal . p + d = 0 and appends the corners of the
    /// cut; false when the plane misses the hull or the entity has none.
    virtual bool crossSection(enEgg* entity, const enVector3& normal, float d, std::vector<enVector3>& out) {
        (void)entity, (void)normal, (void)d, (void)out;
        return false;
    }
    /// The entity's own collision data, or null.
    virtual enEntityCollision* entityCollision(enEgg* entity) {
        (void)entity;
        return nullptr;
    }
    virtual int32_t reserved14(intptr_t) { return 0; }
    virtual int32_t reserved15(intptr_t) { return 0; }
    virtual bool reserved16(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) { return false; }
    virtual void reserved17() {}
    virtual void reserved18() {}
    virtual void reserved19() {}

private:
    int32_t m_word = 0;
};

class enThirdQuery {
public:
    virtual ~enThirdQuery() = default;
    virtual void reserved1(intptr_t) {}
    virtual void reserved2(intptr_t) {}
    virtual void reserved3(intptr_t) {}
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
