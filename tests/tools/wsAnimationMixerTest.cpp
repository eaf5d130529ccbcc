// The biped animation mixer window and its playback behaviour, on an entity with four layers and
// an animation set answered by a stand-in renderer.
#include "tools/wsAnimationMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/ui/wsUiBackend.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enView.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimationSet.h"
#include "tests/support/tempFolder.h"
#include "tools/aiEditBoneAnimation.h"

namespace {

// Every part's animation set is one of three animations of 1 s, or none for the set "empty".
struct SetDraw : enGraphicsInterface {
    // One set serves each part that has one. The hook hands out its address, so this object has to
    // outlive whatever still holds that pointer.
    enAnimationSet set;
    SetDraw() {
        set.animations = std::make_unique<enAnimationList>();
        // The order of these names fixes the combo entries the tests choose by number. Entry 0 is
        // "<inactive>", so turnleft is 1, turnright 2 and cheer 3. 30 frames at 30 frames per
        // second make the length of 1 s on which the step in the behaviour test rests.
        for (const char* n : {"turnleft", "turnright", "cheer"}) {
            enAnimation a;
            a.name = enName(n);
            a.frameCount = 30;
            a.framesPerSecond = 30;
            set.animations->entries.push_back(std::move(a));
        }
    }
    // A null part also gets no set, and the null check has to come first because the name is read
    // through the part.
    enAnimationSet* animationSetObject(en3d* part) override {
        return part && std::string(part->animationSet().getName()) != "empty" ? &set : nullptr;
    }
};

// The key is the only link between the mixer, which writes the index chosen in the Anim Speed
// combo, and aiEditBoneAnimation, which reads it. Index 0 is 1/4x, 1 is 1/2x, 2 is 1x, 3 is 2x and
// 4 is 4x.
const enName kSpeedKey("BipedAnimationEditor/AnimationSpeed");

// Holds the scene that the mixer tests share. Members are destroyed in reverse order, so the mixer
// goes before the scripted ui and the draw hook it was given to work with; keep the mixer declared
// after both.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook and the ui backend take plain pointers to members of this fixture. TearDown
        // must take both out again, or they would point into a destroyed object when the next test
        // starts.
        enGraphicsHooks::instance().draw = &draw;
        wsUiBackend::install(&ui);
        enBroker::instance().clear();
        entity = new enEgg();
        // The mixer finds its entity by exactly this name. With another name open() fails with the
        // error line checked in the first test.
        entity->setName(enName("AnimationMixer_Entity"));
        entity->part3d()->setModel(enResourceRef::fromPath("figures/walker"));
        entity->part3d()->setAnimationSet(enResourceRef::fromPath("drivers/anims/turnleft"));
        channels = new enAnimChannelSet();
        entity->setAnimation(channels);
        // Layer 1 starts out in use so that opening has something to show: turnright becomes combo
        // entry 2, and the weight 0.5 becomes slider position 0.5 * 50 = 25. The config test
        // relies on the same two numbers later.
        channels->channels[1].setEnabled(1);
        channels->channels[1].setAnimation(enName("turnright"));
        channels->channels[1].setWeight(0.5f);
        // The update comes after the entity is named and its layers are attached, so that open()
        // meets a finished entity.
        enEggManager::instance().update();
    }
    // The mixer closes first, while its entity, the broker and the ui backend are still in place.
    // The backend and the graphics hooks go last because the steps before may still need them.
    void TearDown() override {
        mixer.close();
        enGame::instance().reset();
        enEggManager::instance().update();
        enBroker::instance().clear();
        wsUiBackend::install(nullptr);
        enGraphicsHooks::instance().resetToDefaults();
    }
    // Gives a reference into the entity's own channel set, so a test that writes through it
    // changes the layer behind the mixer's back, and reads what the mixer really stored rather
    // than what its controls show.
    enAnimChannel& layer(int i) { return channels->channels[i]; }

    SetDraw draw;
    wsScriptedUi ui;
    wsAnimationMixer mixer;
    enEgg* entity = nullptr;
    enAnimChannelSet* channels = nullptr;
};

