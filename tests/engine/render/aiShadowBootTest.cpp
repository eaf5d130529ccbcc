// The shadow boot: a caster's request when it casts (even when it also receives), a receiver's
// otherwise, none without either flag, and nothing new over a shadow object already there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/aiShadowBoot.h"
#include "engine/render/enShadowRequest.h"
#include "tests/support/propertyLayout.h"

namespace {

TEST(aiShadowBoot, HatchingGivesTheFirstExtraSlotACasterOrAReceiverRequest) {
    const struct {
        const char* shows;
        bool casts, receives;
        bool installed;
        int32_t flags, receivesValue;
    } cases[] = {
        {"a caster", true, false, true, 3, 0},
        {"casting wins over receiving", true, true, true, 3, 0},
        {"a receiver", false, true, true, 0, 1},
        {"neither flag: no request", false, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        enXmlNode element(enName("aiShadowBoot"));
        enPropertyList p(&element);
        p.writeBool("Casts shadows", c.casts);
        p.writeBool("Receives shadows", c.receives);
        p.writeFloat("Max Distance", 7.5f);
        enEgg* e = new enEgg();
        e->setName(enName("Rock"));
        aiShadowBoot boot;
        boot.readProperties(e, &element);
        const auto* r = dynamic_cast<const enShadowRequest*>(e->part3d()->shadow());
        ASSERT_EQ(r != nullptr, c.installed) << c.shows;
        if (!r) continue;
        EXPECT_EQ(r->flags, c.flags) << c.shows;
        EXPECT_EQ(r->receivesShadows, c.receivesValue) << c.shows;
        EXPECT_EQ(r->entity, e) << c.shows;
        EXPECT_FLOAT_EQ(r->maxDistance, 7.5f) << c.shows;
    }
    enEggManager::instance().clear();
}

TEST(aiShadowBoot, AShadowObjectAlreadyThereStaysAndNoEntityOnlyReadsTheProperties) {
    enXmlNode element(enName("aiShadowBoot"));
    enPropertyList p(&element);
    p.writeBool("Casts shadows", true);
    enEgg* e = new enEgg();
    enShadowRequest* before = enShadowRequest::create(0, 1, e, 2.0f);
    e->part3d()->setShadow(before);
    aiShadowBoot boot;
    boot.readProperties(e, &element);
    EXPECT_EQ(e->part3d()->shadow(), before);
    EXPECT_EQ(before->flags, 0);
    aiShadowBoot readOnly;
    readOnly.readProperties(nullptr, &element);
    EXPECT_TRUE(readOnly.castsShadows);
    EXPECT_FLOAT_EQ(readOnly.maxDistance, 0) << "a missing distance reads as zero, not the default";
    EXPECT_EQ(propertyLayout(aiShadowBoot()),
              (std::vector<std::string>{"Casts shadows:B", "Receives shadows:B", "Max Distance:FL"}));
    enEggManager::instance().clear();
}

}  // namespace
