// The device framework: hooks the display window, creates the device for the requested display
// selection with the vertex processing it can do, probes the driver's mip bias, presents, and
// reports (never repairs) a lost device or a changed window size through needsReset.
#pragma once
#include "platform/gfx/gfxDevice.h"
#include "platform/window/wsPlatform.h"

#include <chrono>

class enDisplayModeList;

// Window messages the framework answers beyond those the window platform names (Win32 numbers).
enum : uint32_t {
    WS_MSG_ACTIVATEAPP = 0x001C,
    WS_MSG_NCHITTEST = 0x0084,
    WS_MSG_POWERBROADCAST = 0x0218,
    WS_MSG_ENTERSIZEMOVE = 0x0231,
    WS_MSG_EXITSIZEMOVE = 0x0232,
};
enum : uintptr_t {
    WS_SIZE_MINIMIZED = 1, WS_SIZE_MAXHIDE = 4,
    WS_SC_SIZE = 0xF000, WS_SC_MOVE = 0xF010, WS_SC_MAXIMIZE = 0xF030, WS_SC_KEYMENU = 0xF100,
    WS_SC_SCREENSAVE = 0xF140, WS_SC_MONITORPOWER = 0xF170,
};

class wsDxDevice {
public:
    /// When owning the window procedure the framework becomes the current one.
    explicit wsDxDevice(bool ownsWindowProc);
    virtual ~wsDxDevice();
    wsDxDevice(const wsDxDevice&) = delete;
    wsDxDevice& operator=(const wsDxDevice&) = delete;

    /// The framework that the window's messages go to; null when none.
    static wsDxDevice* current();
    /// The display window hands every message here (the hook of the window procedure); answers
    /// the message's result, or -1 when no framework takes messages (the default handling applies).
    static intptr_t windowProc(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

    /// WS_NO_WINDOW makes a window of the framework's own (400 by 300, "D3D8 Application").
    int attachWindow(wsWindowHandle window);
    /// GFX_OK when the device exists or was made; else the creation's error.
    gfxResult createDevice(enDisplayModeList& modes);
    /// 0 when the device can draw, -1 while lost, GFX_ERR_DEVICENOTRESET once it can be rebuilt.
    gfxResult checkDevice();
    void present();
    void releaseDevice();
    void detachWindow();

    // Slot-ordered operations.
    virtual intptr_t handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    virtual void placeWindow(int width, int height);
    virtual int reserved() { return 0; }
    virtual gfxResult initDeviceObjects();
    virtual gfxResult deleteDeviceObjects();
    virtual gfxResult invalidateDeviceObjects();
    virtual gfxResult restoreDeviceObjects();

    /// Draws the probe quad up to 8 times with doubled texture coordinates and reads the level seen.
    void probeMipBias(gfxDevice* device);

    gfxDevice* device() const { return m_device; }
    const gfxCaps& caps() const { return m_caps; }
    const gfxPresentParams& presentParams() const { return m_present; }
    const gfxSurfaceDesc& backBufferDesc() const { return m_backBuffer; }
    uint32_t behaviourFlags() const { return m_behaviour; }
    wsWindowHandle window() const { return m_window; }
    bool windowed() const { return m_windowed; }
    bool attached() const { return m_attached; }
    bool deviceCreated() const { return m_created; }
    bool windowActive() const { return m_active; }
    bool deviceReady() const { return m_ready; }
    bool needsReset() const { return m_needsReset; }
    /// Marks the device for re-creation after the frame, as a lost device is (a changed display mode).
    void requestReset() { m_needsReset = true; }
    bool nonPow2Textures() const { return m_nonPow2; }
    float mipBias() const { return m_mipBias; }
    int mipBiasBaseLevel() const { return m_mipBiasBase; }
    uint32_t pixelShaderVersion() const { return m_pixelVersion; }
    uint32_t usableVertexShaderVersion() const { return m_usableVertexVersion; }
    uint32_t hardwareVertexShaderVersion() const { return m_hardwareVertexVersion; }
    /// The adapter the device was made on.
    uint32_t adapterOrdinal() const { return m_adapter; }

private:
    gfxResult createDeviceForSelection(enDisplayModeList& modes);
    void sizeCheck();

    bool m_ownsWindowProc;
    bool m_windowed = true;
    uint32_t m_behaviour = 0;
    gfxPresentParams m_present;
    wsWindowHandle m_window = WS_NO_WINDOW;
    wsWindowHandle m_focus = WS_NO_WINDOW;
    bool m_ownWindow = false;
    gfxDevice* m_device = nullptr;
    gfxCaps m_caps;
    gfxSurfaceDesc m_backBuffer;
    wsRect m_windowRect;
    wsRect m_clientRect;
    bool m_attached = false, m_created = false, m_active = false, m_ready = false, m_needsReset = false, m_sizeMove = false;
    bool m_nonPow2 = false;
    float m_mipBias = 0.0f;
    int m_mipBiasBase = 0;
    uint32_t m_pixelVersion = 0, m_usableVertexVersion = 0, m_hardwareVertexVersion = 0;
    uint32_t m_adapter = 0;
    bool m_clockStarted = false;
    std::chrono::steady_clock::time_point m_lastCheck;
};
