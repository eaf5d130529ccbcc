// wsEditParamsWindow: rows built and laid out in dialog units, scrolled, and read back into the values.
#include "tools/wsEditParamsWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// Scroll positions run from 0 to 1000, in thousandths of the scroll range. The factor 0.001 in
// setPosition is the inverse of this and has to change with it.
constexpr int kPositionMax = 1000;
constexpr int kBarMax = 10000;
constexpr size_t kStringLimit = 256;  // characters a string row reads back

// Five decimals, so 0.1234567 shows as 0.12346. The largest float has 39 digits before the point;
// with sign, point and decimals it still fits the buffer.
void setFloatText(wsUIControlState& c, float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.5f", double(v));
    c.text = text;
}

// Stays one below controlCount for these types, because the label takes the first slot: a matrix
// has 16 floats in 17 slots.
int floatsOf(int32_t type) {
    switch (type) {
        case EN_BT_MATRIX: return 16;
        case EN_BT_VEC4: return 4;
        case EN_BT_VEC3: return 3;
        case EN_BT_VEC2: return 2;
        default: return 0;
    }
}

const float* floatsPayload(const enBrokerValue& v) {
    switch (v.type()) {
        case EN_BT_MATRIX: return v.getMatrix();
        case EN_BT_VEC4: return v.getVec4();
        case EN_BT_VEC3: return v.getVec3();
        case EN_BT_VEC2: return v.getVec2();
        default: return nullptr;
    }
}
}  // namespace

// u is the whole low word of the base units, v a quarter of the high word. With base units of 8 by
// 16, u is 8 and v is 4, so a row step of 8 v is 32 pixels.
int wsEditParamsWindow::unitU() { return int(wsDialogBaseUnits() & 0xFFFF); }
int wsEditParamsWindow::unitV() { return int(((wsDialogBaseUnits() / 4) >> 16) & 0xFFFF); }

// Slots one row takes, label included; a bool needs one because its check box carries the name.
// buildRows, layout and readBack step through the slots by this count, which is how they agree on
// the slots of a value.
int wsEditParamsWindow::controlCount(int32_t type) {
    switch (type) {
        case EN_BT_BOOL: return 1;
        case EN_BT_FLOAT:
        case EN_BT_INT:
        case EN_BT_STRING: return 2;
        case EN_BT_MATRIX: return 17;
        case EN_BT_VEC4: return 5;
        case EN_BT_VEC3: return 4;
        case EN_BT_VEC2: return 3;
        default: return 0;  // names, lists, records, file names and empty slots get no row
    }
}

// run calls this each time, so the flag keeps the buttons and slots from being added twice.
void wsEditParamsWindow::setUp() {
    if (m_setUp) return;
    m_dialog.addItem(kOk) = wsUIControlState{"Ok", 0, true, WS_UI_BUTTON, {}, true, {}};
    m_dialog.addItem(kCancel) = wsUIControlState{"Cancel", 0, true, WS_UI_BUTTON, {}, true, {}};
    m_dialog.setTitle("Edit AI Parameters");
    for (int i = 0; i < kSlots; ++i) m_frame.addItem(i).visible = false;
    m_framePlacement.set(0, 0, kFrameWidth, kFrameHeight);
    m_setUp = true;
}

int32_t wsEditParamsWindow::run() {
    setUp();
    return m_dialog.runModal(this, nullptr, kCancel);
}

