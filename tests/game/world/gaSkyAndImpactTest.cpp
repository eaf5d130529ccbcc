// The sky behaviour (its properties, its set-up and its place under the camera) and the body impacts (the
// band weights, the contact in model space and the record each contact leaves on the model's list).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enImpactRecord.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enModelGeometry.h"
#include "engine/render/enRenderLayerList.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/world/gaAiSky.h"
#include "game/world/gaPhysicsImpact.h"

namespace {
const float kNaN = std::numeric_limits<float>::quiet_NaN();

/// A renderer that answers a view distance and one model's geometry for every part.
struct FakeRenderer : enGraphicsInterface {
    // environment() hands out this member's address, so a test changes the view distance by
    // writing here before the behaviour starts. A null geometry stands for a part with no model
    // loaded.
    enEnvironment record;
    enModelGeometry* geometry = nullptr;
    const enEnvironment* environment() override { return &record; }
    enModelGeometry* modelObject(en3d* part, int32_t word) override { return (void)part, (void)word, geometry; }
};

class SkyAndImpact : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        // The shared hook now points at a member of this fixture, so TearDown must put the
        // defaults back before the fixture goes, or later tests would reach a dead object.
        enGraphicsHooks::instance().draw = &renderer;
    }
    // The view set is shared as well and the follow test moves view 0, so it is reset here. The
    // entities made by egg() are kept as raw pointers and end through kill().
    void TearDown() override {
        enGraphicsHooks::instance().resetToDefaults();
        enViewSet::instance().resetAll();
        for (enEgg* e : eggs) e->kill();
    }
    enEgg* egg(const char* name) {
        enEgg* e = new enEgg();
        e->setName(enName(name));
        eggs.push_back(e);
        return e;
    }
    FakeRenderer renderer;
    std::vector<enEgg*> eggs;
};

std::vector<std::string> propertyNames(const enXmlNode* e) {
    std::vector<std::string> out;
    for (const enXmlNode* c = e->firstChildNode(); c; c = c->nextSiblingNode()) {
        // A property with no N attribute comes out as an empty name, which then shows in the order
        // check; a std::string cannot be made from null.
        const char* n = c->findAttribute(enName("N"));
        out.push_back(n ? n : "");
    }
    return out;
}
}  // namespace

TEST_F(SkyAndImpact, SkyPropertiesAreWrittenInOrderAndReadBack) {
    // The values set here are exact in binary, such as -12.5 and 40.75, so the trip through the
    // properties can be checked with plain equality.
    gaAiSky sky;
    sky.skyModelName = enName("dome");
    sky.skyBottomHeight = -12.5f;
    sky.fogColour[0] = 0.25f, sky.fogColour[1] = 0.5f, sky.fogColour[2] = 0.75f;
    sky.sunBottomHeight = 40.75f;
    std::unique_ptr<enXmlNode> e(sky.writeProperties());
    EXPECT_EQ(propertyNames(e.get()),
              (std::vector<std::string>{"Sky model name", "Set Sky Bottom Height", "Sky/fog color", "Set Sun Bottom Height"}));
    gaAiSky back;
    back.readProperties(nullptr, e.get());
    EXPECT_EQ(back.skyModelName, enName("dome"));
    EXPECT_EQ(back.skyBottomHeight, -12.5f);
    EXPECT_EQ(back.fogColour[2], 0.75f);
    EXPECT_EQ(back.sunBottomHeight, 40.75f);
}

TEST_F(SkyAndImpact, SkyStartPublishesTheSunAndSetsUpThePart) {
    // The published height is an integer cut toward zero: 40.75 gives 40 and -3.9 gives -3, where
    // rounding down would give -4. NaN and 3e9 have no int32 value, and converting them directly
    // is undefined in C++, so they must be caught first.
    struct Case {
        float sun;
        int32_t published;
        float viewDistance;
        const char* what;
    } cases[] = {
        {40.75f, 40, 1000.0f, "truncated"},
        {-3.9f, -3, 750.0f, "toward zero, and 750 m keeps the size"},
        {kNaN, 0, 1500.0f, "a height that is no number publishes 0"},
        {3e9f, INT32_MAX, 300.0f, "held to the integer range"},
    };
    for (const Case& c : cases) {
        // The view distance and the part's matrix must be in place before setBehaviour, since the
        // scaling happens at start.
        renderer.record.farDistance = c.viewDistance;
        enEgg* e = egg("Sky");
        en3d* part = e->part3d();
        part->flags3d = 0xFF;
        part->transform = enMatrix44::identity();
        part->transform.m[0][0] = 2.0f;  // the scale multiplies what the scene gave
        auto* sky = new gaAiSky();
        sky->skyModelName = enName("dome");
        sky->sunBottomHeight = c.sun;
        e->setBehaviour(0, sky);  // starts it
        EXPECT_EQ(enBroker::instance().getInt(enName("SunYH")), c.published) << c.what;
        EXPECT_EQ(part->model(), enResourceRef::fromPath("Misc/Sky/dome")) << c.what;
        EXPECT_EQ(enRenderLayerList::instance().name, enResourceRef::fromPath("Misc/Sky/dome")) << "the sky holder";
        EXPECT_EQ(e->drawPriority, 6);
        EXPECT_EQ(part->flags3d, 0xFD) << "only bit 1 cleared";
        // The factor is 1 / 750 per metre of view distance: 750 m gives a scale of 1, 300 m gives
        // 0.4, and 1000 m gives 1.333, which turns the preset 2 in m[0][0] into 2.667.
        const float k = c.viewDistance * 0.0013333333f;
        EXPECT_FLOAT_EQ(part->transform.m[0][0], 2.0f * k) << c.what;
        EXPECT_FLOAT_EQ(part->transform.m[1][1], k) << c.what;
        EXPECT_FLOAT_EQ(part->transform.m[2][2], k) << c.what;
        EXPECT_EQ(part->transform.m[3][3], 1.0f);
    }
    // No renderer: nothing to size by, the matrix stays as the scene gave it.
    enGraphicsHooks::instance().resetToDefaults();
    enEgg* e = egg("Sky");
    e->setBehaviour(0, new gaAiSky());
    EXPECT_EQ(e->part3d()->transform.m[1][1], 1.0f);
}

