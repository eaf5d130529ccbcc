// The sound layer on the capture back-end: voices, one-shots, the cache and the switches, measured in the mix
// and in the call log.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enView.h"
#include "engine/data/enSceneListener.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/enSoundObjects.h"
#include "engine/sound/wsDsCache.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsDsGain.h"
#include "tests/support/soundRig.h"

namespace {
// 1470 * 30 = 44100 frames a second, the rate of the mix. The tones themselves are written at
// 22050 Hz.
constexpr size_t kTick = 1470;  // frames of 1/30 s
// A sine of amplitude 0.5 has an RMS of about 0.354, which is -9.03 dB: the level of the tone
// before any attenuation.
const double kToneDb = 20.0 * std::log10(0.5 / std::sqrt(2.0));

// Runs the whole layer on a capture device. The constructor argument decides how positioned sounds
// are made: with 64 the device's 3D voices place them, with 0 the layer pans them in software.
class SoundLayer : public ::testing::Test {
protected:
    explicit SoundLayer(uint32_t hw3d = 64) : rig(hw3d) {}
    void SetUp() override {
        enViewSet::instance().resetAll();
        rig.writeTone("tone", 441, 1.0);
        rig.writeTone("stereo", 441, 1.0, 0.5, 22050, 2);
        // A fatal failure here keeps the test body from running on a layer that did not start.
        ASSERT_TRUE(rig.start());
    }
    // Only the views need restoring by hand. The rig is a member, so it is destroyed after this,
    // together with the fixture.
    void TearDown() override { enViewSet::instance().resetAll(); }
    // The new emitter registers itself with the sound manager and gets its voice on the next tick.
    // Volume, looping and distances keep their defaults unless the test sets them.
    enSoundEmitter* emitter(const char* sound, bool flat) {
        auto* e = new enSoundEmitter();
        e->sound = enName(sound);
        e->flat = flat;
        e->playing = 1;
        return e;
    }
    sfTest::SoundRig rig;
};
class SoftwareSoundLayer : public SoundLayer {
protected:
    SoftwareSoundLayer() : SoundLayer(0) {}
};
}  // namespace

TEST_F(SoundLayer, AFlatSampleSoundsAtTheLevelTheGainCurveGives) {
    enSoundEmitter* e = emitter("tone", true);
    for (float volume : {1.0f, 0.5f, 0.2f, 0.05f}) {
        e->volume = volume;
        // The volume reaches the voice during the tick, so earlier audio is cleared after it and
        // the measurement covers only the new level.
        rig.tick();
        rig.device->clearCaptured();
        rig.render(4410);
        // The attenuation is in hundredths of a decibel, hence the division by 100 before it is
        // added to the tone's own level.
        const double expected = kToneDb + wsDsGainToAttenuation(volume) / 100.0;
        EXPECT_NEAR(sfTest::channelLevelDb(rig.device->captured(), 0), expected, 0.5) << volume;
        EXPECT_NEAR(sfTest::channelLevelDb(rig.device->captured(), 1), expected, 0.5) << volume;
    }
}

TEST_F(SoundLayer, ASourceOnTheSideAxisIsLouderOnTheRightWithDeviceVoices) {
    enSoundEmitter* e = emitter("tone", false);
    e->minDistance = 5;
    e->maxDistance = 100;
    e->position[0] = 4;  // view 0 at the origin looks along -z: +x is its side axis
    rig.tick();
    rig.render(4410);
    const auto& out = rig.device->captured();
    EXPECT_GT(sfTest::channelLevelDb(out, 1), sfTest::channelLevelDb(out, 0) + 10.0);
    // The device's x axis is the negated world x, so a listener at the origin is sent as -0.000.
    // The trailing 1 is the deferred flag.
    EXPECT_GE(rig.device->countCalls("listener setPosition -0.000 0.000 0.000 1"), 1u) << "x mirrored, deferred";
}

