// wsUIDialog and its controls: state kept in the objects; numbers read with range checks.
#include "app/ui/wsUIDialog.h"

#include "app/ui/wsUiBackend.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Runs dialogs and single controls whose state lives in plain objects. A modal run repeatedly
// obtains a button press, from the dialog's own queue, the nested pass or the UI back-end, and
// sends it to the handler, which finishes the run through end(). The getters first take in values
// waiting in the back-end, so a handler reads what the user has entered, and numbers go through
// the two range-checked parsers. Combo box, trackbar and window placement keep their state in the
// same way.
constexpr size_t kReadLimit = 100;  // characters of a control's text that a number is read from
constexpr uint32_t kPlacementStyle = 0x00CF0000u | 0x00200000u | 0x00100000u | 0x02000000u | 0x04000000u;

// Cuts the text to fit and terminates it: "hello" into 4 bytes becomes "hel". With no buffer or a
// size of 0 nothing is written.
void copyOut(const std::string& text, char* buffer, size_t size) {
    if (!buffer || size == 0) return;
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
}
}  // namespace

bool wsParseInt(const char* text, int32_t& out) {
    if (!text) return false;
    char limited[kReadLimit + 1];
    std::snprintf(limited, sizeof limited, "%s", text);
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old ERANGE would otherwise reject a good number.
    errno = 0;
    const long long v = std::strtoll(limited, &end, 10);
    if (end == limited) return false;
    // Two checks for two sizes: 3000000000 fits a long long but not an int32_t, while a 30-digit
    // number already fails with ERANGE. On failure out keeps its value.
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;  // "%d" would be undefined here
    out = int32_t(v);
    return true;
}

bool wsParseFloat(const char* text, float& out) {
    if (!text) return false;
    char limited[kReadLimit + 1];
    std::snprintf(limited, sizeof limited, "%s", text);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(limited, &end);
    if (end == limited) return false;
    if (errno == ERANGE && std::fabs(v) > 1.0f) return false;  // overflow; an underflow reads as its tiny value
    out = v;
    return true;
}

namespace {
uint32_t g_baseUnits = 8u | (16u << 16);
std::function<bool()> g_modalPass;
// Not owned. runModal adds a dialog at its start and removes it before returning, so nested runs
// stack up in order.
std::vector<wsUIDialog*> g_modalStack;
}  // namespace

uint32_t wsDialogBaseUnits() { return g_baseUnits; }
void wsSetDialogBaseUnits(uint32_t units) { g_baseUnits = units; }
void wsUIDialog::setModalPass(std::function<bool()> pass) { g_modalPass = std::move(pass); }
const std::vector<wsUIDialog*>& wsUIDialog::modalStack() { return g_modalStack; }

int32_t wsUIDialog::runModal(wsMessageHandler* handler, wsWindow* owner, int cancelId) {
    int32_t result = 0;
    create(handler, owner, true, &result);
    // Presses left over from before this run must not answer it.
    m_pressed.clear();
    g_modalStack.push_back(this);
    // The handler may call end() already here, and then the loop below never runs. The dialog is
    // on the stack by now, so one opened from the handler lands above it.
    if (handler) handler->handleMessage(WS_NO_WINDOW, WS_MSG_INITDIALOG, 0, 0);
    wsUiBackend& ui = wsUiBackend::current();
    while (!m_ended) {
        int id = 0;
        // One press per turn, so a handler that ends the dialog leaves later presses unsent.
        if (!m_pressed.empty()) {
            id = m_pressed.front();
            m_pressed.erase(m_pressed.begin());
        } else if (g_modalPass) {
            // The pass can queue presses through press(); continue goes back to look for them. A
            // false answer means the program is quitting and becomes a cancel.
            if (!g_modalPass()) id = cancelId;
            else continue;
        } else {
            // Typed values queued ahead of the button must be in the controls before the handler
            // hears of the press.
            takeUserInput();
            if (!ui.nextDialogButton(id)) id = cancelId;
        }
        if (handler) handler->handleMessage(WS_NO_WINDOW, WS_MSG_COMMAND, uintptr_t(uint32_t(id)), 0);
        // Only the low word names the button: with a cancel id of 2, 0x10002 also counts as
        // cancel.
        if (!m_ended && (id & 0xFFFF) == cancelId) end(0);  // a cancel nobody answers still ends the run
    }
    for (size_t i = g_modalStack.size(); i-- > 0;)
        if (g_modalStack[i] == this) {
            g_modalStack.erase(g_modalStack.begin() + std::ptrdiff_t(i));
            break;
        }
    // It points at this function's local result, so a later end() would write to a dead variable
    // if it stayed set.
    m_resultOut = nullptr;
    return result;
}