TEST_F(SkyAndImpact, TheSkyFollowsTheCameraAcrossButStaysAtItsHeightWhileTheCameraClimbs) {
    enEgg* e = egg("Sky");
    auto* sky = new gaAiSky();
    sky->skyBottomHeight = -30.0f;
    e->setBehaviour(0, sky);
    enView& view = enViewSet::instance().view(0);
    for (float height : {2.0f, 50.0f, 400.0f}) {
        // x differs at each height, so a sky that kept an old x would be noticed: at height 50 the
        // camera is at (170, 50, -75) and the sky belongs at (170, -30, -75).
        view.transform.m[3][0] = 120.0f + height, view.transform.m[3][1] = height, view.transform.m[3][2] = -75.0f;
        sky->update(e);
        const enMatrix44& t = e->part3d()->transform;
        EXPECT_EQ(t.m[3][0], 120.0f + height);
        EXPECT_EQ(t.m[3][1], -30.0f) << "camera at " << height;
        EXPECT_EQ(t.m[3][2], -75.0f);
    }
}

TEST(gaPhysicsImpact, BandWeightsByWhereTheBodyIsStruck) {
    // A body 4.5 m long and 1.5 m high centred on its origin: low below y -0.05, the middle clear of the
    // ends between z -2.05 and 2.05, the front band above z 1.125, the rear band below z -1.125, the
    // upper band above y 0.
    const gaImpactBounds box{-0.75f, 0.75f, -2.25f, 2.25f};
    struct Case {
        float y, z, weight;
        const char* what;
    } cases[] = {
        {-0.5f, 0.0f, 0.0f, "low at the middle"},
        {0.2f, 2.0f, 1.0f, "at the front end"},
        {0.2f, -2.0f, 1.0f, "at the rear end"},
        {-0.6f, 2.2f, 1.0f, "low, but past the middle's inset: the front band"},
        {0.5f, 0.0f, 0.1f, "high at the middle"},
        {0.0f, 0.0f, 0.25f, "at mid height of the middle (the upper band is strict)"},
        {0.0f, 1.125f, 0.25f, "on the front band's edge: outside it"},
        {-0.05f, 0.0f, 0.25f, "on the low edge: not low"},
    };
    // The bands overlap, so their order counts: y 0.2, z 2.0 is also in the upper band, yet the
    // front band wins and gives 1. A point in none of the bands gets 0.25.
    for (const Case& c : cases) EXPECT_EQ(gaPhysicsImpact::weightAt(box, c.y, c.z), c.weight) << c.what;
}

