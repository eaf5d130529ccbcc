// The ad surface behaviours: the slot by "ObjectName", its life with the behaviour, and a visible
// advert's texture refresh and exposure to the nearest car.
#include "game/frontend/ads/gaAdSurfaceAI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "game/frontend/ads/gaAdClient.h"
#include "game/frontend/ads/gaAdEngine.h"
#include "tests/support/cameraScene.h"
#include "tests/support/tempFolder.h"
#include "tests/support/textureRig.h"

namespace {

// Starts again from the identity matrix, so any earlier rotation or scale is lost. The position
// goes into row 3, the row that the exposure test later reads back from the slot's transform.
void moveTo(enEgg* e, const enVector3& at) {
    e->part3d()->transform = enMatrix44::identity();
    e->part3d()->transform.m[3][0] = at.x;
    e->part3d()->transform.m[3][1] = at.y;
    e->part3d()->transform.m[3][2] = at.z;
}

// Runs one real ad client against a temporary ad list with the single slot "tv", its texture taken
// from the texture rig. The renderer and view are set up so that an advert's visibility can be
// worked out by hand.
class gaAdSurfaceAITest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the ad engine is created, so that whatever it puts under the cache home lands
        // in the test's own folder.
        setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
        ASSERT_TRUE(rig.started());
        rig.writeStream("ads\\tv", sfTest::solidChain(8, 4, 0xFF2040C0));
        const std::string list = "<Ads>\n<Ad Slot=\"tv\" Image=\"tv\"/>\n</Ads>\n";
        rig.writeFile("ads\\ads", "xml", std::vector<uint8_t>(list.begin(), list.end()));
        resetAdClient();
        ASSERT_TRUE(createAdEngine());
        // Handed over after resetAdClient, which would otherwise run on the state that holds this
        // pointer.
        adClientState().textures = &rig.textures();
        saved = enGraphicsHooks::instance().draw;
        // The depth range is 1 to 500, so an advert 60 in front of the camera lies well inside it.
        renderer.record.nearDistance = 1.0f;
        renderer.record.farDistance = 500.0f;
        enGraphicsHooks::instance().draw = &renderer;
        enViewSet::instance().resetAll();
        enViewSet::instance().activeViews = 1;
        enViewSet::instance().updateAll();  // at the origin, looking along minus z
    }
    void TearDown() override {
        // Entities go first, while the ad client is still set up, because a surface behaviour
        // gives its slot back when it is destroyed.
        enEggManager::instance().clear();
        // The renderer is a member of the fixture, so the global hook must not point at it once
        // the test is over.
        enGraphicsHooks::instance().draw = saved;
        resetAdClient();
        unsetenv("XDG_CACHE_HOME");
    }
    // The properties are read before the behaviour is attached, so the slot name is known by the
    // time it looks for its advert. No start call is needed here: the exposure test finds the slot
    // filled right after this returns. The entity is kept in the member for the later update
    // calls.
    template <typename T> T* place(const char* objectName, const enVector3& at) {
        enXmlNode element(enName("advert"));
        enPropertyList(&element).writeText("ObjectName", objectName);
        enEgg* e = new enEgg();
        moveTo(e, at);
        auto* b = new T();
        b->readProperties(e, &element);
        e->setBehaviour(0, b);
        entity = e;
        return b;
    }
    // Cars are recognised by entity name alone, "Car0", "Car3" and so on; they carry no behaviour
    // here.
    void car(int i, const enVector3& at) {
        enEgg* e = new enEgg();
        e->setName(enName(("Car" + std::to_string(i)).c_str()));
        moveTo(e, at);
    }

    sfTest::TempFolder cache;
    sfTest::TextureRig rig;
    sfTest::SettingsRenderer renderer;
    enGraphicsInterface* saved = nullptr;
    enEgg* entity = nullptr;
};

