// The particle renderer's tick: requests drained from the entities by tick priority, last request first.
#include <gtest/gtest.h>

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enRandom.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRenderer.h"
#include "engine/render/enParticleRequest.h"
#include "engine/render/enParticleSystem.h"

namespace {
// Queues particle requests on entities, runs the renderer's tick and checks which particles reach
// the pool and in what order. A helper gives a new entity a tick priority and one request per x
// value, so each particle's origin names the request it came from. The entity manager, record
// table and random generator are process-wide, so the fixture resets them before each test, and
// TearDown also lifts the freeze that the test leaves on.
class RendererTickTest : public ::testing::Test {
protected:
    void SetUp() override {
        enRandom::instance().seed();
        enParticleRecords::instance().reset();
        enEggManager::instance().clear();
        enEggManager::instance().setFrozen(false);
    }
    void TearDown() override {
        enEggManager::instance().setFrozen(false);
        enEggManager::instance().clear();
        enParticleRecords::instance().reset();
    }
    enEgg* eggWithRequests(int8_t priority, std::initializer_list<float> xs, int32_t record) {
        enEgg* e = new enEgg();
        e->tickPriority = priority;
        enParticleRequestList* list = enParticleRequestList::ensure(e);
        for (float x : xs) {
            enParticleRequest r;
            r.position[0] = x;
            r.recordIndex = record;
            list->requests.push_back(r);
        }
        return e;
    }
};
}  // namespace

TEST_F(RendererTickTest, DrainsByPriorityAndFromTheLastRequest) {
    enParticleRecord rec;
    rec.name = enName("particle/still");
    rec.spawnOffset = 0;
    rec.birthDecayP = 0;
    const int32_t r = enParticleRecords::instance().addOrReplace(rec);
    enEgg* low = eggWithRequests(0, {1, 2}, r);
    enEgg* high = eggWithRequests(6, {3, 4}, r);
    eggWithRequests(3, {5}, -1);  // a request of no record makes nothing and is still consumed
    enEggManager::instance().update();  // the new entities join their tick lists

    enParticleRenderer renderer;
    ASSERT_EQ(enParticleSystem::instance(), &renderer.system());
    EXPECT_EQ(renderer.system().capacity(), 3072);
    renderer.tick();
    const enParticleSystem& s = renderer.system();
    ASSERT_EQ(s.count(), 4);
    // Priority 6 drains first and from the back, giving 4 then 3; the priority 3 request adds
    // nothing; priority 0 gives 2 then 1. Draining each list from the front would give 3, 4, 1, 2.
    const float expected[] = {4, 3, 2, 1};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(s.pool()[i].origin.x, expected[i], 1e-6) << i;
    EXPECT_TRUE(enParticleRequestList::of(low)->requests.empty());
    EXPECT_TRUE(enParticleRequestList::of(high)->requests.empty());
    EXPECT_EQ(s.tickCounter(), 0) << "one update ran";

    enEggManager::instance().setFrozen(true);
    // The list was emptied by the first tick, so this lone request accounts for the whole rise
    // from 4 to 5.
    enParticleRequestList::of(low)->requests.push_back(enParticleRequest{});
    enParticleRequestList::of(low)->requests.back().recordIndex = r;
    renderer.tick();
    EXPECT_EQ(s.count(), 5) << "paused: requests still emit";
    EXPECT_EQ(s.tickCounter(), 0) << "but no update runs";
}
