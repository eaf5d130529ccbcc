// The car title tags: labels by index and traffic, distance and screen fading, the rise with distance, the
// limit on time on screen, the pause menu, and the gap text with its 0/0 cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enView.h"
#include "game/hud/gaAiVehicleTitle.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceVehicleTitles.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
// Each test starts from reset race rules, four cars, and HUD 0 showing car 0, so the tags measure
// their gaps against car 0. With view 0 at the origin looking along -z, a car placed at z = -d
// stands d in front of the camera.
class VehicleTitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRaceRules();
        cars = makeMemoryCars(4);
        race().setHudPlayerID(0, 0);
        enView& view = enViewSet::instance().view(0);
        view.reset();
        view.setViewport(0, 0, 640, 480);  // at the origin, looking along -z
    }
    void TearDown() override { resetRaceRules(); }
    static gaRaceData& race() { return gaRaceData::instance(); }
    /// A tag as the race start makes it for a network car.
    gaAiVehicleTitle* networkTag(int32_t car, const char* text) {
        // The fixture remembers only the newest entity, and run() passes that one to the tag. A
        // test that makes a second tag can therefore no longer drive the first one through run().
        entity = new enEgg();
        EXPECT_TRUE(gaAiVehicleTitle::raceTitles().attachNetworkTitle(entity, car, text));
        // The cast relies on the title sitting in slot 0. The EXPECT above does not stop the test,
        // so a failed attach would still reach this line.
        return static_cast<gaAiVehicleTitle*>(entity->behaviour(0));
    }
    void run(gaAiVehicleTitle* tag, int32_t updates) {
        // Updates the tag directly and leaves the entity manager out, so the cars stay exactly
        // where a test placed them and each call counts as one update.
        for (int32_t i = 0; i < updates; ++i) tag->update(entity);
    }
    bool shown(const gaAiVehicleTitle* tag) const { return tag->part()->flags2d & EN2D_VISIBLE; }
    std::vector<std::unique_ptr<MemoryCar>> cars;
    enEgg* entity = nullptr;
};
}  // namespace

TEST_F(VehicleTitleTest, LabelsByIndexAndTraffic) {
    struct Case {
        bool traffic;
        int32_t cars, index;
        const char* label;
    } cases[] = {{false, 4, 3, "2"}, {false, 4, 0, "-1"}, {true, 4, 2, ""}, {true, 4, 6, "2"}, {true, 4, 4, "0"}};
    // Without traffic the label is the index minus 1: 3 gives "2" and 0 gives "-1". With traffic
    // the number of race cars is taken off instead: 6 - 4 gives "2", 4 - 4 gives "0", and index 2,
    // below the 4 race cars, gets no label.
    for (const Case& c : cases) {
        race().setUsingTraffic(c.traffic);
        race().setNumCars(c.cars);
        enEgg* e = new enEgg();
        auto* tag = new gaAiVehicleTitle(c.index);
        e->setBehaviour(0, tag);
        EXPECT_EQ(tag->label(), c.label) << c.index;
        EXPECT_EQ(e->part2d(), tag->part());
        EXPECT_EQ(e->tickPriority, 6);
        EXPECT_EQ(e->drawPriority, 1);
        EXPECT_FLOAT_EQ(tag->part()->transform.m[0][0], 0.1f);
        // A tag built by hand has the distance logic off and the small 0.1 scale. Tags from
        // networkTag() have it on and are drawn at scale 2, as the next test checks.
        EXPECT_FALSE(tag->distanceLogic);
    }
}

