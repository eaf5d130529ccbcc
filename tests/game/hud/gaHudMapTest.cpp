// The HUD map, its car markers and the direction arrow: texel conversion, the disc's turn and texture
// centre, bad mappings, the markers' radius, bearing and layers, the arrow's target, easing and hiding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/hud/gaHudAiArrow.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/hud/gaHudAiMap.h"
#include "game/hud/gaHudAiMarker.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
constexpr float kPi = 3.14159265f;

// Three cars, with HUD 0 following car 0, and an entity named "HudManager" that carries the
// layout. The name matters: a marker that starts without that entity is removed at once.
class HudMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRaceRules();
        cars = makeMemoryCars(3);
        gaRaceData::instance().setHudPlayerID(0, 0);
        manager = new enEgg();
        manager->setName(enName("HudManager"));
        layout = new gaHudAiLayout();
        manager->setBehaviour(0, layout);
    }
    void TearDown() override { resetRaceRules(); }

    /// An entity with a 2D part placed at (x, y) and the behaviour in slot 1.
    enEgg* hudEntity(enAI* behaviour, float x, float y, const char* name = "HudMap") {
        enEgg* e = new enEgg();
        e->setName(enName(name));
        en2d* part = new en2d();
        part->reset();
        part->transform.m[3][0] = x;
        part->transform.m[3][1] = y;
        // The part, with its position already written, goes on before the behaviour. The
        // behaviours start inside setBehaviour, and the map sets up its disc on this part and
        // keeps the position it finds there.
        e->set2d(part);
        e->setBehaviour(1, behaviour);
        return e;
    }
    std::vector<std::unique_ptr<MemoryCar>> cars;
    enEgg* manager = nullptr;
    gaHudAiLayout* layout = nullptr;
};

bool visible(const enEgg* e) { return e->part2d()->flags2d & EN2D_VISIBLE; }
}  // namespace

TEST_F(HudMapTest, StartTurnsTexelsIntoFractionsAndPutsThePartInDiscMode) {
    auto* map = new gaHudAiMap();
    map->mapTexture = enName("hud/map_track_1");
    enEgg* e = hudEntity(map, 62.0f, 62.0f);
    en2d* part = e->part2d();
    EXPECT_FALSE(part->flags2d & EN2D_DRAW_RECORDS) << "map mode is the disc";
    EXPECT_FLOAT_EQ(part->discRadius, 60.0f);
    // The default scale is 60 texels on a texture of 512, so the disc reaches 60/512, about 0.117
    // of the texture's width, from its centre.
    EXPECT_FLOAT_EQ(part->discTextureRadius, 60.0f / 512.0f);
    EXPECT_FLOAT_EQ(map->texPoint2[0], 1.0f);
    // The default world rectangle runs from -100 to 100 on both axes. One world unit is therefore
    // 1/200 of the texture, and x = 50 falls at 0.5 + 50/200 = 0.75.
    EXPECT_FLOAT_EQ(map->sx, 1.0f / 200.0f);
    EXPECT_FLOAT_EQ(map->sz, 1.0f / 200.0f);
    EXPECT_TRUE(part->discTexture == enResourceRef::fromPath("hud/map_track_1"));
    // The written properties are texels again.
    std::unique_ptr<enXmlNode> written(map->writeProperties());
    enPropertyList p(written.get());
    float scale = 0.0f, t2[2] = {0, 0};
    p.readFloat("Scale", scale);
    p.readVec2("TexPoint2", t2);
    // The start divided the fields by the resolution, so writing has to multiply them back: 60/512
    // becomes 60 again. Written as fractions, they would be divided a second time on the next
    // load.
    EXPECT_FLOAT_EQ(scale, 60.0f);
    EXPECT_FLOAT_EQ(t2[0], 512.0f);
}

