// wsApp: init in its fixed order, the loop of 1/30 s ticks with smoothing and lag drop, shutdown.
#include "app/wsApp.h"

#include <cstdio>
#include <cstring>

#include "app/enArgs.h"
#include "app/wsFileChooser.h"
#include "app/ui/wsMessagePump.h"
#include "app/ui/wsUiBackend.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enEngineLock.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enGame.h"
#include "engine/core/enGameHooks.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enTextSink.h"
#include "engine/data/enFile.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/data/enSceneFileCache.h"
#include "engine/model/enGrid2D.h"
#include "engine/render/enParticleRenderer.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsMoviePlayer.h"
#include "engine/ui/gaLocal.h"
#include "game/control/wsInputManager.h"
#include "game/network/wsNetStartup.h"
#include "platform/fs/fsFileSystem.h"

namespace {
// Brings the program up, runs it and takes it down again. Start-up reads the arguments, checks for
// data, then opens the display, network and game, undoing earlier steps when a later one fails.
// The loop handles quit requests, picked commands and messages first, then runs as many fixed
// ticks as the smoothed clock asks for and draws a frame interpolated between ticks. Modal dialogs
// and the file chooser run small loops of their own that pump and draw without ticking. The
// overlay is shared by these loops through raw pointers, so it is detached everywhere before it is
// freed.
const enName kGameQuit("Game/Quit");
const enName kNoSound("Sound/NoSound");
const enName kFullscreen("DirectX/Mode/Fullscreen");

bool equalsAny(const char* entry, std::initializer_list<const char*> options) {
    for (const char* o : options)
        if (enTextEqualsNoCase(entry, o)) return true;
    return false;
}
// Unlike equalsAny this search minds upper and lower case, which is why callers list several
// spellings.
bool containsAny(const char* entry, std::initializer_list<const char*> options) {
    for (const char* o : options)
        if (std::strstr(entry, o)) return true;
    return false;
}
int32_t engineTicks() { return enFrameCounters::instance().engineCounter().ticks; }

// A data folder to run from (the one the path manager chose) or a usable data archive.
bool hasData() {
    enPathManager& paths = enPathManager::instance();
    // Either folder is enough, and the archive is probed only when both are missing.
    if (fsIsFolder(paths.dataPath()) || fsIsFolder(paths.sceneDataPath())) return true;
    enFile probe;  // opens the archive when one is there and usable
    return enFile::archive() != nullptr;
}
}  // namespace

wsApp& wsApp::instance() {
    // Never deleted, so no destructor of the application runs at process exit; the orderly end is
    // shutdown().
    static wsApp* app = new wsApp();
    return *app;
}

wsApp::wsApp() { m_parameterWindow.setUp(); }

