// The police meter: no meter without police, its 19 hidden pictures, the flash speeds, the stars for the
// energy, the fade-out after a chase and the meter that stays out when nothing writes a chase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enResourceRef.h"
#include "game/hud/gaHudAiPolice.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaPoliceManager.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
// The entity is made by begin() and not by SetUp, because a test may first have to change the race
// data or add other entities that the meter should meet at its start.
class PoliceMeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRaceRules();
        // Has to be set before begin(): the meter decides as it is attached whether to build its
        // pictures or to end its entity.
        gaRaceData::instance().setUsingPolice(true);
    }
    void TearDown() override { resetRaceRules(); }
    gaHudAiPolice* begin(int32_t group = 10) {
        egg = new enEgg();
        egg->group = group;
        // The 3D part goes on before the behaviour, since the meter hides that part as soon as it
        // is attached.
        egg->set3d(new en3d());
        meter = new gaHudAiPolice();
        egg->setBehaviour(0, meter);
        return meter;
    }
    // Stands in for whatever reports a chase: the meter reads both values from the broker for car
    // 0. A distance of 0 means that no chase is on, whatever the energy.
    void chase(float distance, float energy) {
        enBroker::instance().setFloat(enName("Race/Car0/PlayerPoliceDistance"), distance);
        enBroker::instance().setFloat(enName("Race/Car0/PlayerEnergy"), energy);
    }
    bool shown(int32_t i) const { return meter->part(i)->flags2d & EN2D_VISIBLE; }
    int32_t shownCount() const {
        int32_t n = 0;
        for (int32_t i = 0; i < gaHudAiPolice::kParts; ++i) n += shown(i);
        return n;
    }
    enEgg* egg = nullptr;
    gaHudAiPolice* meter = nullptr;
};
}  // namespace

TEST_F(PoliceMeterTest, WithoutPoliceThereIsNoMeter) {
    gaRaceData::instance().setUsingPolice(false);
    begin();
    // Attaching alone ends the entity, with no update needed, and it does so before a single
    // picture is made.
    EXPECT_TRUE(egg->isDead());
    EXPECT_EQ(meter->part(0), nullptr);
}

TEST_F(PoliceMeterTest, StartMakesNineteenHiddenPictures) {
    // A negative group checks the lower bound: the pictures go to group 0 instead of -3.
    begin(-3);
    EXPECT_FALSE(egg->part3d()->flags3d & EN3D_VISIBLE) << "the HUD entity's own 3D part is hidden";
    // The order of the parts is fixed: 0 to 3 are the lights and the grill background, 4 to 13 the
    // ten grill segments, and 14 to 18 the five stars, 19 in all.
    const char* images[gaHudAiPolice::kParts] = {"hud/coplights", "hud/bluelight", "hud/redlight", "hud/grillbackground"};
    for (int32_t i = 4; i < 14; ++i) images[i] = "hud/grillsegment";
    for (int32_t i = 14; i < 19; ++i) images[i] = "hud/smallstar";
    for (int32_t i = 0; i < gaHudAiPolice::kParts; ++i) {
        en2d* p = meter->part(i);
        ASSERT_NE(p, nullptr) << i;
        EXPECT_TRUE(p->records()[0].resource == enResourceRef::fromPath(images[i])) << i;
        EXPECT_FALSE(shown(i)) << i;
        EXPECT_FLOAT_EQ(p->transform.m[3][0], 0.0f);
    }
    for (int32_t i = 0; i < gaHudAiPolice::kParts; ++i) {
        const enEgg* e = meter->pictureEntity(i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->group, 0) << "the HUD entity's group, at least 0";
        EXPECT_EQ(e->drawPriority, i == 1 || i == 2 ? 12 : 13) << i;
    }
}

TEST(gaHudAiPolice, FlashSpeedByDistance) {
    struct Case {
        float distance, speed;
    } cases[] = {{1.0f, 0.093f}, {10.0f, 0.093f}, {35.0f, 0.0755f}, {60.0f, 0.058f}, {500.0f, 0.058f}, {NAN, 0.058f}};
    // Up to distance 10 the speed is 0.093 and from 60 on it is 0.058, with a straight line
    // between: at 35, half-way, 0.093 - 25 x 0.0007 = 0.0755. NaN gets the far value, so a bad
    // distance cannot spoil the phases.
    for (const Case& c : cases) EXPECT_NEAR(gaHudAiPolice::flashSpeed(c.distance), c.speed, 1e-6f) << c.distance;
}

