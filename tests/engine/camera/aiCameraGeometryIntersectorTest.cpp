// The geometry intersector against a flat ground (solid below y = 0): a missing obstacle, the clear view,
// the off-middle jump, an eye under the ground eased out, and the twelve probes in one query.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/aiCameraGeometryIntersector.h"
#include "engine/core/enResourceRef.h"
#include "tests/engine/camera/cameraTestScene.h"

using camTest::Scene;

namespace {
// A segment crossing y = 0 hits it there, normal up.
bool cross(const float* a, const float* b, float* hit) {
    if ((a[1] > 0.0f) == (b[1] > 0.0f)) return false;
    const float t = a[1] / (a[1] - b[1]);
    for (int i = 0; i < 3; ++i) hit[i] = a[i] + (b[i] - a[i]) * t;
    hit[1] = 0.0f;
    return true;
}

class Ground : public enEntitySegmentTester, public enSceneQuery {
public:
    void begin() override { m_hit = false; }
    void testSegment(const enVector3& a, const enVector3& b, enEgg* e) override {
        (void)e;
        ++segments;
        m_hit = cross(&a.x, &b.x, &m_point.x);
    }
    bool hasHit() override { return m_hit; }
    void copyHitPoint(enVector3& out) override { out = m_point; }
    void copyHitNormal(enVector3& out) override { out = {0, 1, 0}; }
    void firstHits(std::vector<enSegmentQuery>& records, enEgg* e) override {
        (void)e;
        ++batches;
        probes += int(records.size());
        for (enSegmentQuery& r : records) {
            if (!cross(r.first, r.last, r.hitPoint)) continue;
            r.hit = 1;
            r.hitNormal[0] = 0, r.hitNormal[1] = 1, r.hitNormal[2] = 0;
        }
    }
    int segments = 0, batches = 0, probes = 0;

private:
    bool m_hit = false;
    enVector3 m_point{0, 0, 0};
};

struct Yard : Scene {
    Yard() {
        enCollisionQuery& q = enCollisionQuery::instance();
        q.segmentTester = &ground;
        q.sceneQuery = &ground;
        landscape = Scene::entity({0, 0, 0});
        landscape->setName(enName("landscape"));
        landscape->part3d()->setModel(enResourceRef::fromPath("yard\\ground.mdl"));
        car = Scene::entity({0, 0, 0});
    }
    /// The driving camera: the eye at e looking along d.
    static void drive(const enVector3& e, const enVector3& d) {
        aiCameraGeometryIntersector::placeLookAt(Scene::view(0), e, e + d);
    }
    Ground ground;
    enEgg* landscape;
    enEgg* car;
};
enVector3 eye() { return Scene::view(0).transform.row(3); }
}  // namespace

TEST(aiCameraGeometryIntersector, WithoutTheObstacleOrItsGeometryTheViewStays) {
    const struct {
        const char* name;
        bool model;
    } rows[] = {{"elsewhere", true}, {"landscape", false}};
    for (const auto& r : rows) {
        Yard yard;
        if (!r.model) yard.landscape->part3d()->setModel(enResourceRef());
        aiCameraGeometryIntersector cam;
        cam.obstacleName = enName(r.name);
        Yard::drive({0, -2, -10}, {0, 0, 1});
        cam.start(yard.car);
        cam.update(yard.car);
        EXPECT_FLOAT_EQ(eye().y, -2.0f) << r.name;
        EXPECT_EQ(yard.ground.segments + yard.ground.batches, 0) << r.name;
    }
}

TEST(aiCameraGeometryIntersector, AClearViewOfTheAimPointIsNotPlacedAgain) {
    Yard yard;
    aiCameraGeometryIntersector cam;
    Yard::drive({0, 3, -10}, aiCameraGeometryIntersector::unit(enVector3{0, 0.1f, 0} - enVector3{0, 3, -10}));
    cam.start(yard.car);
    Scene::view(0).transform.m[3][3] = 42.0f;  // a mark that a new placement would overwrite
    cam.update(yard.car);
    EXPECT_EQ(Scene::view(0).transform.m[3][3], 42.0f);
    EXPECT_EQ(yard.ground.batches, 1);
    EXPECT_EQ(yard.ground.probes, 12);  // the twelve probes in one query
}

TEST(aiCameraGeometryIntersector, OffTheMiddleTheEyeJumpsInFrontOfTheObstacleAtOnce) {
    Yard yard;
    aiCameraGeometryIntersector cam;
    Yard::drive({0, -3, -10}, {1, 0, 0});  // under the ground, looking away from the aim point
    cam.start(yard.car);
    cam.update(yard.car);
    const enVector3 e = eye();
    // Where the segment from the aim point to the eye meets the ground, lifted clear by the probes.
    const float t = 0.1f / 3.1f;
    EXPECT_NEAR(e.z, -10.0f * t, 0.05f);
    EXPECT_GT(e.y, 0.05f);
    EXPECT_LT(e.y, 0.2f);
    EXPECT_EQ(cam.easePosition, 0);
    const enVector3 d = -Scene::view(0).transform.row(2);
    EXPECT_NEAR(d.x, 1.0f, 1e-5f);  // the direction is kept
}

TEST(aiCameraGeometryIntersector, AnEyeUnderTheGroundInTheMiddleIsEasedOutAndTilted) {
    Yard yard;
    aiCameraGeometryIntersector cam;
    const enVector3 e0{0, -0.5f, -6};
    const enVector3 f0 = aiCameraGeometryIntersector::unit(enVector3{0, 0.1f, 0} - e0);
    Yard::drive(e0, f0);
    cam.start(yard.car);
    float lastY = -1.0f;
    for (int t = 0; t < 30; ++t) {
        Yard::drive(e0, f0);  // the driving camera keeps putting the eye under the ground
        cam.update(yard.car);
        const enVector3 e = eye();
        EXPECT_GT(e.y, 0.0f) << t;
        EXPECT_GE(e.y, lastY - 1e-5f) << t;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_TRUE(std::isfinite(Scene::view(0).transform.m[r][c]));
        lastY = e.y;
    }
    EXPECT_EQ(cam.easePosition, 0);  // settled within 0.2
}
