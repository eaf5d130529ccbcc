// The window the game draws into: opens the video mode and starts input and sound.
#pragma once
#include "app/ui/wsWindow.h"

class wsDisplayWindow : public wsMessageHandler {
public:
    /// Creates the system window (when there is a display), owned by `owner`.
    bool open(wsWindow* owner);
    /// Starts video, input and sound; false when video or input cannot start.
    bool start();
    /// Draws one frame with the interpolation factor into the views.
    void render(float interpolation);
    void close();

    wsWindow& window() { return m_window; }
    /// Outer rectangle; 640 by 480 at 0, 0 while there is no system window.
    wsRect outerRect() const;
    int framesRendered() const { return m_framesRendered; }
    float lastInterpolation() const { return m_lastInterpolation; }

    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

private:
    void paceHeadlessFrame();

    wsWindow m_window;
    uint64_t m_lastPresent = 0;
    int m_framesRendered = 0;
    float m_lastInterpolation = 0.0f;
};
