// The biped animation mixer window: an animation and a weight per bone-animation layer of the scene's
// "AnimationMixer_Entity", automatic fades, the playback speed and saved set-ups.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/wsFileDialog.h"
#include "app/ui/wsUIDialog.h"
#include "engine/core/enEggHandle.h"
#include "tools/wsToolWindows.h"

class enAnimChannelSet;
class enAnimationSet;
class enEgg;

enum : uint32_t { WS_MSG_TIMER = 0x0113 };

class wsAnimationMixer : public wsToolWindow {
public:
    enum Command { FILE_CLOSE = 0, RESET_LAYERS = 1, LOAD_CONFIG = 2, SAVE_CONFIG = 3, LOAD_MODEL = 4, LOAD_ANIMATION = 5 };
    enum Control { LAYER_COMBO = 20, SPEED_COMBO = 24, WEIGHT_SLIDER = 30, AUTO_BLEND = 50 };
    static constexpr int kLayers = 4;
    static constexpr int kTimerId = 123;
    static constexpr int kSliderTop = 50;
    static constexpr size_t kNameBytes = 512;
    static constexpr size_t kConfigBytes = 2 * kNameBytes + 64 + 4 * 4 + 4 * 4 + 4;
    static constexpr const char* kEntityName = "AnimationMixer_Entity";
    static constexpr const char* kSpeedKey = "BipedAnimationEditor/AnimationSpeed";

    wsAnimationMixer();
    /// Finds the entity and makes the window; false (with one line) when the scene has no such
    /// entity or it has no bone-animation layers.
    bool open(wsWindowHandle parent) override;
    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    // What the user does, as tests and the overlay give it.
    void chooseEntry(int combo, int32_t index);  ///< 20..23 a layer, 24 "Anim Speed", 25 "Blend Speed"
    void moveSlider(int layer, int32_t position);
    void pressAutoBlend(int layer) { handleMessage(WS_NO_WINDOW, WS_MSG_COMMAND, uintptr_t(AUTO_BLEND + layer), 0); }
    void timerTick() { handleMessage(WS_NO_WINDOW, WS_MSG_TIMER, kTimerId, 0); }
    /// Gives the window one WM_TIMER when its timer runs and 10 ms have passed on the clock since the
    /// last one (the system's timer messages do not pile up).
    void pumpTimer(uint64_t counter, uint64_t frequency);

    /// The model resource name cut from a chosen path: after "graphics\", before the last ".gxm" or
    /// the extension given (".dx", ".dxa"); false when the path has neither.
    static bool resourceFromPath(const std::string& path, const char* source, const char* extension, std::string& out);
    /// The config of the window as bytes; and bytes applied (false, one line naming `file`, nothing
    /// changed when they are not a whole config this entity can show).
    std::vector<uint8_t> configBytes() const;
    bool applyConfig(const uint8_t* bytes, size_t size, const char* file);

    enEgg* entity() const { return m_entity.get(); }
    enAnimChannelSet* channels() const;
    const wsUIComboBox& combo(int i) const { return m_combos[i]; }  ///< 0..3 layers, 4 speed, 5 blend
    int32_t comboSelection(int i) const;
    int32_t sliderPosition(int layer) const;
    int fade(int layer) const { return m_fade[layer]; }
    bool timerRunning() const { return m_timerRunning; }
    bool rightMark() const { return m_rightMark; }
    const std::string& modelText() const { return m_modelText; }
    const std::string& animationText() const { return m_animationText; }
    const wsFileDialog& fileDialog() const { return m_dialog; }
    /// The blend speed in seconds of the "Blend Speed" choice.
    float blendSeconds() const;

protected:
    bool createControls() override;
    void destroyControls() override;
    void buildMenu() override;
    void fill() override;
    void onCommand(int id) override;

private:
    enAnimationSet* animationSet() const;
    void fillLayerCombos();
    void layerChanged();
    void slidersChanged();
    void autoBlend(int layer);
    void fadeTick();
    void resetLayers();
    void refreshNames();
    void loadResource(bool model);
    void saveConfig();
    void loadConfig();

    enEggHandle m_entity;
    wsUIComboBox m_combos[6];
    wsUIControl m_sliders[kLayers];
    wsUIControl m_buttons[kLayers];
    wsFileDialog m_dialog;
    std::string m_modelText;
    std::string m_animationText;
    int m_fade[kLayers] = {0, 0, 0, 0};
    int m_fadeTicks = 0;
    bool m_timerRunning = false;
    bool m_rightMark = false;
    uint64_t m_lastTimer = 0;
};
