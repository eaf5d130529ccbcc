// Engine voices: windows, pitch and Doppler by table, and the pitch heard in the mix following the revs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/enView.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/enSoundObjects.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsDsEngineVoice.h"
#include "tests/support/soundRig.h"

namespace {
// Takes its values in the order they have on a table line, from low to pitchHigh. The remaining
// fields keep their defaults.
enEngineSample sample(float low, float in, float out, float high, float p0, float p1) {
    enEngineSample s;
    s.low = low;
    s.fadeInEnd = in;
    s.fadeOutStart = out;
    s.high = high;
    s.pitchLow = p0;
    s.pitchHigh = p1;
    return s;
}
}  // namespace

TEST(wsDsEngineVoice, WindowAndPitchAcrossTheRevRange) {
    const enEngineSample s = sample(0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 2.0f);
    // The window rises from 0.2 to 0.4, holds, and falls from 0.6 to 0.8, so 0.3 and 0.7 are both
    // halfway. The pitch runs over the full width: at 0.5 it is 1 + 0.3 / 0.6 = 1.5. A ratio just
    // past the end, 0.80005, still counts as inside and gets the full pitch, not 0.01.
    struct Case {
        float x, window;
        bool inside;  // the pitch runs from pitchLow at low to pitchHigh at high; 0.01 outside
    } cases[] = {
        {0.1f, 0.0f, false}, {0.2f, 0.0f, true}, {0.3f, 0.5f, true},     {0.4f, 1.0f, true},  // full at fadeInEnd
        {0.5f, 1.0f, true},  {0.7f, 0.5f, true}, {0.8f, 0.0f, true}, {0.80005f, 0.0f, true}, {0.9f, 0.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(wsDsEngineVoice::windowGain(s, c.x), c.window, 1e-5f) << c.x;
        const float expected = !c.inside ? 0.01f : 1.0f + std::clamp((c.x - 0.2f) / 0.6f, 0.0f, 1.0f);
        EXPECT_NEAR(wsDsEngineVoice::pitch(s, c.x), expected, 1e-5f) << c.x;
    }
    // All four edges coincide, so a plain interpolation would divide by zero. The expected result
    // is full gain and pitchLow.
    const enEngineSample flat = sample(0.5f, 0.5f, 0.5f, 0.5f, 1.3f, 2.0f);  // zero-width fade and window
    EXPECT_EQ(wsDsEngineVoice::windowGain(flat, 0.5f), 1.0f);
    EXPECT_EQ(wsDsEngineVoice::pitch(flat, 0.5f), 1.3f);
}

TEST(wsDsEngineVoice, DopplerFromTheChangeOfDistanceEachTick) {
    // The raw factor is 11 / (11 + change), and its distance from 1 is scaled by 0.9 when receding
    // and 1.2 when approaching. Receding 2 m gives about 0.862, approaching 2 m about 1.267. The
    // last row shows that the change is capped at 4 m: -4.9 is calculated as 11 / 7.
    struct Case {
        float change, factor;
    } cases[] = {
        {2.0f, 1.0f + (11.0f / 13.0f - 1.0f) * 0.9f},  // receding 2 m a tick
        {-2.0f, 1.0f + (11.0f / 9.0f - 1.0f) * 1.2f},
        {0.0f, 1.0f},
        {5.0f, 1.0f},  // a jump of 5 m or more is no movement
        {-4.9f, 1.0f + (11.0f / 7.0f - 1.0f) * 1.2f},
    };
    for (const Case& c : cases) EXPECT_NEAR(wsDsEngineVoice::dopplerFactor(c.change), c.factor, 1e-5f) << c.change;
}

TEST(wsDsEngineVoice, ThePitchHeardFollowsTheRevRatioAndLowFrequenciesAreNeverSent) {
    sfTest::SoundRig rig;
    enViewSet::instance().resetAll();
    rig.writeTone("engines/test_note", 441, 1.0);
    // The window is fully open from 0 to 1 and the pitch runs from 1 to 2, so the rev ratio alone
    // decides what is heard. The table is in place before the start; the one rewritten further
    // down is read by an explicit loadEngineSounds().
    rig.writePcFile("audio/enfxrevs.dat",
                    "[testcar]\nh 1 0 0\nh 1 0 0 0 0\n"
                    "sfx\\engines\\test_note.wav 1 1.0 0 0.0 0.0 1.0 1.0 1.0 2.0 * 0 0 0 0 0 0 0 0 0 * 0 0 0 0 0 0 0 0 0\n"
                    "[End]\n");
    ASSERT_TRUE(rig.start());
    auto* engine = new enEngineSound();
    engine->sound = enName("testcar");
    engine->minDistance = 10;
    engine->maxDistance = 100;
    for (float revs : {0.0f, 0.5f, 1.0f}) {
        engine->revRatio = revs;
        rig.tick();
        rig.tick();  // the second tick has no change of distance: no Doppler shift
        rig.device->clearCaptured();
        rig.render(22050);
        // At half revs the pitch is 1.5, so the 441 Hz tone should be heard at 661.5 Hz.
        EXPECT_NEAR(sfTest::channelFrequency(rig.device->captured(), 0, 0, 22050), 441.0 * (1.0 + revs), 4.0) << revs;
    }
    EXPECT_EQ(engine->failed, 0);
    auto* unknown = new enEngineSound();
    unknown->sound = enName("no such engine");
    // A name that is not in the table marks the engine as failed on its first tick.
    rig.tick();
    EXPECT_EQ(unknown->failed, 1);
    // A window that the revs leave: pitch 0.01, 220 Hz, never sent.
    rig.writePcFile("audio/enfxrevs.dat",
                    "[narrow]\nh 1 0 0\nh 1 0 0 0 0\n"
                    "x\\engines\\test_note.wav 1 1.0 0 0.4 0.5 0.5 0.6 1.0 1.2 * 0 0 0 0 0 0 0 0 0 * 0 0 0 0 0 0 0 0 0\n[End]\n");
    wsDsDevice::instance().loadEngineSounds();
    // The unknown engine got no buffer, so this one's voice is b4, after the two primaries and the
    // first engine on b3.
    auto* narrow = new enEngineSound();
    narrow->sound = enName("narrow");
    // Outside the window of 0.4 to 0.6. Moving to 0.5 later puts it in the middle, where the pitch
    // is 1.1.
    narrow->revRatio = 0.9f;
    rig.device->clearCalls();
    for (int t = 0; t < 3; ++t) rig.tick();
    EXPECT_EQ(rig.device->countCalls("b4 setFrequency"), 0u);
    narrow->revRatio = 0.5f;
    rig.tick();
    // Computed with the voice's own pitch function and the same truncation to an integer, so float
    // rounding cannot make the expected text differ by one.
    const int32_t inside = int32_t(double(wsDsEngineVoice::pitch(sample(0.4f, 0.5f, 0.5f, 0.6f, 1.0f, 1.2f), 0.5f)) * 22050.0);
    EXPECT_EQ(rig.device->countCalls(("b4 setFrequency " + std::to_string(inside)).c_str()), 1u) << "inside the window";
}

TEST(wsDsEngineVoice, DopplerShiftsOnlyWithOneViewAndNoCut) {
    sfTest::SoundRig rig;
    enViewSet::instance().resetAll();
    rig.writeTone("engines/test_note", 441, 1.0);
    rig.writePcFile("audio/enfxrevs.dat",
                    "[testcar]\nh 1 0 0\nh 1 0 0 0 0\n"
                    "x\\engines\\test_note.wav 1 1.0 0 0.0 0.0 1.0 1.0 1.0 1.0 * 0 0 0 0 0 0 0 0 0 * 0 0 0 0 0 0 0 0 0\n[End]\n");
    ASSERT_TRUE(rig.start());
    auto* engine = new enEngineSound();
    engine->sound = enName("testcar");
    engine->minDistance = 10;
    engine->maxDistance = 100;
    enSoundManager& m = enSoundManager::instance();
    // The plain one-view case is repeated after the two-view case to show that the shift comes
    // back. A factor of 1 sends the unshifted 22050.
    struct Case {
        int views;
        bool cut;
        float factor;
    } cases[] = {{1, false, 1.0f + (11.0f / 13.0f - 1.0f) * 0.9f}, {2, false, 1.0f},
                 {1, false, 1.0f + (11.0f / 13.0f - 1.0f) * 0.9f}, {1, true, 1.0f}};
    // Carried on through all cases and not set back, so the distance also grows by just 2 m
    // between cases and does not read as a jump.
    float z = 20.0f;
    for (const Case& c : cases) {
        enViewSet::instance().activeViews = c.views;
        enViewSet::instance().view(1).transform.m[3][0] = 500;  // far away: view 0 stays the nearest
        for (int t = 0; t < 3; ++t) {
            z += 2.0f;  // receding 2 m a tick
            engine->position[2] = z;
            // Set again before each tick, so the cut holds for all three ticks of its case.
            enViewSet::instance().view(0).cut = c.cut;
            rig.tick();
        }
        EXPECT_EQ(m.jumped[0], c.cut ? 1 : 0);
        const int32_t expected = int32_t(double(1.0f * c.factor) * 22050.0);
        // A frequency is sent only when it changes, so the last call in the whole log is the one
        // in force, whichever tick sent it. The shifted value is 0.8615 * 22050, truncated to
        // 18996.
        std::string last;
        for (const std::string& call : rig.device->calls())
            if (call.rfind("b3 setFrequency ", 0) == 0) last = call;
        EXPECT_EQ(last, "b3 setFrequency " + std::to_string(expected)) << c.views << " views, cut " << c.cut;
    }
    // There is no fixture here to restore the shared views, so the test does it itself.
    enViewSet::instance().resetAll();
}