bool wsUIDialog::create(wsMessageHandler* handler, wsWindow* owner, bool modal, int32_t* result) {
    (void)owner;
    m_handler = handler;
    m_ended = false;
    m_result = 0;
    m_resultOut = modal ? result : nullptr;
    return true;
}

// Only records the result; a modal run stops once the handler has returned to its loop.
void wsUIDialog::end(int32_t result) {
    m_result = result;
    m_ended = true;
    if (m_resultOut) *m_resultOut = result;
}

void wsUIDialog::takeUserInput() {
    wsUiBackend& ui = wsUiBackend::current();
    wsUiControlValue value;
    while (ui.peekControlValue(value)) {
        wsUIControlState* c = item(value.id);
        // Meant for another dialog: one without that control, or whose control of that id takes no
        // typed value (a button or label of an outer dialog while an inner one runs).
        if (!c || c->kind == WS_UI_BUTTON || c->kind == WS_UI_LABEL) return;
        // Text and check are each optional, and a part that is not supplied leaves the control's
        // state as it was.
        if (value.text) c->text = *value.text;
        if (value.check) c->check = *value.check;
        ui.popControlValue();
    }
}

// The map keeps its nodes in place, so the reference survives adding other controls, but not
// removeItem or clearItems for this one.
wsUIControlState& wsUIDialog::addItem(int id) { return m_items[id]; }

wsUIControlState* wsUIDialog::item(int id) {
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : &it->second;
}

void wsUIDialog::enableItem(int id, bool enabled) {
    if (wsUIControlState* c = item(id)) c->enabled = enabled;
}

bool wsUIDialog::isItemChecked(int id) {
    takeUserInput();
    const wsUIControlState* c = item(id);
    // The indeterminate state, 2, does not count as checked.
    return c && c->check == 1;
}

int32_t wsUIDialog::getItemCheck(int id) {
    takeUserInput();
    const wsUIControlState* c = item(id);
    return c ? c->check : kCheckMissing;
}

void wsUIDialog::setItemChecked(int id, bool checked) { setItemCheck(id, checked ? 1 : 0); }

void wsUIDialog::setItemCheck(int id, int32_t state) {
    if (wsUIControlState* c = item(id)) c->check = state;
}

bool wsUIDialog::getItemText(int id, char* buffer, size_t size) {
    takeUserInput();
    const wsUIControlState* c = item(id);
    copyOut(c ? c->text : std::string(), buffer, size);
    return c != nullptr;
}

bool wsUIDialog::setItemText(int id, const char* text) {
    wsUIControlState* c = item(id);
    if (!c) return false;
    c->text = text ? text : "";
    return true;
}

bool wsUIDialog::getItemFloat(int id, float& out) {
    takeUserInput();
    const wsUIControlState* c = item(id);
    return c && wsParseFloat(c->text.c_str(), out);
}

bool wsUIDialog::getItemInt(int id, int32_t& out) {
    takeUserInput();
    const wsUIControlState* c = item(id);
    return c && wsParseInt(c->text.c_str(), out);
}