bool wsApp::init() {
    gaLocal::instance().setLanguage(7);
    enGame::instance();
    enGame::instance().loadSettings();

    m_builderMode = false;
    m_bipedLayout = false;
    bool noSound = false, nice = false;
    enArgs& args = enArgs::instance();
    for (int i = 0; i < args.count(); ++i) {
        const char* entry = args.get(i);
        // Matches a bare option as well as a program path that contains the executable's name.
        if (equalsAny(entry, {"dxbuilder", "-dxbuilder", "-dx"}) ||
            containsAny(entry, {"dxbuilder.exe", "DxBuilder.exe", "DXBUILDER.EXE"})) {
            m_builderMode = true;
            enFile::disableArchive();
        }
        if (equalsAny(entry, {"bpeditor", "-bpeditor"}) || containsAny(entry, {"bpeditor.exe"})) m_bipedLayout = true;
        if (equalsAny(entry, {"-nosound", "nosound"})) noSound = true;
        if (equalsAny(entry, {"-nice"})) nice = true;
    }
    if (m_builderMode) {
        enBroker::instance().clear();
        wsPlatform::current().messageBox("PhysReal isn't double!", "PC/Xbox Data Builder", WS_MB_OK);
        // Set after the broker is cleared; a loop entered in spite of the false result would leave
        // at its first check.
        enBroker::instance().setBool(kGameQuit, true);
        return false;
    }
    if (!hasData()) {
        // Nothing would load: end with a failure scripts can see, instead of an empty window.
        std::printf("wsApp: no data folder %s and no data archive data.sma; nothing to run\n",
                    enPathManager::instance().dataPath());
        return false;
    }
    enGrid2D::makeGlobal();
    if (noSound) enBroker::instance().setBool(kNoSound, true);
    if (nice) wsPlatform::current().setThreadPriority(WS_PRIORITY_IDLE);

    if (m_mainWindow.hasSystemWindow()) {
        if (enGame::hooks().wantsMenuBar()) m_mainMenu.build();
        m_mainWindow.setCaption(enGame::hooks().title());
        m_mainWindow.setClientSize(800, 682);
        m_mainWindow.centreOnDesktop();
        m_mainWindow.show();
    }
    m_outputWindow.window().centreOnDesktop();

    // Undoes the steps common to all failures from here on. It also works before the overlay
    // exists, since removeOverlay then returns at once. Later failures first take down the network
    // and the display themselves, in reverse order of their start.
    auto fail = [this] {
        enGrid2D::freeGlobal();
        removeOverlay();
        m_outputWindow.close();
        setTextSink(nullptr);
        m_mainWindow.close();
        return false;
    };
    if (!m_displayWindow.open(&m_mainWindow) || !m_displayWindow.start()) return fail();
    layout();
    if (wsPlatform::current().hasDisplay() && enGame::hooks().wantsMenuBar()) installOverlay();
    if (!wsNetStartup()) {
        m_displayWindow.close();
        return fail();
    }
    if (!enGame::instance().init()) {
        wsNetShutdown();
        m_displayWindow.close();
        return fail();
    }
    enGame::instance().start();
    return true;
}

void wsApp::runTick(int32_t& framesNotDrawn) {
    // At tick zero the clock starts afresh, so time spent before the first tick is not counted as
    // ticks to catch up on.
    if (engineTicks() == 0) {
        m_smoother.reset();
        m_timer.restart();
    }
    // While a text field of the developer UI has the keyboard, the game's keyboard reads nothing, as a
    // foreground keyboard loses its keys to an editor window.
    const bool typing = m_overlay && m_overlay->wantsTextInput();
    // Acts only when the state changes, so the keyboard is not disabled or enabled again on every
    // tick.
    if (typing != m_keyboardTaken) {
        m_keyboardTaken = typing;
        if (enKeyboard* keys = enInputManager::instance().keyboard) typing ? keys->disable() : keys->enable();
    }
    wsInputManager::instance().update();
    enGame::instance().stepBegin();
    enGame::instance().stepUpdate();
    enGame::instance().stepEnd();
    if (enParticleRenderer* particles = enRenderSystem::instance().particleRenderer()) particles->tick();
    wsDsDevice::instance().update();
    wsMoviePlayer::instance().update();
    enSceneFileCache::instance().update();
    enFileRequestQueue::instance().process();
    int32_t& countdown = enSceneManager::instance().framesNotDrawn;
    // Reports the value from before the countdown. A count of 2 therefore suppresses drawing for
    // two ticks, reporting 2 and then 1, and the third reports 0. When several ticks run in one
    // pass, the last one decides.
    framesNotDrawn = countdown;
    if (countdown != 0) --countdown;
}

