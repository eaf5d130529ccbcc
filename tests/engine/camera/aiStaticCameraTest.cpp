// The static, marker-list and track-line cameras: the shared last placed position, marker changes that
// cut, the polyline's nearest point and missing lists.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/aiStaticCamera.h"
#include "tests/engine/camera/cameraTestScene.h"

using camTest::Scene;

namespace {
// Registers a list under the name, each point with the same last three values (0, 0, 1). Call it
// after constructing Scene, whose constructor clears the registry. With no points the name exists
// but its list is empty, which is a different case from an unknown name.
void markers(const char* name, const std::vector<enVector3>& points) {
    auto* list = new enMarkerList();
    for (const enVector3& p : points) list->append({p.x, p.y, p.z, 0, 0, 1});
    enMarkerListRegistry::instance().set(enName(name), list);
}
enVector3 eye(int i) { return Scene::view(i).transform.row(3); }
}  // namespace

// A camera aims again only if the shared position differs from its own by more than a small
// distance, or on its first update. At 0.005 apart neither sees a move on the second tick. At 100
// apart each update overwrites the position the other camera compares with, so both aim every
// time.
TEST(aiStaticCamera, CamerasShareTheLastPlacedPosition) {
    // Two cameras on views 0 and 1, a second tick after the entity moved: who re-aims?
    const struct {
        enVector3 a, b;
        bool bReaimsOnSecondTick;
        const char* shows;
    } rows[] = {
        {{100, 0, 0}, {100.005f, 0, 0}, false, "within 0.01: only each first update aims"},
        {{100, 0, 0}, {200, 0, 0}, true, "apart: each finds the position moved by the other"},
    };
    for (const auto& r : rows) {
        Scene scene;
        enEgg* car = Scene::entity({0, 0, 50});
        aiStaticCamera a, b;
        a.position = r.a, b.position = r.b;
        b.cameraId = 1;
        a.update(car);
        b.update(car);
        EXPECT_EQ(b.firstUpdate, 0) << r.shows;
        Scene::place(car, {0, 0, -50});
        a.update(car);
        b.update(car);
        // Both cameras stand at z = 0 and the entity goes from z = 50 to z = -50. A sight still
        // pointing to +z is therefore the stale aim of the first tick.
        const float dz = -Scene::view(1).transform.m[2][2];
        EXPECT_EQ(dz < 0.0f, r.bReaimsOnSecondTick) << r.shows;  // aiming at z = -50 looks along -z
    }
}

TEST(aiStaticCamera, AimsAlongTheDirectionWithTheOffsetWhenNotAtTheEntity) {
    Scene scene;
    aiStaticCamera c;
    c.position = {-7, 1, 1};
    c.useEntityAsTarget = false;
    c.direction = {0, 0, 1};
    c.targetOffset = {1, 0, 0};
    // No entity is needed when it is not the target. The sight is the direction plus the offset,
    // (0, 0, 1) + (1, 0, 0), normalised to 0.7071 in x and z; the eye itself is not shifted by the
    // offset.
    c.update(nullptr);
    const enVector3 d = -Scene::view(0).transform.row(2);
    EXPECT_NEAR(d.x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(d.z, 0.70710678f, 1e-5f);
    EXPECT_NEAR(eye(0).x, -7, 1e-6f);
}

// The markers stand 20 apart in x, so the nearest one changes about x = 10 and x = 30. Counting
// the markers' heights would move these points only to 9.875 and 30.3, and the samples 9, 11, 29
// and 31 stay on the same sides.
TEST(aiMarkerListCamera, TheEyeJumpsToTheNearestMarkerAndCutsOnlyOnAChange) {
    Scene scene;
    markers("CameraList", {{0, 3, 0}, {20, 2, 0}, {40, 4, 0}});
    enEgg* car = Scene::entity({1, 0, 5});
    aiMarkerListCamera cam;
    cam.cameraId = 1;
    cam.start(car);
    enView& v = Scene::view(1);
    EXPECT_EQ(v.cut, 1);  // the first update always cuts
    EXPECT_NEAR(eye(1).y, 3, 1e-6f);
    const struct {
        float x;
        float wantX;
        bool cuts;
    } path[] = {{5, 0, false}, {9, 0, false}, {11, 20, true}, {29, 20, false}, {31, 40, true}, {35, 40, false}};
    for (const auto& p : path) {
        // Cleared before each step, so that a 1 read afterwards was set by this update and is not
        // left over from an earlier one.
        v.cut = 0;
        Scene::place(car, {p.x, 0, 5});
        cam.update(car);
        EXPECT_EQ(v.cut, p.cuts) << p.x;
        EXPECT_NEAR(eye(1).x, p.wantX, 1e-6f) << p.x;
    }
}

TEST(aiMarkerListCamera, AMissingOrEmptyListLeavesTheViewAlone) {
    Scene scene;
    markers("Empty", {});
    enEgg* car = Scene::entity({1, 0, 5});
    for (const char* name : {"Nowhere", "Empty"}) {
        aiMarkerListCamera m;
        m.listName = enName(name);
        m.start(car);
        aiTrackLineCamera t;
        t.listName = enName("Nowhere");
        t.start(car);
    }
    // All cameras here use the default view 0. It must keep the state Scene gave it, without a
    // cut, an eye position or a new orientation.
    EXPECT_EQ(Scene::view(0).cut, 0);
    EXPECT_EQ(Scene::view(0).transform.m[3][0], 0.0f);
    EXPECT_EQ(Scene::view(0).transform.m[2][2], 1.0f);
}

TEST(aiTrackLineCamera, TheEyeSlidesAlongTheLineNearestTheEntity) {
    Scene scene;
    markers("Line", {{0, 2, 10}, {20, 2, 10}, {20, 2, 30}});
    enEgg* car = Scene::entity({0, 0, 0});
    aiTrackLineCamera cam;
    cam.listName = enName("Line");
    cam.cameraId = 3;
    // The start already places the eye at (0, 2, 10) and aims it at the origin. The first row
    // depends on that aim, and as one camera runs through all rows, their order matters.
    cam.start(car);
    const struct {
        enVector3 at, eye, aim;
    } rows[] = {
        {{-5, 0, 0}, {0, 2, 10}, {0, 0, 0}},  // the end point again: not re-aimed, still at the start's aim
        {{7, 0, 0}, {7, 2, 10}, {7, 0, 0}},      // projected onto the first segment
        {{30, 0, 22}, {20, 2, 22}, {30, 0, 22}},  // the second segment
        {{50, 0, 50}, {20, 2, 30}, {50, 0, 50}},  // past the end
    };
    for (const auto& r : rows) {
        Scene::place(car, r.at);
        cam.update(car);
        EXPECT_NEAR(eye(3).x, r.eye.x, 1e-4f);
        EXPECT_NEAR(eye(3).z, r.eye.z, 1e-4f);
        const enVector3 d = -Scene::view(3).transform.row(2);
        const enVector3 want = aiStaticCamera::unit(r.aim - r.eye);
        EXPECT_NEAR(d.x, want.x, 1e-5f);
        EXPECT_NEAR(d.z, want.z, 1e-5f);
    }
}
