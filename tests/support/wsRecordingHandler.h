// A window-message handler that keeps every message it is handed, in order.
#pragma once
#include <vector>

#include "platform/window/wsPlatform.h"

struct wsRecordingHandler : wsMessageHandler {
    std::vector<wsMessage> seen;
    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        seen.push_back(wsMessage{window, message, wParam, lParam});
    }
};