TEST_F(PoliceMeterTest, HalfEnergyShowsTwoStarsAHalfAndTwoNone) {
    begin();
    chase(5.0f, 0.5f);
    // Sixty updates bring the fade close to 1. The checks still multiply by the actual fade, since
    // it need not reach 1 exactly.
    for (int32_t u = 0; u < 60; ++u) meter->update(egg);
    const float fade = meter->fade;
    EXPECT_GT(fade, 0.99f);
    // Energy 0.5 of five stars is 2.5 stars: two full, one at half alpha and two at 0. The empty
    // ones keep their visible bit and are blank through their alpha alone.
    const float alphas[5] = {1.0f, 1.0f, 0.5f, 0.0f, 0.0f};
    for (int32_t i = 0; i < 5; ++i) {
        en2d* star = meter->part(gaHudAiPolice::kFirstStar + i);
        EXPECT_TRUE(shown(gaHudAiPolice::kFirstStar + i));
        EXPECT_NEAR(star->colour[3], fade * alphas[i], 1e-5f) << "star " << i;
        EXPECT_FLOAT_EQ(star->transform.m[3][0], 244.5f + 30.0f * float(i));
        EXPECT_FLOAT_EQ(star->transform.m[3][1], 368.0f);
        EXPECT_GE(star->colour[0], 0.8f - 1e-6f);
        EXPECT_LE(star->colour[0], 0.9f + 1e-6f);
    }
    for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(shown(i)) << "lights " << i;
    for (int32_t i = gaHudAiPolice::kFirstGrill; i < gaHudAiPolice::kFirstStar; ++i) EXPECT_FALSE(shown(i)) << "grill " << i;
    EXPECT_FLOAT_EQ(meter->part(0)->transform.m[3][0], 259.0f);
    EXPECT_FLOAT_EQ(meter->part(1)->transform.m[3][1], 382.0f);
    EXPECT_FLOAT_EQ(meter->part(2)->transform.m[3][0], 302.0f);
    // The lights' phases step by the flash speed and wrap below 1.
    const float before = meter->p1;
    meter->update(egg);
    float step = meter->p1 - before;
    // A wrap within this one update makes the difference negative: from 0.95 to 0.043 is -0.907,
    // and adding 1 gives the true step of 0.093. That is the near speed, as the chase is at
    // distance 5.
    if (step < 0.0f) step += 1.0f;
    EXPECT_NEAR(step, 0.093f, 1e-5f);
    // The light is brightest at phase 0.5 and dark from 0.35 away from it, as 0.35 x 2.857143 is
    // 1. At phase 0.325 the offset is 0.175 and the light is at half strength.
    EXPECT_NEAR(meter->part(1)->colour[3], meter->fade * (1.0f - std::min(std::fabs(0.5f - meter->p1), 0.35f) * 2.857143f), 1e-5f);
}

TEST_F(PoliceMeterTest, TheMeterFadesOutOverAboutThirtyUpdatesAfterTheChase) {
    begin();
    chase(80.0f, 1.0f);
    for (int32_t u = 0; u < 80; ++u) meter->update(egg);
    // Three lights and five stars. A distance of 80, past the end of the flash speed's range,
    // still counts as a chase.
    EXPECT_EQ(shownCount(), 8) << "lights and stars, no grills";
    chase(0.0f, 1.0f);
    // The loop below stops after 100 updates, so a meter that never fades out fails the upper
    // bound instead of hanging the test.
    int32_t updates = 0;
    while (shownCount() > 0 && updates < 100) meter->update(egg), ++updates;
    EXPECT_GE(updates, 27);
    EXPECT_LE(updates, 31);
}

TEST_F(PoliceMeterTest, WithThePoliceManagerNothingWritesAChaseSoTheMeterStaysOut) {
    enEgg* police = new enEgg();
    police->setBehaviour(0, new gaPoliceManager());
    begin();
    for (int32_t u = 0; u < 40; ++u) {
        // Ticks through the manager here, not meter->update(), so that the police manager's entity
        // runs as well and has its chance to write a chase.
        enEggManager::instance().update();
        EXPECT_EQ(shownCount(), 0) << "update " << u;
    }
    EXPECT_FALSE(enBroker::instance().exists(enName("Race/Car0/PlayerPoliceDistance")));
    EXPECT_FLOAT_EQ(meter->fade, 0.0f);
}