TEST_F(VehicleTitleTest, NetworkTagsShowOnlyBetweenThirtyAndTwoHundredFortyMetres) {
    struct Case {
        float distance;
        bool shown;
        float rise;
    } cases[] = {{25.0f, false, 0.0f}, {100.0f, true, 1.4f}, {300.0f, false, 4.0f}, {200.0f, true, 4.0f}, {60.0f, true, 0.0f}};
    // The rise is 0 up to at least 60, 1.4 at 100, and already at its ceiling of 4 at 200, so 300
    // gives the same value. It is computed even where the tag is hidden, as at 300.
    for (const Case& c : cases) {
        cars[2]->place({0.0f, 0.0f, -c.distance}, {1, 0, 0}, 0.0f);
        gaAiVehicleTitle* tag = networkTag(2, "Peer");
        EXPECT_EQ(tag->label(), "Peer");
        EXPECT_TRUE(tag->distanceLogic);
        // Thirty updates let the fade settle to within 0.01 of its end value, yet stay far below
        // the 120 updates after which the limit on time on screen could hide the tag.
        run(tag, 30);
        EXPECT_EQ(shown(tag), c.shown) << c.distance;
        EXPECT_NEAR(tag->shownAlpha(), c.shown ? 1.0f : 0.0f, 0.01f) << c.distance;
        // The car stands at height 0, so the tag's height is the fixed 1.8 plus the rise: at
        // distance 100 that is 1.8 + 1.4 = 3.2.
        EXPECT_NEAR(tag->part()->transform.m[3][1], 1.8f + c.rise, 1e-4f) << c.distance;
        EXPECT_FLOAT_EQ(tag->part()->transform.m[0][0], 2.0f);
        EXPECT_FLOAT_EQ(tag->part()->transform.m[3][2], -c.distance);
        EXPECT_NEAR(gaAiVehicleTitle::rise(c.distance), c.rise, 1e-5f);
        entity->kill();
    }
}

TEST_F(VehicleTitleTest, ATagLongOnScreenFadesOutUntilTheCarLeavesIt) {
    cars[1]->place({0.0f, 0.0f, -100.0f}, {1, 0, 0}, 0.0f);
    gaAiVehicleTitle* tag = networkTag(1, "Peer");
    // 121 is the first count above 120. Both conditions must hold for the target to drop to 0:
    // more than 120 updates on screen, and more than 70 of them shown.
    run(tag, 121);
    EXPECT_EQ(tag->onScreenCount(), 121);
    EXPECT_GT(tag->shownCount(), 70);
    EXPECT_EQ(tag->targetAlpha(), 0.0f) << "more than 120 on screen, more than 70 of them shown";
    // Only the target has dropped so far; the alpha needs these further updates to follow it down
    // before the visible bit is cleared.
    run(tag, 20);
    EXPECT_FALSE(shown(tag));
    // Off the screen (x past 580) the counters start again, and back on it the tag shows.
    cars[1]->place({100.0f, 0.0f, -50.0f}, {1, 0, 0}, 0.0f);
    // One update off the screen is enough to reset the count, but it has to happen. Moving the car
    // straight back without it would leave the old count running and the tag hidden.
    run(tag, 1);
    EXPECT_EQ(tag->onScreenCount(), 0);
    cars[1]->place({0.0f, 0.0f, -100.0f}, {1, 0, 0}, 0.0f);
    run(tag, 20);
    EXPECT_TRUE(shown(tag));
}

TEST_F(VehicleTitleTest, ThePauseMenuAndAHiddenCarHideTheTag) {
    cars[1]->place({0.0f, 0.0f, -100.0f}, {1, 0, 0}, 0.0f);
    gaAiVehicleTitle* tag = networkTag(1, "Peer");
    run(tag, 20);
    ASSERT_TRUE(shown(tag));
    enBroker::instance().setBool(enName("Race/PauseMenu/Enabled"), true);
    // A single update is enough here: the pause menu hides the tag at once instead of fading it,
    // while coming back is given 20 updates.
    run(tag, 1);
    EXPECT_FALSE(shown(tag));
    enBroker::instance().setBool(enName("Race/PauseMenu/Enabled"), false);
    run(tag, 20);
    EXPECT_TRUE(shown(tag));
    // Clears just the visible bit and keeps the car's other flags. The cast is there because ~ and
    // & work on int, while the flags are written back as a uint8_t.
    cars[1]->entity->part3d()->flags3d = uint8_t(cars[1]->entity->part3d()->flags3d & ~EN3D_VISIBLE);
    run(tag, 1);
    EXPECT_FALSE(shown(tag)) << "the car entity's 3D visible bit";
}

