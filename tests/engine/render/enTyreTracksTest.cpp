// The tyre-track renderer's size by the tyre-track quality, and the shadow request's texture name.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/render/enShadowRequest.h"
#include "engine/render/enTyreTracks.h"

TEST(enTyreTracks, CapacityFollowsTheQuality) {
    const struct {
        int quality;  // -1: no key
        int capacity;
    } cases[] = {{-1, 200}, {1, 66}, {2, 133}, {3, 200}, {0, 0}, {4, 0}, {-5, 0}};
    for (const auto& c : cases) {
        enBroker::instance().clear();
        if (c.quality != -1) enBroker::instance().setInt(enName("DirectX/Options/TyretrackQuality"), c.quality);
        std::unique_ptr<enTyreTracks> t(enTyreTracks::create());
        EXPECT_EQ(t->capacity, c.capacity) << c.quality;
        EXPECT_EQ(t->enabled(), c.capacity > 0);
    }
    enBroker::instance().clear();
}

TEST(enShadowRequest, TheTextureIsNamedAfterTheEntityOnlyWithTheProjectedFlag) {
    enEgg* egg = new enEgg();
    egg->setName(enName("Car5"));
    std::unique_ptr<enShadowRequest> named(enShadowRequest::create(3, 0, egg, 5.0f));
    std::unique_ptr<enShadowRequest> plain(enShadowRequest::create(1, 1, egg, 2.0f));
    EXPECT_EQ(named->textureName, enResourceRef::fromPath("Car5_renderToTexture"));
    EXPECT_TRUE(plain->textureName.isEmpty());
    EXPECT_EQ(plain->receivesShadows, 1);
    EXPECT_EQ(plain->maxDistance, 2.0f);
    EXPECT_EQ(plain->reset(), 0);
    EXPECT_EQ(plain->flags, 0) << "reset: casts nothing";
    EXPECT_EQ(plain->receivesShadows, 0) << "and receives nothing";
    enEggManager::instance().clear();
}