void wsApp::run() {
    enBroker& broker = enBroker::instance();
    wsPlatform& platform = wsPlatform::current();
    int framesDrawn = 0;
    int32_t framesNotDrawn = 0;
    // Game time comes from the tick count alone, so it moves only when a tick runs and can be
    // compared with the real clock.
    auto simulated = [] { return float(engineTicks()) * kTickSeconds; };
    // Where a lowered priority cannot be raised again (an unprivileged Linux process cannot lower its
    // nice value), lowering it for one frame would leave the thread slowed for the rest of the run.
    const bool mayLowerPriority = platform.canRestoreThreadPriority();
    if (!mayLowerPriority) {
        // Static, so the notice is printed once per process even if the loop is entered again.
        static bool told = false;
        if (!told) std::printf("wsApp: the thread priority cannot be set back to normal here; frames drawn between ticks keep it\n");
        told = true;
    }

    for (;;) {
        // The whole pass holds the engine lock: the main thread reads and writes the broker and interns
        // names all through it, and the network thread's handlers may grow both. Only the sleep and the
        // wait for the present let it go.
        enEngineLock lock;
        if (broker.getBool(kGameQuit)) break;
        runPickedCommands();
        m_animationMixer.pumpTimer(platform.counter(), platform.counterFrequency());
        bool handled = false;
        if (!wsMessagePump::pumpOne(handled)) break;
        if (handled) continue;  // a message pass neither ticks nor draws

        m_smoother.addReading(float(m_timer.elapsedSeconds()));
        // After a long stall the real clock is set back to game time, which drops the lag instead
        // of running a burst of ticks. Both the smoother and the timer are set, otherwise the next
        // reading would bring the lag back.
        if (m_smoother.time() - simulated() >= kLagLimit) {
            m_smoother.setTime(simulated());
            m_timer.setElapsed(simulated());
        }
        // Ticks until game time is past the clock. At game time 1.000 and clock 1.050 two ticks
        // run, ending at 1.067; one frame at most follows them.
        if (simulated() <= m_smoother.time()) {
            framesDrawn = 0;
            while (simulated() <= m_smoother.time()) runTick(framesNotDrawn);
        }

        constexpr double kTick = 0.03333333333333333;
        // The clock's place between the last two ticks. With game time 1.067 and the clock at
        // 1.050 the last tick began at 1.033, so the result is about 0.5. The clamp below covers a
        // clock outside that span.
        double a = (double(m_smoother.time()) - (double(simulated()) - kTick)) / kTick;
        float factor = float(a < 0.0 ? 0.0 : (a > 1.0 ? 1.0 : a));

        bool lowered = false;
        // The count restarts whenever ticks run, so the first two frames after them are drawn at
        // normal priority and only further ones at the lowered one.
        if (framesDrawn >= 2 && mayLowerPriority) {
            platform.setThreadPriority(WS_PRIORITY_BELOW_NORMAL);
            lowered = true;
        }
        // While frozen, the last factor is reused so that the picture does not move between two
        // ticks that no longer change.
        if (enEggManager::instance().frozen()) factor = m_lastInterpolation;
        else m_lastInterpolation = factor;

        if (framesNotDrawn == 0) {
            m_displayWindow.render(factor);
            ++framesDrawn;
        } else {
            // Lets other threads take the engine lock during the sleep; it is held again when this
            // block ends.
            enEngineUnlock sleeping;
            platform.sleepMs(1);
        }
        if (lowered) platform.setThreadPriority(WS_PRIORITY_NORMAL);

        if (enRenderSystem::instance().needsReset()) enRenderSystem::instance().setVideoMode();

        // Catches moves and resizes of the display window by comparing with the last pass, and
        // lines up the other windows with it.
        wsRect rect = m_displayWindow.outerRect();
        if (!(rect == m_lastDisplayRect)) {
            m_lastDisplayRect = rect;
            layout();
        }
    }
}

