// The tabbed output window: text routed to "Verbose 0" and, by its words, to "Warnings" and
// "Errors"; the editors open one for their help texts. Its text lives here, so it works headless.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/wsWindow.h"
#include "engine/core/enTextSink.h"

class wsOutputWindow : public enTextSink, public wsMessageHandler {
public:
    static constexpr int kMaxTabs = 16;
    static constexpr int kTabBarHeight = 24;
    static constexpr size_t kFirstBuffer = 2048;
    static constexpr size_t kTextCap = 100000000;  // a tab past this size takes no more text
    static constexpr uint32_t kErrorColour = 0xEE1111, kWarningColour = 0x11EE11;

    struct Tab {
        std::string title;
        int horizontalScroll = 0;  // 0..1000 pixels
        int lineCount = 0;         // line feeds in the text
        int firstVisibleLine = 0;
        int visibleCount = 0;      // counted by the last paint
        size_t firstVisibleChar = 0;
        size_t bufferLimit = kFirstBuffer;  // doubles whenever a text does not fit
        std::string text;
        bool highlighted = false;
    };

    wsOutputWindow();
    ~wsOutputWindow() override;

    /// Creates the window ("Debug", 480 by 520 at 160, 40) with its five tabs; true when created.
    bool open(wsWindow* owner, uint32_t style, bool closeFlag);
    /// The same window drawn by the developer overlay instead of a system window of its own.
    void openInOverlay(bool closeFlag);
    void close();
    bool isOpen() const { return m_inOverlay || m_window.hasSystemWindow(); }
    wsWindow& window() { return m_window; }

    /// Empties the current tab.
    void clear();
    /// Appends to "Verbose 0", and to "Errors" or "Warnings" by the words the text holds; nothing
    /// while the window is not open.
    void addText(const char* text);
    void writeText(const char* text) override { addText(text); }
    /// Appends a tab; nothing once 16 exist.
    void addTab(const char* title);
    void selectTab(int index);

    int tabCount() const { return int(m_tabs.size()); }
    int currentTab() const { return m_current; }
    const Tab& tab(int index) const { return m_tabs[size_t(index)]; }
    bool closeFlag() const { return m_closeFlag; }

    /// Red for lines holding "error" or "cannot", green for "warning" (first 126 characters, any
    /// case), else black.
    static uint32_t lineColour(const char* line, size_t length);
    /// The lines the current tab shows in a client area of that height, from its first visible line;
    /// counts them as visible.
    std::vector<std::string> visibleLines(int clientHeight, int lineHeight);

    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void scrollLines(int delta);
    void scrollColumns(int delta);

private:
    void append(int index, const char* text);

    void addFirstTabs();

    wsWindow m_window;
    bool m_inOverlay = false;
    std::vector<Tab> m_tabs;
    bool m_closeFlag = false;
    int m_current = 0;
};
