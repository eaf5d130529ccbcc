// The developer UI drawn over the game's frame: the main window's menu tree as a menu bar and the
// output window as a tabbed window, laid out by Dear ImGui and drawn through the gfx device.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/render/enFrameOverlay.h"

class gfxDevice;
class wsAnimationMixer;
class gfxTexture;
class wsFileChooser;
class wsOutputWindow;
class wsToolWindow;
class wsUIDialog;
class wsWindow;
struct ImGuiContext;
struct wsUITreeItem;
struct wsMenuItem;

class wsDevOverlay : public enFrameOverlay {
public:
    wsDevOverlay();
    ~wsDevOverlay() override;
    wsDevOverlay(const wsDevOverlay&) = delete;
    wsDevOverlay& operator=(const wsDevOverlay&) = delete;

    /// What is drawn (not owned; null draws nothing of it).
    void setMenu(const wsMenuItem* bar) { m_menu = bar; }
    /// The bar of a window whose menu is rebuilt after every command, read at each frame.
    void setMenuWindow(const wsWindow* window) { m_menuWindow = window; }
    void setOutput(wsOutputWindow* output) { m_output = output; }
    /// The editors drawn while open (not owned): menu bar, tree or lists, help window.
    void setEditors(std::vector<wsToolWindow*> editors) { m_editors = std::move(editors); }
    /// What the user did in an editor since the last call, to run outside the frame (a command may
    /// run a modal dialog, which draws frames of its own).
    std::vector<std::function<void()>> takeEditorActions();
    /// A file chooser drawn over the rest while it is open.
    void setChooser(wsFileChooser* chooser) { m_chooser = chooser; }
    /// Mouse input in pixels of the frame.
    void setMouse(float x, float y, bool down);
    /// A window message (mouse, keys, characters) given to the UI; true when the UI takes that
    /// kind of input now (a menu or window is under the mouse or has the keyboard).
    bool handleInput(uint32_t message, uintptr_t wParam, intptr_t lParam);

    /// Lays the UI out and draws it with the render system's device; nothing without a device.
    void drawOverlay() override;
    /// The menu ids clicked since the last call.
    std::vector<int> takePicked();
    /// The font texture goes with the device; made again at the next draw.
    void releaseDeviceObjects() override;
    /// True while the font texture exists on a device.
    bool hasDeviceObjects() const { return m_font != nullptr; }
    /// True while a text field of the UI has the keyboard (the last frame laid out).
    bool wantsTextInput() const { return m_wantsText; }
    /// Triangles drawn in the last frame.
    uint32_t lastTriangles() const { return m_triangles; }
    /// Where the animation mixer's control with the window id was laid out in the last frame, in
    /// pixels of the frame; false when it was not drawn.
    bool controlRect(int id, float& left, float& top, float& right, float& bottom) const;
    /// Where an editor's list row was laid out in the last frame, in pixels of the frame; false when
    /// it was not drawn.
    bool rowRect(const wsToolWindow& editor, int listId, int32_t row, float& left, float& top, float& right, float& bottom) const;

private:
    void layout(float width, float height);
    void drawMenu(const wsMenuItem& menu);
    void drawEditorMenu(wsToolWindow& editor, const wsMenuItem& menu);
    void drawEditor(wsToolWindow& editor);
    void drawTree(wsToolWindow& editor, wsUITreeItem& item);
    void drawMixer(wsAnimationMixer& mixer);
    void noteControl(int id);
    void drawDialog(wsUIDialog& dialog, int depth);
    void submit();

    ImGuiContext* m_context = nullptr;
    const wsMenuItem* m_menu = nullptr;
    const wsWindow* m_menuWindow = nullptr;
    wsOutputWindow* m_output = nullptr;
    wsFileChooser* m_chooser = nullptr;
    gfxTexture* m_font = nullptr;
    gfxDevice* m_fontDevice = nullptr;
    std::vector<int> m_picked;
    std::vector<wsToolWindow*> m_editors;
    std::vector<std::function<void()>> m_actions;
    struct ControlRect {
        float left, top, right, bottom;
    };
    std::map<int, ControlRect> m_controls;
    struct RowKey {
        const wsToolWindow* editor;
        int list;
        int32_t row;
        bool operator<(const RowKey& o) const {
            return editor != o.editor ? std::less<const wsToolWindow*>()(editor, o.editor) : list != o.list ? list < o.list : row < o.row;
        }
    };
    std::map<RowKey, ControlRect> m_rows;
    uint32_t m_triangles = 0;
    bool m_wantsText = false;
};
