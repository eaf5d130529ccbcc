// The camera set-up record (names with two blanks, defaults only when writing, bad counts) and the camera
// manager behaviour's hand-over to a director.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "game/camera/gaCameraDirectorAI.h"
#include "game/camera/gaCameraManagerAI.h"
#include "game/camera/gaCameraManagerParams.h"
#include "tests/support/cameraScene.h"

using sfTest::CameraScene;

// Only the counts are set and both lists stay empty, so every set written here comes from the
// defaults. The writer goes by followCount and fixedCount, not by the size of the lists.
TEST(gaCameraManagerParams, MissingRecordsAreWrittenWithTheDefaults) {
    gaCameraManagerParams r;
    r.followCount = 2;
    r.fixedCount = 1;
    std::unique_ptr<enXmlNode> node(r.writeFields());
    ASSERT_TRUE(node);
    EXPECT_STREQ(node->name.text(), "gaCameraManagerParams");
    enPropertyList p(node.get());
    const struct {
        const char* name;
        float value;
    } floats[] = {{"FollowCamera 0  Dist Front", 10.0f}, {"FollowCamera 0  Pitch Limit deg", 50.0f},
                  {"FollowCamera 1  Smooth Camera Multi", 0.3f}, {"FollowCamera 1  FOV", 90.0f},
                  {"FixedCamera 0  Dist up/down", 0.5f}};
    for (const auto& f : floats) {
        float v = -1;
        EXPECT_TRUE(p.readFloat(f.name, v)) << f.name;
        EXPECT_FLOAT_EQ(v, f.value) << f.name;
    }
    // Starts as the opposite of the expected value, so a read that leaves it alone fails.
    bool accel = true;
    EXPECT_TRUE(p.readBool("FollowCamera 1  Accel", accel));
    EXPECT_FALSE(accel);
    float none = 0;
    // With followCount 2 the sets are 0 and 1; index 2 is the first that must not appear.
    EXPECT_FALSE(p.readFloat("FollowCamera 2  Dist Front", none));
    // The write order of the first follow set: pitch before the pitch limit; then the fixed set.
    std::string names;
    // Joins the N attributes in document order, with "?" for a node without one, so a moved,
    // missing or unnamed field shows up as a changed string.
    for (enXmlNode* c = node->firstChildNode(); c; c = c->nextSiblingNode()) {
        const char* n = c->findAttribute(enName("N"));
        names += std::string(n ? n : "?") + "|";
    }
    // Cutting at the first "FollowCamera 1" leaves the two counts and the whole of set 0.
    EXPECT_EQ(names.substr(0, names.find("FollowCamera 1")),
              "No Follow Cameras|No Fixed Cameras|FollowCamera 0  Dist Front|FollowCamera 0  Dist Back|"
              "FollowCamera 0  Dist Up|FollowCamera 0  Min Rot deg|FollowCamera 0  Max Rot deg|"
              "FollowCamera 0  UsePitchSystem|FollowCamera 0  Pitch Limit deg|FollowCamera 0  Smooth Camera Multi|"
              "FollowCamera 0  Body Dir Multi|FollowCamera 0  FOV|FollowCamera 0  Accel|");
    // The bars at both ends make the match cover whole names in an unbroken run.
    EXPECT_NE(names.find("|FixedCamera 0  Type|FixedCamera 0  Dist forward/back|FixedCamera 0  Dist up/down|"
                         "FixedCamera 0  Dist right/left|FixedCamera 0  InvertLook|FixedCamera 0  FlattenDir|"
                         "FixedCamera 0  FOV|"),
              std::string::npos);
}

