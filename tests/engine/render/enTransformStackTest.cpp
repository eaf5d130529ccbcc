// The transform stack: the screen set's mapping, the perspective set's far plane, billboards and
// constant-size 2D parts.
#include "engine/render/enTransformStack.h"

#include "engine/core/enBroker.h"
#include "engine/core/enView.h"
#include "tests/support/renderFixture.h"

#include <cmath>

namespace {

class enTransformStackTest : public RenderFixture {};

/// A row vector times a matrix, with the perspective divide.
void project(const enMatrix44& m, float x, float y, float z, float out[3]) {
    float r[4];
    // The point is taken as (x, y, z, 1), so row 3 of the matrix is added whole as the
    // translation. Column 3 gives the divisor used in the next step, which must not be 0 for the
    // points passed in.
    for (int c = 0; c < 4; ++c) r[c] = x * m.m[0][c] + y * m.m[1][c] + z * m.m[2][c] + m.m[3][c];
    for (int c = 0; c < 3; ++c) out[c] = r[c] / r[3];
}

TEST_F(enTransformStackTest, TheScreenSetPutsTheVirtualScreensCentreAtTheViewportsCentre) {
    enTransformStack& stack = *rs().transformStack;
    enView& v = enViewSet::instance().view(0);
    stack.setCamera(&v);
    float p[3];
    // Two points are enough to fix scale and offset on both axes: (320, 240) must give (0, 0) and
    // (640, 480) must give (1, 1), so x becomes (x - 320) / 320 and y becomes (y - 240) / 240.
    project(stack.set(1).projection, 320, 240, 0, p);
    EXPECT_NEAR(p[0], 0.0f, 1e-6f);
    EXPECT_NEAR(p[1], 0.0f, 1e-6f);
    project(stack.set(1).projection, 640, 480, 0, p);
    EXPECT_NEAR(p[0], 1.0f, 1e-6f);
    EXPECT_NEAR(p[1], 1.0f, 1e-6f) << "y grows upward";
}

TEST_F(enTransformStackTest, TheFarPlaneIsTwiceTheViewDistanceUnlessEditorsAreOpen) {
    enView& v = enViewSet::instance().view(0);
    v.reset();
    v.setViewport(0, 0, 640, 480);
    // Current and previous field of view are set alike, so the 60 degrees expected below hold
    // whichever of the two, or whatever mix of them, goes into the projection.
    v.fov = v.previousFov = 60.0f;
    struct Case {
        bool editors;
        float far;
    };
    for (const Case c : {Case{false, 2000.0f}, Case{true, 100000.0f}}) {
        // The flag is written before the frame begins and the camera is set inside the frame, so
        // the projection is built with this case's value.
        enBroker::instance().setInt(enName("Editing/EditorsOpen"), c.editors ? 1 : 0);
        renderer().beginFrame(1.0f);
        rs().transformStack->setCamera(&v);
        renderer().endFrame();
        const enMatrix44& p = rs().transformStack->set(0).projection;
        // z' = z zf/(zf - zn) - zn zf/(zf - zn): the far plane maps to depth 1.
        const float zn = 0.2f;
        // With far 2000 the term is 2000 / 1999.8, about 1.0001, and with 100000 it is about
        // 1.000002. The two differ by nearly 1e-4, so the tolerance of 1e-6 tells them apart.
        EXPECT_NEAR(p.m[2][2], c.far / (c.far - zn), 1e-6f) << c.editors;
        // The factor turns degrees into radians: half of 60 degrees gives 1 / tan(30 degrees),
        // about 1.732.
        EXPECT_NEAR(1.0f / std::tan(60.0f * 0.017453292f / 2.0f), p.m[1][1], 1e-5f);
    }
}

TEST_F(enTransformStackTest, BillboardsTurnToTheCameraAndFollowItOverTheGround) {
    enTransformSet camera;
    camera.camera = enMatrix44::identity();
    // A camera turned a quarter about y, placed at (5, 2, 7).
    camera.camera.m[0][0] = 0, camera.camera.m[0][2] = -1;
    // The rows are the camera's axes: row 2, the back axis, is now (1, 0, 0), and row 3 is the
    // position.
    camera.camera.m[2][0] = 1, camera.camera.m[2][2] = 0;
    camera.camera.m[3][0] = 5, camera.camera.m[3][1] = 2, camera.camera.m[3][2] = 7;
    enMatrix44 m = enMatrix44::identity();
    m.m[0][0] = m.m[1][1] = m.m[2][2] = 2.0f;  // scale 2
    m.m[3][0] = 1, m.m[3][1] = 3, m.m[3][2] = 4;
    // The camera's back axis (1, 0, 0) times the object's scale of 2 gives the expected 2 in
    // m[2][0]. The scale has to be carried over, since a turn that only copied the camera's axis
    // would shrink the object to size 1.
    const enMatrix44 upright = enTransformStack::world3D(camera, m, 0, 1);
    EXPECT_FLOAT_EQ(upright.m[2][0], 2.0f) << "axis 2 along the camera's, scaled";
    EXPECT_FLOAT_EQ(upright.m[1][1], 2.0f);
    EXPECT_FLOAT_EQ(upright.m[3][0], 1.0f) << "the position stays";
    // Here x and z come from the camera, 5 and 7, while the height 3 is the object's own and not
    // the camera's 2.
    const enMatrix44 follow = enTransformStack::world3D(camera, m, 2, 0);
    EXPECT_FLOAT_EQ(follow.m[3][0], 5.0f);
    EXPECT_FLOAT_EQ(follow.m[3][1], 3.0f) << "height kept";
    EXPECT_FLOAT_EQ(follow.m[3][2], 7.0f);
    const enMatrix44 unchanged = enTransformStack::world3D(camera, m, 1, 1);
    EXPECT_FLOAT_EQ(unchanged.m[2][2], 2.0f) << "screen mode is left alone";
    // A camera looking straight down: its back axis has no ground part, so axis 2 is (1, 0, 0).
    camera.camera = enMatrix44::identity();
    // Row 2 becomes (0, 1, 0), whose x and z parts are both 0. Flattened to the ground it has no
    // length and could not be normalised, which is why a fixed axis takes its place.
    camera.camera.m[1][1] = 0, camera.camera.m[1][2] = -1, camera.camera.m[2][1] = 1, camera.camera.m[2][2] = 0;
    const enMatrix44 down = enTransformStack::world3D(camera, enMatrix44::identity(), 0, 1);
    EXPECT_FLOAT_EQ(down.m[2][0], 1.0f);
    EXPECT_FLOAT_EQ(down.m[2][1], 0.0f);
}

TEST_F(enTransformStackTest, ConstantSizeKeepsThePixelSizeOnTheVirtualScreen) {
    enTransformSet camera;
    camera.fieldOfView = 90.0f;  // tan(45 degrees) = 1: c = 480 / distance
    enMatrix44 m = enMatrix44::identity();
    m.m[3][2] = 240.0f;  // distance 240: c = 2
    const enMatrix44 w = enTransformStack::world2D(camera, m, 0, 3, true);
    // The divisor is 480 / 240 = 2, so a unit axis comes out 1 / 2 long. At distance 480 it would
    // stay at 1.
    EXPECT_NEAR(w.row(0).length(), 0.5f, 1e-5f);
    const enMatrix44 screen = enTransformStack::world2D(camera, m, 1, 3, true);
    EXPECT_FLOAT_EQ(screen.row(0).length(), 1.0f) << "screen kinds are set unchanged";
}

}  // namespace