TEST_F(gaAdSurfaceAITest, EachKindTakesItsSlotByObjectNameAndGivesItBack) {
    struct Case {
        const char* kind;
        // A plain function pointer is enough because the lambdas capture nothing; the casts give
        // all three the same return type.
        gaAdSurfaceAI* (*make)();
    };
    const Case cases[] = {
        {"gaAds3DObjectAI", [] { return static_cast<gaAdSurfaceAI*>(new gaAds3DObjectAI()); }},
        {"gaAdsBillboardAI", [] { return static_cast<gaAdSurfaceAI*>(new gaAdsBillboardAI()); }},
        {"gaAdsDecalAI", [] { return static_cast<gaAdSurfaceAI*>(new gaAdsDecalAI()); }},
    };
    const enResourceRef texture = enResourceRef::fromPath("$dfengine$\\tv");
    for (const Case& c : cases) {
        std::unique_ptr<gaAdSurfaceAI> b(c.make());
        EXPECT_STREQ(b->className.text(), c.kind);
        enXmlNode element(enName(c.kind));
        enPropertyList(&element).writeText("ObjectName", "tv");
        // The properties are read without an entity, then written to a new node that the test
        // owns, which checks the round trip of the name before any slot is taken.
        b->readProperties(nullptr, &element);
        std::unique_ptr<enXmlNode> written(b->writeProperties());
        enString name;
        ASSERT_TRUE(enPropertyList(written.get()).readString("ObjectName", name)) << c.kind;
        EXPECT_STREQ(name.text(), "tv") << c.kind;

        enEgg* e = new enEgg();
        // Started by hand on an entity it is not attached to, so the unique_ptr stays the only
        // owner and the reset below really destroys the behaviour.
        b->start(e);
        ASSERT_NE(b->slot, nullptr) << c.kind;
        EXPECT_TRUE(rig.textures().contains(texture)) << c.kind;
        // Destroying the behaviour must empty the slot list and drop the texture, which also lets
        // the next kind begin from a clean client.
        b.reset();
        EXPECT_TRUE(adClientState().slots.empty()) << c.kind << ": the behaviour gives its advert back";
        EXPECT_FALSE(rig.textures().contains(texture)) << c.kind;
    }
    std::unique_ptr<gaAdsBillboardAI> billboard(new gaAdsBillboardAI());
    enXmlNode element(enName("gaAdsBillboardAI"));
    enPropertyList(&element).writeText("ObjectName", "tv");
    billboard->readProperties(nullptr, &element);
    billboard->start(new enEgg());
    // The billboard also publishes the path of its advert's texture, the same path the loop looked
    // up in the texture store.
    EXPECT_STREQ(billboard->textureResource.text(), "$dfengine$\\tv");

    gaAds3DObjectAI none;
    none.start(new enEgg());
    EXPECT_EQ(none.slot, nullptr) << "no ObjectName: no advert";
}

// Car0 is 260 from the advert and Car3 is 60, so the exposure must come from Car3 although Car0
// has the lower number and was made first. Car0 would give (300 - 260) / 3, about 13.3, instead of
// 80.
TEST_F(gaAdSurfaceAITest, AVisibleAdvertRefreshesAndReportsToTheNearestCar) {
    car(0, {0, 0, 200});
    car(3, {0, 0, 0});
    gaAds3DObjectAI* b = place<gaAds3DObjectAI>("tv", {0, 0, -60});
    ASSERT_NE(b->slot, nullptr);
    b->update(entity);
    EXPECT_EQ(b->slot->refreshes, 1);
    EXPECT_FLOAT_EQ(b->slot->exposureSize, 80.0f) << "Car3 at 60: (300 - 60) / 3";
    EXPECT_FLOAT_EQ(b->slot->exposureFacing, -30.0f) << "its normal points back along the car's sight";
    EXPECT_EQ(b->slot->transform.row(3).z, -60.0f);

    moveTo(entity, {0, 0, 60});  // behind the camera
    b->update(entity);
    // The count stays at the one report of the first update, and the slot keeps the transform from
    // then, z = -60, although the entity has moved to 60.
    EXPECT_EQ(b->slot->exposureReports, 1) << "an advert out of view reports nothing";
    EXPECT_EQ(b->slot->transform.row(3).z, -60.0f);
}

}  // namespace