TEST_F(VehicleTitleTest, GapTextsIncludingTheStartAndLevelCarsAtRest) {
    cars[3]->place({0.0f, 0.0f, -100.0f}, {1, 0, 0}, 0.0f);
    gaAiVehicleTitle* tag = networkTag(3, "Peer");
    struct Case {
        float ownDistance, ownTime, otherDistance;
        const char* text;
        const char* what;
    } cases[] = {
        {1000.0f, 50.0f, 900.0f, "Peer (+0'05.00)", "20 m/s, 100 m ahead"},
        {900.0f, 45.0f, 1000.0f, "Peer (-0'05.00)", "behind"},
        {1000.0f, 50.0f, 1000.0f, "Peer (+0'00.00)", "level"},
        {0.0f, 0.0f, 0.0f, "Peer (+99'59.99)", "the start: 0 m in 0 s, 0/0"},
        {0.0f, 30.0f, 0.0f, "Peer (+99'59.99)", "level cars at v = 0: 0/0"},
        {0.0f, 30.0f, 50.0f, "Peer (-99'59.99)", "v = 0 with a gap"},
        {50000.0f, 10.0f, 0.0f, "Peer (+8'20.00)", "v held to 100 m/s"},
    };
    // The gap is the difference in distance divided by HUD 0's average speed: 1000 m in 50 s is 20
    // m/s, so 100 m ahead reads +5 s. The speed is capped at 100 m/s, so 50000 m in 10 s gives
    // 50000 / 100 = 500 s, or 8'20. At speed 0 the division gives NaN or an infinity, and both end
    // in the 99'59.99 text; only a negative gap shows a minus.
    for (const Case& c : cases) {
        setCarFloat("Race/Car%d/CarTotalDistanceAroundTrack", 0, c.ownDistance);
        setCarFloat("Race/Car%d/CarTotalDistanceAroundTrack", 3, c.otherDistance);
        race().setCarTime(0, c.ownTime);
        run(tag, 1);
        EXPECT_EQ(tag->text(), c.text) << c.what;
        // The gap is put together with the label anew on each update. If it were added to the
        // label itself, the second case would already show two brackets.
        EXPECT_EQ(tag->label(), "Peer") << "the label is kept";
    }
    // HUD 0's own car shows its label alone.
    cars[0]->place({0.0f, 0.0f, -100.0f}, {1, 0, 0}, 0.0f);
    // From here on, entity belongs to car 0's tag, which is what run(own, 1) needs. There is no
    // gap to show for the car that the gaps are measured from.
    gaAiVehicleTitle* own = networkTag(0, "Me");
    run(own, 1);
    EXPECT_EQ(own->text(), "Me");
}

TEST_F(VehicleTitleTest, OutlinedTextIsFourBlackCopiesAndOneInColour) {
    gaAiVehicleTitle* tag = networkTag(1, "AB");
    const float colour[4] = {1.0f, 0.5f, 0.25f, 0.8f};
    tag->drawOutlinedText("AB", colour, true);
    const auto& records = tag->part()->records();
    ASSERT_EQ(records.size(), 5u);
    // The black copies come first, one unit out at each corner, and the coloured one last at no
    // offset. All five share the alpha of the colour passed in, so the outline fades together with
    // the text.
    const float offsets[5][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}, {0, 0}};
    for (size_t k = 0; k < 5; ++k) {
        // No font is loaded here: the text measures 0 and centring adds nothing.
        EXPECT_FLOAT_EQ(records[k].position[0], offsets[k][0]) << k;
        EXPECT_FLOAT_EQ(records[k].position[1], offsets[k][1]) << k;
        EXPECT_FLOAT_EQ(records[k].colour[0], k < 4 ? 0.0f : 1.0f) << k;
        EXPECT_FLOAT_EQ(records[k].colour[3], 0.8f) << k;
        // Two indices for the two letters of "AB".
        EXPECT_EQ(records[k].indices.size(), 2u);
    }
    const float faint[4] = {1, 1, 1, 0.05f};
    tag->drawOutlinedText("AB", faint, true);
    EXPECT_FALSE(shown(tag)) << "alpha 0.05 is not above 0.05";
}
