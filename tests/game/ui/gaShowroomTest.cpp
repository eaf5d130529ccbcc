// The showroom behaviours over a draw interface with a paint object, an animation set and a settings record:
// the car mover's model choice, turn and wheel layout, the colour clone, the turntables, the car viewer
// camera, the driver figure and the front end's showroom camera.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/enCameraModelBox.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enModelNamedObject.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enRandom.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enString.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimationSet.h"
#include "engine/render/enParticleRequest.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/ui/gaFrontendCarMoverAI.h"
#include "game/ui/gaFrontendCarSpinnerAI.h"
#include "game/ui/gaFrontendCarViewCameraAI.h"
#include "game/ui/gaFrontendDriverAI.h"
#include "game/ui/gaFrontendShowRoomCameraAI.h"
#include "game/world/gaDriverPositions.h"
#include "tests/support/showroomScenario.h"

namespace {

// Takes the place of the car's paint material and logs the "carpaintset" text of every change. The
// length of the log shows how often a behaviour painted, its entries show with what and in which
// order.
struct PaintObject : enModelNamedObject {
    enXmlNode properties{enName("carpaint")};
    std::vector<std::string> applied;  // "carpaintset" of each change
    enXmlNode* propertyNode() override { return &properties; }
    void applyProperties(const enXmlNode& node) override {
        // The property list takes a non-const node, hence the cast; the node is only read here.
        enPropertyList list(const_cast<enXmlNode*>(&node));
        enString a;
        list.readString("carpaintset", a);
        applied.emplace_back(a.c_str());
    }
};

// The graphics hook the behaviours reach through enGraphicsHooks. It returns the same paint object
// for any part, and an animation set only for a part that refers to "Drivers/Anims/Anims". As long
// as anims is empty that answer is null, which is how a test plays a set that hasn't loaded yet.
struct Draw : enGraphicsInterface {
    PaintObject paint;
    std::unique_ptr<enAnimationSet> anims;
    void* findModelNamedObject(en3d* part, enName name) override {
        return part && name == enName("carpaint") ? &paint : nullptr;
    }
    enAnimationSet* animationSetObject(en3d* part) override {
        return part && part->animationSet() == enResourceRef::fromPath("Drivers/Anims/Anims") ? anims.get() : nullptr;
    }
};

// A box for every entity whose model is in the list.
struct Boxes : enCameraModelBoxSource {
    std::vector<std::pair<enResourceRef, enCameraModelBox>> models;
    // The first entry with the entity's model wins. When none matches, or the entity is null, the
    // result is false and out keeps its old contents.
    bool box(enEgg* egg, enCameraModelBox& out) const override {
        for (const auto& m : models)
            if (egg && egg->part3d()->model() == m.first) return out = m.second, true;
        return false;
    }
};

// Makes an entity that behaviours can then find by its name. No test deletes it; the fixture
// clears enEggManager at the end, so the pointer is not for use after that.
enEgg* named(const char* name) {
    enEgg* e = new enEgg();
    e->setName(enName(name));
    return e;
}

// Reads the turn about y back from the matrix. Row 0 of such a turn is (cos a, 0, -sin a), so a
// quarter turn gives (0, 0, -1) and atan2(1, 0) = pi / 2. Results lie between -pi and pi, so
// larger angles come back wrapped.
float angleOfRow0(const enMatrix44& m) { return std::atan2(-m.m[0][2], m.m[0][0]); }

// Wires the fake graphics, the model boxes and an empty broker into the engine's singletons. A
// test then makes entities by name, gives a behaviour its settings through a property node, and
// calls update() once for each tick it wants to play.
class Showroom : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        enGraphicsHooks::instance().draw = &draw;
        enCameraModelBoxSource::install(&boxes);
        enRandom::instance().seed();
        enViewSet::instance().resetAll();
        // The paint needs a starting value that no test expects, so that an unchanged paint can't
        // be taken for a repaint.
        enPropertyList paintProps(&draw.paint.properties);
        paintProps.writeText("carpaintset", "Paint_Maroon");
        enBroker::instance().setInt(enName("Settings/Handling"), 1);
    }
    void TearDown() override {
        // The installed pointers aim at members of this fixture, which die after the test, so they
        // have to be withdrawn here. The entities are cleared afterwards, when the fake graphics
        // can no longer be reached through the hook.
        enCameraModelBoxSource::install(nullptr);
        enGraphicsHooks::instance().resetToDefaults();
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    /// A mover on a new entity "car0" that reads its car from "Test/Car" and reloads on "Test/Force".
    gaFrontendCarMoverAI* mover(bool rotate, bool clockwise, float speed, bool reflection = false) {
        car = named("car0");
        auto* m = new gaFrontendCarMoverAI();
        enXmlNode props(enName("gaFrontendCarMoverAI"));
        enPropertyList p(&props);
        p.writeText("Model Name", "Test/Car");
        p.writeBool("Rotate", rotate);
        p.writeFloat("Rotation Speed", speed);
        p.writeBool("Clockwise", clockwise);
        p.writeBool("Reflection", reflection);
        p.writeText("Force Update*", "Test/Force");
        // The properties have to be read first, because setBehaviour() starts the behaviour and
        // the start already relies on them.
        m->readProperties(car, &props);
        car->setBehaviour(0, m);
        return m;
    }
    /// The CrazyBug's parameter set: wheel base 2.6, tracks 1.8 and 1.9, ride heights 0.3 and 0.35.
    void storeCrazyBug() {
        gaVehicleParams p = gaVehicleParams::makeDefault("CrazyBug");
        // Sizes are split into a base value and an offset to show that the mover adds the two: 2.5
        // + 0.1 = 2.6 for the wheel base, 1.7 + 0.1 = 1.8 for the front track.
        p.WheelBase = 2.5f, p.WheelBaseOffset = 0.1f;
        p.TrackWidthFront = 1.7f, p.TrackWidthFrontOffset = 0.1f;
        p.TrackWidthRear = 1.9f, p.TrackWidthRearOffset = 0.0f;
        p.frontAxle.RideHeight = 0.3f, p.rearAxle.RideHeight = 0.35f;
        storeVehicleDescriptorByName("CrazyBug", p);
    }
    void setString(const char* key, const char* text) { enBroker::instance().setStringByKeyText(key, text); }

    Draw draw;
    Boxes boxes;
    enEgg* car = nullptr;
};