// Runs without the fixture because it needs a scene that has no entity at first. It therefore has
// to clean up the game and the manager itself at the end.
TEST(wsAnimationMixer, OpeningNeedsTheEntityAndItsLayers) {
    const struct {
        const char* shows;
        bool entity, layers;
        const char* line;
    } cases[] = {
        {"no entity", false, false, "AnimationMixerError: Scene must contain an entity with the name 'AnimationMixer_Entity'.\n"},
        {"no layers", true, false, "AnimationMixerError: 'AnimationMixer_Entity' must have bone animation layers set up.\n"},
    };
    // The order of the cases matters: an entity made in one turn stays in the scene for the next,
    // so the case without an entity has to come first.
    for (const auto& c : cases) {
        if (c.entity) {
            enEgg* e = new enEgg();
            e->setName(enName("AnimationMixer_Entity"));
            enEggManager::instance().update();
        }
        wsAnimationMixer mixer;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(mixer.open(WS_NO_WINDOW)) << c.shows;
        // The whole output is compared, newline included, so a second message or a changed wording
        // fails as well.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_FALSE(mixer.isOpen());
    }
    enGame::instance().reset();
    enEggManager::instance().update();
}

TEST_F(Mixer, OpensWithTheLayersAsTheyAreAndTheDefaultSpeeds) {
    ASSERT_TRUE(mixer.open(WS_NO_WINDOW));
    EXPECT_EQ(mixer.title(), "Biped Animation Mixer");
    EXPECT_EQ(mixer.modelText(), "figures\\walker");
    EXPECT_EQ(mixer.animationText(), "drivers\\anims\\turnleft");
    // Four entries are "<inactive>" plus the three animations of the set.
    ASSERT_EQ(mixer.combo(0).count(), 4u);
    char text[32];
    int32_t n = 0;
    ASSERT_TRUE(mixer.combo(0).getEntryText(0, n, text, sizeof text));
    EXPECT_STREQ(text, "<inactive>");
    ASSERT_TRUE(mixer.combo(0).getEntryText(3, n, text, sizeof text));
    EXPECT_STREQ(text, "cheer");
    EXPECT_EQ(mixer.comboSelection(0), 0);
    EXPECT_EQ(mixer.comboSelection(1), 2) << "turnright, enabled";
    EXPECT_EQ(mixer.sliderPosition(1), 25);
    ASSERT_EQ(mixer.combo(4).count(), 5u);
    EXPECT_EQ(mixer.comboSelection(4), 2) << "1x";
    // The twenty blend speeds go up in steps of 0.1, so entry i stands for (i + 1) / 10 seconds:
    // entry 1 is "0.2", entry 4 is 0.5 and entry 19 is "2.0".
    ASSERT_EQ(mixer.combo(5).count(), 20u);
    ASSERT_TRUE(mixer.combo(5).getEntryText(19, n, text, sizeof text));
    EXPECT_STREQ(text, "2.0");
    EXPECT_FLOAT_EQ(mixer.blendSeconds(), 1.0f) << "default 1.0";
    EXPECT_TRUE(mixer.open(WS_NO_WINDOW)) << "an open window comes to the front";
}

