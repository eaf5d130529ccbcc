// The modal window that edits a list of typed values as one scrolling column of labelled rows.
#pragma once
#include <cstdint>
#include <vector>

#include "app/ui/wsUIDialog.h"
#include "engine/core/enBrokerValue.h"

class wsEditParamsWindow : public wsMessageHandler {
public:
    static constexpr int kSlots = 500;   // child controls made once and reused
    static constexpr int kOk = 1, kCancel = 2;
    static constexpr int kFrameWidth = 550, kFrameHeight = 300;

    /// Makes the dialog, the inner frame and the control slots (once).
    void setUp();
    bool isSetUp() const { return m_setUp; }
    /// The caller's values (not owned) and the window told WM_USER + 11 / + 10 (may be null).
    void setValues(std::vector<enBrokerValue>* values, wsMessageHandler* notify) {
        m_values = values;
        m_notify = notify;
    }
    /// Runs modally from template 1097; answers the dialog's result (0 either way).
    int32_t run();
    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    /// A scroll request of the frame window: WM_HSCROLL or WM_VSCROLL with the request code
    /// (0 line up, 1 line down, 2 page up, 3 page down, 4 thumb position, 5 thumb track).
    void scroll(uint32_t message, int code, int thumb);
    /// The frame's client area, as the overlay sizes it; re-lays out the rows as WM_SIZE does.
    void setClientSize(int width, int height);

    wsUIDialog& dialog() { return m_dialog; }
    /// The inner frame's controls, numbered from 0 by the running index.
    wsUIDialog& frame() { return m_frame; }
    int controlsUsed() const { return m_index; }
    int rowsBuilt() const { return m_rowsBuilt; }
    int contentWidth() const { return m_width; }
    int contentHeight() const { return m_height; }
    int horizontalPosition() const { return m_hPos; }
    int verticalPosition() const { return m_vPos; }
    bool frameOpen() const { return m_frameOpen; }

    /// Dialog units of the current base units.
    static int unitU();
    static int unitV();

private:
    void buildRows();
    void layout();
    void readBack();
    void closeFrame();
    static int controlCount(int32_t type);
    void setPosition(bool vertical, int position);

    wsUIDialog m_dialog;
    wsUIDialog m_frame;
    std::vector<enBrokerValue>* m_values = nullptr;
    wsMessageHandler* m_notify = nullptr;
    wsWindowPlacement m_framePlacement;
    bool m_setUp = false;
    bool m_built = false;
    bool m_frameOpen = false;
    int m_index = 0;
    int m_rowsBuilt = 0;
    int m_hPos = 0, m_vPos = 0, m_hPrev = 0, m_vPrev = 0;
    int m_width = 0, m_height = 0;
    int m_clientWidth = kFrameWidth, m_clientHeight = kFrameHeight;
};