TEST_F(Showroom, MoverLoadsTheNamedCarPaintsItAndReloadsOnceWhenForced) {
    setString("Frontend/Misc/CarDisabled", "Locked");
    enBroker::instance().setInt(enName("Frontend/CarSelect/CarColour/Colour"), 6);
    gaFrontendCarMoverAI* m = mover(false, false, 0.0f);
    // The broker was empty before, so it is the mover's start that created this key, with the
    // value false.
    EXPECT_FALSE(enBroker::instance().getBool(enName("Debug/UseXboxCarModels")));
    EXPECT_TRUE(enBroker::instance().exists(enName("Debug/UseXboxCarModels")));
    setString("Test/Car", "CrazyBug");
    m->update(car);
    EXPECT_EQ(car->part3d()->model(), enResourceRef::fromPath("vehicles\\crazybug\\car"));
    EXPECT_EQ(draw.paint.applied, std::vector<std::string>{"Paint_SkyBlue"});
    m->update(car);
    EXPECT_EQ(draw.paint.applied.size(), 1u) << "the same car is not loaded again";
    // The mover sets the key back to false once it has reloaded. That is why the two updates below
    // add one paint and not two.
    enBroker::instance().setBool(enName("Test/Force"), true);
    m->update(car);
    m->update(car);
    EXPECT_EQ(draw.paint.applied.size(), 2u) << "forced once";
    EXPECT_FALSE(enBroker::instance().getBool(enName("Test/Force")));

    // The disabled car is shown under its cloth, unpainted.
    setString("Test/Car", "Locked");
    // Here the new name alone causes the load, as the force key is false by now.
    enBroker::instance().setInt(enName("Frontend/CarSelect/CarColour/Colour"), 12);
    m->update(car);
    EXPECT_EQ(car->part3d()->model(), enResourceRef::fromPath("Vehicles/Cloth/cloth"));
    EXPECT_EQ(draw.paint.applied.size(), 2u) << "colour 12 is outside the table: nothing painted";
}

// Row 1 is the car's y axis, so (0, -1, 0) means it points down. No update has run: the flip is
// already in place once the behaviour has been read and started.
TEST_F(Showroom, ReflectionTurnsTheCarUpsideDown) {
    mover(false, false, 0.0f, true);
    const float* row = car->part3d()->transform.m[1];
    EXPECT_EQ(row[0], 0.0f);
    EXPECT_EQ(row[1], -1.0f);
    EXPECT_EQ(row[2], 0.0f);
}

// The flag stops the loading only. One update still turns the car by its speed, and with
// "Clockwise" false the angle goes down, from 0 to -0.1.
TEST_F(Showroom, ShinyFloorMoverLoadsNoCarButStillTurns) {
    setString("Test/Car", "CrazyBug");
    gaFrontendCarMoverAI* m = mover(true, false, 0.1f);
    m->shinyFloor = true;
    m->update(car);
    EXPECT_TRUE(car->part3d()->model().isEmpty());
    EXPECT_TRUE(draw.paint.applied.empty());
    EXPECT_NEAR(angleOfRow0(car->part3d()->transform), -0.1f, 1e-6);
}