TEST_F(Mixer, ChoicesEnableLayersRestartTimesAndSetTheSpeedKey) {
    ASSERT_TRUE(mixer.open(WS_NO_WINDOW));
    // A time other than 0 on a layer that is not touched next shows that the restart reaches the
    // other layers too, not just the one whose combo changed.
    layer(1).setTime(0.7f);
    mixer.chooseEntry(wsAnimationMixer::LAYER_COMBO, 1);
    EXPECT_TRUE(layer(0).enabled);
    EXPECT_EQ(layer(0).animation, enName("turnleft"));
    EXPECT_EQ(layer(1).time, 0.0f) << "a new animation puts every layer's time to 0";
    // The shared handler writes the speed key on a layer choice as well. No speed was chosen yet,
    // so the value is the default entry 2, which is 1x.
    EXPECT_EQ(enBroker::instance().getInt(kSpeedKey), 2);
    layer(1).setTime(0.4f);
    mixer.chooseEntry(wsAnimationMixer::SPEED_COMBO, 3);
    EXPECT_EQ(enBroker::instance().getInt(kSpeedKey), 3) << "2x";
    EXPECT_EQ(layer(1).time, 0.4f) << "the same animations keep their times";
    mixer.chooseEntry(wsAnimationMixer::SPEED_COMBO + 1, 4);  // Blend Speed: the same handler, no change
    EXPECT_EQ(enBroker::instance().getInt(kSpeedKey), 3);
    EXPECT_FLOAT_EQ(mixer.blendSeconds(), 0.5f);
    mixer.chooseEntry(wsAnimationMixer::LAYER_COMBO + 1, 0);
    EXPECT_FALSE(layer(1).enabled);
    // A slider step is worth 0.02 of weight, so 35 gives 0.7 and 50 gives 1.0. Position 80 would
    // give 1.6, but the weight stops at 1.
    for (const auto& s : {std::pair{0, 0.0f}, std::pair{35, 0.7f}, std::pair{50, 1.0f}, std::pair{80, 1.0f}}) {
        mixer.moveSlider(2, s.first);
        EXPECT_FLOAT_EQ(layer(2).weight, s.second) << s.first;
    }
}

TEST_F(Mixer, AutoBlendFadesByTheBlendSpeedAndStopsExactlyAtTheEnd) {
    ASSERT_TRUE(mixer.open(WS_NO_WINDOW));
    // A weight of exactly 1 is what makes the button fade out, shown as direction -1. The default
    // blend speed of 1.0 s gives 0.01 / 1.0 = 0.01 a tick.
    layer(0).setWeight(1.0f);
    mixer.pressAutoBlend(0);
    EXPECT_EQ(mixer.fade(0), -1);
    EXPECT_TRUE(mixer.timerRunning());
    int ticks = 0;
    float last = 1.0f;
    // The cap of 1000 ticks turns a fade that never ends into a failed check on the tick count
    // instead of a test that hangs.
    while (mixer.timerRunning() && ticks < 1000) {
        mixer.timerTick();
        ++ticks;
        // The step is checked only while the timer still runs, because the last tick is cut to
        // land on 0 and may be shorter than 0.01.
        if (mixer.timerRunning()) {
            EXPECT_NEAR(last - layer(0).weight, 0.01f, 1e-5f) << ticks;
        }
        // After 15 ticks the weight is near 0.85, and 0.85 * 50 = 42.5 is cut down to 42. The test
        // converts in the same way, so rounding to nearest in the mixer would fail here.
        if (ticks == 15) {
            EXPECT_EQ(mixer.sliderPosition(0), int32_t(layer(0).weight * 50)) << "the slider follows every 15th tick";
        }
        last = layer(0).weight;
    }
    EXPECT_EQ(layer(0).weight, 0.0f);
    // 0.01 has no exact float form, so 100 subtractions can leave a tiny rest above 0 that takes
    // one more tick. Hence a range rather than one number.
    EXPECT_GE(ticks, 100);
    EXPECT_LE(ticks, 101);
    EXPECT_EQ(mixer.sliderPosition(0), 0);

    // Any other weight starts again from 0 and fades in, at 0.01 / 0.2 a tick with "0.2".
    mixer.chooseEntry(wsAnimationMixer::SPEED_COMBO + 1, 1);
    layer(2).setWeight(0.3f);
    layer(2).setTime(0.6f);
    mixer.pressAutoBlend(2);
    EXPECT_EQ(layer(2).weight, 0.0f);
    EXPECT_EQ(layer(2).time, 0.6f) << "no right click: the time stays";
    mixer.timerTick();
    EXPECT_FLOAT_EQ(layer(2).weight, 0.05f);
    while (mixer.timerRunning()) mixer.timerTick();
    EXPECT_EQ(layer(2).weight, 1.0f);

    // The message only leaves a mark. The mark is used by the next pressAutoBlend(), which then
    // sets the layer's time to 0 along with its weight.
    mixer.handleMessage(WS_NO_WINDOW, WS_MSG_RBUTTONDOWN, 0, 0);
    mixer.pressAutoBlend(2);
    EXPECT_EQ(layer(2).time, 0.0f) << "a right click since the last fade restarts the layer";
    while (mixer.timerRunning()) mixer.timerTick();
    EXPECT_FALSE(mixer.rightMark()) << "cleared when the fades end";

    // The clock gives one timer message per 10 ms at most.
    layer(3).setWeight(1.0f);
    mixer.pressAutoBlend(3);
    mixer.pumpTimer(0, 1000);
    // The weight is read after the first pump, since that call may already have done a tick. The
    // first argument is the clock in milliseconds: 5 is less than 10 after 0 and gives no tick,
    // while 100 does.
    const float start = layer(3).weight;
    mixer.pumpTimer(5, 1000);
    EXPECT_EQ(layer(3).weight, start);
    mixer.pumpTimer(100, 1000);
    EXPECT_LT(layer(3).weight, start);
}

