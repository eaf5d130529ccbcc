// wsDisplayWindow: closing it ends the game as the main window's close command does.
#include "app/wsDisplayWindow.h"

#include <algorithm>
#include <cstdio>

#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "components/layerws1/wsdx9/wsdxdevice/wsDxDevice.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enEngineLock.h"
#include "engine/core/enView.h"
#include "engine/core/enGame.h"
#include "engine/core/enGameHooks.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/model/enModelServices.h"
#include "engine/render/enPostEffects.h"
#include "engine/render/enRenderer.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsMoviePlayer.h"
#include "game/control/wsInputManager.h"

bool wsDisplayWindow::open(wsWindow* owner) {
    (void)owner;
    if (!wsPlatform::current().hasDisplay()) return true;
    return m_window.createTopLevel(this, enGame::hooks().title(), 640, 480);
}

bool wsDisplayWindow::start() {
    enRendererInstall();
    enModelsInstall();
    // Video: the display keys' mode (the data builder keeps the safe mode), else the safe mode.
    enRenderSystem& render = enRenderSystem::instance();
    if (!enBroker::instance().getBool(enName("DxDataBuilder"))) render.displayModes->readSettings();
    if (!render.startDevice(m_window.handle())) {
        render.displayModes->selectSafeMode();
        if (!render.startDevice(m_window.handle())) return false;
    }
    wsMoviePlayer::instance().release();
    if (!wsInputManager::instance().start(m_window.handle())) {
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
    enRenderSystem& rs = enRenderSystem::instance();
    enGraphicsInterface* draw = enGraphicsHooks::instance().draw;
    enViewSet& views = enViewSet::instance();
    const int32_t w = rs.postEffects ? int32_t(rs.postEffects->frameWidth()) : 640;
    const int32_t h = rs.postEffects ? int32_t(rs.postEffects->frameHeight()) : 480;
    const int32_t n = std::clamp(views.activeViews, 1, 4);
    // Split screens leave 2-pixel strips between the views, as cleared; three views take three of
    // the four quarters.
    int32_t rects[4][4] = {{0, 0, w, h}};
    if (n == 2) {
        rects[0][0] = 0, rects[0][1] = 0, rects[0][2] = w, rects[0][3] = h / 2 - 2;
        rects[1][0] = 0, rects[1][1] = h / 2, rects[1][2] = w, rects[1][3] = h / 2 - 2;
    } else if (n >= 3) {
        const int32_t corners[4][2] = {{0, 0}, {w / 2, 0}, {w / 2, h / 2}, {0, h / 2}};
        for (int i = 0; i < 4; ++i) {
            rects[i][0] = corners[i][0], rects[i][1] = corners[i][1];
            rects[i][2] = w / 2 - 2, rects[i][3] = h / 2 - 2;
        }
    }
    enView& first = views.view(0);
    draw->setCamera(&first);
    draw->beginFrame(interpolation);
    enDrawOrderManager& order = enEggManager::instance().drawOrder();
    for (int32_t i = 0; i < n; ++i) {
        enView& v = views.view(i);
        draw->beginView();
        v.setViewport(rects[i][0], rects[i][1], rects[i][2], rects[i][3]);
        draw->setCamera(&v);
        draw->applyViewport();
        order.drawView(i, i == 0);
        draw->endView();
    }
    first.setViewport(0, 0, w, h);
    draw->setCamera(&first);
    draw->applyViewport();
    draw->endFrame();
    if (!m_window.hasSystemWindow()) {
        enEngineUnlock waiting;  // the pacing sleep: packet handlers may run meanwhile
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
    wsMoviePlayer::instance().release();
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