TEST_F(HudMapTest, TheDiscTurnsWithTheHeadingAndCentresOnTheCar) {
    auto* map = new gaHudAiMap();
    enEgg* e = hudEntity(map, 62.0f, 62.0f);
    // The angles follow atan2(-forward.z, forward.x) less a quarter turn. Heading +z gives -pi/2 -
    // pi/2 = -pi, and heading (3, 0, -3) gives pi/4 - pi/2. Comparing sines and cosines makes
    // whole turns irrelevant.
    struct Case {
        enVector3 position, forward;
        float angle, u, v;
        const char* what;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, -kPi / 2, 0.5f, 0.5f, "at the world's middle, heading +x"},
        {{50, 3, -25}, {0, 0, 1}, -kPi, 0.75f, 0.375f, "heading +z; the height is ignored"},
        {{-100, 0, 100}, {-1, 0, 0}, -kPi * 1.5f, 0.0f, 1.0f, "at the corner, heading -x"},
        {{0, 0, 0}, {3, 0, -3}, kPi / 4 - kPi / 2, 0.5f, 0.5f, "a long heading vector is normalised"},
    };
    for (const Case& c : cases) {
        cars[0]->place(c.position, c.forward, 10.0f);
        // One map goes through all the cases, so an update has to write the turn afresh. A turn
        // added to the previous one would fail from the second case on.
        map->update(e);
        const enMatrix44& m = e->part2d()->transform;
        EXPECT_NEAR(m.m[0][0], std::cos(c.angle), 1e-5f) << c.what;
        EXPECT_NEAR(m.m[0][1], std::sin(c.angle), 1e-5f) << c.what;
        EXPECT_NEAR(m.m[1][0], -std::sin(c.angle), 1e-5f) << c.what;
        EXPECT_FLOAT_EQ(m.m[3][0], 62.0f) << "the part keeps its start position";
        EXPECT_FLOAT_EQ(m.m[3][1], 62.0f);
        EXPECT_NEAR(e->part2d()->discCentreUV[0], c.u, 1e-6f) << c.what;
        EXPECT_NEAR(e->part2d()->discCentreUV[1], c.v, 1e-6f) << c.what;
    }
    // A car pointing straight up has no level heading: the turn stays, no NaN reaches the transform.
    const enMatrix44 before = e->part2d()->transform;
    cars[0]->orient({1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, 0, 0});
    map->update(e);
    // The whole matrix is compared byte for byte, so a change to any element fails, not just one
    // to the turn.
    EXPECT_EQ(std::memcmp(&before, &e->part2d()->transform, sizeof before), 0);
}

TEST_F(HudMapTest, AMappingOfZeroOrNotFiniteRemovesTheMapWithOneLine) {
    // Each function spoils one field before the map starts. Setting worldPoint2[1] to -100 makes
    // it equal to the default worldPoint1[1], a span of zero. An empty texel span is reported
    // under "WorldPoint2" too, as the last case shows.
    struct Case {
        void (*spoil)(gaHudAiMap&);
        const char* property;
    } cases[] = {
        {[](gaHudAiMap& m) { m.texResolution = 0; }, "TexResolution"},
        {[](gaHudAiMap& m) { m.worldPoint2[0] = m.worldPoint1[0]; }, "WorldPoint2"},
        {[](gaHudAiMap& m) { m.worldPoint2[1] = -100.0f; }, "WorldPoint2"},
        {[](gaHudAiMap& m) { m.scale = NAN; }, "Scale"},
        {[](gaHudAiMap& m) { m.worldPoint1[1] = INFINITY; }, "WorldPoint1"},
        {[](gaHudAiMap& m) { m.texPoint2[0] = m.texPoint1[0]; }, "WorldPoint2"},
    };
    for (const Case& c : cases) {
        auto* map = new gaHudAiMap();
        c.spoil(*map);
        // The capture begins before the entity is built because the line is printed while the
        // behaviour is attached. The full output is compared, so a second line would fail as well.
        testing::internal::CaptureStdout();
        enEgg* e = hudEntity(map, 62.0f, 62.0f, "MiniMap");
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, std::string("gaHudAiMap: MiniMap: ") + c.property + " gives no map scale; the map is removed\n");
        EXPECT_TRUE(e->isDead()) << c.property;
        // An update that still reaches the removed map must leave the transform alone; 1 is the
        // value the part had before the map was attached.
        map->update(e);
        EXPECT_FLOAT_EQ(e->part2d()->transform.m[0][0], 1.0f) << "no turn is written";
    }
}

