// The driver's steering wheel drawn off screen with OpenGL through the whole renderer, placed by the driver
// figure in two steering poses and seen from ahead of the car: straight, its marked end to the right; at full
// lock, turned a quarter to point up. The pictures are kept under test-output/.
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

class gaDriverWheelPicture : public EffectFixture {
protected:
    bool openGl() const override { return true; }
    static int red(uint32_t c) { return int((c >> 16) & 0xFF); }
};
}  // namespace

TEST_F(gaDriverWheelPicture, TheWheelTurnsAQuarterAtFullLock) {
    texel("test\\grey", 0xFF606060);
    texel("test\\red", 0xFFFF2020);
    // The steering wheel: a grey bar across with a red block at its right end.
    sfTest::EffectModel* wheelModel = addModel("Drivers/Driver/Driver_Static");
    wheelModel->addMesh("shader/sign", boxAt(0, 0, 0, 0.18f, 0.025f, 0.02f), "test\\grey");
    wheelModel->addMesh("shader/sign", boxAt(0.15f, 0, 0, 0.04f, 0.04f, 0.03f), "test\\red");
    wheelModel->fitBox();

    sfTest::CarEffectsScene scene;
    scene.controls(0);
    enBroker::instance().setInt(enName("Race/TotalNumCars"), 1);
    auto* positions = new gaDriverPositions();
    enBroker::instance().setObject(enName("DriverPositions"), positions);
    // The car 1.5 units ahead of the view (which looks along -z), facing it.
    enEgg* car = scene.addCar(0, {0, 0, -1.5f});
    (void)car;
    enEgg* egg = new enEgg();
    egg->setName(enName("Driver0"));
    auto* driver = new gaDriver();
    egg->setBehaviour(0, driver);
    enEgg* wheel = enEggManager::instance().findByName(enName("Wheel0"));
    ASSERT_NE(wheel, nullptr);
    mainView();

    const struct {
        const char* picture;
        float steering;
        enVector3 red, grey;  // where the red block and the bar's other end lie
    } poses[] = {{"driverWheelStraight.png", 0.0f, {0.15f, 0.0f, -1.5f}, {-0.15f, 0.0f, -1.5f}},
                 {"driverWheelFullLock.png", 35000.0f / 32700.0f, {0.0f, 0.148f, -1.526f}, {0.0f, -0.148f, -1.474f}}};
    for (const auto& p : poses) {
        scene.record(0).block.steering = p.steering;
        driver->update(egg);
        frame({wheel});
        const std::vector<uint32_t> px = pixels(p.picture);
        EXPECT_GT(red(pixelAt(px, p.red)), 200) << p.picture << std::hex << " " << pixelAt(px, p.red);
        const uint32_t other = pixelAt(px, p.grey);
        EXPECT_NEAR(red(other), 0x60, 8) << p.picture << std::hex << " " << other;
    }
}
