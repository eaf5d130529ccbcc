// The device framework: window hook, device creation for the requested selection, the mip-bias
// probe, the per-frame device check, present, and the window messages of a full-screen program.
#include "components/layerws1/wsdx9/wsdxdevice/wsDxDevice.h"

#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enAdvertDeviceReset.h"
#include "engine/core/enBroker.h"
#include "engine/render/enFrameOverlay.h"
#include "engine/sound/wsMoviePlayer.h"

#include <cstdio>
#include <cstring>

namespace {

// Makes the graphics device for a chosen display selection, checks its state on request and
// answers the window's messages. attachWindow comes first, then createDevice, which places the
// window, picks the vertex processing and measures the mip bias; releaseDevice and detachWindow
// undo them and can be called repeatedly. A size change, or a device that says it can be reset,
// only raises m_needsReset; the render system rebuilds by replacing the whole object. Messages
// arrive through g_current, the latest instance that owns the window procedure.
wsDxDevice* g_current = nullptr;

const enName kDataBuilder("DxDataBuilder");
const enName kKeyboardLocked("Keyboard/Locked");
const enName kEditorsOpen("Editing/EditorsOpen");
const enName kWmChar("Controller/Win32/WM_CHAR");
const enName kQuit("Game/Quit");

constexpr int kOwnWidth = 400, kOwnHeight = 300;

// The colours of the probe texture's levels, level i taking entry i.
constexpr uint32_t kProbeColours[14] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF,
                                        0x7F0000, 0x007F00, 0x00007F, 0x7F7F00, 0x007F7F, 0x7F007F, 0x7F7F7F};

}  // namespace

wsDxDevice::wsDxDevice(bool ownsWindowProc) : m_ownsWindowProc(ownsWindowProc) {
    if (m_ownsWindowProc) g_current = this;
}

wsDxDevice::~wsDxDevice() {
    detachWindow();
    releaseDevice();
    // A newer owner may have taken the pointer, so only this object's own entry is cleared.
    if (g_current == this) g_current = nullptr;
}

wsDxDevice* wsDxDevice::current() { return g_current; }

intptr_t wsDxDevice::windowProc(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!g_current) return -1;
    return g_current->handleMessage(window, message, wParam, lParam);
}

int wsDxDevice::attachWindow(wsWindowHandle window) {
    if (m_attached) return 0;
    wsPlatform& platform = wsPlatform::current();
    if (m_ownsWindowProc && window == WS_NO_WINDOW) {
        // The window platform's windows take their messages from their creator, who hands them to windowProc.
        window = platform.createWindow("D3D8 Application", kOwnWidth, kOwnHeight, nullptr);
        // Set only when the creation worked; detachWindow destroys a window made here but merely
        // moves back one that was handed in.
        m_ownWindow = window != WS_NO_WINDOW;
    }
    m_window = window;
    if (m_ownsWindowProc) {
        if (m_focus == WS_NO_WINDOW) m_focus = window;
        // Two baselines: m_windowRect is the place the window is moved back to after creation and
        // on detach, m_clientRect the size that sizeCheck compares with.
        m_windowRect = platform.windowRect(window);
        m_clientRect = m_windowRect;
    }
    m_attached = true;
    m_active = true;
    return 0;
}

gfxResult wsDxDevice::createDevice(enDisplayModeList& modes) {
    if (m_device) return GFX_OK;
    // The back buffer is chosen among formats without alpha bits.
    enColourBits bits = modes.requested().colour;
    bits.alpha = 0;
    gfxResult r = GFX_ERR_NOTAVAILABLE;
    for (int attempt = 0; attempt < 2; ++attempt) {
        modes.setColourBits(bits);
        modes.chooseDeviceCombo();
        // A failed attempt leaves m_device null, so the second starts afresh; when both fail, the
        // last result is returned.
        r = createDeviceForSelection(modes);
        if (r == GFX_OK) break;
    }
    if (r != GFX_OK) return r;
    // The probe sets states straight on the device, past the enDeviceState caches, so it has to
    // run before startDevice makes those caches.
    probeMipBias(m_device);
    if (m_caps.textureCaps & GFX_PTEXTURECAPS_NONPOW2CONDITIONAL) m_nonPow2 = true;
    else std::printf("Device does not support NONPOW2 textures\n");
    m_created = true;
    return GFX_OK;
}