TEST_F(SoftwareSoundLayer, ASourceOnTheSideAxisIsLouderOnTheRightPannedInSoftware) {
    enSoundEmitter* e = emitter("tone", false);
    e->minDistance = 5;
    e->maxDistance = 100;
    e->position[0] = 4;
    rig.tick();
    rig.render(4410);
    const auto& out = rig.device->captured();
    // A pan of 2500 is 25 dB in hundredths. It turns down the left channel only, so the difference
    // between the channels is exact and not just a lower bound as with device voices.
    EXPECT_NEAR(sfTest::channelLevelDb(out, 0), sfTest::channelLevelDb(out, 1) - 25.0, 0.2) << "pan 2500";
    EXPECT_EQ(rig.device->countCalls("createBuffer"), 3u) << "two primaries and the voice";
}

TEST_F(SoundLayer, ValuesAreSentOnlyWhenTheyChangeButTheSoftwarePanEveryTick) {
    enSoundEmitter* e = emitter("tone", true);
    // The two primaries are b1 and b2, so the first voice made is b3 in the call log.
    for (int t = 0; t < 5; ++t) rig.tick();
    EXPECT_EQ(rig.device->countCalls("b3 setVolume"), 2u) << "silenced at creation, then the gain once";
    EXPECT_EQ(rig.device->countCalls("b3 setFrequency"), 1u);
    e->volume = 0.5f;
    rig.tick();
    rig.tick();
    // Two ticks follow the change but only one call is added, since the second tick finds the
    // value already sent.
    EXPECT_EQ(rig.device->countCalls("b3 setVolume"), 3u);
    EXPECT_EQ(rig.device->countCalls("b3 setFrequency"), 1u);
    // The destructor puts the emitter on the manager's retired list, and the next tick releases
    // the voice that belonged to it.
    delete e;
    rig.tick();
    EXPECT_EQ(rig.device->countCalls("b3 release"), 1u) << "a retired emitter loses its voice";
}

TEST_F(SoftwareSoundLayer, TheSoftwarePanIsSentEveryTick) {
    enSoundEmitter* e = emitter("tone", false);
    e->minDistance = 5;
    e->maxDistance = 100;
    for (int t = 0; t < 4; ++t) rig.tick();
    // Four ticks make four pan calls although nothing moves. The volume keeps to the rule of
    // sending changes only: the silencing at creation and one gain.
    EXPECT_EQ(rig.device->countCalls("b3 setPan"), 4u);
    EXPECT_EQ(rig.device->countCalls("b3 setVolume"), 2u);
}

TEST_F(SoundLayer, StereoPlaysFlatButAPositionedVoiceOfItFails) {
    enSoundEmitter* flat = emitter("stereo", true);
    enSoundEmitter* placed = emitter("stereo", false);
    enSoundEmitter* missing = emitter("nothing/here", true);
    rig.tick();
    // A failed voice marks its own emitter and leaves the others alone, so of the three only the
    // flat stereo one counts as a voice.
    EXPECT_EQ(flat->failed, 0);
    EXPECT_EQ(placed->failed, 1);
    EXPECT_EQ(missing->failed, 1);
    EXPECT_EQ(wsDsDevice::instance().emitterVoiceCount(), 1u);
}

TEST_F(SoundLayer, AFinishedOneShotEmitterReadsNotPlayingAndRestartsWhenAskedAgain) {
    // 0.02 s is 882 frames of the mix, less than the 1470 rendered for one tick, so the sample
    // ends within a single render.
    rig.writeTone("short", 441, 0.02);
    enSoundEmitter* e = emitter("short", true);
    e->looping = 0;
    rig.tick();
    rig.render(kTick);
    // Rendering moves playback on, but only a tick carries the end of the sound back into the
    // emitter's playing flag.
    rig.tick();
    EXPECT_EQ(e->playing, 0);
    e->playing = 1;
    rig.tick();
    rig.device->clearCaptured();
    // 400 frames stay inside the 882 of the restarted sample, so no silence after its end lowers
    // the level.
    rig.render(400);
    EXPECT_GT(sfTest::channelLevelDb(rig.device->captured(), 0), -20.0) << "it sounds again";
}

