// The sound-source behaviours: their emitters, the fade-in, the pause fade and the random spot events.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enRandom.h"
#include "engine/core/enXmlNode.h"
#include "engine/sound/enAiSoundSource.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/enSoundObjects.h"

namespace {
// Each test starts from a reset manager and a fixed effects volume. The frozen flag and the
// entities live in singletons, so TearDown puts them back before the next test.
class SoundSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        enSoundManager::instance().reset();
        // This 0.5 is a factor in each emitter volume expected below: a source volume of 0.8 ends
        // at 0.5 * 0.8 = 0.4.
        enBroker::instance().setFloat(enName("Sound/SFX/Volume"), 0.5f);
        enRandom::instance().seed();
    }
    void TearDown() override {
        enEggManager::instance().setFrozen(false);
        enEggManager::instance().clear();
        enSoundManager::instance().reset();
    }
};
}  // namespace

TEST_F(SoundSourceTest, AFlatLoopFadesInOverTenTicksAndFadesWhilePaused) {
    enAiSoundSource2d source;
    source.sound = enName("ambient/wind");
    source.volume = 0.8f;
    source.start(nullptr);
    enSoundEmitter* e = source.emitter;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->flat, 1);
    EXPECT_EQ(e->playing, 1);
    EXPECT_EQ(e->looping, 1);
    // Mirrors the source's own fade. An update applies the fade first and raises it afterwards, so
    // the first tick is silent, the second gives 0.4 * 0.11 = 0.044, the tenth 0.4 * 0.99, and
    // from the eleventh on the cap holds it at 0.4.
    float fade = 0.0f;
    for (int t = 0; t < 12; ++t) {
        source.update(nullptr);
        EXPECT_FLOAT_EQ(e->volume, 0.5f * 0.8f * fade) << t;
        fade = std::min(fade + 0.11f, 1.0f);
    }
    enEggManager::instance().setFrozen(true);
    source.update(nullptr);
    source.update(nullptr);
    // Each frozen update multiplies the volume by 0.75 again: 0.4, then 0.3, then 0.225.
    EXPECT_FLOAT_EQ(e->volume, 0.4f * 0.75f * 0.75f);
    enEggManager::instance().setFrozen(false);
    source.update(nullptr);
    EXPECT_FLOAT_EQ(e->volume, 0.4f) << "back at once: the pause does not lower the fade";
}

TEST_F(SoundSourceTest, APositionedSourceStaysWhereItStartedOrFollowsItsEntity) {
    enEgg* egg = new enEgg();
    // Row 3 of the matrix holds the translation, so the entity stands at z = 12.
    egg->part3d()->transform.m[3][2] = 12;
    // Both sources start on the same entity. The fixed one copies its position once, while the
    // attached one gives its emitter a handle to follow.
    enAiSoundSource fixed, attached;
    attached.attachToEntity = true;
    fixed.start(egg);
    attached.start(egg);
    EXPECT_EQ(fixed.emitter->position[2], 12.0f);
    EXPECT_TRUE(fixed.emitter->attached.isEmpty());
    EXPECT_EQ(attached.emitter->attached.get(), egg);
    // The test sets no distances, so 40 and 80 are the defaults.
    EXPECT_EQ(fixed.emitter->minDistance, 40.0f);
    EXPECT_EQ(fixed.emitter->maxDistance, 80.0f);
    EXPECT_EQ(fixed.emitter->playing, 1);
    // The emitter is already playing but stays silent until updates raise the fade.
    EXPECT_EQ(fixed.emitter->volume, 0.0f);
}

TEST_F(SoundSourceTest, RandomSpotEventsNeverFireTwiceWithinSixtyTicks) {
    enAiSoundSource source;
    source.randomSpotMode = true;
    source.randomSpotProbability = 0.3f;
    source.start(nullptr);
    EXPECT_EQ(source.emitter->playing, 0);
    EXPECT_EQ(source.emitter->looping, 0);
    // Far enough back that the first firing passes the gap check even at t = 0.
    int last = -1000, firings = 0;
    for (int t = 0; t < 3000; ++t) {
        source.emitter->playing = 0;  // its voice would clear it when the pass ends
        source.update(nullptr);
        if (source.emitter->playing) {
            EXPECT_GE(t - last, 60) << t;
            last = t;
            ++firings;
        }
    }
    // More than 40 firings in 3000 ticks means an average gap below 75 ticks. With gaps of exactly
    // 60, the firings at 0, 60, ... 2940 make 50, so the upper bound leaves one spare.
    EXPECT_GT(firings, 40);
    EXPECT_LE(firings, 51) << "one firing per 60 ticks at most";
}

TEST_F(SoundSourceTest, PropertiesRoundTripWithTheirHintBits) {
    enAiSoundSource a;
    a.sound = enName("ambient/bird1");
    // Three hints share one integer, the channel value shifted up by four bits. Comparing the
    // whole integer shows that no field is lost or moved by the round trip.
    a.hints = EN_HINT_TRUE_3D | (EN_HINT_CHANNEL_FIRST << 4) | EN_HINT_SUBWOOFER_EMPHASIS;
    a.minDistance = 3;
    a.randomSpotMode = true;
    // writeProperties() hands over the node it makes, so the caller has to free it.
    std::unique_ptr<enXmlNode> written(a.writeProperties());
    enAiSoundSource b;
    b.readProperties(nullptr, written.get());
    EXPECT_EQ(b.sound, a.sound);
    EXPECT_EQ(b.hints, a.hints);
    EXPECT_EQ(b.minDistance, 3.0f);
    EXPECT_EQ(b.maxDistance, 80.0f);
    EXPECT_TRUE(b.randomSpotMode);
    enXmlNode empty(enName("enAiSoundSource2d"));
    enAiSoundSource2d d;
    d.readProperties(nullptr, &empty);
    EXPECT_EQ(d.volume, 1.0f) << "a missing volume keeps its default";
    EXPECT_EQ(d.frequency, 1.0f);
}

TEST_F(SoundSourceTest, TheRaceOverFlagQuietensWorldSoundsUntilTheReset) {
    enAiSoundSource2d source;
    source.sound = enName("ambient/wind");
    source.volume = 1.0f;
    source.start(nullptr);
    // Twelve updates outlast the fade-in, so the volume is steady at 0.5 before the flag is raised
    // and the next change can only come from raceOver.
    for (int t = 0; t < 12; ++t) source.update(nullptr);
    enSoundEmitter* e = source.emitter;
    ASSERT_FLOAT_EQ(e->volume, 0.5f);
    enSoundManager::instance().raceOver = 1;
    source.update(nullptr);
    // One update with the flag set lowers 0.5 to 0.375, by the same factor as a frozen tick.
    EXPECT_FLOAT_EQ(e->volume, 0.5f * 0.75f);
    enSoundManager::instance().reset();
    EXPECT_EQ(enSoundManager::instance().raceOver, 0) << "the sound manager's reset clears it";
}