// Two updates turn the car by 2 degrees each, and the wheels and axles are then checked against
// positions worked out in the turned car's own axes. A second update is needed to show that the
// angle adds up from tick to tick.
TEST_F(Showroom, MoverTurnsAndPlacesWheelsFromTheDescriptor) {
    storeCrazyBug();
    enBroker::instance().setInt(enName("Frontend/LastUsedVehicleID"), 2);  // CrazyBug
    const float speed = 3.14159265f / 90.0f;
    gaFrontendCarMoverAI* m = mover(true, true, speed);
    // The speed 0.0349066 comes back from the text as 0.03491. The difference is small here, but
    // after two ticks it would be about 0.000007, more than the 0.000001 allowed for the angle
    // below.
    EXPECT_NEAR(m->rotationSpeed, speed, 1e-4);
    m->rotationSpeed = speed;  // the property's text keeps five decimals
    // A place away from the origin shows that the turn keeps the translation; at (0, 0, 0) a car
    // swung around the origin would look the same as one turned on the spot.
    car->part3d()->transform.m[3][0] = 1.0f;  // the car stands at (1, 0.5, 0)
    car->part3d()->transform.m[3][1] = 0.5f;
    enEgg* wheels[4];
    enEgg* axles[4];
    // The mover reaches wheels and axles by these names, so they have to exist before it updates.
    for (int i = 0; i < 4; ++i) {
        wheels[i] = named(("Wheel" + std::to_string(i)).c_str());
        axles[i] = named(("Axe" + std::to_string(i)).c_str());
    }
    m->update(car);
    m->update(car);
    const enMatrix44& T = car->part3d()->transform;
    EXPECT_NEAR(m->angle, 2 * speed, 1e-6);
    EXPECT_NEAR(angleOfRow0(T), 2 * speed, 1e-5);
    EXPECT_FLOAT_EQ(T.m[3][0], 1.0f) << "turned on the spot";
    EXPECT_FLOAT_EQ(T.m[3][3], 1.0f);

    // Half track 0.9 front and 0.95 rear, half base 1.3, drops 0.3 and 0.35.
    struct Row {
        // side counts along the car's x axis and end along its z axis, 1 being the front. If the
        // car were not turned, wheel 0 would stand at (1 - 0.9, 0.5 - 0.3, 1.3) = (0.1, 0.2, 1.3).
        int i;
        float side, end, halfTrack, drop;
        bool turned, mirrored;
    } rows[] = {
        {0, -1, 1, 0.9f, 0.3f, true, false},
        {1, 1, 1, 0.9f, 0.3f, true, true},
        {2, -1, -1, 0.95f, 0.35f, false, false},
        {3, 1, -1, 0.95f, 0.35f, false, true},
    };
    for (const Row& r : rows) {
        for (enEgg* e : {wheels[r.i], axles[r.i]}) {
            const enMatrix44& W = e->part3d()->transform;
            // The offsets go along the rows of the car's matrix, not along the world axes, so the
            // wheels have to follow the turn to pass. An axle shares the place of its wheel.
            const enVector3 want = T.row(3) + T.row(0) * (r.side * r.halfTrack) + T.row(2) * (r.end * 1.3f) - T.row(1) * r.drop;
            EXPECT_NEAR(W.m[3][0], want.x, 1e-5) << r.i;
            EXPECT_NEAR(W.m[3][1], want.y, 1e-5) << r.i;
            EXPECT_NEAR(W.m[3][2], want.z, 1e-5) << r.i;
            const bool isWheel = e == wheels[r.i];
            // The z axis shows the turn whatever the mirror did to x.
            const float zAngle = std::atan2(W.m[2][0], W.m[2][2]);
            // Only the two front wheels are steered, by 25 degrees against the car's turn; their
            // axles are not. Wheel 0 ends at 0.0698 - 0.4363 = -0.3665.
            const float turn = isWheel && r.turned ? -0.43633232f : 0.0f;
            EXPECT_NEAR(zAngle, 2 * speed + turn, 1e-5) << r.i << (isWheel ? " wheel" : " axle");
            EXPECT_EQ((e->part3d()->flags3d & EN3D_MIRRORED) != 0, r.mirrored) << r.i;
            // A pure turn has determinant 1, and flipping one axis makes it -1. The matrix and the
            // EN3D_MIRRORED flag must agree, since the flip also reverses the winding of the
            // triangles.
            const float det = W.m[0][0] * (W.m[1][1] * W.m[2][2] - W.m[1][2] * W.m[2][1]) -
                              W.m[0][1] * (W.m[1][0] * W.m[2][2] - W.m[1][2] * W.m[2][0]) +
                              W.m[0][2] * (W.m[1][0] * W.m[2][1] - W.m[1][1] * W.m[2][0]);
            EXPECT_NEAR(det, r.mirrored ? -1.0f : 1.0f, 1e-5) << r.i;
        }
    }

    // With the turn stopped the wheels stay where the last turning tick put them.
    const enMatrix44 before = wheels[2]->part3d()->transform;
    m->rotate = false;
    m->update(car);
    EXPECT_EQ(std::memcmp(&before, &wheels[2]->part3d()->transform, sizeof before), 0);
}

TEST_F(Showroom, VehicleIdOutsideTheCarTablePlacesNoWheels) {
    storeCrazyBug();
    for (int id : {-1, 7, 1000}) {
        // Every id needs a fresh "car0" and "Wheel0", or a lookup by name could find those of the
        // id before. The broker is left alone, so the CrazyBug's sizes are still there and only
        // the id can be what keeps the wheel in place.
        enEggManager::instance().clear();
        enBroker::instance().setInt(enName("Frontend/LastUsedVehicleID"), id);
        gaFrontendCarMoverAI* m = mover(true, false, 0.1f);
        enEgg* wheel = named("Wheel0");
        // A mark that no layout could produce, as the car stands at the origin and its wheels
        // would be within about two units of it.
        wheel->part3d()->transform.m[3][0] = 42.0f;
        m->update(car);
        EXPECT_FLOAT_EQ(wheel->part3d()->transform.m[3][0], 42.0f) << id;
        EXPECT_NEAR(m->angle, -0.1f, 1e-6) << "anticlockwise, still turning";
    }
}

