// wsOutputWindow: the tab buffers, routing by words, scrolling and the line colours.
#include "app/ui/wsOutputWindow.h"

#include <algorithm>
#include <cctype>
#include <cstring>

// Keeps log text in tabs and works out which lines are on show, leaving the drawing to others.
// addText picks the tabs by the words in the text and append stores it; visibleLines cuts the
// current tab into lines and records how many rows fit, a count that append and the page keys rely
// on. The scroll position is held both as a line number and as the character offset where that
// line starts, and scrollLines derives the second from the first.
wsOutputWindow::wsOutputWindow() = default;

wsOutputWindow::~wsOutputWindow() {
    // Withdraws only itself: a sink set later by someone else stays in place.
    if (textSink() == this) setTextSink(nullptr);
}

bool wsOutputWindow::open(wsWindow* owner, uint32_t style, bool closeFlag) {
    (void)owner, (void)style;
    m_closeFlag = closeFlag;
    if (!m_window.createTopLevel(this, "Debug", 480, 520)) return false;
    m_window.setClientSize(480, 520);
    m_window.move(160, 40);
    m_window.setCaption("Debug");
    m_window.show();
    addFirstTabs();
    return true;
}

void wsOutputWindow::openInOverlay(bool closeFlag) {
    m_closeFlag = closeFlag;
    m_window.close();
    m_inOverlay = true;
    addFirstTabs();
}

void wsOutputWindow::addFirstTabs() {
    // Opening again drops all earlier text. The order of the titles matters, as addText uses fixed
    // indices: 0 for "Verbose 0", 3 for "Warnings", 4 for "Errors".
    m_tabs.clear();
    m_current = 0;
    for (const char* t : {"Verbose 0", "Verbose 1", "Verbose 2", "Warnings", "Errors"}) addTab(t);
}

void wsOutputWindow::close() {
    m_inOverlay = false;
    m_window.close();
}

void wsOutputWindow::clear() {
    if (m_current >= tabCount()) return;
    Tab& t = m_tabs[size_t(m_current)];
    t.text.clear();
    t.horizontalScroll = t.lineCount = t.firstVisibleLine = t.visibleCount = 0;
    t.firstVisibleChar = 0;
}

void wsOutputWindow::addText(const char* text) {
    if (!text || !isOpen()) return;
    append(0, text);
    // One text can land in three tabs: "warning: cannot open" goes to 0, 4 and 3.
    if (std::strstr(text, "error") || std::strstr(text, "Error") || std::strstr(text, "cannot")) append(4, text);
    if (std::strstr(text, "warning") || std::strstr(text, "Warning")) append(3, text);
}

void wsOutputWindow::addTab(const char* title) {
    if (tabCount() >= kMaxTabs) return;
    Tab t;
    t.title = title ? title : "";
    t.text.reserve(kFirstBuffer);
    m_tabs.push_back(std::move(t));
}

void wsOutputWindow::selectTab(int index) {
    if (index < 0 || index >= tabCount()) return;
    m_current = index;
    m_tabs[size_t(index)].highlighted = false;
}

void wsOutputWindow::append(int index, const char* text) {
    if (index >= tabCount()) return;
    Tab& t = m_tabs[size_t(index)];
    // Tested before the append, so the last accepted text may carry the tab past the cap.
    if (t.text.size() > kTextCap) return;
    const size_t length = std::strlen(text);
    while (t.text.size() + length + 1 > t.bufferLimit) t.bufferLimit *= 2;
    // Reserving the doubled limit keeps reallocations rare: 3000 characters into an empty tab need
    // 3001, which lifts the limit from 2048 to 4096.
    t.text.reserve(t.bufferLimit);
    t.text.append(text, length);
    t.lineCount += int(std::count(text, text + length, '\n'));
    // Follows the newest text: with 25 lines and 10 visible, the first visible line becomes 15. A
    // tab never painted has a count of 0 and does not follow.
    if (t.visibleCount > 0 && t.lineCount > t.firstVisibleLine + t.visibleCount) {
        t.firstVisibleLine = t.lineCount - t.visibleCount;
        scrollLines(0);
    }
    t.highlighted = index != m_current;
}

uint32_t wsOutputWindow::lineColour(const char* line, size_t length) {
    char lowered[127];
    const size_t n = std::min<size_t>(length, 126);
    // The cast matters because tolower is undefined for negative char values. The lowered copy
    // also gets the terminator that strstr needs, as the line itself need not end at length.
    for (size_t i = 0; i < n; ++i) lowered[i] = char(std::tolower(static_cast<unsigned char>(line[i])));
    lowered[n] = 0;
    // Tested first, so a line with both "error" and "warning" gets the error colour.
    if (std::strstr(lowered, "error") || std::strstr(lowered, "cannot")) return kErrorColour;
    if (std::strstr(lowered, "warning")) return kWarningColour;
    return 0;
}

std::vector<std::string> wsOutputWindow::visibleLines(int clientHeight, int lineHeight) {
    std::vector<std::string> out;
    if (m_current >= tabCount() || lineHeight <= 0) return out;
    Tab& t = m_tabs[size_t(m_current)];
    size_t at = std::min(t.firstVisibleChar, t.text.size());
    // A row that only partly fits still counts: height 100 and line height 20 give rows at 24, 44,
    // 64 and 84. Rows past the end of the text are added empty, so visibleCount is the number of
    // rows, not of text lines.
    for (int y = kTabBarHeight; y < clientHeight; y += lineHeight) {
        const size_t end = std::min(t.text.find('\n', at), t.text.size());
        std::string line = at < t.text.size() ? t.text.substr(at, end - at) : std::string();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::move(line));
        at = end < t.text.size() ? end + 1 : t.text.size();
    }
    t.visibleCount = int(out.size());
    t.highlighted = false;
    return out;
}

void wsOutputWindow::scrollLines(int delta) {
    if (m_current >= tabCount()) return;
    Tab& t = m_tabs[size_t(m_current)];
    t.firstVisibleLine = std::clamp(t.firstVisibleLine + delta, 0, t.lineCount);
    size_t at = 0;
    // Lines vary in length, so the offset is found by counting line feeds from the start of the
    // text.
    for (int i = 0; i < t.firstVisibleLine && at < t.text.size(); ++i) {
        const size_t lf = t.text.find('\n', at);
        at = lf == std::string::npos ? t.text.size() : lf + 1;
    }
    t.firstVisibleChar = at;
}

void wsOutputWindow::scrollColumns(int delta) {
    if (m_current >= tabCount()) return;
    Tab& t = m_tabs[size_t(m_current)];
    t.horizontalScroll = std::clamp(t.horizontalScroll + delta, 0, 1000);
}

void wsOutputWindow::handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    (void)window, (void)lParam;
    enum : uintptr_t { kPageUp = 0x21, kPageDown = 0x22, kUp = 0x26, kDown = 0x28 };
    if (message == WS_MSG_SYSCOMMAND && (wParam & 0xFFF0) == WS_SC_CLOSE) {
        if (m_closeFlag) close();
    } else if (message == WS_MSG_KEYDOWN && m_current < tabCount()) {
        // At least one line, so the page keys also work before the first paint.
        const int page = std::max(1, m_tabs[size_t(m_current)].visibleCount);
        if (wParam == kPageUp) scrollLines(-page);
        else if (wParam == kPageDown) scrollLines(page);
        else if (wParam == kUp) scrollLines(-1);
        else if (wParam == kDown) scrollLines(1);
    }
}
