// wsToolWindow: the frame every editor shares; posted messages run once the outermost call returns.
#include "tools/wsToolWindows.h"

#include "app/ui/wsUITreeView.h"
#include "engine/data/enFile.h"

wsToolWindow::wsToolWindow(const char* title, const char* helpFile, wsRect firstPlacement)
    : m_baseTitle(title ? title : ""), m_title(m_baseTitle) {
    m_placement.set(firstPlacement.left, firstPlacement.top, firstPlacement.width, firstPlacement.height);
    // A null name, or a file that can't be read, leaves m_helpText empty, which makes showHelp()
    // do nothing.
    if (helpFile) {
        const std::string path = std::string("DataEditors/") + helpFile;
        if (std::unique_ptr<char[]> text = readTextFile(path.c_str())) m_helpText = text.get();
    }
}

wsToolWindow::~wsToolWindow() = default;

bool wsToolWindow::open(wsWindowHandle parent) {
    (void)parent;
    if (m_open) {
        if (m_frame.hasSystemWindow()) wsPlatform::current().bringToFront(m_frame.handle());
        return true;
    }
    // Set before the controls exist, because handleMessage() drops commands, notices and sizes
    // while this is false.
    m_open = true;
    m_placement.restore(m_frame);
    if (!createControls()) {
        destroyControls();
        m_open = false;
        return false;
    }
    buildMenu();
    m_title = m_baseTitle;
    fill();
    const wsRect r = m_placement.rect();
    // Called directly rather than through resize(), so the first layout is done before any message
    // posted during fill() runs.
    onSize(r.width, r.height);
    runPosted();
    return true;
}

void wsToolWindow::close() {
    if (!m_open) return;
    // Cleared first, so notices raised while the controls are torn down are ignored and a nested
    // close() returns at once.
    m_open = false;
    m_helpOpen = false;
    destroyControls();
    m_frame.destroy();
    m_posted.clear();
}

void wsToolWindow::clickRow(int id, int32_t row, bool add) {
    wsUIListView* l = nullptr;
    for (int i = 0; i < listCount() && !l; ++i)
        if (listId(i) == id) l = list(i);
    if (!l) return;
    if (!add)
        for (int32_t i = 0; i < l->itemCount(); ++i) l->setItemSelected(i, false);
    // A row out of range selects nothing, yet without `add` the old selection is already gone, and
    // the click notice still goes out.
    if (row >= 0 && row < l->itemCount()) l->setItemSelected(row, add ? !l->isItemSelected(row) : true);
    notify(id, WS_NM_CLICK);
}

void wsToolWindow::notify(int control, int code) {
    handleMessage(WS_NO_WINDOW, WS_MSG_NOTIFY, uintptr_t(control), intptr_t(code));
}

void wsToolWindow::handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    (void)window;
    // Counts nested calls: a command handler that calls notify() takes the depth from 1 to 2, and
    // the return to 1 leaves the queue waiting until the command itself ends.
    ++m_depth;
    if (message == WS_MSG_SYSCOMMAND && (wParam & 0xFFF0) == WS_SC_CLOSE) close();
    else if (message == WS_MSG_COMMAND && m_open) onCommand(int(wParam & 0xFFFF));
    else if (message == WS_MSG_NOTIFY && m_open) onNotify(int(wParam), int(lParam));
    else if (message == WS_MSG_SIZE && m_open) onSize(wsLParamLow(lParam), wsLParamHigh(lParam));
    else if (message >= WS_MSG_USER && message < WS_MSG_USER + 0x400) onUser(int(message - WS_MSG_USER), wParam, lParam);
    --m_depth;
    if (m_depth == 0) runPosted();
}

void wsToolWindow::runPosted() {
    // A posted message may post again; each runs after the one before has returned.
    while (!m_posted.empty() && m_open) {
        const int n = m_posted.front();
        // Removed before the handler runs, since onUser() may append to the queue or clear it
        // through close().
        m_posted.erase(m_posted.begin());
        // Keeps a handleMessage() call made inside onUser() from reaching depth 0 and starting the
        // next posted message early.
        ++m_depth;
        onUser(n, 0, 0);
        --m_depth;
    }
    if (!m_open) m_posted.clear();
}

void wsToolWindow::showHelp() {
    if (m_helpText.empty()) return;
    if (!m_help.isOpen()) m_help.openInOverlay(false);
    m_helpTitle = m_baseTitle + " Help Info";
    m_helpOpen = true;
    m_help.clear();
    m_help.addText(m_helpText.c_str());
}