gfxResult wsDxDevice::createDeviceForSelection(enDisplayModeList& modes) {
    const enAdapterInfo* adapter = modes.selectedAdapter();
    const enDeviceInfo* info = modes.selectedDevice();
    const enDeviceCombo* combo = modes.selectedCombo();
    gfxSystem* system = modes.system();
    if (!adapter || !info || !combo || !system) {
        std::printf("wsDxDevice: no adapter can make a device\n");
        return GFX_ERR_NOTAVAILABLE;
    }
    m_windowed = info->windowed;
    m_present = gfxPresentParams{};
    m_present.backBufferWidth = combo->width;
    m_present.backBufferHeight = combo->height;
    m_present.backBufferFormat = m_windowed ? adapter->desktop.format : combo->format;
    m_present.backBufferCount = 1;
    m_present.multiSampleType = GFX_MULTISAMPLE_NONE;
    m_present.swapEffect = GFX_SWAPEFFECT_DISCARD;
    m_present.deviceWindow = m_window;
    m_present.windowed = m_windowed;
    m_present.enableAutoDepthStencil = true;
    // An index of -1 or past the list leaves the depth format at its default.
    if (combo->selectedDepth >= 0 && size_t(combo->selectedDepth) < combo->depthFormats.size())
        m_present.autoDepthStencilFormat = combo->depthFormats[size_t(combo->selectedDepth)];
    m_present.fullScreenRefreshRate = 0;
    m_present.presentationInterval = m_windowed ? GFX_PRESENT_INTERVAL_IMMEDIATE : GFX_PRESENT_INTERVAL_DEFAULT;

    placeWindow(int(combo->width), int(combo->height));

    const gfxCaps& caps = info->caps;
    // The low word holds major and minor: 0xFFFE0300 becomes 0x0300, version 3.0.
    m_hardwareVertexVersion = caps.vertexShaderVersion & 0xFFFF;
    m_pixelVersion = caps.pixelShaderVersion & 0xFFFF;
    // Shaders count only as a pair: vertex 0x0101 with pixel 0 leaves both at 0, and the reverse
    // likewise.
    if (m_hardwareVertexVersion != 0 && m_pixelVersion == 0) m_hardwareVertexVersion = 0;
    if (m_pixelVersion != 0 && m_hardwareVertexVersion == 0) m_pixelVersion = 0;
    // Never below 2.0: 0 and 0x0101 become 0x0200, while 0x0300 stays.
    m_usableVertexVersion = m_hardwareVertexVersion >= 0x200 ? m_hardwareVertexVersion : 0x200;

    // Software unless the adapter transforms and lights in hardware. If it does, a vertex version
    // left after the pairing gives hardware processing, pure where offered; without one it is
    // mixed, as for a card whose pixel version is 0.
    m_behaviour = GFX_CREATE_SOFTWARE_VERTEXPROCESSING;
    if (caps.devCaps & GFX_DEVCAPS_HWTRANSFORMANDLIGHT) {
        if (m_hardwareVertexVersion != 0) {
            m_behaviour = GFX_CREATE_HARDWARE_VERTEXPROCESSING;
            if (caps.devCaps & GFX_DEVCAPS_PUREDEVICE) m_behaviour |= GFX_CREATE_PUREDEVICE;
        } else {
            m_behaviour = GFX_CREATE_MIXED_VERTEXPROCESSING;
        }
    }

    // Messages can arrive while the device is being created; the cursor cases in handleMessage
    // test this flag and leave the device alone until it is set.
    m_ready = false;
    gfxResult r = system->createDevice(adapter->ordinal, info->deviceType, m_focus, m_behaviour, m_present, &m_device);
    if (gfxFailed(r)) {
        m_device = nullptr;
        return r;
    }
    m_adapter = adapter->ordinal;
    // placeWindow has just centred the window; this returns it to the position measured on attach,
    // unless kDataBuilder is true.
    if (m_windowed && !enBroker::instance().getBool(kDataBuilder) && m_window != WS_NO_WINDOW)
        wsPlatform::current().moveWindow(m_window, m_windowRect.left, m_windowRect.top);
    m_device->deviceCaps(m_caps);
    gfxSurface* back = nullptr;
    if (m_device->backBuffer(0, 0, &back) == GFX_OK) {
        m_backBuffer = back->desc();
        back->release();
    }
    r = initDeviceObjects();
    if (r == GFX_OK) r = restoreDeviceObjects();
    if (r != GFX_OK) {
        releaseDevice();
        return r;
    }
    wsMoviePlayer::instance().setRenderDevice(m_device);
    m_ready = true;
    return GFX_OK;
}