void wsUIDialog::setItemFloat(int id, float value) {
    char text[64];
    // "%f" writes six decimals, so 0.5 becomes "0.500000" and 0.0000001 reads back as 0. The
    // longest float, with sign, takes 47 characters and fits.
    std::snprintf(text, sizeof text, "%f", double(value));
    setItemText(id, text);
}

void wsUIDialog::setItemInt(int id, int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    setItemText(id, text);
}

bool wsUIControl::createButton(wsWindow* parent, uint32_t style, int id, const char* text) {
    (void)parent, (void)style;
    m_created = true;
    m_id = id;
    m_state.text = text ? text : "";
    return true;
}

bool wsUIControl::createTrackBar(wsWindow* parent, uint32_t style, int id) {
    (void)parent, (void)style;
    m_created = true;
    m_id = id;
    return true;
}

bool wsUIControl::getText(char* buffer, size_t size) const {
    copyOut(m_created ? m_state.text : std::string(), buffer, size);
    return m_created;
}

bool wsUIControl::setTrackRange(int32_t lowest, int32_t highest) {
    m_low = std::min(lowest, highest);
    m_high = std::max(lowest, highest);
    // Ordering the bounds first matters, since clamp is undefined when low exceeds high. A range
    // given as 10, 0 is stored as 0 to 10, and a position of 50 moves to 10.
    m_position = std::clamp(m_position, m_low, m_high);
    return true;
}

bool wsUIControl::sendUserMessage(int32_t position) {
    m_position = std::clamp(position, m_low, m_high);
    return true;
}

bool wsUIControl::getUserValue(int32_t& position) const {
    position = m_position;
    return true;
}

bool wsUIComboBox::create(wsWindow* parent, uint32_t style, int id) {
    (void)parent, (void)style, (void)id;
    clear();
    return true;
}

int32_t wsUIComboBox::addString(const char* text) {
    if (m_entries.size() >= kCapacity) return 0;
    m_entries.emplace_back(text ? text : "");
    return int32_t(m_entries.size() - 1);
}

void wsUIComboBox::clear() {
    m_entries.clear();
    m_selection = -1;
}

void wsUIComboBox::setSelection(int32_t index) {
    // An index outside the list clears the selection instead of keeping the old one.
    m_selection = index >= 0 && size_t(index) < m_entries.size() ? index : -1;
}

bool wsUIComboBox::getSelection(int32_t& index) const {
    if (m_selection < 0) return false;
    index = m_selection;
    return true;
}

bool wsUIComboBox::getEntryText(int32_t index, int32_t& length, char* buffer, size_t size) const {
    if (index < 0 || size_t(index) >= m_entries.size()) return false;
    // The full length, even when the copy is cut, so a caller can tell: "hello" into 4 bytes gives
    // 5 and "hel".
    length = int32_t(m_entries[size_t(index)].size());
    copyOut(m_entries[size_t(index)], buffer, size);
    return true;
}

bool wsUIComboBox::selectString(int32_t start, int32_t& index, const char* text) {
    const std::string prefix = text ? text : "";
    // The search begins after start, so -1 includes the first entry, and it does not wrap round.
    // An empty text matches the next entry; on a miss, index and the selection stay unchanged.
    for (size_t i = size_t(std::max(start + 1, 0)); i < m_entries.size(); ++i)
        if (m_entries[i].compare(0, prefix.size(), prefix) == 0) {
            m_selection = index = int32_t(i);
            return true;
        }
    return false;
}

void wsWindowPlacement::set(int x, int y, int width, int height) {
    m_rect = {x, y, width, height};
    m_style = kPlacementStyle;
    m_valid = true;
}

void wsWindowPlacement::capture(const wsWindow& window) {
    // The outer rectangle is taken because restore sets the outer size; a client size here would
    // shrink the window on each round trip.
    m_rect = window.outerRect();
    m_style = kPlacementStyle;
    m_valid = true;
}

void wsWindowPlacement::restore(wsWindow& window) const {
    if (!m_valid) return;
    window.move(m_rect.left, m_rect.top);
    window.setOuterSize(m_rect.width, m_rect.height);
}