TEST_F(HudMapTest, TheToolModeHasNoMapMarkersOrArrowDisplays) {
    // The mode has to be set before the entities are built, since the behaviours read it as they
    // start.
    enBroker::instance().setInt(enName("Frontend/Mode"), 11);
    EXPECT_TRUE(hudEntity(new gaHudAiMap(), 62, 62)->isDead());
    auto* marker = new gaHudAiMarker();
    // Car 1 is not HUD 0's own car, so the marker's removal can only come from the mode.
    marker->num = 1;
    EXPECT_TRUE(hudEntity(marker, 0, 0, "Marker1")->isDead());
}

TEST_F(HudMapTest, MarkersStartHiddenAndLeaveOutTheOwnCarAndAMissingLayout) {
    auto* own = new gaHudAiMarker();
    own->num = 0;
    EXPECT_TRUE(hudEntity(own, 0, 0, "Marker0")->isDead()) << "HUD 0's own car";
    auto* other = new gaHudAiMarker();
    other->num = 2;
    enEgg* e = hudEntity(other, 0, 0, "Marker2");
    EXPECT_FALSE(e->isDead());
    EXPECT_FALSE(visible(e));
    manager->kill();
    // The kill is followed by an entity update so that the manager is gone before the next marker
    // looks for it.
    enEggManager::instance().update();
    auto* orphan = new gaHudAiMarker();
    orphan->num = 1;
    EXPECT_TRUE(hudEntity(orphan, 0, 0, "Marker1")->isDead()) << "no HudManager";
}

TEST_F(HudMapTest, AMarkerSitsAtItsCarsDistanceAndBearingInsideTheRadius) {
    auto* marker = new gaHudAiMarker();
    marker->num = 1;
    // At 2 pixels per metre, 20 m becomes 40 pixels from the disc's centre at (62, 62): x = 62 +
    // 40 = 102 to the car's left, y = 62 - 40 = 22 ahead. The limit is strict, so 30 m, exactly 60
    // pixels, is already hidden.
    marker->scale = 2.0f;
    marker->radius = 60.0f;
    enEgg* e = hudEntity(marker, 0, 0, "Marker1");
    // The own car stands away from the origin, so a marker placed by the other car's absolute
    // position instead of the offset would fail.
    cars[0]->place({10, 0, 10}, {1, 0, 0}, 0.0f);
    struct Case {
        enVector3 offset;
        bool shown;
        float x, y;
        const char* what;
    } cases[] = {
        {{0, 0, 20}, true, 102.0f, 62.0f, "20 m to the car's left: r 40 at bearing 0"},
        {{20, 0, 0}, true, 62.0f, 22.0f, "20 m ahead, as the map turns the heading"},
        {{-10, 0, 0}, true, 62.0f, 82.0f, "10 m behind"},
        {{0, 29.9f, 0}, true, 62.0f, 62.0f, "straight above: no bearing, the centre"},
        {{0, 0, 30}, false, 0, 0, "r 60 is not inside the radius"},
        {{0, 0, -40}, false, 0, 0, "far away"},
    };
    for (const Case& c : cases) {
        cars[1]->place(enVector3{10, 0, 10} + c.offset, {1, 0, 0}, 0.0f);
        marker->update(e);
        EXPECT_EQ(visible(e), c.shown) << c.what;
        // A hidden marker's position is not checked, which is why those cases carry zeros.
        if (!c.shown) continue;
        EXPECT_NEAR(e->part2d()->transform.m[3][0], c.x, 1e-3f) << c.what;
        EXPECT_NEAR(e->part2d()->transform.m[3][1], c.y, 1e-3f) << c.what;
    }
    // Both cars' layers hidden: no dot (the layout applies after its start delay).
    cars[1]->place({10, 0, 20}, {1, 0, 0}, 0.0f);
    layout->setPlayerLayerVisible(0, false);
    layout->setPlayerLayerVisible(1, false);
    // The loop runs kStartDelay + 1 updates, one more than the delay, so the layers are really
    // hidden when the marker looks. Once the delay is over, a single update is enough to show a
    // layer again.
    for (int i = 0; i <= gaHudAiLayout::kStartDelay; ++i) layout->update(manager);
    marker->update(e);
    EXPECT_FALSE(visible(e));
    layout->setPlayerLayerVisible(1, true);
    layout->update(manager);
    marker->update(e);
    EXPECT_TRUE(visible(e)) << "the marked car's player layer is enough";
}