TEST_F(SoundLayer, OneShotsPlayOnPooledBuffersAndTheSeventeenthIsDropped) {
    const enName tone("tone");
    for (int i = 0; i < 17; ++i) enSoundManager::instance().play2dDefault(tone);
    rig.tick();
    // The pool for one sample holds 16 buffers: the master b3 and its duplicates b4 to b18. The
    // 17th request finds none free.
    EXPECT_EQ(rig.device->countCalls("duplicateBuffer"), 15u) << "a master and 15 duplicates";
    EXPECT_EQ(rig.device->countCalls("b3 play"), 1u);
    EXPECT_EQ(rig.device->countCalls("b18 play"), 1u);
    EXPECT_EQ(rig.device->countCalls("b19"), 0u) << "no 17th buffer";
    // The dropped request leaves the queue with the others and is not tried again on a later tick.
    EXPECT_TRUE(enSoundManager::instance().requests.empty());
}

TEST_F(SoundLayer, OneShotFrequencyRatiosAreLimitedAndSetAfterThePan) {
    // The ratio is held between 0.25 and 2.5 of the sample's 22050 Hz: 4.0 gives 55125, 0.1 gives
    // 5512 after truncation, and 1.5 passes unchanged as 33075. For 1.0 and 0.0 the call sends 0,
    // which DirectSound takes as the buffer's original frequency.
    struct Case {
        float ratio;
        const char* call;
    } cases[] = {{4.0f, "setFrequency 55125"}, {0.1f, "setFrequency 5512"}, {1.0f, "setFrequency 0"},
                 {0.0f, "setFrequency 0"},     {1.5f, "setFrequency 33075"}};
    for (const Case& c : cases) {
        rig.device->clearCalls();
        enSoundManager::instance().play2d(enName("tone"), 1.0f, c.ratio);
        rig.tick();
        rig.render(kTick * 40);  // let it end, so the next one takes the same buffer
        rig.tick();
        const auto& calls = rig.device->calls();
        // calls.size() stands for "not found". For the pan the first matching call is kept, for
        // frequency and volume the last.
        size_t pan = calls.size(), frequency = calls.size(), volume = calls.size();
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].find("setPan") != std::string::npos && pan == calls.size()) pan = i;
            if (calls[i].find(c.call) != std::string::npos) frequency = i;
            if (calls[i].find("setVolume 0") != std::string::npos) volume = i;
        }
        EXPECT_LT(frequency, calls.size()) << c.ratio;
        EXPECT_LT(pan, frequency) << c.ratio;
        EXPECT_LT(frequency, volume) << c.ratio;
    }
}

TEST_F(SoundLayer, TwoViewsFarFromASourcePlaceItAwayFromListenerZero) {
    enViewSet::instance().activeViews = 2;
    enViewSet::instance().view(1).transform.m[3][0] = 10;
    enSoundEmitter* e = emitter("tone", false);
    e->minDistance = 5;
    e->maxDistance = 80;
    // The source is 200 m ahead or more from both views, well past the maximum distance of 80.
    e->position[2] = 200;
    rig.tick();
    // The voice gets a fixed far position in place of the source's own z of 200.
    EXPECT_EQ(rig.device->countCalls("b3 setPosition -1000.000 1000.000 1000.000 1"), 1u);
    rig.render(4410);
    EXPECT_LT(sfTest::channelLevelDb(rig.device->captured(), 0), -150.0) << "not heard";
}

TEST_F(SoundLayer, SwitchingSoundOffAndOnVoicesEveryObjectAgain) {
    enSoundEmitter* e = emitter("tone", true);
    rig.tick();
    ASSERT_EQ(wsDsDevice::instance().emitterVoiceCount(), 1u);
    // The switch is only a value in the broker; the layer acts on it at the next tick.
    enBroker::instance().setBool(enName("Sound/Enabled"), false);
    rig.tick();
    EXPECT_EQ(wsDsDevice::instance().emitterVoiceCount(), 0u);
    // The emitter outlives its voice. With voiced back at 0, the layer gives it a new one once
    // sound is on again.
    EXPECT_EQ(e->voiced, 0);
    EXPECT_EQ(rig.device->countCalls("close"), 1u);
    enBroker::instance().setBool(enName("Sound/Enabled"), true);
    rig.tick();
    EXPECT_EQ(e->voiced, 1);
    EXPECT_EQ(wsDsDevice::instance().emitterVoiceCount(), 1u);
    // Turning sound on opens the device afresh: once at the start and once here.
    EXPECT_EQ(rig.device->countCalls("open"), 2u);
}

