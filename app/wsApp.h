// The application object: start-up, the fixed-tick main loop and shutdown.
#pragma once
#include <memory>

#include "app/wsDevOverlay.h"
#include "app/wsDisplayWindow.h"
#include "app/wsFrameSmoother.h"
#include "app/wsMainMenu.h"
#include "app/ui/wsOutputWindow.h"
#include "app/ui/wsUiBackend.h"
#include "platform/window/wsTimer.h"
#include "app/ui/wsWindow.h"
#include "engine/data/enSceneListener.h"
#include "tools/wsAnimationMixer.h"
#include "tools/wsBrokerEditor.h"
#include "tools/wsEditParamsWindow.h"
#include "tools/wsEggEditor.h"
#include "tools/wsMarkerEditor.h"
#include "tools/wsParticleEditor.h"
#include "tools/wsToolWindows.h"

class wsApp : public wsMessageHandler {
public:
    static wsApp& instance();
    wsApp();

    /// False ends the program without shutdown.
    bool init();
    /// Returns when the loop ends ("Game/Quit" set or the quit message).
    void run();
    void shutdown();
    void layout();
    void closeEditors();
    void reopenEditors();
    void onSceneLoaded();
    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    wsDisplayWindow& displayWindow() { return m_displayWindow; }
    wsWindow& mainWindow() { return m_mainWindow; }
    wsOutputWindow& outputWindow() { return m_outputWindow; }
    wsMainMenu& mainMenu() { return m_mainMenu; }
    wsToolWindow& brokerEditor() { return m_brokerEditor; }
    wsToolWindow& eggEditor() { return m_eggEditor; }
    wsToolWindow& markerEditor() { return m_markerEditor; }
    wsToolWindow& particleEditor() { return m_particleEditor; }
    wsAnimationMixer& animationMixer() { return m_animationMixer; }
    /// Shows the developer UI in the game's window: the main menu as its menu bar and the output
    /// window (the text sink) drawn over every frame, across device rebuilds; init does this when a
    /// display is there.
    void installOverlay();
    void removeOverlay();
    wsDevOverlay* overlay() { return m_overlay.get(); }
    /// Runs the menu commands the UI back-end and the overlay have picked since the last pass.
    void runPickedCommands();
    /// The biped-editor layout flag that init sets from the command line.
    void setBipedLayout(bool on) { m_bipedLayout = on; }
    wsFrameSmoother& smoother() { return m_smoother; }
    wsTimer& timer() { return m_timer; }
    bool builderMode() const { return m_builderMode; }
    float lastInterpolation() const { return m_lastInterpolation; }

    /// Engine ticks per second and the simulated length of one, as single-precision values.
    static constexpr float kTickSeconds = 0.033333335f;
    static constexpr float kLagLimit = 0.16666667f;  // 1/6 s: drop the lag instead of catching up

private:
    void runTick(int32_t& framesNotDrawn);

    // The application's scene-loaded listener part.
    struct SceneListener : enSceneListener {
        explicit SceneListener(wsApp* app) : app(app) {}
        void sceneLoaded() override { app->onSceneLoaded(); }
        wsApp* app;
    };
    SceneListener m_sceneListener{this};

    // The developer UI's share of the window messages.
    struct OverlayInput : wsMessageHandler {
        explicit OverlayInput(wsApp* app) : app(app) {}
        void handleMessage(wsWindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
            if (app->m_overlay) app->m_overlay->handleInput(message, wParam, lParam);
        }
        wsApp* app;
    };
    OverlayInput m_overlayInput{this};
    std::unique_ptr<wsDevOverlay> m_overlay;

    // File dialogs as the overlay's chooser: frames go on being drawn (the game does not tick)
    // until it is answered; boxes stay the platform's.
    struct OverlayUi : wsUiBackend {
        explicit OverlayUi(wsApp* app) : app(app) {}
        bool chooseFile(const wsFileDialog& dialog, bool save, std::string& path) override;
        wsApp* app;
    };
    OverlayUi m_overlayUi{this};

    wsAnimationMixer m_animationMixer;
    wsEditParamsWindow m_parameterWindow;  // set up with the application, never opened
    wsBrokerEditor m_brokerEditor;
    wsOutputWindow m_outputWindow;
    wsDisplayWindow m_displayWindow;
    wsMarkerEditor m_markerEditor;
    wsEggEditor m_eggEditor;
    wsParticleEditor m_particleEditor;
    wsMainMenu m_mainMenu;
    wsFrameSmoother m_smoother{8};
    wsTimer m_timer;
    wsWindow m_mainWindow;
    bool m_bipedLayout = false;
    bool m_builderMode = false;
    bool m_keyboardTaken = false;  // the overlay's text field has the game's keyboard
    bool m_reopen[4] = {false, false, false, false};  // marker, particle, broker, EGG editors
    float m_lastInterpolation = 0.0f;
    wsRect m_lastDisplayRect;
};