// Four updates see the colours 1, 1, 9 and -3 and paint twice. The clone remembers the last colour
// it saw, even one it can't paint, so a bad value is not taken for a new change on every tick.
TEST_F(Showroom, ColourCloneRepaintsOnlyOnAChange) {
    enEgg* e = named("clone");
    auto* clone = new gaFrontendCarColourCloneAI();
    e->setBehaviour(0, clone);
    const enName key("Frontend/CarSelect/CarColour/Colour");
    enBroker::instance().setInt(key, 1);
    clone->update(e);
    clone->update(e);
    enBroker::instance().setInt(key, 9);
    clone->update(e);
    EXPECT_EQ(draw.paint.applied, (std::vector<std::string>{"Paint_Red", "Paint_White"}));
    enBroker::instance().setInt(key, -3);
    clone->update(e);
    EXPECT_EQ(draw.paint.applied.size(), 2u) << "colour outside 0..11 paints nothing";
    EXPECT_EQ(clone->appliedColour, -3);
}

// One step takes 6.28 to 6.2867, past a full turn. The wrap subtracts 2 pi and keeps the rest,
// about 0.0035; going back to 0 would make the turntable jerk once a round.
TEST_F(Showroom, CarSpinnerWrapsItsAngle) {
    enEgg* e = named("spin");
    gaFrontendCarSpinnerAI s;
    s.angle = 6.28f;
    s.update(e);
    EXPECT_NEAR(s.angle, 6.28f + 0.0067f - 6.2831855f, 1e-5);
    EXPECT_NEAR(angleOfRow0(e->part3d()->transform), s.angle, 1e-5);
}

TEST_F(Showroom, CupSpinnerShowsTheKeyedTrophyFromARandomAngleWithoutInterpolation) {
    // The behaviour sits on one entity and shows the trophy on another, which it finds by the name
    // "TrophyModel".
    enEgg* holder = named("cups");
    enEgg* trophy = named("TrophyModel");
    enCameraModelBox box;
    // The box reaches from 1 to 3 in y, so its centre is at 2 and the trophy has to be lowered to
    // y = -2.
    box.minimum = {-0.3f, 1.0f, -0.3f};
    box.maximum = {0.3f, 3.0f, 0.3f};
    boxes.models.push_back({enResourceRef::fromPath(gaFrontendCupSpinnerAI::trophyModel(2)), box});

    auto* cup = new gaFrontendCupSpinnerAI();
    enXmlNode props(enName("gaFrontendCupSpinnerAI"));
    enPropertyList p(&props);
    p.writeText("Model ID*", "Test/Trophy");
    p.writeFloat("Rotation Speed", 0.05f);
    cup->readProperties(holder, &props);
    holder->setBehaviour(0, cup);  // starts: the key is missing
    en3d* part = trophy->part3d();
    cup->update(holder);
    EXPECT_TRUE(part->model().isEmpty());
    EXPECT_FALSE(part->flags3d & EN3D_VISIBLE);

    // Numbers outside the trophies, above and below, count as no trophy: no model is set and the
    // part stays hidden.
    for (int outside : {4, -7}) {
        enBroker::instance().setInt(enName("Test/Trophy"), outside);
        cup->update(holder);
        EXPECT_TRUE(part->model().isEmpty()) << outside;
        EXPECT_FALSE(part->flags3d & EN3D_VISIBLE) << outside;
    }

    enBroker::instance().setInt(enName("Test/Trophy"), 2);
    cup->update(holder);
    EXPECT_EQ(part->model(), enResourceRef::fromPath("Trophies/Gold/Trophy"));
    EXPECT_TRUE(part->flags3d & EN3D_VISIBLE);
    EXPECT_FLOAT_EQ(part->transform.m[3][1], -2.0f) << "vertical centre at the origin";
    EXPECT_FALSE(part->flags3d & EN3D_INTERPOLATED);
    // The update that showed the trophy has already moved it one step, forwards or backwards.
    // Taking the step off gives the random starting angle, which lies within 45 degrees either
    // side of 0.
    const float start = cup->angle - (cup->spinBackwards ? -0.05f : 0.05f);
    EXPECT_GE(start, -0.7853982f);
    EXPECT_LT(start, 0.7853982f);
    cup->update(holder);
    // Blending between ticks stays off for two updates and comes back with the third. Otherwise
    // the first frames would blend from the pose the part had before the trophy appeared.
    EXPECT_FALSE(part->flags3d & EN3D_INTERPOLATED) << "two ticks without interpolation";
    cup->update(holder);
    EXPECT_TRUE(part->flags3d & EN3D_INTERPOLATED);
}

// A keyboard holding one of the keys the car viewer reads.
struct OneKey : enKeyboard {
    enum Key { None, Pad4, Pad6, Pad8, Pad2, PadMinus, PadPlus, Delete, PageDown, Home, End } key = None;
    bool padDigitHeld(int32_t d) override {
        return (d == 4 && key == Pad4) || (d == 6 && key == Pad6) || (d == 8 && key == Pad8) || (d == 2 && key == Pad2);
    }
    bool padMinusHeld() override { return key == PadMinus; }
    bool padPlusHeld() override { return key == PadPlus; }
    bool deleteHeld() override { return key == Delete; }
    bool pageDownHeld() override { return key == PageDown; }
    bool homeHeld() override { return key == Home; }
    bool endHeld() override { return key == End; }
    bool padDigitPressed(int32_t d) override { return d == 0 && reset; }
    bool reset = false;
};