TEST(wsDsDevice, NoSoundMakesNoDeviceCallAndDropsRequests) {
    sfTest::SoundRig rig;
    enBroker::instance().setBool(enName("Sound/NoSound"), true);
    // With NoSound the start still succeeds, unlike the start on a device that cannot be opened.
    EXPECT_TRUE(rig.start());
    new enSoundEmitter();
    enSoundManager::instance().play2dDefault(enName("tone"));
    rig.tick();
    enBroker::instance().setBool(enName("Sound/Enabled"), false);
    rig.tick();
    enBroker::instance().setBool(enName("Sound/Enabled"), true);
    rig.tick();
    // Toggling Sound/Enabled does not reach the device either, while the ticks go on emptying the
    // request queue.
    EXPECT_TRUE(rig.device->calls().empty());
    EXPECT_TRUE(enSoundManager::instance().requests.empty());
}

TEST(wsDsDevice, ADeviceThatCannotBeMadeFailsTheStartAndStaysQuiet) {
    sfTest::SoundRig rig;
    rig.device->setFailOpen(true);
    EXPECT_FALSE(rig.start());
    enSoundManager::instance().play2dDefault(enName("tone"));
    rig.tick();
    // Requests are dropped even though the layer is not running, so the queue cannot grow tick by
    // tick.
    EXPECT_TRUE(enSoundManager::instance().requests.empty());
    EXPECT_FALSE(wsDsDevice::instance().running());
}

TEST_F(SoundLayer, TheCacheFindsSamplesWithoutRegardToCaseAndPreloadsNameLists) {
    wsDsCache& cache = *wsDsDevice::instance().cache();
    const wsDsSample* a = cache.load("Tone");
    EXPECT_EQ(a, cache.load("tONE"));
    EXPECT_EQ(cache.sampleCount(), 1u);
    rig.writeTone("b", 100, 0.1);
    rig.writeTone("c", 100, 0.1);
    rig.writeTone("d", 100, 0.1);
    rig.writePcFile("audio/race.bnd", "b\r\n\t\tc");  // runs of separators; the last name has no line end
    enSoundManager::instance().addBank(enName("race"));
    rig.tick();
    // The bank's name selects audio/race.bnd, which is read on the tick after addBank(). "b" and
    // "c" join the tone already cached.
    EXPECT_EQ(cache.sampleCount(), 3u);
    rig.writePcFile("scenes/level.aht", "d");
    const std::string scene = rig.folder.at("data/pc/scenes/level.xml");
    // The hint list has the scene's path with ".aht" in place of ".xml". It is read during the
    // notification, so no tick is needed before the count.
    enSceneListeners::instance().notifyLoaded(enName(scene.c_str()));
    EXPECT_EQ(cache.sampleCount(), 4u);
    enSceneListeners::instance().notifyLoaded(enName(rig.folder.at("data/pc/scenes/level").c_str()));
    EXPECT_EQ(cache.sampleCount(), 4u) << "a scene without \".xml\" has no hint list";
    testing::internal::CaptureStdout();
    cache.printStats();
    const std::string stats = testing::internal::GetCapturedStdout();
    // The sample is listed under the spelling of the first load. One second of 22050 mono frames
    // at two bytes each makes the 44100 bytes.
    EXPECT_NE(stats.find("Tone (44100 bytes, Mono, 16 bits, 22050 Hz)"), std::string::npos) << stats;
    rig.writeTone("e", 100, 0.1);
    // "e" follows the overlong name and its file exists, so a count of 0 shows that reading
    // stopped there. The same name loads when it is listed on its own.
    const std::string overlong = std::string(254, 'x') + "\ne";
    const std::string listed = "e";
    enSoundManager::instance().reset();
    EXPECT_EQ(cache.sampleCount(), 0u) << "a scene reset empties the cache";
    cache.loadNameList(overlong.data(), overlong.size());
    EXPECT_EQ(cache.sampleCount(), 0u) << "a name of 254 characters ends the list";
    cache.loadNameList(listed.data(), listed.size());
    EXPECT_EQ(cache.sampleCount(), 1u);
}
