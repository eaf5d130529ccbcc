// The car lamps drawn off screen with OpenGL through the whole renderer: a car seen from behind with its
// brake lamps lit while braking and dark when not, and the police variant's roof lamps blue, then red, at
// the sixth and twelfth update. The pictures are kept under test-output/.
#include <vector>

#include "engine/core/en3d.h"
#include "game/control/gaCarControls.h"
#include "game/world/gaSFXBrakeLights.h"
#include "game/world/gaSFXCopLights.h"
#include "tests/engine/render/effectFixture.h"

namespace {
// A small box of one texture about the point, in the car's frame.
std::vector<sfTest::FullVertex> boxAt(float x, float y, float z, float hx, float hy, float hz) {
    std::vector<sfTest::FullVertex> v = sfTest::boxTriangles(hx, hy, hz);
    for (sfTest::FullVertex& p : v) p.position[0] += x, p.position[1] += y, p.position[2] += z;
    return v;
}

class gaCarLampsPicture : public EffectFixture {
protected:
    bool openGl() const override { return true; }
    // A grey body 2 by 1 by 4 facing +z, two rear lamps and two roof lamps, each lamp one mesh per state.
    enEgg* policeCar() {
        texel("test\\grey", 0xFF404040);
        texel("test\\redoff", 0xFF300000);
        texel("test\\redon", 0xFFFF2020);
        texel("test\\blueoff", 0xFF000030);
        texel("test\\blueon", 0xFF2020FF);
        sfTest::EffectModel* m = addModel("test\\policecar");
        m->addMesh("shader/sign", sfTest::boxTriangles(1.0f, 0.5f, 2.0f), "test\\grey");
        const struct {
            const char* node;
            float x, y, z;
            const char* off;
            const char* on;
        } lamps[] = {{"blight", -0.6f, 0.2f, -2.05f, "test\\redoff", "test\\redon"},
                     {"blight", 0.6f, 0.2f, -2.05f, "test\\redoff", "test\\redon"},
                     {"rcoplight", -0.3f, 0.65f, -0.5f, "test\\redoff", "test\\redon"},
                     {"bcoplight", 0.3f, 0.65f, -0.5f, "test\\blueoff", "test\\blueon"}};
        for (const auto& l : lamps) {
            const float hz = l.node[0] == 'b' && l.node[1] == 'l' ? 0.05f : 0.15f;
            for (int state = 1; state <= 2; ++state) {
                sfTest::EffectMesh& lamp = m->addMesh("shader/sign", boxAt(l.x, l.y, l.z, 0.2f, 0.12f, hz), state == 2 ? l.on : l.off);
                lamp.switchName = enName(l.node);
                lamp.switchChoice = state;
            }
        }
        for (const char* node : {"blight", "rcoplight", "bcoplight"}) m->addSwitch(node, 2);
        m->fitBox();
        // Seen from behind: the view at the origin looks along -z at the car 9 units ahead, turned to face
        // away from it.
        enEgg* car = sfTest::modelEgg("Car0", "test\\policecar", 0, 0, -9);
        enMatrix44& m3 = car->part3d()->transform;
        m3.m[0][0] = -1.0f;
        m3.m[2][2] = -1.0f;
        mainView();
        return car;
    }
    /// A point of the car's frame in the world.
    static enVector3 onCar(enEgg* car, float x, float y, float z) {
        const enMatrix44& m = car->part3d()->transform;
        return m.row(3) + m.row(0) * x + m.row(1) * y + m.row(2) * z;
    }
    static int red(uint32_t c) { return int((c >> 16) & 0xFF); }
    static int blue(uint32_t c) { return int(c & 0xFF); }
};
}  // namespace

TEST_F(gaCarLampsPicture, TheRearLampsLightWhileBrakingAndDarkenWhenTheBrakeIsOff) {
    enEgg* car = policeCar();
    gaCarControls controls(0);
    auto* lights = new gaSFXBrakeLights();
    car->setBehaviour(1, lights);
    ASSERT_TRUE(lights->lamp.found());
    const enVector3 lamp = onCar(car, -0.6f, 0.2f, -2.1f), body = onCar(car, 0.0f, -0.3f, -2.0f);
    controls.brake = 200;
    lights->update(car);
    frame({car});
    const std::vector<uint32_t> braking = pixels("carLampsBraking.png");
    EXPECT_GT(red(pixelAt(braking, lamp)), 200) << std::hex << pixelAt(braking, lamp);
    EXPECT_LT(red(pixelAt(braking, body)), 0x50) << "the body stays grey";
    controls.brake = 0;
    lights->update(car);
    frame({car});
    const std::vector<uint32_t> rolling = pixels("carLampsNotBraking.png");
    EXPECT_LT(red(pixelAt(rolling, lamp)), 0x40) << std::hex << pixelAt(rolling, lamp);
}

TEST_F(gaCarLampsPicture, ThePoliceLampsShowBlueAtTheSixthUpdateAndRedAtTheTwelfth) {
    enEgg* car = policeCar();
    auto* lights = new gaSFXCopLights();
    car->setBehaviour(1, lights);
    const enVector3 redLamp = onCar(car, -0.3f, 0.65f, -0.7f), blueLamp = onCar(car, 0.3f, 0.65f, -0.7f);
    for (int u = 0; u < 6; ++u) lights->update(car);
    frame({car});
    const std::vector<uint32_t> sixth = pixels("carLampsPoliceBlue.png");
    EXPECT_GT(blue(pixelAt(sixth, blueLamp)), 200) << std::hex << pixelAt(sixth, blueLamp);
    EXPECT_LT(red(pixelAt(sixth, redLamp)), 0x40) << std::hex << pixelAt(sixth, redLamp);
    for (int u = 0; u < 6; ++u) lights->update(car);
    frame({car});
    const std::vector<uint32_t> twelfth = pixels("carLampsPoliceRed.png");
    EXPECT_GT(red(pixelAt(twelfth, redLamp)), 200) << std::hex << pixelAt(twelfth, redLamp);
    EXPECT_LT(blue(pixelAt(twelfth, blueLamp)), 0x40) << std::hex << pixelAt(twelfth, blueLamp);
}