TEST_F(Mixer, ResetLayersAndTheFileDialogsPaths) {
    ASSERT_TRUE(mixer.open(WS_NO_WINDOW));
    // Layer 1 came in enabled at 0.5, so the loop below checks a real change there and not just
    // the defaults of the unused layers.
    mixer.command(wsAnimationMixer::RESET_LAYERS);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(layer(i).enabled);
        EXPECT_EQ(layer(i).weight, 0.0f);
        EXPECT_EQ(mixer.comboSelection(i), 0);
        EXPECT_EQ(mixer.sliderPosition(i), 0);
    }
    // The name is what follows the "graphics" folder, without the last extension. So
    // "walker.dx.gxm" loses just ".gxm" and keeps ".dx". A path without that folder, or with an
    // extension outside the pair passed in, is refused.
    const struct {
        const char* path;
        bool model;
        bool taken;
        const char* name;
    } cases[] = {
        {"c:\\data\\all\\graphics\\drivers\\figure.dx", true, true, "drivers\\figure"},
        {"graphics\\drivers\\figure.gxm", true, true, "drivers\\figure"},
        {"graphics\\figures\\walker.dx.gxm", true, true, "figures\\walker.dx"},
        {"graphics\\drivers\\anims\\turnright.dxa", false, true, "drivers\\anims\\turnright"},
        {"graphics\\drivers\\anims\\turnright.gxa", false, true, "drivers\\anims\\turnright"},
        {"models\\drivers\\figure.dx", true, false, ""},
        {"graphics\\drivers\\figure.tga", true, false, ""},
    };
    for (const auto& c : cases) {
        std::string name;
        EXPECT_EQ(wsAnimationMixer::resourceFromPath(c.path, c.model ? ".gxm" : ".gxa", c.model ? ".dx" : ".dxa", name), c.taken) << c.path;
        if (c.taken) {
            EXPECT_EQ(name, c.name) << c.path;
        }
    }
    // The dialog answers with forward slashes, yet the name shown has backslashes, so both
    // separators have to be understood and turned into one form.
    ui.fileAnswers.push_back(std::string("/tmp/data/all/graphics/drivers/anims/turnright.dxa"));
    mixer.command(wsAnimationMixer::LOAD_ANIMATION);
    // The animation dialog carries the same title as the model dialog; the filter is what tells
    // the two apart.
    EXPECT_EQ(mixer.fileDialog().title(), "Load Model");
    ASSERT_FALSE(mixer.fileDialog().filters().empty());
    EXPECT_EQ(mixer.fileDialog().filters()[0].second, "*.dxa");
    EXPECT_EQ(mixer.animationText(), "drivers\\anims\\turnright");
    ui.fileAnswers.push_back(std::string("/tmp/data/all/graphics/drivers/figure.dx"));
    mixer.command(wsAnimationMixer::LOAD_MODEL);
    EXPECT_EQ(mixer.fileDialog().filters()[0].second, "*.dx");
    EXPECT_EQ(mixer.modelText(), "drivers\\figure");
}