void wsApp::installOverlay() {
    if (m_overlay) return;
    m_mainMenu.build(m_mainWindow);
    m_overlay = std::make_unique<wsDevOverlay>();
    m_overlay->setMenuWindow(&m_mainWindow);
    if (!m_outputWindow.isOpen()) m_outputWindow.openInOverlay(true);
    m_overlay->setOutput(&m_outputWindow);
    m_overlay->setEditors({&m_brokerEditor, &m_eggEditor, &m_markerEditor, &m_particleEditor, &m_animationMixer});
    // A modal dialog's nested pass: frames drawn and messages pumped, the game not ticking, until
    // the dialog ends.
    wsUIDialog::setModalPass([this] {
        bool handled = false;
        if (!wsMessagePump::pumpOne(handled)) {
            wsMessagePump::postQuit();  // the main loop still ends on it
            return false;
        }
        if (handled) return true;
        // Draws with the loop's last factor, so the halted game keeps the pose it had when the
        // dialog came up.
        m_displayWindow.render(m_lastInterpolation);
        if (m_overlay) {
            m_overlay->takePicked();  // menus do nothing while a dialog is up
            m_overlay->takeEditorActions();
        }
        enEngineUnlock idle;
        wsPlatform::current().sleepMs(10);
        return true;
    });
    setTextSink(&m_outputWindow);
    enFrameOverlay::install(m_overlay.get());
    wsMessagePump::setObserver(&m_overlayInput);
    // With a display, file dialogs become the overlay's chooser; a test's back-end stays.
    if (wsPlatform::current().hasDisplay() && wsUiBackend::headless()) wsUiBackend::install(&m_overlayUi);
}

bool wsApp::OverlayUi::chooseFile(const wsFileDialog& dialog, bool save, std::string& path) {
    wsDevOverlay* overlay = app->m_overlay.get();
    if (!overlay) return false;
    // Lives on this stack while the overlay points to it, so every way out of the loop has to
    // reach the setChooser(nullptr) below.
    wsFileChooser chooser;
    chooser.open(dialog, save);
    overlay->setChooser(&chooser);
    while (chooser.isOpen()) {
        bool handled = false;
        if (!wsMessagePump::pumpOne(handled)) {
            wsMessagePump::postQuit();  // the main loop still ends on it
            // Closes the chooser as not accepted, so the caller sees a cancel while the quit
            // travels on.
            chooser.cancel();
            break;
        }
        if (handled) continue;
        app->m_displayWindow.render(app->m_lastInterpolation);
        overlay->takePicked();  // the menu bar does nothing while a chooser is up
        enEngineUnlock idle;
        wsPlatform::current().sleepMs(10);
    }
    overlay->setChooser(nullptr);
    if (!chooser.accepted()) return false;
    // Written only on acceptance; a cancelled chooser leaves the caller's path as it was.
    path = chooser.path();
    return true;
}

void wsApp::removeOverlay() {
    if (!m_overlay) return;
    // The modal pass, back-end, observer and frame overlay are unhooked before the object is
    // freed, since they would otherwise still be called. The back-end and text sink are reset only
    // if they are this object's own, so one installed by others stays.
    wsUIDialog::setModalPass(nullptr);
    if (&wsUiBackend::current() == &m_overlayUi) wsUiBackend::install(nullptr);
    wsMessagePump::setObserver(nullptr);
    enFrameOverlay::install(nullptr);
    if (textSink() == &m_outputWindow) setTextSink(nullptr);
    m_overlay.reset();  // its font texture goes with it while the device is still there
}

void wsApp::runPickedCommands() {
    int id = 0;
    while (wsUiBackend::current().nextCommand(id)) m_mainMenu.execute(id);
    if (m_overlay) {
        // Picks and editor actions are collected by the overlay and carried out here, at the start
        // of a pass, rather than in the middle of drawing.
        for (int picked : m_overlay->takePicked()) m_mainMenu.execute(picked);
        for (auto& action : m_overlay->takeEditorActions()) action();
    }
}

