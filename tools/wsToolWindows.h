// The editors' shared frame (opening, closing, placement, help, menu commands, notices and posted
// messages).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/wsOutputWindow.h"
#include "app/ui/wsUIDialog.h"
#include "app/ui/wsWindow.h"

class wsUITreeView;
class wsUIListView;

/// One editor window: its frame, saved placement, menu bar, help window and help text. The frame
/// exists only while open; the overlay draws it and calls back with commands and notices.
class wsToolWindow : public wsMessageHandler {
public:
    /// Reads the help text from "DataEditors/<helpFile>" (none when the name is null or missing).
    wsToolWindow(const char* title, const char* helpFile, wsRect firstPlacement);
    wsToolWindow() : wsToolWindow("", nullptr, wsRect{10, 10, 250, 400}) {}
    ~wsToolWindow() override;

    /// Brings an open window to the front (true); else creates the frame, restores the placement,
    /// makes the child controls, menu and title, fills and shows. False leaves no window.
    virtual bool open(wsWindowHandle parent);
    bool isOpen() const { return m_open; }
    /// Saves the placement and destroys the frame and its children; nothing when closed.
    virtual void close();

    // What the overlay and tests call: a menu command, a notice of a child control, a resize.
    void command(int id) { handleMessage(WS_NO_WINDOW, WS_MSG_COMMAND, uintptr_t(id & 0xFFFF), 0); }
    void notify(int control, int code);
    void resize(int width, int height) { handleMessage(WS_NO_WINDOW, WS_MSG_SIZE, 0, wsMakeLParam(width, height)); }
    /// WM_USER + n as SendMessage: handled at once.
    void sendUser(int n, uintptr_t wParam = 0, intptr_t lParam = 0) { onUser(n, wParam, lParam); }
    /// WM_USER + n as PostMessage: run after the current notice or command returns.
    void postUser(int n) { m_posted.push_back(n); }
    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    /// Help/View: opens the help window titled "<title> Help Info" with the text; nothing without one.
    void showHelp();
    bool hasHelpText() const { return !m_helpText.empty(); }
    const std::string& helpText() const { return m_helpText; }
    wsOutputWindow& helpWindow() { return m_help; }
    bool helpOpen() const { return m_helpOpen; }
    const std::string& helpTitle() const { return m_helpTitle; }
    void closeHelp() { m_helpOpen = false; }

    wsWindow& frame() { return m_frame; }
    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }
    const wsWindowPlacement& placement() const { return m_placement; }
    wsWindowPlacement& placement() { return m_placement; }
    const std::string& baseTitle() const { return m_baseTitle; }

    /// The editor's child controls for the overlay (null for none).
    virtual wsUITreeView* tree() { return nullptr; }
    virtual int listCount() const { return 0; }
    virtual wsUIListView* list(int index) { return (void)index, nullptr; }
    virtual int listId(int index) const { return index; }
    /// A click on a row of the list with the control id: selects only it, or toggles it with `add`,
    /// then the list's click notice goes to the editor; an unknown list changes nothing.
    void clickRow(int listId, int32_t row, bool add = false);

protected:
    /// Child controls; false fails the opening.
    virtual bool createControls() { return true; }
    virtual void destroyControls() {}
    virtual void buildMenu() {}
    virtual void fill() {}
    virtual void onCommand(int id) { (void)id; }
    virtual void onNotify(int control, int code) { (void)control, (void)code; }
    virtual void onUser(int n, uintptr_t wParam, intptr_t lParam) { (void)n, (void)wParam, (void)lParam; }
    virtual void onSize(int width, int height) { (void)width, (void)height; }
    void runPosted();

    std::string m_baseTitle;
    std::string m_title;

private:
    wsWindow m_frame;
    wsWindowPlacement m_placement;
    wsOutputWindow m_help;
    std::string m_helpText;
    std::string m_helpTitle;
    std::vector<int> m_posted;
    bool m_open = false;
    bool m_helpOpen = false;
    int m_depth = 0;
};
