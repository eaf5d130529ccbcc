// The driver drawn off screen with OpenGL through the whole renderer and seen through the side window of a
// car body: the figure behind its steering wheel, the wheel straight and then at full lock, where its marked
// end turns up into the window. The pictures are kept under test-output/.
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "game/world/gaDriver.h"
#include "game/world/gaDriverPositions.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/engine/render/effectFixture.h"
#include "tests/support/carEffectsScene.h"

namespace {
std::vector<sfTest::FullVertex> boxAt(float x, float y, float z, float hx, float hy, float hz) {
    std::vector<sfTest::FullVertex> v = sfTest::boxTriangles(hx, hy, hz);
    for (sfTest::FullVertex& p : v) p.position[0] += x, p.position[1] += y, p.position[2] += z;
    return v;
}

class gaDriverWindowPicture : public EffectFixture {
protected:
    bool openGl() const override { return true; }
    static int red(uint32_t c) { return int((c >> 16) & 0xFF); }
    static int blue(uint32_t c) { return int(c & 0xFF); }
    /// A point of the car's frame in the world.
    static enVector3 onCar(enEgg* car, float x, float y, float z) {
        const enMatrix44& m = car->part3d()->transform;
        return m.row(3) + m.row(0) * x + m.row(1) * y + m.row(2) * z;
    }
};
}  // namespace

TEST_F(gaDriverWindowPicture, ThroughTheSideWindowTheWheelTurnsUpAtFullLock) {
    texel("test\\grey", 0xFF606060);
    texel("test\\red", 0xFFFF2020);
    texel("test\\blue", 0xFF2040E0);
    texel("test\\body", 0xFF208020);
    texel("test\\inside", 0xFF101010);
    // The steering wheel: a grey bar across with a red block at its right end.
    sfTest::EffectModel* wheelModel = addModel("Drivers/Driver/Driver_Static");
    wheelModel->addMesh("shader/sign", boxAt(0, 0, 0, 0.18f, 0.03f, 0.06f), "test\\grey");
    wheelModel->addMesh("shader/sign", boxAt(0.15f, 0, 0, 0.05f, 0.05f, 0.07f), "test\\red");
    wheelModel->fitBox();
    // The figure: a blue body behind the wheel.
    sfTest::EffectModel* figure = addModel("Drivers/Driver/Driver");
    figure->addMesh("shader/sign", boxAt(0, 0.05f, -0.4f, 0.2f, 0.3f, 0.12f), "test\\blue");
    figure->fitBox();
    // The body, 2 wide and 3 long, open above; its left side (x -1) has a window 1.2 long and 0.55 high
    // about the wheel, the right side is dark inside.
    sfTest::EffectModel* body = addModel("test\\windowcar");
    body->addMesh("shader/sign", boxAt(-1.0f, -0.45f, 0, 0.02f, 0.2f, 1.5f), "test\\body");
    body->addMesh("shader/sign", boxAt(-1.0f, 0.35f, 0, 0.02f, 0.05f, 1.5f), "test\\body");
    body->addMesh("shader/sign", boxAt(-1.0f, 0.02f, -1.1f, 0.02f, 0.3f, 0.4f), "test\\body");
    body->addMesh("shader/sign", boxAt(-1.0f, 0.02f, 1.0f, 0.02f, 0.3f, 0.4f), "test\\body");
    body->addMesh("shader/sign", boxAt(1.0f, 0, 0, 0.02f, 0.6f, 1.5f), "test\\inside");
    body->fitBox();

    sfTest::CarEffectsScene scene;
    scene.controls(0);
    enBroker::instance().setInt(enName("Race/TotalNumCars"), 1);
    enBroker::instance().setObject(enName("DriverPositions"), new gaDriverPositions());
    // The car 3 units ahead of the view (which looks along -z), its left side towards it: its first axis
    // is the world's -z, its third the world's +x.
    enEgg* car = scene.addCar(0, {0, 0, -3.0f});
    car->part3d()->setModel(enResourceRef::fromPath("test\\windowcar"));
    enMatrix44& m = car->part3d()->transform;
    m.m[0][0] = 0, m.m[0][2] = -1;
    m.m[2][0] = 1, m.m[2][2] = 0;
    scene.record(0).block.transform = m;
    enEgg* egg = new enEgg();
    egg->setName(enName("Driver0"));
    auto* driver = new gaDriver();
    egg->setBehaviour(0, driver);
    driver->setViewFlag(true);  // the figure's model is in place
    enEgg* wheel = enEggManager::instance().findByName(enName("Wheel0"));
    ASSERT_NE(wheel, nullptr);
    mainView();

    // Where the marked end stands at full lock, in the window above the wheel's centre.
    const enVector3 up = onCar(car, 0.0f, 0.16f, -0.03f);
    const enVector3 torso = onCar(car, 0.0f, 0.25f, -0.4f), panel = onCar(car, -1.0f, -0.45f, 0.0f);
    const struct {
        const char* picture;
        float steering;
        bool redUp;
    } poses[] = {{"driverWindowStraight.png", 0.0f, false}, {"driverWindowFullLock.png", 35000.0f / 32700.0f, true}};
    for (const auto& p : poses) {
        scene.record(0).block.steering = p.steering;
        driver->update(egg);
        frame({car, egg, wheel});
        const std::vector<uint32_t> px = pixels(p.picture);
        const uint32_t atUp = pixelAt(px, up);
        if (p.redUp)
            EXPECT_GT(red(atUp), 200) << p.picture << std::hex << " " << atUp;
        else
            EXPECT_LT(red(atUp), 0x80) << p.picture << std::hex << " " << atUp;
        const uint32_t atTorso = pixelAt(px, torso), atPanel = pixelAt(px, panel);
        EXPECT_GT(blue(atTorso), 0xB0) << p.picture << " the figure through the window: " << std::hex << atTorso;
        EXPECT_TRUE(near(atPanel, 0x208020, 16)) << p.picture << " the door below it: " << std::hex << atPanel;
    }
}