void wsEditParamsWindow::handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    (void)window, (void)lParam;
    if (message == WS_MSG_INITDIALOG) {
        m_frameOpen = true;
        m_hPos = m_vPos = m_hPrev = m_vPrev = 0;
        // buildRows resets whole slots, rectangles included, so layout has to come after it.
        buildRows();
        layout();
        m_dialog.setTitle("Edit Parameters");
        m_clientWidth = kFrameWidth;
        m_clientHeight = kFrameHeight;
        m_dialog.setSize(566, 364);
        m_dialog.item(kOk)->rect = {16, 312, 80, 24};
        m_dialog.item(kCancel)->rect = {110, 312, 80, 24};
        return;
    }
    // The low four bits of a system command are reserved by the system and masked off. Closing the
    // window then takes the same path as Cancel.
    if (message == WS_MSG_SYSCOMMAND && (wParam & 0xFFF0) == WS_SC_CLOSE) {
        message = WS_MSG_COMMAND;
        wParam = kCancel;
    }
    if (message != WS_MSG_COMMAND) return;
    const int id = int(wParam & 0xFFFF);
    if (id == kOk) {
        // The values are written before the notification, so the receiver already finds the edited
        // ones.
        readBack();
        if (m_notify) m_notify->handleMessage(WS_NO_WINDOW, WS_MSG_USER + 11, 0, 0);
    } else if (id == kCancel) {
        // Edits live only in the controls until readBack, so cancelling leaves the caller's values
        // as they were.
        if (m_notify) m_notify->handleMessage(WS_NO_WINDOW, WS_MSG_USER + 10, 0, 0);
    } else {
        return;
    }
    closeFrame();
    m_dialog.end(0);
}

void wsEditParamsWindow::closeFrame() {
    m_frameOpen = false;
    for (int i = 0; i < kSlots; ++i) m_frame.item(i)->visible = false;
}

void wsEditParamsWindow::buildRows() {
    m_index = 0;
    m_rowsBuilt = 0;
    // Clears text, checks and kinds left from an earlier run, since the slots are reused for other
    // values.
    for (int i = 0; i < kSlots; ++i) *m_frame.item(i) = wsUIControlState{{}, 0, true, WS_UI_EDIT, {}, false, {}};
    if (!m_values) return;
    for (const enBrokerValue& v : *m_values) {
        const int n = controlCount(v.type());
        if (n == 0) continue;
        // With 490 slots used, a matrix would reach 507 and is skipped, while a float reaches 492
        // and gets its row. layout and readBack repeat this test, and all three have to skip the
        // same values.
        if (m_index + n >= kSlots) continue;  // too few slots left: no row, but a smaller later row may fit
        const char* name = v.key().text() ? v.key().text() : "";
        wsUIControlState* c = m_frame.item(m_index);
        c->visible = true;
        if (v.type() == EN_BT_BOOL) {
            c->kind = WS_UI_CHECK;
            c->text = name;
            c->check = v.getBool() ? 1 : 0;
            ++m_index;
            ++m_rowsBuilt;
            continue;
        }
        c->kind = WS_UI_LABEL;
        c->text = name;
        ++m_index;
        for (int k = 1; k < n; ++k) {
            wsUIControlState* e = m_frame.item(m_index++);
            e->visible = true;
            e->kind = WS_UI_EDIT;
            if (v.type() == EN_BT_FLOAT) setFloatText(*e, v.getFloat());
            else if (v.type() == EN_BT_INT) e->text = std::to_string(v.getInt());
            else if (v.type() == EN_BT_STRING) e->text = v.getString() ? v.getString()->c_str() : "";
            else if (const float* f = floatsPayload(v)) setFloatText(*e, f[k - 1]);
        }
        ++m_rowsBuilt;
    }
}

void wsEditParamsWindow::layout() {
    // The rectangles below are computed for an unscrolled frame, and setPosition only shifts them
    // by differences, so the positions restart at zero. A resize therefore returns the view to the
    // top left.
    m_hPos = m_vPos = m_hPrev = m_vPrev = 0;
    const int u = unitU(), v = unitV();
    int y = 0, index = 0;
    if (m_values)
        for (const enBrokerValue& value : *m_values) {
            const int n = controlCount(value.type());
            if (n == 0 || index + n >= kSlots) continue;
            if (value.type() == EN_BT_BOOL) {
                m_frame.item(index++)->rect = {21 * u, y, 20 * u, 8 * v};
                y += 6 * v;
                continue;
            }
            m_frame.item(index++)->rect = {0, y, 20 * u, 8 * v};
            if (value.type() == EN_BT_MATRIX) {
                // Sixteen edits in four lines of four, in payload order. With u at 8 the columns
                // start at 168, 256, 344 and 432.
                for (int line = 0; line < 4; ++line)
                    for (int i = 0; i < 4; ++i) m_frame.item(index++)->rect = {21 * u + 11 * u * i, y + line * 8 * v, 9 * u, 6 * v};
                y += 32 * v;
                continue;
            }
            for (int i = 0; i < n - 1; ++i) {
                const int w = value.type() == EN_BT_STRING ? 38 * u : 9 * u;
                m_frame.item(index++)->rect = {21 * u + 11 * u * i, y, w, 6 * v};
            }
            y += 8 * v;
        }
    m_width = 40 * u;
    m_height = y + 16;
}