TEST_F(Showroom, CarViewCameraIgnoresTheKeypadWhenDisabledButFollows) {
    enEgg* e = named("viewer");
    gaFrontendCarViewCameraAI cam;
    enXmlNode props(enName("gaFrontendCarViewCameraAI"));
    enPropertyList p(&props);
    p.writeFloat("Distance", 4.0f);
    p.writeFloat("FOV", 45.0f);
    p.writeInt("Cam index", 1);
    p.writeBool("Disable Input", true);
    p.writeFloat("Speed", 0.0104720f);
    p.writeFloat("Zoom speed", 1.0f);
    cam.readProperties(e, &props);
    cam.start(e);
    // View 1 is the second view, so at least two have to be active for it to be used.
    EXPECT_GE(enViewSet::instance().activeViews, 2);
    // Moved after the start, so the view can be right only if the camera reads the entity's place
    // on every update.
    e->part3d()->transform.m[3][0] = 3.0f;
    OneKey keys;
    keys.key = OneKey::Pad4;
    enInputManager::instance().setKeyboard(&keys);
    cam.update(e);
    // keys lives on this test's stack and must not stay installed once the test is over.
    enInputManager::instance().setKeyboard(nullptr);
    EXPECT_EQ(cam.rotation[1], 0.0f) << "numpad 4 held, input disabled";
    const enView& v = enViewSet::instance().view(1);
    // No rotation: the view looks along minus z and is dollied back by the distance.
    EXPECT_NEAR(v.transform.m[3][0], 3.0f, 1e-5);
    EXPECT_NEAR(v.transform.m[3][2], 4.0f, 1e-5);
    EXPECT_FLOAT_EQ(v.fov, 45.0f);
}

// Each row starts from a new camera, runs one update and checks all five values, so a key that
// also changed something else would fail. From the default distance of 10, keypad minus backs off
// to 12 and keypad plus closes in to 8.
TEST_F(Showroom, CarViewCameraKeypadTurnsZoomsShiftsAndResets) {
    enEgg* e = named("viewer");
    OneKey keys;
    enInputManager::instance().setKeyboard(&keys);
    struct Row {
        OneKey::Key key;
        float pitch, yaw, distance, offsetX, offsetY;  // the change one tick makes
    } rows[] = {
        {OneKey::Pad4, 0, 0.25f, 0, 0, 0},      {OneKey::Pad6, 0, -0.25f, 0, 0, 0},
        {OneKey::Pad8, 0.25f, 0, 0, 0, 0},      {OneKey::Pad2, -0.25f, 0, 0, 0, 0},
        {OneKey::PadMinus, 0, 0, 2.0f, 0, 0},   {OneKey::PadPlus, 0, 0, -2.0f, 0, 0},
        {OneKey::Delete, 0, 0, 0, -0.5f, 0},    {OneKey::PageDown, 0, 0, 0, 0.5f, 0},
        {OneKey::Home, 0, 0, 0, 0, 0.5f},       {OneKey::End, 0, 0, 0, 0, -0.5f},
    };
    for (const Row& r : rows) {
        gaFrontendCarViewCameraAI cam;
        // The three steps differ, so a key using the wrong one shows up.
        cam.speed = 0.25f, cam.zoomSpeed = 2.0f, cam.offsetStep = 0.5f;
        keys.key = r.key;
        cam.update(e);
        EXPECT_FLOAT_EQ(cam.rotation[0], r.pitch) << r.key;
        EXPECT_FLOAT_EQ(cam.rotation[1], r.yaw) << r.key;
        EXPECT_FLOAT_EQ(cam.distance, 10.0f + r.distance) << r.key;
        EXPECT_FLOAT_EQ(cam.offset[0], r.offsetX) << r.key;
        EXPECT_FLOAT_EQ(cam.offset[1], r.offsetY) << r.key;
    }

    // Yaw a quarter turn, zoom to 6, shift right by 1: the eye sits 1 along the turned right axis and 6 behind.
    gaFrontendCarViewCameraAI cam;
    enXmlNode props(enName("gaFrontendCarViewCameraAI"));
    enPropertyList p(&props);
    p.writeFloat("Distance", 6.0f);
    p.writeFloat("Speed", 0.0104720f);
    cam.readProperties(e, &props);
    // With a quarter turn the camera's z axis points along world x and its x axis along minus z.
    // The distance of 6 therefore becomes x = 6, and the shift of 1 becomes z = -1.
    cam.rotation[1] = 1.5707964f, cam.offset[0] = 1.0f;
    keys.key = OneKey::None;
    cam.update(e);
    const enView& v = enViewSet::instance().view(0);
    EXPECT_NEAR(v.transform.m[0][2], -1.0f, 1e-6) << "right axis turned to minus z";
    EXPECT_NEAR(v.transform.m[3][0], 6.0f, 1e-5);
    EXPECT_NEAR(v.transform.m[3][2], -1.0f, 1e-5);
    // The reset clears turn and shift, while the distance ends at the 6 from the properties and
    // not at the default of 10.
    keys.reset = true;
    cam.update(e);
    EXPECT_EQ(cam.rotation[1], 0.0f);
    EXPECT_EQ(cam.offset[0], 0.0f);
    EXPECT_NEAR(v.transform.m[3][2], 6.0f, 1e-5) << "reset and placed in the same tick";
    enInputManager::instance().setKeyboard(nullptr);
}

