// The developer UI drawn over the game's frame: the main window's menu tree as a menu bar and the
// output window as a tabbed window, laid out by Dear ImGui and drawn through the gfx device.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/enFrameOverlay.h"

class gfxDevice;
class gfxTexture;
class wsOutputWindow;
struct ImGuiContext;
struct wsMenuItem;

class wsDevOverlay : public enFrameOverlay {
public:
    wsDevOverlay();
    ~wsDevOverlay() override;
    wsDevOverlay(const wsDevOverlay&) = delete;
    wsDevOverlay& operator=(const wsDevOverlay&) = delete;

    /// What is drawn (not owned; null draws nothing of it).
    void setMenu(const wsMenuItem* bar) { m_menu = bar; }
    void setOutput(wsOutputWindow* output) { m_output = output; }
    /// Mouse input in pixels of the frame, from the window's messages.
    void setMouse(float x, float y, bool down);

    /// Lays the UI out and draws it with the render system's device; nothing without a device.
    void drawOverlay() override;
    /// The menu ids clicked since the last call.
    std::vector<int> takePicked();
    /// The font texture goes with the device; made again at the next draw.
    void releaseDeviceObjects();
    /// Triangles drawn in the last frame.
    uint32_t lastTriangles() const { return m_triangles; }

private:
    void layout(float width, float height);
    void drawMenu(const wsMenuItem& menu);
    void submit();

    ImGuiContext* m_context = nullptr;
    const wsMenuItem* m_menu = nullptr;
    wsOutputWindow* m_output = nullptr;
    gfxTexture* m_font = nullptr;
    gfxDevice* m_fontDevice = nullptr;
    std::vector<int> m_picked;
    uint32_t m_triangles = 0;
};