void wsEditParamsWindow::setClientSize(int width, int height) {
    m_clientWidth = width;
    m_clientHeight = height;
    layout();
}

void wsEditParamsWindow::scroll(uint32_t message, int code, int thumb) {
    const bool vertical = message == WS_MSG_VSCROLL;
    int delta = 0;
    switch (code) {
        case 0: delta = vertical ? -1 : -10; break;
        case 1: delta = vertical ? 1 : 10; break;
        case 2: delta = -100; break;
        case 3: delta = 100; break;
        case 4:
        // A thumb at 2500 of 10000 gives position 250. The product is formed in 64 bits so that a
        // large thumb value cannot overflow.
        case 5: setPosition(vertical, int(int64_t(thumb) * kPositionMax / kBarMax)); return;
        default: return;
    }
    setPosition(vertical, (vertical ? m_vPos : m_hPos) + delta);
}

// Moves the used slots by the change in position. With content 800 high in a client area of 300,
// the range is 500, and going from 0 to 100 shifts the rows up by 50.
void wsEditParamsWindow::setPosition(bool vertical, int position) {
    position = std::clamp(position, 0, kPositionMax);
    int& pos = vertical ? m_vPos : m_hPos;
    int& prev = vertical ? m_vPrev : m_hPrev;
    if (position == pos) return;
    pos = position;
    int dx = 0, dy = 0;
    if (vertical) {
        const int range = m_clientHeight < m_height ? m_height - m_clientHeight : 0;
        // Content that fits is held at position 0, so the shift below comes out as zero.
        if (range == 0) pos = 0;
        dy = int(double(prev - pos) * 0.001 * double(range));
    } else {
        if (m_clientWidth >= m_width) pos = 0;
        dx = int(double(prev - pos) * 0.001 * double(m_width));
    }
    for (int i = 0; i < m_index; ++i) {
        wsRect& r = m_frame.item(i)->rect;
        r.left += dx;
        r.top += dy;
    }
    prev = pos;
}

// Walks the values just as buildRows did, so their order and types must not change while the
// window is open.
void wsEditParamsWindow::readBack() {
    if (!m_values) return;
    int index = 0;
    int rows = 0;
    char text[kStringLimit + 1];
    for (enBrokerValue& v : *m_values) {
        if (rows == m_rowsBuilt) break;  // stop at the last row that was built
        const int n = controlCount(v.type());
        if (n == 0 || index + n >= kSlots) continue;
        ++rows;
        switch (v.type()) {
            case EN_BT_BOOL: v.setBool(m_frame.getItemCheck(index) == 1); break;
            case EN_BT_FLOAT: {
                float f = v.getFloat();  // an unparsable text keeps the shown value
                m_frame.getItemFloat(index + 1, f);
                v.setFloat(f);
                break;
            }
            case EN_BT_INT: {
                int32_t i = v.getInt();
                m_frame.getItemInt(index + 1, i);
                v.setInt(i);
                break;
            }
            case EN_BT_STRING:
                // The size includes the terminator, which is why the buffer is one longer than the
                // limit.
                m_frame.getItemText(index + 1, text, sizeof text);
                v.setString(enString(text));
                break;
            default: {
                float f[16] = {};
                const int count = floatsOf(v.type());
                // Starts from the present components, so one whose text does not parse keeps its
                // value while its neighbours change.
                if (const float* now = floatsPayload(v)) std::memcpy(f, now, sizeof(float) * size_t(count));
                for (int k = 0; k < count; ++k) m_frame.getItemFloat(index + 1 + k, f[k]);
                if (v.type() == EN_BT_MATRIX) v.setMatrix(f);
                else if (v.type() == EN_BT_VEC4) v.setVec4(f);
                else if (v.type() == EN_BT_VEC3) v.setVec3(f);
                else v.setVec2(f);
                break;
            }
        }
        index += n;
    }
}