void wsApp::layout() {
    // In full screen there is nothing to line up, so no window is moved.
    if (enBroker::instance().getBool(kFullscreen)) return;
    wsWindow& display = m_displayWindow.window();
    wsWindow& output = m_outputWindow.window();
    if (m_bipedLayout) {
        int x = 0, y = 0;
        if (m_mainWindow.hasSystemWindow()) {
            m_mainWindow.setClientSize(1024, 740);
            m_mainWindow.centreOnDesktop();
            m_mainWindow.clientOrigin(x, y);
        }
        // Height assumed for the display when it has no system window; the output then gets the
        // remaining 260 of 740.
        int h = 480;
        if (display.hasSystemWindow()) {
            display.setClientSize(640, 480);
            wsRect d = display.outerRect();
            h = d.height;
            // Puts the display's right edge at 1022 within the main window's 1024 wide client
            // area, whatever the frame's width.
            if (m_mainWindow.hasSystemWindow()) display.move(x - d.width + 1022, y);
            else display.centreOnDesktop();
        }
        if (output.hasSystemWindow()) {
            output.move(x, y + h);
            // The output fills what is left below the display: an outer display height of 510
            // leaves 230.
            output.setOuterSize(1024, 740 - h);
        }
        return;
    }
    wsRect d = m_displayWindow.outerRect();
    if (m_mainWindow.hasSystemWindow()) {
        // The main window is fitted around the display with 32 at each side and 128 below for the
        // output. A display of 800 by 600 at 100, 50 gives a client area of 864 by 728 at 68, 50,
        // and the output goes to 68, 650.
        m_mainWindow.setClientSize(d.width + 64, d.height + 128);
        m_mainWindow.moveClientTo(d.left - 32, d.top);
    }
    if (output.hasSystemWindow()) {
        output.move(d.left - 32, d.top + d.height);
        output.setOuterSize(d.width + 64, 128);
    }
}

void wsApp::closeEditors() {
    // The order must match the array in reopenEditors, because m_reopen is matched to the editors
    // by index.
    wsToolWindow* editors[4] = {&m_markerEditor, &m_particleEditor, &m_brokerEditor, &m_eggEditor};
    for (int i = 0; i < 4; ++i) {
        // Each call overwrites the marks, so they describe the latest call only; an editor already
        // closed is not reopened.
        m_reopen[i] = false;
        if (editors[i]->isOpen()) {
            editors[i]->close();
            m_reopen[i] = true;
        }
    }
}

void wsApp::reopenEditors() {
    wsToolWindow* editors[4] = {&m_markerEditor, &m_particleEditor, &m_brokerEditor, &m_eggEditor};
    for (int i = 0; i < 4; ++i)
        if (m_reopen[i]) editors[i]->open(m_mainWindow.handle());
    // Cleared once used, so a later scene load does not open editors the user has closed since.
    for (bool& f : m_reopen) f = false;
}

void wsApp::onSceneLoaded() {
    reopenEditors();
    // Comes after the editors are reopened, so the display ends up in front of them.
    if (m_displayWindow.window().hasSystemWindow()) wsPlatform::current().bringToFront(m_displayWindow.window().handle());
}

void wsApp::handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    (void)window;
    (void)lParam;
    // The command id is the low 16 bits: a wParam of 0x00010065 runs command 0x65, or 101.
    if (message == WS_MSG_COMMAND) m_mainMenu.execute(int(wParam & 0xFFFF));
    else if (message == WS_MSG_PAINT) m_mainMenu.build();
    else if (message == WS_MSG_SYSCOMMAND && (wParam & 0xFFF0) == WS_SC_CLOSE) wsMessagePump::postQuit();
}

void wsApp::shutdown() {
    // Goes first because the overlay refers to the main window, the output and the editors, which
    // are closed after it, and needs the device to release its texture.
    removeOverlay();
    m_outputWindow.close();
    setTextSink(nullptr);
    m_displayWindow.close();
    closeEditors();
    enGame::instance().shutdown();
    wsNetShutdown();  // outside the engine lock: its receivers may be waiting for it
    m_mainWindow.close();
    enGrid2D::freeGlobal();
}
