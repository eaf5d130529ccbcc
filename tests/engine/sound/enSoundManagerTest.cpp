// The sound manager: requests, object lifetimes, attached entities and the listener update.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enView.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/enSoundObjects.h"

namespace {
// Works on the real manager singleton with no sound layer running, so each test sees the lists
// exactly as the manager leaves them.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        enViewSet::instance().resetAll();
        // Must come before the lists are cleared, because a reset itself retires the emitters and
        // engine sounds it destroys.
        m.reset();
        // Without a sound layer nothing empties the retired lists: start from empty ones.
        m.retiredEmitters.clear();
        m.retiredEngineSounds.clear();
        m.retiredGroups.clear();
    }
    void TearDown() override {
        enEggManager::instance().clear();
        enViewSet::instance().resetAll();
        m.reset();
    }
    // Places the view with an identity rotation, so it looks along -z. As cut defaults to false,
    // placing a view again also clears an earlier cut.
    void placeView(int i, float x, float y, float z, bool cut = false) {
        enView& v = enViewSet::instance().view(i);
        v.transform = enMatrix44::identity();
        v.transform.m[3][0] = x;
        v.transform.m[3][1] = y;
        v.transform.m[3][2] = z;
        v.cut = cut;
    }
    // Length of the smoothed velocity the manager keeps for listener i, whatever its direction.
    float speed(int i) const {
        const float* v = m.listenerVelocity[i];
        return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }
    enSoundManager& m = enSoundManager::instance();
};
}  // namespace

TEST_F(SoundManagerTest, ResetDropsRequestsAndDestroysUnownedObjectsOnce) {
    const float at[3] = {1, 2, 3};
    m.play3d(enName("a"), 1, 1, at, 1, 2, 4);
    m.play2dDefault(enName("b"));
    ASSERT_EQ(m.requests.size(), 2u);
    EXPECT_EQ(m.requests[0].positioned, 1);
    EXPECT_EQ(m.requests[0].pan, 1.0f);
    EXPECT_EQ(m.requests[1].volume, 1.0f);
    // Constructing an object registers it with the manager, so the pointers need not be kept: the
    // reset deletes all three.
    new enSoundEmitter();
    new enEngineSound();
    new enSoundGroup();
    m.addBank(enName("race"));
    m.banksChanged = 0;
    m.reset();
    EXPECT_TRUE(m.requests.empty());
    EXPECT_TRUE(m.emitters.empty() && m.engineSounds.empty() && m.groups.empty());
    // The destructor run by the reset asks for the removal again. Were that not ignored, the list
    // would hold the same emitter twice.
    EXPECT_EQ(m.retiredEmitters.size(), 1u) << "retired once, its own removal ignored";
    EXPECT_EQ(m.retiredEngineSounds.size(), 1u);
    EXPECT_EQ(m.banks.size(), 1u) << "banks survive a reset";
}

TEST_F(SoundManagerTest, DestroyingAnObjectRetiresItAndAStrangerChangesNothing) {
    auto* a = new enSoundEmitter();
    auto* b = new enSoundEmitter();
    delete a;
    EXPECT_EQ(m.emitters.size(), 1u);
    ASSERT_EQ(m.retiredEmitters.size(), 1u);
    // The retired entry is the address of a destroyed object. It may be compared, as here, but not
    // dereferenced.
    EXPECT_EQ(m.retiredEmitters[0], a);
    // The pointer is no longer in the live list, so this must not retire it a second time.
    m.removeEmitter(a);
    EXPECT_EQ(m.retiredEmitters.size(), 1u);
    delete b;
}

