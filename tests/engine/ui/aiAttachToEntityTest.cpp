// Attaching and cloning: the offset turned into the target's frame, orientation copied or kept, the
// mirrored clone with the target's model, and a missing target leaving the entity alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/aiAttachToEntity.h"
#include "engine/ui/aiCloneTransform.h"
#include "tests/support/propertyLayout.h"

namespace {

// A target yawed a quarter turn (forward along +x) at (10, 1, -4).
class AttachTest : public ::testing::Test {
protected:
    // The matrix rows are right, up, forward and position. The target needs its name because both
    // behaviours look it up by name, whereas the entity is passed to them directly.
    void SetUp() override {
        target = new enEgg();
        target->setName(enName("Hub"));
        const float axes[4][4] = {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {10, 1, -4, 1}};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) target->part3d()->transform.m[i][j] = axes[i][j];
        target->part3d()->setModel(enResourceRef::fromPath("models\\hub"));
        egg = new enEgg();
        // An x of 7 marks the entity's own place, so that a test can tell whether it was moved.
        egg->part3d()->transform.m[3][0] = 7;
    }
    void TearDown() override { enEggManager::instance().clear(); }
    const enMatrix44& t() const { return egg->part3d()->transform; }
    enEgg* target = nullptr;
    enEgg* egg = nullptr;
};

TEST_F(AttachTest, OffsetIsTurnedByTheTargetAndOrientationIsCopiedOnlyWhenAsked) {
    const struct {
        const char* shows;
        float offset[3];
        bool orientation;
        float position[3];
        float right[3];
    } cases[] = {
        {"10 m forward of the target is 10 m along +x", {0, 0, 10}, true, {20, 1, -4}, {0, 0, -1}},
        {"right of the target is -z", {2, 0, 0}, true, {10, 1, -6}, {0, 0, -1}},
        {"up stays up", {0, 3, 0}, true, {10, 4, -4}, {0, 0, -1}},
        {"without orientation the axes are the entity's own", {0, 0, 10}, false, {20, 1, -4}, {1, 0, 0}},
    };
    // The expected position is the target's plus the offset along the target's axes. For an offset
    // of 2 to the right that is (10, 1, -4) + 2 * (0, 0, -1) = (10, 1, -6).
    for (const auto& c : cases) {
        // Without this the last case would still have the target's axes from the case before it,
        // and could not show that the entity keeps its own.
        egg->part3d()->transform = enMatrix44::identity();
        // The values go through an XML element and readProperties rather than straight into the
        // fields, so the property names are tested as well.
        enXmlNode element(enName("aiAttachToEntity"));
        enPropertyList p(&element);
        p.writeFloat("OffsetX", c.offset[0]);
        p.writeFloat("OffsetY", c.offset[1]);
        p.writeFloat("OffsetZ", c.offset[2]);
        p.writeText("EntityName", "Hub");
        p.writeBool("Orientation", c.orientation);
        aiAttachToEntity a;
        a.readProperties(egg, &element);
        a.start(egg);
        a.offsetX = a.offsetY = a.offsetZ = 99;  // the working offset was copied at start
        a.update(egg);
        a.update(egg);  // placed from the target each tick, not added up
        for (int j = 0; j < 3; ++j) {
            EXPECT_FLOAT_EQ(t().m[3][j], c.position[j]) << c.shows;
            EXPECT_FLOAT_EQ(t().m[0][j], c.right[j]) << c.shows;
        }
    }
}

TEST_F(AttachTest, AMissingTargetLeavesTheEntityWhereItIs) {
    aiAttachToEntity a;
    a.entityName = enName("Nobody");
    a.offsetZ = 10;
    a.start(egg);
    a.update(egg);
    aiCloneTransform c;
    c.entityToClone = enName("Nobody");
    // Mirroring is switched on so that a clone that went ahead without a target would show up as a
    // -1 in the right axis.
    c.mirrorVertical = true;
    c.update(egg);
    EXPECT_FLOAT_EQ(t().m[3][0], 7);
    EXPECT_FLOAT_EQ(t().m[0][0], 1);
    EXPECT_TRUE(egg->part3d()->model().isEmpty());
}

TEST_F(AttachTest, CloneCopiesTheTransformAndTheMirroredCloneAlsoTheModelWithRightAndUpNegated) {
    for (bool mirror : {false, true}) {
        // The entity gets its own model again before each pass, so that the plain clone can be
        // seen to leave it alone and the mirrored one to replace it.
        egg->part3d()->setModel(enResourceRef::fromPath("models\\own"));
        aiCloneTransform c;
        c.entityToClone = enName("Hub");
        c.mirrorVertical = mirror;
        c.update(egg);
        const enMatrix44& from = target->part3d()->transform;
        // Only the right and up rows change sign; forward and position are copied as they are. Two
        // negated axes amount to a half turn about the forward axis, so the handedness stays the
        // same.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(t().m[i][j], (mirror && i < 2 ? -1 : 1) * from.m[i][j]) << mirror << i << j;
        EXPECT_EQ(egg->part3d()->model(), enResourceRef::fromPath(mirror ? "models\\hub" : "models\\own"));
    }
}

TEST_F(AttachTest, WriteTheirPropertiesInTheSceneOrder) {
    // The lists are compared in order, so a property that is renamed, moved or given another type
    // makes this fail.
    EXPECT_EQ(propertyLayout(aiAttachToEntity()),
              (std::vector<std::string>{"OffsetX:FL", "OffsetY:FL", "OffsetZ:FL", "EntityName:S", "Orientation:B"}));
    EXPECT_EQ(propertyLayout(aiCloneTransform()), (std::vector<std::string>{"EntityToClone:S", "MirrorVertical:B"}));
    aiAttachToEntity a;
    // Orientation is copied by default, so an entity that is to keep its own axes has to switch it
    // off.
    EXPECT_TRUE(a.orientation);
}

}  // namespace
