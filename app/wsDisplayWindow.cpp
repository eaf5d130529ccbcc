// wsDisplayWindow: closing it ends the game as the main window's close command does.
#include "app/wsDisplayWindow.h"

#include <cstdio>

#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "components/layerws1/wsdx9/wsdxdevice/wsDxDevice.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEngineLock.h"
#include "engine/core/enGame.h"
#include "engine/core/enGameHooks.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsMoviePlayer.h"
#include "game/control/wsInputManager.h"

bool wsDisplayWindow::open(wsWindow* owner) {
    (void)owner;
    if (!wsPlatform::current().hasDisplay()) return true;
    return m_window.createTopLevel(this, enGame::hooks().title(), 640, 480);
}

bool wsDisplayWindow::start() {
    // Video: the display keys' mode (the data builder keeps the safe mode), else the safe mode.
    enRenderSystem& render = enRenderSystem::instance();
    if (!enBroker::instance().getBool(enName("DxDataBuilder"))) render.displayModes->readSettings();
    if (!render.startDevice(m_window.handle())) {
        render.displayModes->selectSafeMode();
        if (!render.startDevice(m_window.handle())) return false;
    }
    if (!wsMoviePlayer::instance().start()) {
        render.stopDevice();
        return false;
    }
    if (!wsInputManager::instance().start(m_window.handle())) {
        wsMoviePlayer::instance().shutdown();
        render.stopDevice();
        return false;
    }
    if (!wsDsDevice::instance().start(m_window.handle()))
        std::printf("Warning - Direct Sound failed to initialise - skipping it\n");
    m_window.show();
    return true;
}

void wsDisplayWindow::render(float interpolation) {
    m_lastInterpolation = interpolation;
    ++m_framesRendered;
    // Until the scene renderer draws the views: an empty frame, skipped while the device is lost.
    enRenderSystem& rs = enRenderSystem::instance();
    if (rs.framework && rs.device() && rs.framework->checkDevice() == GFX_OK) {
        gfxDevice* d = rs.device();
        d->beginScene();
        d->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        d->endScene();
        enEngineUnlock waiting;  // the present waits for the display; packet handlers may run meanwhile
        rs.framework->present();
    }
    if (!m_window.hasSystemWindow()) {
        enEngineUnlock waiting;
        paceHeadlessFrame();
    }
}

void wsDisplayWindow::paceHeadlessFrame() {
    // Without a display nothing waits for a vertical blank: hold frames to 60 a second as a
    // synchronised present would, so a headless game does not spin a core.
    wsPlatform& platform = wsPlatform::current();
    const uint64_t frame = platform.counterFrequency() / 60;
    uint64_t now = platform.counter();
    if (m_lastPresent != 0 && now - m_lastPresent < frame) {
        platform.sleepMs(unsigned((frame - (now - m_lastPresent)) * 1000 / platform.counterFrequency()));
        now = platform.counter();
    }
    m_lastPresent = now;
}

void wsDisplayWindow::close() {
    wsMoviePlayer::instance().shutdown();
    wsDsDevice::instance().shutdown();
    wsInputManager::instance().shutdown();
    enRenderSystem::destroy();
    m_window.destroy();
}

wsRect wsDisplayWindow::outerRect() const {
    if (!m_window.hasSystemWindow()) return wsRect{0, 0, 640, 480};
    return m_window.outerRect();
}

void wsDisplayWindow::handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The device framework takes the messages a full-screen program answers (its window hook).
    wsDxDevice::windowProc(window, message, wParam, lParam);
    if (message == WS_MSG_SYSCOMMAND && (wParam & 0xFFF0) == WS_SC_CLOSE) wsPlatform::current().postQuit(0);
}
