// The tabbed output window for tool text; made with the application and opened only on request.
#pragma once
#include "app/wsWindow.h"

class wsOutputWindow {
public:
    wsWindow& window() { return m_window; }
    void close() { m_window.close(); }

private:
    wsWindow m_window;
};