TEST_F(Mixer, AConfigSavedAndLoadedRestoresChoicesWeightsAndBlendSpeed) {
    sfTest::TempFolder folder;
    ASSERT_TRUE(mixer.open(WS_NO_WINDOW));
    mixer.chooseEntry(wsAnimationMixer::LAYER_COMBO, 3);
    mixer.chooseEntry(wsAnimationMixer::LAYER_COMBO + 2, 1);
    mixer.moveSlider(0, 40);
    mixer.moveSlider(2, 10);
    mixer.chooseEntry(wsAnimationMixer::SPEED_COMBO + 1, 14);
    mixer.chooseEntry(wsAnimationMixer::SPEED_COMBO, 4);
    enMatrix44 camera = enMatrix44::identity();
    // One element away from the identity is enough to see whether the camera is stored and brought
    // back.
    camera.m[3][1] = 2.5f;
    enViewSet::instance().view(0).transform = camera;
    const std::string file = folder.at("pose.cfg");
    ui.fileAnswers.push_back(file);
    mixer.command(wsAnimationMixer::SAVE_CONFIG);
    EXPECT_EQ(mixer.fileDialog().title(), "Save Biped Configuration");
    ASSERT_EQ(std::filesystem::file_size(file), wsAnimationMixer::kConfigBytes);
    // A temporary file next to the target must be gone once the save is done.
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    // Choices, weights, blend speed and camera are all moved away from the saved state first.
    // Otherwise the checks after loading would pass even if nothing was read.
    mixer.command(wsAnimationMixer::RESET_LAYERS);
    mixer.chooseEntry(wsAnimationMixer::SPEED_COMBO + 1, 0);
    mixer.chooseEntry(wsAnimationMixer::SPEED_COMBO, 0);
    enViewSet::instance().view(0).transform = enMatrix44::identity();
    ui.fileAnswers.push_back(file);
    mixer.command(wsAnimationMixer::LOAD_CONFIG);
    EXPECT_EQ(mixer.fileDialog().title(), "Load Biped Configuration");
    // The file holds slider positions, so the weights come back as position * 0.02: 40 gives 0.8,
    // 25 gives 0.5 and 10 gives 0.2. A choice of 0 leaves its layer disabled.
    const int32_t selections[4] = {3, 2, 1, 0}, sliders[4] = {40, 25, 10, 0};  // layer 1 as it opened
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mixer.comboSelection(i), selections[i]) << i;
        EXPECT_EQ(mixer.sliderPosition(i), sliders[i]) << i;
        EXPECT_FLOAT_EQ(layer(i).weight, float(sliders[i]) * 0.02f) << i;
        EXPECT_EQ(bool(layer(i).enabled), selections[i] > 0) << i;
    }
    EXPECT_EQ(layer(0).animation, enName("cheer"));
    EXPECT_EQ(mixer.comboSelection(5), 14);
    EXPECT_EQ(mixer.comboSelection(4), 0) << "the Anim Speed choice is not stored";
    EXPECT_EQ(enViewSet::instance().view(0).transform.m[3][1], 2.5f);

    // Damaged files change nothing, with one line; a file that does not open stays silent.
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Copies the valid file and overwrites four bytes at one offset, so each case has a single
    // fault. The offsets follow the file's layout: the model name in the first 512 bytes, the
    // camera's 16 floats from 1024, four layer choices from 1088, four slider positions from 1104
    // and the blend speed at 1120. A change of the layout has to be repeated here.
    const auto patched = [&](size_t at, int32_t v) {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    const float inf = INFINITY;
    int32_t infBits;
    // Copies the bits of the float, since a plain conversion of infinity to an integer is
    // undefined.
    std::memcpy(&infBits, &inf, 4);
    std::vector<uint8_t> unterminated = good;
    std::memset(unterminated.data(), 'a', 512);
    const struct {
        const char* shows;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"short", std::vector<uint8_t>(good.begin(), good.end() - 4)},
        {"long", [&] { std::vector<uint8_t> b = good; b.push_back(0); return b; }()},
        {"a model name without its terminator", unterminated},
        {"a camera value that is not finite", patched(1024 + 12, infBits)},
        {"a layer choice past the set's animations", patched(1088, 4)},
        {"a negative layer choice", patched(1092, -1)},
        {"a weight above 50", patched(1104, 51)},
        {"a blend speed past the twenty", patched(1120, 20)},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(mixer.applyConfig(c.bytes.data(), c.bytes.size(), "pose.cfg")) << c.shows;
        const std::string out = testing::internal::GetCapturedStdout();
        // rfind() from position 0 tests for a prefix: the line must name the source and the file,
        // while the reason after it is left free.
        EXPECT_EQ(out.rfind("wsAnimationMixer: pose.cfg: ", 0), 0u) << c.shows << ": " << out;
        EXPECT_EQ(mixer.comboSelection(0), 3) << c.shows;
        EXPECT_EQ(mixer.sliderPosition(0), 40) << c.shows;
    }
    testing::internal::CaptureStdout();
    ui.fileAnswers.push_back(folder.at("missing.cfg"));
    mixer.command(wsAnimationMixer::LOAD_CONFIG);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(Mixer, TheBehaviourPlaysEnabledLayersAtTheChosenSpeed) {
    layer(0).setEnabled(1);
    layer(0).setAnimation(enName("turnleft"));
    layer(1).setEnabled(0);
    layer(2).setEnabled(1);
    layer(2).setAnimation(enName("notinset"));
    // Layer time runs from 0 to 1 over the animation, so one update at normal speed adds 1/30 for
    // an animation of 1 s. At 4x that is about 0.133, at 1/4x about 0.0083.
    const float step = 0.033333335f;  // one second long: a tick's share
    const struct {
        const char* shows;
        bool key;
        int32_t index;
        float factor;
    } cases[] = {
        {"no key: normal speed", false, 0, 1.0f},
        {"1/4x", true, 0, 0.25f},
        {"1/2x", true, 1, 0.5f},
        {"2x", true, 3, 2.0f},
        {"4x", true, 4, 4.0f},
        {"another index leaves the time", true, 7, 0.0f},
    };
    aiEditBoneAnimation play;
    for (const auto& c : cases) {
        // Clearing the broker before each case is what makes the first one a true "no key" case
        // and keeps an index from reaching the next.
        enBroker::instance().clear();
        if (c.key) enBroker::instance().setInt(kSpeedKey, c.index);
        for (int i = 0; i < 4; ++i) layer(i).setTime(0.0f);
        play.update(entity);
        EXPECT_FLOAT_EQ(layer(0).time, step * c.factor) << c.shows;
        EXPECT_EQ(layer(1).time, 0.0f) << c.shows << ": disabled";
        // This layer is enabled, but its name matches no entry of the set, so there is no length
        // to advance by and its time must stay.
        EXPECT_EQ(layer(2).time, 0.0f) << c.shows << ": not in the set";
    }
    entity->setName(enName("Another"));
    layer(0).setTime(0.0f);
    play.update(entity);
    EXPECT_EQ(layer(0).time, 0.0f) << "only the mixer's entity";
}

}  // namespace