// Adds the visible car "car0" at x = 2, which the driver follows, and the driver's own entity.
// Positions and animations are optional, and each test decides whether they exist before or after
// start().
class ShowroomDriver : public Showroom {
protected:
    void SetUp() override {
        // Has to run first: it empties the broker and installs the hooks used by everything that
        // follows.
        Showroom::SetUp();
        carEgg = named("car0");
        carEgg->part3d()->flags3d |= EN3D_VISIBLE;
        carEgg->part3d()->transform.m[3][0] = 2.0f;
        driver = named("driver");
    }
    // Call it before start(), which works out the offsets of driver and wheel from these two
    // records.
    void withPositions() {
        auto* pos = new gaDriverPositions();
        pos->defaultWheel[0] = 0.0f, pos->defaultWheel[1] = 0.2f, pos->defaultWheel[2] = 0.4f;
        enBroker::instance().setObject(enName("DriverPositions"), pos);
        auto* d = new gaVehicleDescriptorXml();
        const float seat[3] = {-0.35f, 0.5f, 0.1f};
        d->setVec3("Driver Pos", seat);
        enBroker::instance().setObject(enName("Vehicles/CrazyBug"), d);
    }
    /// One animation of 30 frames at 30 a second: a step of 1/30 a tick, a wave of 180 ticks.
    void withAnimations() {
        draw.anims = std::make_unique<enAnimationSet>();
        draw.anims->animations = std::make_unique<enAnimationList>();
        enAnimation a;
        a.name = enName("frontwave");
        a.frameCount = 30.0f;
        a.framesPerSecond = 30.0f;
        draw.anims->animations->entries.push_back(a);
    }
    // "Driver Model" holds a broker key and not a model; the model's path is read from
    // "Test/DriverModel".
    gaFrontendDriverAI* start() {
        auto* d = new gaFrontendDriverAI();
        enXmlNode props(enName("gaFrontendDriverAI"));
        enPropertyList p(&props);
        p.writeText("Driver Model", "Test/DriverModel");
        d->readProperties(driver, &props);
        driver->setBehaviour(0, d);
        return d;
    }
    enEgg* carEgg = nullptr;
    enEgg* driver = nullptr;
};