TEST(gaPhysicsImpact, ContactTakenIntoModelSpaceAndIdentityForAVanishingScale) {
    const gaImpactBounds box{-0.75f, 0.75f, -2.25f, 2.25f};
    // Turned a quarter about y (its forward axis along world +x), scaled 2, standing at (10, 1, -4).
    enMatrix44 m = enMatrix44::identity();
    m.m[0][0] = 0, m.m[0][2] = -2;  // side along -z
    m.m[1][1] = 2;
    m.m[2][0] = 2, m.m[2][2] = 0;  // forward along +x
    m.m[3][0] = 10, m.m[3][1] = 1, m.m[3][2] = -4;
    // Relative to the model's origin the nose is (4, 0.4, 0). Dotted with the forward row (2, 0,
    // 0) and divided by the squared scale 4, that is 8 / 4 = 2 along z; with the up row it is 0.8
    // / 4 = 0.2. The direction gives -2 / 4 = -0.5, with no translation taken off.
    const float nose[3] = {14.0f, 1.4f, -4.0f}, along[3] = {-1.0f, 0.0f, 0.0f};
    const enImpactRecord r = gaPhysicsImpact::record(m, box, nose, along, -6.0f);
    EXPECT_NEAR(r.position[0], 0.0f, 1e-6f);
    EXPECT_NEAR(r.position[1], 0.2f, 1e-6f);
    EXPECT_NEAR(r.position[2], 2.0f, 1e-6f) << "2 m ahead in the model's units";
    EXPECT_NEAR(r.direction[2], -0.5f, 1e-6f) << "turned by the rotation, divided by the squared scale; not moved";
    EXPECT_NEAR(r.direction[0], 0.0f, 1e-6f);
    EXPECT_EQ(r.speed, 6.0f) << "the strength is the speed's size";
    EXPECT_EQ(r.moveScale, 1.0f) << "the front band";
    EXPECT_EQ(r.handled, 0);

    struct Case {
        float squaredScale;
        bool identity;
    } cases[] = {{0x1p-23f, true}, {0x1p-22f, false}};
    for (const Case& c : cases) {
        enMatrix44 tiny = enMatrix44::identity();
        // The square root of 2^-23 is not exact in float, so its square may land just above the
        // limit; the loop steps the value down until it does not. For 2^-22 the root is exactly
        // 2^-11 and no step is taken.
        tiny.m[0][0] = std::sqrt(c.squaredScale);
        while (tiny.m[0][0] * tiny.m[0][0] > c.squaredScale) tiny.m[0][0] = std::nextafter(tiny.m[0][0], 0.0f);
        tiny.m[3][0] = 5.0f;
        const float p[3] = {1.0f, 0.5f, 0.0f}, d[3] = {0, 0, 1};
        const enImpactRecord t = gaPhysicsImpact::record(tiny, box, p, d, 1.0f);
        // With the identity in use the point passes through untouched, the translation ignored
        // too, so x stays 1. Above the limit the real inverse applies: (1 - 5) * 2^-11 / 2^-22 =
        // -8192.
        EXPECT_EQ(t.position[0] == 1.0f, c.identity) << "squared scale " << c.squaredScale << ": x " << t.position[0];
    }
}

TEST_F(SkyAndImpact, EachContactLeavesOneRecordAndTheListIsEmptiedEveryTick) {
    enModelGeometry body;
    // Flat x, y, z triples: the first two vertices span y -0.75 to 0.75 and z -2.25 to 2.25, the
    // same box as in the band test, and the third lies inside it.
    body.positions = {-1, -0.75f, -2.25f, 1, 0.75f, 2.25f, 0, 0, 0};
    renderer.geometry = &body;
    enEgg* car = egg("Car3");
    car->part3d()->transform.m[3][0] = 100.0f;
    // An old count is planted so that the 0 below can only come from the behaviour's start.
    enBroker::instance().setInt(enName("Race/Car3/NumberOfSmashedWindows"), 7);
    auto* impact = new gaPhysicsImpact();
    car->setBehaviour(2, impact);
    std::vector<enImpactRecord>* list = car->part3d()->impactList();
    ASSERT_NE(list, nullptr) << "attached at start";
    EXPECT_EQ(enBroker::instance().getInt(enName("Race/Car3/NumberOfSmashedWindows")), 0);

    impact->update(car);
    EXPECT_TRUE(list->empty()) << "no output record";
    auto* out = new gaVehicleOutputData();
    enBroker::instance().setObject(enName("Car3"), out);
    struct Step {
        bool contact;
        enVector3 point;
        float speed;
        size_t records;
        float weight;
        const char* what;
    } steps[] = {
        {true, {100.0f, 0.2f, 2.1f}, -9.0f, 1, 1.0f, "a hit on the nose"},
        {false, {}, 0.0f, 0, 0.0f, "no contact: the last tick's record is gone"},
        {true, {100.0f, -0.5f, 0.0f}, 3.0f, 1, 0.0f, "a scrape low along the side"},
        {true, {100.0f, 0.6f, 0.0f}, 2.0f, 1, 0.1f, "the roof"},
    };
    for (const Step& s : steps) {
        // The planted record makes a missed clear visible: a contact would then leave 2 records,
        // and a tick without contact 1.
        list->push_back(enImpactRecord());  // what the renderer has not yet emptied goes
        out->block.inContact = s.contact;
        out->block.impact.point = s.point;
        out->block.impact.normal = {0, 0, -1};
        out->block.impact.relativeSpeed = s.speed;
        impact->update(car);
        ASSERT_EQ(list->size(), s.records) << s.what;
        if (s.records == 0) continue;
        // A weight of 0 still leaves a record: the scrape at y -0.5 is listed with moveScale 0,
        // not dropped.
        EXPECT_EQ((*list)[0].moveScale, s.weight) << s.what;
        EXPECT_EQ((*list)[0].speed, std::fabs(s.speed)) << s.what;
        // The car is moved along x only, by 100, so the contact's z is the same in model space as
        // in the world.
        EXPECT_NEAR((*list)[0].position[2], s.point.z, 1e-6f) << s.what;
    }
    // No model loaded: no bounds, no record.
    renderer.geometry = nullptr;
    gaPhysicsImpact fresh;
    fresh.start(car);
    out->block.inContact = true;
    fresh.update(car);
    // The list is fetched again because a second start has run on this part since the earlier
    // pointer was taken.
    EXPECT_TRUE(car->part3d()->impactList()->empty());
}
