// Dialogs built in code and their controls: each control's text, check state and enabling live in
// the objects, so editors and tests drive them without a display; the overlay draws them.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/ui/wsWindow.h"

// Dialog messages and the notices of list and tree controls, in the Win32 numbering.
enum : uint32_t { WS_MSG_INITDIALOG = 0x0110, WS_MSG_NOTIFY = 0x004E, WS_MSG_HSCROLL = 0x0114, WS_MSG_VSCROLL = 0x0115 };
enum : int { WS_NM_CLICK = -2, WS_NM_DBLCLK = -3 };

/// How the overlay draws a control.
enum wsUIControlKind : int32_t { WS_UI_LABEL, WS_UI_EDIT, WS_UI_BUTTON, WS_UI_CHECK, WS_UI_TRISTATE, WS_UI_COMBO, WS_UI_RADIO };

/// One control's state: text, raw check state (0 unchecked, 1 checked, 2 indeterminate), enabling,
/// and what the overlay needs to draw it (kind, place, shown, a combo's entries; a combo's text is
/// its selected entry).
struct wsUIControlState {
    std::string text;
    int32_t check = 0;
    bool enabled = true;
    wsUIControlKind kind = WS_UI_EDIT;
    wsRect rect;
    bool visible = true;
    std::vector<std::string> entries;
};

/// The dialog base units: the average character width in the low word, the height in the high word
/// (the overlay's font; 8 by 16 without one).
uint32_t wsDialogBaseUnits();
void wsSetDialogBaseUnits(uint32_t units);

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
    /// Runs the dialog modally: WM_INITDIALOG to the handler, then button presses as WM_COMMAND until
    /// the handler ends it; answers its result. Each press comes from the nested pass (the overlay,
    /// which draws and pumps without ticking) or, without one, from the UI back-end's queue; with
    /// nothing queued the cancel id is pressed, and a handler that still does not end is ended with 0.
    int32_t runModal(wsMessageHandler* handler, wsWindow* owner, int cancelId);
    /// A button of the dialog pressed by the user (the overlay); taken by the modal run.
    void press(int id) { m_pressed.push_back(id); }
    /// The nested pass of modal runs: one frame drawn and pumped; false when the program quits.
    static void setModalPass(std::function<bool()> pass);
    /// The dialogs running modally, innermost last (the overlay draws them).
    static const std::vector<wsUIDialog*>& modalStack();
    void setTitle(const char* title) { m_title = title ? title : ""; }
    const std::string& title() const { return m_title; }
    void setSize(int width, int height) { m_width = width, m_height = height; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::map<int, wsUIControlState>& items() const { return m_items; }
    /// Drops every control.
    void clearItems() { m_items.clear(); }
    void removeItem(int id) { m_items.erase(id); }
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
    std::vector<int> m_pressed;
    std::string m_title;
    int m_width = 0, m_height = 0;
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