TEST_F(ShowroomDriver, SeatsTheDriverAndTheWheelFromTheRecords) {
    withPositions();
    gaFrontendDriverAI* d = start();
    EXPECT_FLOAT_EQ(d->driverOffset[0], -0.35f);
    EXPECT_FLOAT_EQ(d->driverOffset[2], 0.1f - 0.03f);
    // The wheel is placed from the seat: 0.5 + 0.2 = 0.7 in y. In z the driver's shift of 0.03
    // counts as well: 0.1 - 0.03 + 0.4 = 0.47.
    EXPECT_FLOAT_EQ(d->wheelOffset[1], 0.7f);
    EXPECT_FLOAT_EQ(d->wheelOffset[2], 0.47f);
    enEgg* w = enEggManager::instance().findByName(enName("Wheel"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->drawPriority, 13);
    // The new wheel stays hidden until the first update has put it in its place; only then does it
    // take over the car's visibility.
    EXPECT_FALSE(w->part3d()->flags3d & EN3D_VISIBLE);

    d->update(driver);
    EXPECT_TRUE(w->part3d()->flags3d & EN3D_VISIBLE) << "the car's visibility is copied the first time";
    EXPECT_NEAR(driver->part3d()->transform.m[3][0], 2.0f - 0.35f, 1e-6);
    EXPECT_NEAR(driver->part3d()->transform.m[3][2], 0.07f, 1e-6);
    const enMatrix44& W = w->part3d()->transform;
    EXPECT_NEAR(W.m[3][1], 0.7f, 1e-6);
    // Tilted by 10 degrees about the car's x axis, still orthonormal.
    EXPECT_NEAR(std::fabs(std::atan2(W.m[1][2], W.m[1][1])), 0.17453292f, 1e-5);
    EXPECT_NEAR(W.m[0][0], 1.0f, 1e-6);

    carEgg->part3d()->flags3d &= uint8_t(~EN3D_VISIBLE);
    d->update(driver);
    EXPECT_FALSE(w->part3d()->flags3d & EN3D_VISIBLE);
    EXPECT_FALSE(driver->part3d()->flags3d & EN3D_VISIBLE) << "hidden in the same tick";
}

TEST_F(ShowroomDriver, HoldsTheScenesOwnWheelAndCarriesItFromTheSeatItIsGiven) {
    withPositions();
    // The wheel is there before the driver starts, so the start has to pick it up instead of
    // making another.
    enEgg* placed = named("Wheel");
    placed->part3d()->flags3d |= EN3D_VISIBLE;
    gaFrontendDriverAI* d = start();
    const std::vector<enEgg*>* wheels = enEggManager::instance().entitiesByName(enName("Wheel"));
    ASSERT_NE(wheels, nullptr);
    EXPECT_EQ(wheels->size(), 1u) << "no second wheel beside the scene's";
    EXPECT_EQ(d->wheel.get(), placed);
    // Another car's seat: the driver 0.03 below it, the wheel at the record's place in front of it.
    const float seat[3] = {0.25f, -0.1f, 0.2f};
    // A new seat recomputes both offsets with the wheel record unchanged: y is -0.1 + 0.2 = 0.1
    // and z is 0.2 - 0.03 + 0.4 = 0.57. Nothing moves until the next update.
    d->takeSeat(seat);
    EXPECT_FLOAT_EQ(d->driverOffset[0], 0.25f);
    EXPECT_FLOAT_EQ(d->driverOffset[2], 0.2f - 0.03f);
    EXPECT_FLOAT_EQ(d->wheelOffset[1], 0.1f);
    EXPECT_FLOAT_EQ(d->wheelOffset[2], 0.57f);
    d->update(driver);
    EXPECT_NEAR(driver->part3d()->transform.m[3][0], 2.25f, 1e-6);
    EXPECT_NEAR(placed->part3d()->transform.m[3][0], 2.25f, 1e-6);
    EXPECT_NEAR(placed->part3d()->transform.m[3][2], 0.57f, 1e-6);
    EXPECT_TRUE(placed->part3d()->flags3d & EN3D_VISIBLE);
}

// Both offsets stay at zero without the records, so the driver stands exactly at the car's x = 2.
// The animations exist from the start here, so the first update is enough to set up the wave.
TEST_F(ShowroomDriver, WithoutPositionsNoWheelButTheDriverFollowsAndWaves) {
    withAnimations();
    setString("Test/DriverModel", "Drivers/Driver/driver");
    gaFrontendDriverAI* d = start();
    EXPECT_EQ(enEggManager::instance().findByName(enName("Wheel")), nullptr);
    d->update(driver);
    EXPECT_FLOAT_EQ(driver->part3d()->transform.m[3][0], 2.0f);
    EXPECT_EQ(driver->part3d()->model(), enResourceRef::fromPath("Drivers/Driver/driver"));
    EXPECT_TRUE(d->animationSetUp);
    EXPECT_NEAR(d->waveStep, (1.0f / 30.0f) / 6.0f, 1e-7);
}

// The driver tries the set-up again on each update while the animation set is missing, so a set
// that arrives late is still picked up. After that the wave goes round: play to the end, pause for
// a random time, start again from 0.
TEST_F(ShowroomDriver, RetriesTheSetUpUntilTheAnimationsAreThereThenWavesAndPauses) {
    setString("Test/DriverModel", "Drivers/Driver/driver");
    gaFrontendDriverAI* d = start();
    d->update(driver);
    d->update(driver);
    EXPECT_FALSE(d->animationSetUp) << "no animation set yet";
    withAnimations();
    d->update(driver);
    ASSERT_TRUE(d->animationSetUp);
    // The part gives out its animation object under a more general type; the cast yields null if
    // the driver has put something else there.
    auto* channels = dynamic_cast<enAnimChannelSet*>(driver->part3d()->animationObject());
    ASSERT_NE(channels, nullptr);
    const enAnimChannel& c = channels->channels[0];
    EXPECT_EQ(c.animation, enName("frontwave"));
    EXPECT_EQ(c.enabled, 1);

    // The wave runs to 1 in 180 ticks (a sixth of the normal rate), then pauses 60..119 ticks and restarts.
    int ticks = 1;
    while (d->waveCountdown <= 0 && ticks < 400) d->update(driver), ++ticks;
    // A step of (1 / 30) / 6 = 1 / 180 needs 180 updates. The count began at 1 for the update that
    // did the set-up, and the limit of 400 ends the loop if the pause never comes.
    EXPECT_NEAR(ticks, 180, 2);
    EXPECT_LE(c.time, 1.0f);
    EXPECT_GT(c.time, 0.98f);
    EXPECT_GE(d->waveCountdown, 60);
    EXPECT_LE(d->waveCountdown, 119);
    // A copy is needed, since c refers to the live channel and would change along with it.
    const float held = c.time;
    while (d->waveCountdown > 1) {
        d->update(driver);
        EXPECT_EQ(c.time, held) << "paused";
    }
    // The update that ends the pause only puts the time back to 0; the one after it takes the
    // first step.
    d->update(driver);
    EXPECT_EQ(c.time, 0.0f) << "plays again from 0";
    d->update(driver);
    EXPECT_NEAR(c.time, d->waveStep, 1e-7);
}

// The first update measures the model, moves it to the origin and picks a random turning speed.
// Later updates hold the eye at a fixed 0.6 of the way from the base position to P, while the
// model goes on turning.
TEST_F(Showroom, FrontEndShowRoomCameraEasesToSixTenthsAndTurnsTheModel) {
    enEgg* e = named("showcar");
    e->part3d()->setModel(enResourceRef::fromPath("Test/ShowCar"));
    enCameraModelBox box;
    box.minimum = {-1.0f, -0.5f, -2.25f};
    box.maximum = {1.0f, 1.0f, 2.25f};
    boxes.models.push_back({enResourceRef::fromPath("Test/ShowCar"), box});
    // Away from the origin, so the test can see the camera take the entity's place as its target
    // and then move the model to 0.
    e->part3d()->transform.m[3][0] = 4.0f;

    auto* cam = new gaFrontendShowRoomCameraAI();
    enXmlNode props(enName("gaFrontendShowRoomCameraAI"));
    enPropertyList p(&props);
    const float base[3] = {0.0f, 1.0f, 5.0f};
    p.writeVec3("Position", base);
    p.writeBool("Use enPos as Target", true);
    p.writeInt("CameraID", 2);
    cam->readProperties(e, &props);
    e->setBehaviour(0, cam);
    cam->update(e);
    // Taken from the box: its top is at 1.0, and 2.25 in z is larger than 1.0 in x.
    EXPECT_FLOAT_EQ(cam->extentY, 1.0f);
    EXPECT_FLOAT_EQ(cam->extentXZ, 2.25f);
    EXPECT_FLOAT_EQ(cam->speed, 1.0f) << "climbs to 1.0 and retargets";
    EXPECT_FLOAT_EQ(cam->speedStep, -0.6f);
    EXPECT_GE(cam->angularVelocity, 0.005f);
    EXPECT_LT(cam->angularVelocity, 0.01f);
    // The angle starts at a quarter turn, and one update has added one step to it.
    EXPECT_NEAR(cam->angle, 1.5707964f + cam->angularVelocity, 1e-6);
    EXPECT_EQ(e->part3d()->transform.m[3][0], 0.0f) << "the model turns at the origin";

    // From the second update on the eye stays 0.6 of the way from the base to P; the look point is now the
    // origin and offset y is held at 0.25 - (1 - 1.5) x 0.7 = 0.6: P = (0, 1.3, -2.85).
    for (int tick = 0; tick < 3; ++tick) {
        cam->update(e);
        EXPECT_FLOAT_EQ(cam->speed, 0.6f);
        const enMatrix44& v = enViewSet::instance().view(2).transform;
        EXPECT_NEAR(v.m[3][0], 0.0f, 1e-5);
        // In numbers the eye is at y = 1 + 0.3 x 0.6 = 1.18 and z = 5 - 7.85 x 0.6 = 0.29.
        EXPECT_NEAR(v.m[3][1], 1.0f + (1.3f - 1.0f) * 0.6f, 1e-5);
        EXPECT_NEAR(v.m[3][2], 5.0f + (-2.85f - 5.0f) * 0.6f, 1e-5);
        // Half way round: the negated forward row points from P back to E.
        const enVector3 toP = enVector3{0.0f, 1.3f, -2.85f} - v.row(3);
        EXPECT_LT(v.m[2][0] * toP.x + v.m[2][1] * toP.y + v.m[2][2] * toP.z, 0.0f);
    }
}

TEST_F(Showroom, FrontEndShowRoomCameraWithAnIdOutsideTheViewsWritesNone) {
    enEgg* e = named("showcar");
    // The views are numbered 0 to 3, so 4 and -1 are the nearest ids on either side.
    for (int id : {4, -1}) {
        enViewSet::instance().resetAll();
        // Copies of all four matrices, so a write to any view is noticed, not just one to the view
        // next to the bad id.
        const enMatrix44 before[4] = {enViewSet::instance().view(0).transform, enViewSet::instance().view(1).transform,
                                      enViewSet::instance().view(2).transform, enViewSet::instance().view(3).transform};
        gaFrontendShowRoomCameraAI cam;
        cam.cameraId = id;
        cam.start(e);
        cam.update(e);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(std::memcmp(&before[i], &enViewSet::instance().view(i).transform, sizeof(enMatrix44)), 0) << id;
        EXPECT_FLOAT_EQ(cam.heightTerm, 10.0f) << "no model: the start's terms stay";
    }
}

TEST(gaDriverPositions, RoundTripsItsWheelOffset) {
    gaDriverPositions a;
    a.defaultWheel[0] = 0.1f, a.defaultWheel[1] = -0.2f, a.defaultWheel[2] = 0.55f;
    // The caller owns the node that writeFields() returns.
    std::unique_ptr<enXmlNode> node(a.writeFields());
    gaDriverPositions b;
    b.readFields(node.get());
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(b.defaultWheel[i], a.defaultWheel[i]);
    enXmlNode empty(enName("gaDriverPositions"));
    // A node without the field sets the offset to 0. It doesn't keep the 0.55 that b had read just
    // before.
    b.readFields(&empty);
    EXPECT_EQ(b.defaultWheel[2], 0.0f);
}

}  // namespace