void wsDxDevice::placeWindow(int width, int height) {
    wsPlatform& platform = wsPlatform::current();
    if (m_window != WS_NO_WINDOW) {
        if (m_windowed) {
            platform.setClientSize(m_window, width, height);
            int dw = 0, dh = 0;
            platform.desktopSize(dw, dh);
            const wsRect outer = platform.windowRect(m_window);
            // Centred by the outer size, measured after the client size is set: 816 by 639 on a
            // 1920 by 1080 desktop goes to 552, 220.
            platform.moveWindow(m_window, (dw - outer.width) / 2, (dh - outer.height) / 2);
        }
        platform.bringToFront(m_window);
        // The size message of this placing comes later through the queue here: measure now so
        // the size check does not take it for the user's resize.
        m_clientRect = platform.windowRect(m_window);
    }
    m_needsReset = false;
}

// Measures a mip level shift applied outside the program. Each texture level has its own colour; a
// quad is drawn with the texture repeated 1, 2, 4 and up to 128 times, and the average colour read
// back names the level used. Pass r should show level r, so a difference is the bias. If the
// texture or target cannot be made, the bias fields keep their values.
void wsDxDevice::probeMipBias(gfxDevice* device) {
    if (!device) return;
    gfxTexture* texture = nullptr;
    gfxSurface* target = nullptr;
    if (device->createTexture(256, 256, 0, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &texture) != GFX_OK) return;
    if (device->createRenderTarget(256, 256, GFX_FMT_A8R8G8B8, GFX_MULTISAMPLE_NONE, 0, true, &target) != GFX_OK) {
        texture->release();
        return;
    }
    // Zero levels asked for means the full chain, nine from 256 down to 1; 14 is the size of the
    // colour table.
    for (uint32_t level = 0; level < texture->levelCount() && level < 14; ++level) {
        gfxSurfaceDesc d;
        gfxLockedRect lr;
        if (texture->levelDesc(level, d) != GFX_OK || texture->lockRect(level, lr, nullptr, 0) != GFX_OK) continue;
        const uint32_t colour = 0xFF000000u | kProbeColours[level];
        for (uint32_t y = 0; y < d.height; ++y)
            for (uint32_t x = 0; x < d.width; ++x) std::memcpy(static_cast<uint8_t*>(lr.bits) + y * uint32_t(lr.pitch) + x * 4, &colour, 4);
        texture->unlockRect(level);
    }
    struct Vertex {
        float x, y, z, rhw, u, v;
    };
    // Already in screen pixels, so at first one texel falls on one pixel and level 0 is expected.
    Vertex quad[4] = {{0, 0, 0, 1, 0, 0}, {256, 0, 0, 1, 1, 0}, {0, 256, 0, 1, 0, 1}, {256, 256, 0, 1, 1, 1}};
    int base = 0;
    for (int r = 0; r < 8; ++r) {
        gfxSurface* previous = nullptr;
        device->renderTarget(0, &previous);
        device->beginScene();
        device->setRenderState(GFX_RS_ZWRITEENABLE, 0);
        device->setRenderState(GFX_RS_ZENABLE, GFX_ZB_FALSE);
        device->setRenderState(GFX_RS_ALPHABLENDENABLE, 0);
        device->setRenderState(GFX_RS_CULLMODE, GFX_CULL_NONE);
        device->setRenderState(GFX_RS_LIGHTING, 0);
        device->setTextureStageState(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        device->setTextureStageState(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
        device->setTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
        device->setTextureStageState(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
        device->setTextureStageState(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
        device->setTextureStageState(0, GFX_TSS_ALPHAOP, GFX_TOP_SELECTARG1);
        device->setTextureStageState(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        device->setTextureStageState(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        device->setSamplerState(0, GFX_SAMP_MAGFILTER, GFX_TEXF_POINT);
        device->setSamplerState(0, GFX_SAMP_MINFILTER, GFX_TEXF_POINT);
        // Point filtering between levels gives a single level's colour; a blend of two could come
        // out nearest to a third entry.
        device->setSamplerState(0, GFX_SAMP_MIPFILTER, GFX_TEXF_POINT);
        device->setSamplerState(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP);
        device->setSamplerState(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_WRAP);
        device->setRenderTarget(0, target);
        device->setFVF(GFX_FVF_XYZRHW | GFX_FVF_TEX1);
        device->setVertexShader(nullptr);
        device->setPixelShader(nullptr);
        device->setTexture(0, texture);
        device->drawPrimitiveUP(GFX_PT_TRIANGLESTRIP, 2, quad, sizeof(Vertex));
        device->setTexture(0, nullptr);
        device->endScene();

        int seen = -1;
        gfxLockedRect lr;
        if (target->lockRect(lr, nullptr, GFX_LOCK_READONLY) == GFX_OK) {
            uint64_t sum[3] = {};
            for (uint32_t y = 0; y < 256; ++y) {
                const uint8_t* row = static_cast<const uint8_t*>(lr.bits) + y * uint32_t(lr.pitch);
                for (uint32_t x = 0; x < 256; ++x) {
                    // In memory the format runs blue, green, red, alpha, so red is byte 2; the
                    // sums go red first to match the table's split.
                    sum[0] += row[x * 4 + 2];
                    sum[1] += row[x * 4 + 1];
                    sum[2] += row[x * 4 + 0];
                }
            }
            target->unlockRect();
            const int avg[3] = {int(sum[0] / 65536), int(sum[1] / 65536), int(sum[2] / 65536)};
            int best = 0x7FFFFFFF;
            for (int i = 0; i < 14; ++i) {
                const int c[3] = {int(kProbeColours[i] >> 16), int((kProbeColours[i] >> 8) & 0xFF), int(kProbeColours[i] & 0xFF)};
                // The nearest entry by squared distance wins, so small rounding in the average
                // does no harm; on a tie the lower level stays.
                const int d = (c[0] - avg[0]) * (c[0] - avg[0]) + (c[1] - avg[1]) * (c[1] - avg[1]) + (c[2] - avg[2]) * (c[2] - avg[2]);
                if (d < best) {
                    best = d;
                    seen = i;
                }
            }
        }
        bool found = false;
        if (r == 0) {
            base = seen;
        } else if (seen != base) {
            // Levels 0, 0, 0 and then 1 on pass 3 give 1 - 3 = -2. Without a bias, pass 1 already
            // shows level 1 and the result is 0. The first pass alone cannot tell, since a
            // negative bias is clamped at level 0.
            m_mipBias = float(seen - r);
            m_mipBiasBase = base;
            std::printf("Found external mip bias = %.2f (max mip = %d)\n", double(m_mipBias), m_mipBiasBase);
            found = true;
        }
        if (previous) {
            // Restored in each pass, including the one that ends the loop; the reference
            // renderTarget handed out is released with it.
            device->setRenderTarget(0, previous);
            previous->release();
        }
        // Twice the repeats, so a pixel steps over twice the texels and the expected level rises
        // by one.
        for (Vertex& v : quad) {
            v.u *= 2.0f;
            v.v *= 2.0f;
        }
        if (found) break;
    }
    texture->release();
    target->release();
}

gfxResult wsDxDevice::checkDevice() {
    // At most one check every 2 ms: drivers answer this slowly.
    if (m_clockStarted) {
        // Spins instead of skipping the check: a call 0.5 ms after the last one holds the thread
        // for about 1.5 ms.
        while (std::chrono::steady_clock::now() - m_lastCheck < std::chrono::microseconds(2000)) {
        }
    }
    m_clockStarted = true;
    m_lastCheck = std::chrono::steady_clock::now();
    if (!m_device) return GFX_ERR_DEVICELOST;
    const gfxResult r = m_device->testCooperativeLevel();
    if (r == GFX_OK) return GFX_OK;
    // Lost and not yet resettable; -1 sets it apart from having no device, which gives
    // GFX_ERR_DEVICELOST.
    if (r == GFX_ERR_DEVICELOST) return -1;
    if (r == GFX_ERR_DEVICENOTRESET) {
        // The device can be reset now, but nothing is reset here: enRenderSystem::needsReset
        // passes the request on, and the rebuild is setVideoMode's work.
        m_needsReset = true;
        setAdDeviceReset(true);
        if (!m_windowed && m_window != WS_NO_WINDOW) wsPlatform::current().showWindow(m_window);
        return GFX_ERR_DEVICENOTRESET;
    }
    return r;
}

void wsDxDevice::present() {
    if (m_device) m_device->present();
}

// Also when the flag is not set yet: a failed restore during creation must not leak the device.
void wsDxDevice::releaseDevice() {
    // Lets the close message, detachWindow and the destructor all come here; a second call finds
    // nothing to do.
    if (!m_created && !m_device) return;
    m_active = false;
    m_ready = false;
    // The movie texture goes before the device it was made on; a playing movie starts again later.
    wsMoviePlayer::instance().suspend();
    // So does the developer overlay's font texture.
    if (enFrameOverlay* overlay = enFrameOverlay::installed()) overlay->releaseDeviceObjects();
    if (m_device) {
        invalidateDeviceObjects();
        deleteDeviceObjects();
        m_device->release();
        m_device = nullptr;
    }
    m_created = false;
}

void wsDxDevice::detachWindow() {
    if (!m_attached) return;
    releaseDevice();
    wsPlatform& platform = wsPlatform::current();
    if (m_ownWindow) {
        platform.destroyWindow(m_window);
        m_ownWindow = false;
    } else if (m_window != WS_NO_WINDOW && platform.windowExists(m_window)) {
        platform.moveWindow(m_window, m_windowRect.left, m_windowRect.top);
        platform.bringToFront(m_window);
    }
    m_attached = false;
}

// Returns -1 to leave the message to the default handling, any other value as the final answer.
intptr_t wsDxDevice::handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    (void)lParam;
    enBroker& broker = enBroker::instance();
    switch (message) {
    case WS_MSG_SIZE:
        m_active = wParam != WS_SIZE_MAXHIDE && wParam != WS_SIZE_MINIMIZED;
        // While the border is dragged the check waits for the exit message, so a drag does not ask
        // for a reset at each step.
        if (m_active && m_windowed && !m_sizeMove) sizeCheck();
        break;
    case WS_MSG_EXITSIZEMOVE:
        m_sizeMove = false;
        if (m_active && m_windowed) sizeCheck();
        break;
    case WS_MSG_ENTERSIZEMOVE:
        m_sizeMove = true;
        break;
    case WS_MSG_CLOSE:
        releaseDevice();
        if (m_window != WS_NO_WINDOW) wsPlatform::current().destroyWindow(m_window);
        wsPlatform::current().postQuit(0);
        return 0;
    case WS_MSG_ACTIVATEAPP:
        return 0;
    case WS_MSG_SETCURSOR:
        // No cursor over a full-screen game; otherwise the window's own arrow, as by default.
        if (m_active && m_ready && !m_windowed) {
            wsPlatform::current().setCursorVisible(false);
            return 1;
        }
        wsPlatform::current().setCursorVisible(true);
        break;
    case WS_MSG_GETMINMAXINFO:
        wsPlatform::current().setMinimumClientSize(window, 100, 100);
        return 0;
    case WS_MSG_CHAR: {
        const bool locked = broker.getBool(kKeyboardLocked);
        const bool editing = broker.exists(kEditorsOpen) && broker.getInt(kEditorsOpen) > 0;
        // Holds one character, which a later one overwrites. Typing is dropped while the keyboard
        // is locked or an editor is open.
        if (!locked && !editing) broker.setInt(kWmChar, int32_t(wParam));
        break;
    }
    case WS_MSG_SYSCOMMAND:
        // The low four bits are used by the system: 0xF012, a move begun with the mouse, becomes
        // 0xF010.
        switch (wParam & 0xFFF0) {
        case WS_SC_SIZE: case WS_SC_MOVE: case WS_SC_MAXIMIZE: case WS_SC_KEYMENU: case WS_SC_MONITORPOWER:
            if (!m_windowed) return 1;
            break;
        case WS_SC_CLOSE:
            broker.setBool(kQuit, true);
            break;
        case WS_SC_SCREENSAVE:
            return 1;
        default: break;
        }
        break;
    case WS_MSG_NCHITTEST:
        // 1 is the client-area code, so a full-screen window offers no border or caption to grab.
        if (!m_windowed) return 1;
        break;
    case WS_MSG_MOUSEMOVE:
        if (m_active && m_ready && m_device) m_device->setCursorPosition(wsLParamLow(lParam), wsLParamHigh(lParam), 0);
        break;
    case WS_MSG_POWERBROADCAST:
        if (wParam == 0 || wParam == 7) return 1;  // query suspend, resume
        break;
    default: break;
    }
    return -1;
}

void wsDxDevice::sizeCheck() {
    const wsRect old = m_clientRect;
    m_clientRect = wsPlatform::current().windowRect(m_window);
    // Only a size change counts; a plain move updates the rectangle and asks for nothing.
    if (m_clientRect.width != old.width || m_clientRect.height != old.height) {
        m_needsReset = true;
        m_ready = true;
    }
}

gfxResult wsDxDevice::initDeviceObjects() {
    enRenderSystem::instance().applyDefaultStates();
    return GFX_OK;
}

gfxResult wsDxDevice::deleteDeviceObjects() {
    enRenderSystem& rs = enRenderSystem::instance();
    if (rs.bufferManager) rs.bufferManager->deleteAll();
    return GFX_OK;
}

gfxResult wsDxDevice::invalidateDeviceObjects() {
    enRenderSystem& rs = enRenderSystem::instance();
    // When stopDevice is behind the call, the buffer manager and state caches are already null and
    // only resources is told; on a close message they may all still exist.
    if (rs.bufferManager) rs.bufferManager->releaseDynamic();
    if (rs.deviceState) rs.deviceState->releaseTargets();
    if (rs.resources) rs.resources->releaseDeviceObjects();
    return GFX_OK;
}

gfxResult wsDxDevice::restoreDeviceObjects() {
    enRenderSystem& rs = enRenderSystem::instance();
    // The full reset comes first, the defaults go over it, and the targets are captured last.
    // During startDevice deviceState is still null and none of this takes effect.
    if (rs.deviceState) rs.deviceState->resetAllUnfiltered();
    rs.applyDefaultStates();
    if (rs.deviceState) rs.deviceState->captureTargets();
    return GFX_OK;
}
