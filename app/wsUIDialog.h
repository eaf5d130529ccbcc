// Dialogs built in code and their controls: each control's text, check state and enabling live in
// the objects, so editors and tests drive them without a display; the overlay draws them.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/wsWindow.h"

/// One control's state: text, raw check state (0 unchecked, 1 checked, 2 indeterminate), enabling.
struct wsUIControlState {
    std::string text;
    int32_t check = 0;
    bool enabled = true;
};

/// Parses at most 100 characters as one int or float, as "%d" and "%f" read them (leading blanks,
/// a number, anything after it ignored); false when no number starts there or it is out of range.
bool wsParseInt(const char* text, int32_t& out);
bool wsParseFloat(const char* text, float& out);

class wsUIDialog : public wsWindow {
public:
    static constexpr int kCheckMissing = -1;

    /// Opens the dialog with its handler. Modal dialogs run until end() and store its result.
    bool create(wsMessageHandler* handler, wsWindow* owner, bool modal, int32_t* result);
    void end(int32_t result);
    int32_t result() const { return m_result; }
    bool ended() const { return m_ended; }

    /// Takes the UI back-end's waiting control values for controls this dialog has, in order, up to
    /// the first for a control it lacks; the getters call it before reading.
    void takeUserInput();
    /// Editors add their controls in code; an id added again keeps its state.
    wsUIControlState& addItem(int id);
    /// Null when the dialog has no control with that id.
    wsUIControlState* item(int id);
    void enableItem(int id, bool enabled);
    bool isItemChecked(int id);
    int32_t getItemCheck(int id);
    void setItemChecked(int id, bool checked);
    void setItemCheck(int id, int32_t state);
    /// True with the text copied (cut to the buffer); an empty text and false when missing.
    bool getItemText(int id, char* buffer, size_t size);
    bool setItemText(int id, const char* text);
    bool getItemFloat(int id, float& out);
    bool getItemInt(int id, int32_t& out);
    void setItemFloat(int id, float value);
    void setItemInt(int id, int32_t value);

private:
    std::map<int, wsUIControlState> m_items;
    wsMessageHandler* m_handler = nullptr;
    int32_t* m_resultOut = nullptr;
    int32_t m_result = 0;
    bool m_ended = false;
};

/// A single control outside a dialog: a button or a trackbar.
class wsUIControl : public wsWindow {
public:
    bool createButton(wsWindow* parent, uint32_t style, int id, const char* text);
    bool createTrackBar(wsWindow* parent, uint32_t style, int id);
    void setChecked(bool checked) { m_state.check = checked ? 1 : 0; }
    bool isChecked() const { return m_created && m_state.check == 1; }
    bool getText(char* buffer, size_t size) const;
    bool getFloat(float& out) const { return m_created && wsParseFloat(m_state.text.c_str(), out); }
    bool getInt(int32_t& out) const { return m_created && wsParseInt(m_state.text.c_str(), out); }
    void setText(const char* text) { m_state.text = text ? text : ""; }
    bool setTrackRange(int32_t lowest, int32_t highest);
    /// The trackbar's position, clamped to its range.
    bool sendUserMessage(int32_t position);
    bool getUserValue(int32_t& position) const;
    int id() const { return m_id; }

private:
    wsUIControlState m_state;
    bool m_created = false;
    int m_id = 0;
    int32_t m_low = 0, m_high = 100, m_position = 0;
};

class wsUIComboBox : public wsWindow {
public:
    static constexpr size_t kCapacity = 32767;  // entries a box can hold

    bool create(wsWindow* parent, uint32_t style, int id);
    /// The new entry's index; 0 when the box refuses (full).
    int32_t addString(const char* text);
    void clear();
    void setSelection(int32_t index);
    /// False when nothing is selected.
    bool getSelection(int32_t& index) const;
    /// False when the index is not an entry's.
    bool getEntryText(int32_t index, int32_t& length, char* buffer, size_t size) const;
    /// Selects the first entry after `start` that begins with the text; false when none.
    bool selectString(int32_t start, int32_t& index, const char* text);
    size_t count() const { return m_entries.size(); }

private:
    std::vector<std::string> m_entries;
    int32_t m_selection = -1;
};

/// A saved window rectangle and style, restored when valid.
class wsWindowPlacement {
public:
    void clear() { m_valid = false; }
    void set(int x, int y, int width, int height);
    void capture(const wsWindow& window);
    void restore(wsWindow& window) const;
    bool valid() const { return m_valid; }
    const wsRect& rect() const { return m_rect; }
    uint32_t style() const { return m_style; }

private:
    bool m_valid = false;
    wsRect m_rect;
    uint32_t m_style = 0;
};
