// The shadow boot: a caster's request when it casts (even when it also receives), a receiver's
// otherwise, none without either flag, and nothing new over a shadow object already there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enSceneXml.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/render/aiShadowBoot.h"
#include "engine/render/aiTrackBoot.h"
#include "engine/render/enShadowRequest.h"
#include "engine/render/enTyreTracks.h"
#include "tests/support/eggSceneText.h"
#include "tests/support/propertyLayout.h"

namespace {

// readProperties takes a boot's three properties from an element and, when given an entity, may
// put an enShadowRequest in the shadow slot of its 3d part. Casting is decided first: a caster
// gets flags 3 and receivesShadows 0 even with both properties set, and a receiver alone gets 0
// and 1. The first two tests call it directly, for an empty slot, a filled slot and no entity; the
// last goes from scene text to a hatched entity. Entities and registries are shared by the whole
// program, so the tests clear them.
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
        // The cast gives null for an empty slot and for a shadow object of another type, so a
        // non-null result means a request was installed.
        const auto* r = dynamic_cast<const enShadowRequest*>(e->part3d()->shadow());
        ASSERT_EQ(r != nullptr, c.installed) << c.shows;
        // Only the case with neither flag gets here without a request; its two expected zeros are
        // never compared.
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
    // The object already there is a receiver with flags 0, while the element asks for a caster.
    // Had the boot altered it, its flags would read 3.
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
    // Names, types and order are all compared, so renaming or moving a property fails here. B and
    // FL are the same type codes the scene text below uses.
    EXPECT_EQ(propertyLayout(aiShadowBoot()),
              (std::vector<std::string>{"Casts shadows:B", "Receives shadows:B", "Max Distance:FL"}));
    enEggManager::instance().clear();
}

TEST(aiShadowBoot, BothBootsActAsTheSceneEntityIsHatched) {
    using namespace sfTest;
    enAIRegistry::instance().clear();
    // Hatching finds the classes by the names in the scene text, so both must be registered before
    // the entity is created.
    enAIRegistry::instance().add(new aiShadowBoot());
    enAIRegistry::instance().add(new aiTrackBoot());
    EggText rock;
    rock.name = "Rock";
    // Both shadow flags are true to show that casting wins, and both track flags false because the
    // track boot, unlike the shadow boot, installs its object even then.
    rock.aiList = aiXml(0, "aiShadowBoot", propertyXml("Casts shadows", "B", "T") + propertyXml("Receives shadows", "B", "T") +
                                               propertyXml("Max Distance", "FL", "5.00000")) +
                  aiXml(1, "aiTrackBoot", propertyXml("Produces tracks", "B", "F") + propertyXml("Receives tracks", "B", "F"));
    const std::string text = sceneXml("<EggLists_Version4>\n" + listXml("Main", eggXml(rock)) + "</EggLists_Version4>\n");
    std::unique_ptr<enXmlNode> tree(enXmlTextReader().parse(text.data(), text.size()));
    // Applying the tree fills the list registry, so it has to succeed before the list "Main" can
    // be looked up.
    ASSERT_TRUE(tree && enSceneXml::apply(tree.get()));
    enEggDescriptorList* list = enEggListRegistry::instance().findList(enName("Main"));
    ASSERT_TRUE(list && list->size() == 1u);
    enEgg* e = createEggFromDescriptor(*(*list)[0]);
    ASSERT_NE(e, nullptr);
    const auto* shadow = dynamic_cast<const enShadowRequest*>(e->part3d()->shadow());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->flags, 3) << "a caster, though it receives as well";
    EXPECT_EQ(shadow->receivesShadows, 0);
    const auto* tracks = dynamic_cast<const enTyreTracks*>(e->part3d()->trackSettings());
    ASSERT_NE(tracks, nullptr) << "a renderer even with both flags false";
    EXPECT_FALSE(tracks->producesTracks);
    EXPECT_FALSE(tracks->receivesTracks);
    enEggManager::instance().clear();
    enEggListRegistry::instance().clear();
    enAIRegistry::instance().clear();
}

}  // namespace
