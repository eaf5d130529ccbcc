// gaFEScreenAudioOptionsAI: the sliders' keys, the live music volume and test sound, apply with the options
// save, and back, which restores the sliders' keys too, so that the per-tick copy keeps the old volumes.
#include "game/frontend/gaFEScreenAudioOptionsAI.h"

#include <cmath>

#include "engine/core/enBroker.h"
#include "engine/core/enGame.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/enSoundObjects.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/race/gaFrontendData.h"

namespace {
// Lets the player change three volumes and hear them at once. The sliders live in broker keys;
// each tick update plays the music and a test engine sound from them and copies them into the
// front-end data. Because that copy happens before anything is confirmed, start keeps the old
// volumes and back writes them to both places. Apply saves the options file as well, and both ways
// out lead to the options screen.
const enName kMusicSlider("Frontend/AudioOptions/MusicVolume");
const enName kEffectsSlider("Frontend/AudioOptions/SFXVolume");
const enName kEngineSlider("Frontend/AudioOptions/EngineVolume");
const enName kUpdateFlags[3] = {enName("Frontend/AudioOptions/UpdateMusicSlider"), enName("Frontend/AudioOptions/UpdateSFXSlider"),
                                enName("Frontend/AudioOptions/UpdateEngineSlider")};
const enName kSliderChanged("UI/SliderChanged");
const enName kOptionsProfile("options");
constexpr int32_t kProfileModeOptions = 2;
constexpr int32_t kOptionsScreen = 31;
constexpr int32_t kSliderWidth = 230, kSliderHeight = 39;
// The step is in radians per tick, so one full sway takes about 31 ticks.
constexpr float kWobbleStep = 0.2f, kWobbleDepth = 0.15f;  // how the music's level sways while its slider is chosen

enBroker& broker() { return enBroker::instance(); }
}  // namespace

// The sound is owned through a raw pointer; the header only declares its type, so it is deleted
// here.
gaFEScreenAudioOptionsAI::~gaFEScreenAudioOptionsAI() { delete testSound; }

void gaFEScreenAudioOptionsAI::start(enEgg* egg) {
    (void)egg;
    enBroker& b = broker();
    gaFrontendData& fe = gaFrontendData::instance();
    base = std::make_unique<gaFEScreenBase>(kScreen);
    // The base has just restored the last used button, or -1 when there was none; only then is the
    // music slider chosen.
    if (enUIState::instance().active() == -1) enUIState::instance().setActive(1);
    keptMusic = fe.getMusicVolume();
    keptEffects = fe.getSfxVolume();
    keptEngine = fe.getEngineVolume();
    b.setFloat(kMusicSlider, keptMusic);
    b.setFloat(kEffectsSlider, keptEffects);
    b.setFloat(kEngineSlider, keptEngine);
    for (enName flag : kUpdateFlags) b.setBool(flag, true);
    b.setBool(kSliderChanged, false);
    // Frees the sound of an earlier start, so that a repeated start does not leak it.
    delete testSound;
    testSound = new enEngineSound();
    testSound->sound = enName("Bull");
    // Starts silent; update raises the volume only while the engine slider is active.
    testSound->volume = 0.0f;
    testSound->revRatio = 0.5f;
    testSound->playing = 1;
    m_firstTick = true;
}

void gaFEScreenAudioOptionsAI::restore() {
    gaFrontendData& fe = gaFrontendData::instance();
    fe.setMusicVolume(keptMusic);
    fe.setSfxVolume(keptEffects);
    fe.setEngineVolume(keptEngine);
    // The sliders too: the copy at the end of every tick would otherwise write the moved values back.
    broker().setFloat(kMusicSlider, keptMusic);
    broker().setFloat(kEffectsSlider, keptEffects);
    broker().setFloat(kEngineSlider, keptEngine);
    // Set directly because update has already sent this tick's slider level, perhaps swaying, to
    // the music.
    enMusicRequest::instance().volume = keptMusic;
}

void gaFEScreenAudioOptionsAI::applySliders() {
    gaFrontendData& fe = gaFrontendData::instance();
    fe.setMusicVolume(broker().getFloat(kMusicSlider));
    fe.setSfxVolume(broker().getFloat(kEffectsSlider));
    fe.setEngineVolume(broker().getFloat(kEngineSlider));
}

void gaFEScreenAudioOptionsAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    enBroker& b = broker();
    if (m_firstTick) {
        m_firstTick = false;
        clearMouseTargets();
        addMouseButtonWithSize("MusicVolume", kSliderWidth, kSliderHeight);
        addMouseButtonWithSize("SFXVolume", kSliderWidth, kSliderHeight);
        addMouseButtonWithSize("EngineVolume", kSliderWidth, kSliderHeight);
        addMouseButton("BtBack");
        addMouseButton("BtApply");
        addMouseTarget("MusicVolumeSlider");
        addMouseTarget("SFXVolumeSlider");
        addMouseTarget("EngineVolumeSlider");
    }
    updateMouseCursor();
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;

    const int32_t active = enUIState::instance().active();
    if (testSound) {
        // Off the engine slider the sound fades by a factor per tick instead of cutting off: 0.8
        // becomes 0.56, then 0.392.
        testSound->volume = active == kEngine ? b.getFloat(kEngineSlider) : testSound->volume * kTestSoundDecay;
        testSound->changed = 1;
    }
    // The music is heard at the slider's value; while its slider is chosen the level sways a little.
    float music = b.getFloat(kMusicSlider);
    if (active == kMusic) {
        m_wobble += kWobbleStep;
        // The factor runs from 1 down to 0.85, so a slider at 0.8 is heard between 0.68 and 0.8.
        // Only the local copy sways; the slider's key, and so the saved volume, stays steady.
        music *= 1.0f - kWobbleDepth * 0.5f * (1.0f + std::sin(m_wobble));
    }
    enMusicRequest::instance().volume = music;

    switch (base->readButtonInput(true)) {
        case kApply:
            // Must come before the save, so that the front-end data already holds the slider
            // values when the file is written.
            applySliders();
            // Replaces the swaying level set above with the plain slider value, which would
            // otherwise stay behind after leaving.
            enMusicRequest::instance().volume = b.getFloat(kMusicSlider);
            enGame::instance().saveParameterFile(kOptionsProfile, kProfileModeOptions, false);
            base->setNextScreen(kOptionsScreen);
            break;
        // This is the Back button's id, 4; the next case is the back input, -3. Both undo the
        // changes.
        case kBack:
        case gaFEScreenBase::kBack:
            restore();
            base->setNextScreen(kOptionsScreen);
            break;
        default: break;
    }
    applySliders();
}