TEST_F(SoundManagerTest, AnAttachedEntityKilledLeavesTheObjectAtItsLastPosition) {
    enEgg* egg = new enEgg();
    egg->part3d()->transform.m[3][0] = 5;
    enSoundEmitter* e = new enSoundEmitter();
    // A handle, not a pointer, so the manager can tell that the entity is gone.
    e->attached = egg->handle();
    m.updateListeners();
    EXPECT_EQ(e->position[0], 5.0f);
    // The entity moves and dies between two updates. The position 7 is never picked up, and the
    // emitter keeps the 5 of the last update.
    egg->part3d()->transform.m[3][0] = 7;
    egg->kill();
    m.updateListeners();
    EXPECT_EQ(e->position[0], 5.0f);
    EXPECT_TRUE(e->attached.isEmpty()) << "never re-attached";
}

TEST_F(SoundManagerTest, ACutHoldsTheSmoothedSpeedForAtMostEightTicks) {
    // Moving 0.5 m a tick along x: 15 m/s once the ring is full.
    for (int t = 0; t < 10; ++t) {
        placeView(0, 0.5f * float(t + 1), 0, 0);
        m.updateListeners();
    }
    ASSERT_NEAR(speed(0), 15.0f, 1e-3f);
    // Cut every tick: the velocity is the last delta unscaled (0.5), limited towards it by a tenth.
    for (int t = 0; t < 8; ++t) {
        placeView(0, 100.0f + float(t), 0, 0, true);
        m.updateListeners();
        // The limit is 15 - 1.45 = 13.55 on each of the eight ticks. It is taken from the speed
        // before the cuts, not from the last limited value, which would give about 12.25 on the
        // second tick.
        EXPECT_NEAR(speed(0), 15.0f + 0.1f * (0.5f - 15.0f), 1e-3f) << "tick " << t;
        EXPECT_EQ(m.jumped[0], 1);
    }
    // The ninth cut in a row uses up the allowance: the raw 0.5 is taken and the counter starts
    // again from zero.
    placeView(0, 200, 0, 0, true);
    m.updateListeners();
    EXPECT_NEAR(speed(0), 0.5f, 1e-4f) << "after eight limited ticks the new speed is taken";
    EXPECT_EQ(m.jumpCounter, 0);
}

TEST_F(SoundManagerTest, FourViewsAreListenedToAndAFifthNever) {
    enViewSet::instance().activeViews = 4;
    for (int i = 0; i < 4; ++i) placeView(i, float(i + 1), 0, 0);
    // All views have an identity rotation, so the look direction is -z and the back axis +z. The
    // sign alone tells which one listener 2 was given.
    m.keepForward[2] = 1;
    m.updateListeners();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.listenerPosition[i][0], float(i + 1));
    EXPECT_EQ(m.listenerFront[0][2], -1.0f) << "the view's look direction";
    EXPECT_EQ(m.listenerFront[2][2], 1.0f) << "kept forward: its back axis";
    // The view set accepts five, while the manager caps its own count at four.
    enViewSet::instance().activeViews = 5;
    m.updateListeners();
    EXPECT_EQ(m.activeViews, 4);
}

TEST(enMusicRequest, ResetRestoresDefaultsOnlyWhileResettable) {
    enMusicRequest& r = enMusicRequest::instance();
    // This listener lives on the stack while the request is a singleton. The last reset, which
    // nulls r.listener, has to run before the test returns or the request would keep a dangling
    // pointer.
    enMusicListener listener;
    r.track = enName("Music/Track02");
    r.volume = 0.3f;
    r.listener = &listener;
    r.looping = 1;
    r.play();
    // With the flag off a reset is ignored as a whole, so the start command survives.
    r.resettable = 0;
    r.reset();
    EXPECT_EQ(r.command, enMusicRequest::kStart);
    r.resettable = 1;
    r.reset();
    EXPECT_EQ(r.command, enMusicRequest::kStop);
    EXPECT_EQ(r.volume, 1.0f);
    EXPECT_EQ(r.listener, nullptr);
    EXPECT_EQ(r.looping, 0);
    EXPECT_EQ(r.track, enName("Music/Track02")) << "the track name stays";
}