TEST_F(HudMapTest, TheArrowIsPlacedOnTheScreenAndHiddenWithoutAChase) {
    // The entity starts bare: the arrow supplies the name, the draw priority and the 3D part
    // itself while it is attached.
    enEgg* e = new enEgg();
    auto* arrow = new gaHudAiArrow();
    e->setBehaviour(0, arrow);
    EXPECT_EQ(e->name(), enName("DirectionArrow"));
    EXPECT_EQ(e->drawPriority, 4);
    en3d* part = e->part3d();
    EXPECT_TRUE(part->model() == enResourceRef::fromPath("Misc/Arrow/Arrow"));
    EXPECT_EQ(part->draw2d, 1) << "drawn with the screen's transforms";
    // A row's length gives the scale whatever way the arrow is turned.
    EXPECT_NEAR(part->transform.row(0).length(), 112.0f, 1e-3f);
    EXPECT_NEAR(part->transform.row(2).length(), 112.0f, 1e-3f);
    EXPECT_FLOAT_EQ(part->transform.m[3][0], 320.0f);
    EXPECT_FLOAT_EQ(part->transform.m[3][1], 408.0f);

    // With a centre line in place, the arrow can't be hidden for want of a marker; the police
    // distance and the start camera alone decide the cases.
    setMarkers("CentreLine", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    struct Case {
        float police;
        int32_t startCamera;
        bool shown;
        const char* what;
    } cases[] = {{0.0f, 0, false, "no chase: police distance 0 (nothing writes one)"},
                 {25.0f, 0, true, "a chase"},
                 {25.0f, 1, false, "the start camera runs"}};
    // The same arrow goes hidden, shown, hidden, so an update has to clear the visible flag as
    // well as set it.
    for (const Case& c : cases) {
        enBroker::instance().setFloat(enName("Race/Car0/PlayerPoliceDistance"), c.police);
        enBroker::instance().setInt(enName("Race/StartCameraState0"), c.startCamera);
        arrow->update(e);
        EXPECT_EQ(bool(part->flags3d & EN3D_VISIBLE), c.shown) << c.what;
    }
}

TEST_F(HudMapTest, TheArrowEasesTowardTheMarkerSevenAheadWrapping) {
    // A ring of 10 markers; the car at marker 5 heading +x; marker 5 + 7 wraps to 2.
    std::vector<enVector3> ring;
    // The other markers lie far ahead on +x, at a bearing of 0. An arrow that picked the wrong
    // one, or did not wrap (5 + 7) % 10 = 2, would stay near 0 instead of turning toward pi/2.
    for (int i = 0; i < 10; ++i) ring.push_back({100.0f + float(i), 0.0f, 0.0f});
    ring[2] = {0.0f, 0.0f, -50.0f};  // straight to the car's right (its x axis is -z here)
    setMarkers("CentreLine", ring);
    setCarInt("Race/Car%d/LastMarker", 0, 5);
    cars[0]->place({0, 0, 0}, {1, 0, 0}, 0.0f);
    enEgg* e = new enEgg();
    auto* arrow = new gaHudAiArrow();
    e->setBehaviour(0, arrow);
    float expected = 0.0f;
    for (int u = 0; u < 40; ++u) {
        arrow->update(e);
        // Each update keeps 95% of the angle and takes 5% of the target. The first gives about
        // 0.079; after 40 the rest is 0.95^40, about 0.13, so the angle is about 1.37, above the
        // 1.3 checked below.
        expected = expected * 0.95f + (kPi / 2) * 0.05f;
        ASSERT_NEAR(arrow->angle, expected, 1e-4f) << "update " << u;
    }
    EXPECT_GT(arrow->angle, 1.3f);
    EXPECT_GT(e->part3d()->transform.m[2][0], 0.0f) << "the arrow's far end points to the screen's right";
    // The short way round across the half turn.
    EXPECT_NEAR(gaHudAiArrow::ease(3.0f, -3.0f), 3.0f + 0.05f * (2.0f * kPi - 6.0f), 1e-5f);
    // An empty centre line leaves the arrow still.
    const float still = arrow->angle;
    enMarkerListRegistry::instance().create(enName("CentreLine"));
    arrow->update(e);
    // Exact equality is meant: with no marker to aim at, the angle must not ease at all, not even
    // slightly.
    EXPECT_EQ(arrow->angle, still);
    EXPECT_TRUE(std::isfinite(e->part3d()->transform.m[0][0]));
}