// The benchmark's showroom does what the scene does: the car turns, the wheels follow, the driver sets up
// its wave and the camera lights the showroom.
TEST(ShowroomScenario, ATickTurnsTheCarPlacesTheWheelsAndSeatsTheWavingDriver) {
    // The scenario builds its own entities and hooks, so this test needs no fixture. Two ticks are
    // played because the angle has to add up here as well.
    sfTest::ShowroomScenario s;
    s.tick();
    s.tick();
    auto* mover = dynamic_cast<gaFrontendCarMoverAI*>(s.car->behaviour(0));
    ASSERT_NE(mover, nullptr);
    EXPECT_NEAR(mover->angle, 2 * mover->rotationSpeed, 1e-6);
    const enMatrix44& T = s.car->part3d()->transform;
    enEgg* wheel = enEggManager::instance().findByName(enName("Wheel3"));
    ASSERT_NE(wheel, nullptr);
    // Wheel 3 is the rear one on the positive x side: half a track of 1.03 along x, half a wheel
    // base of 1.3 back along z and a drop of 0.6, all in the turned car's axes.
    const enVector3 want = T.row(3) + T.row(0) * 1.03f - T.row(2) * 1.3f - T.row(1) * 0.6f;
    EXPECT_NEAR(wheel->part3d()->transform.m[3][0], want.x, 1e-5);
    EXPECT_NEAR(wheel->part3d()->transform.m[3][2], want.z, 1e-5);
    auto* figure = dynamic_cast<gaFrontendDriverAI*>(s.driver->behaviour(0));
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->animationSetUp);
    EXPECT_NE(enEggManager::instance().findByName(enName("Wheel")), nullptr);
    EXPECT_EQ(s.draw.env.carried5, 14);
    // Requests made during the tick must be gone by its end, or a run of many ticks would pile
    // them up.
    EXPECT_EQ(enParticleRequestList::of(s.car)->requests.size(), 0u) << "drained";
}