// The reader doesn't share the writer's defaults: a count of 1 with no fields gives one record of
// zeros, where writing a missing record would give values such as 0.5 for "Dist up/down".
TEST(gaCameraManagerParams, AMissingRecordReadsAsZerosNotDefaults) {
    enXmlNode node(enName("gaCameraManagerParams"));
    enPropertyList p(&node);
    p.writeInt("No Follow Cameras", 0);
    p.writeInt("No Fixed Cameras", 1);
    gaCameraManagerParams r;
    r.readFields(&node);
    ASSERT_EQ(r.fixed.size(), 1u);
    EXPECT_EQ(r.follow.size(), 0u);
    EXPECT_EQ(r.fixed[0].type, 0);
    EXPECT_EQ(r.fixed[0].distForwardBack, 0.0f);
    EXPECT_EQ(r.fixed[0].fov, 0.0f);
    EXPECT_FALSE(r.fixed[0].invertLook);
    // The caller owns the clone. Both the list and its count have to be copied, since the writer
    // relies on the count.
    std::unique_ptr<gaCameraManagerParams> copy(static_cast<gaCameraManagerParams*>(r.clone()));
    EXPECT_EQ(copy->fixed.size(), 1u);
    EXPECT_EQ(copy->fixedCount, 1);
}

TEST(gaCameraManagerParams, BadCountsReadNoneOrAreCutTo64) {
    // A negative count reads as none without a message, 64 is the last count taken whole, and
    // anything above it is cut to 64 with one line of output.
    const struct {
        int32_t count;
        size_t records;
        const char* line;
    } rows[] = {
        {-5, 0, ""},
        {64, 64, ""},
        {1000000, 64, "gaCameraManagerParams: No Follow Cameras 1000000 is more than 64; the first 64 are read\n"},
    };
    for (const auto& r : rows) {
        enXmlNode node(enName("gaCameraManagerParams"));
        enPropertyList p(&node);
        p.writeInt("No Follow Cameras", r.count);
        p.writeInt("No Fixed Cameras", 0);
        gaCameraManagerParams rec;
        testing::internal::CaptureStdout();
        rec.readFields(&node);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), r.line) << r.count;
        EXPECT_EQ(rec.follow.size(), r.records) << r.count;
    }
}

TEST(gaCameraManagerAI, StartHandsSlotZeroToADirectorOrRemovesTheEntity) {
    // An id lives when it is below the number of active views: 1 dies with one view but lives with
    // two, and 3 needs four.
    const struct {
        int32_t cameraId;
        int32_t activeViews;
        bool dies;
    } rows[] = {{0, 1, false}, {1, 1, true}, {1, 2, false}, {3, 4, false}};
    for (const auto& r : rows) {
        CameraScene scene;
        scene.addCar(0, {0, 0, 0});
        // Set before the manager is constructed, because the constructor picks setupKey from the
        // number of views.
        enViewSet::instance().activeViews = r.activeViews;
        auto* m = new gaCameraManagerAI();
        EXPECT_STREQ(m->setupKey.text(), r.activeViews > 1 ? "Camera/SplitSetup" : "Camera/Setup");
        enXmlNode props(enName("gaBootAiGame"));
        enPropertyList(&props).writeInt("Camera ID", r.cameraId);
        enEgg* egg = new enEgg();
        m->readProperties(egg, &props);
        egg->setBehaviour(0, m);  // on a hand-over the manager is destroyed here (checked under ASan)
        EXPECT_EQ(egg->tickPriority, 0) << r.cameraId;
        EXPECT_EQ(egg->isDead(), r.dies) << r.cameraId;
        // The behaviour is fetched from the slot again, since m may already be gone by now.
        auto* d = dynamic_cast<gaCameraDirectorAI*>(egg->behaviour(0));
        EXPECT_EQ(d != nullptr, !r.dies) << r.cameraId;
        if (d) {
            // Rows with ids 1 and 3 expect 0 here as well: the id that passed the view check is
            // not carried over to the director.
            EXPECT_EQ(d->cameraId, 0);
        }
    }
}

TEST(gaCameraManagerAI, WritesItsPropertiesUnderTheBootElementName) {
    // Never attached to an entity, so no hand-over takes place and writing depends on the fields
    // alone.
    gaCameraManagerAI m;
    m.cameraId = 2;
    m.carTargetNo = 5;
    std::unique_ptr<enXmlNode> e(m.writeProperties());
    EXPECT_STREQ(e->name.text(), "gaBootAiGame");
    // Both start at a value neither property has, and 2 and 5 differ, so swapped keys would show.
    int32_t id = 0, car = 0;
    enPropertyList p(e.get());
    EXPECT_TRUE(p.readInt("Camera ID", id));
    EXPECT_TRUE(p.readInt("Car TargetNo", car));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(car, 5);
}
