// The entity segment tester: keeps the hit nearest to a segment's first point over every entity the
// entity manager's segment query offers it, with the surface type under that hit.
#pragma once
#include "engine/core/enCollisionQuery.h"

class enSegmentTester : public enEntitySegmentTester {
public:
    const enVector3* hitPoint() override { return &m_hitPoint; }
    void copyHitPoint(enVector3& out) override { out = m_hitPoint; }
    const enVector3* hitNormal() override { return &m_hitNormal; }
    void copyHitNormal(enVector3& out) override { out = m_hitNormal; }
    int32_t hitIndex() override { return m_faceId; }
    bool hasHit() override { return m_found != 0; }
    /// Forgets any hit: nothing found, face id -1.
    void begin() override;
    /// Tests the segment against the entity's plane tree, or else its model's bounding sphere at the
    /// entity's place; a tree hit nearer than the one kept replaces it.
    void testSegment(const enVector3& first, const enVector3& last, enEgg* entity) override;
    /// The surface index under the kept tree hit.
    int32_t reserved10() override { return m_surfaceIndex; }

    float distanceSquared() const { return m_distanceSquared; }

private:
    void keep(const float* point, const float* normal, int32_t faceId, float distanceSquared, enEgg* entity);

    enVector3 m_hitPoint{0, 0, 0};
    float m_distanceSquared = 0.0f;
    unsigned char m_found = 0;
    enVector3 m_hitNormal{0, 0, 0};
    int32_t m_faceId = -1;
    int32_t m_surfaceIndex = -1;
};
