// What the developer UI asks of whoever shows it: file choosers, message boxes and the menu commands
// picked. The headless back-end answers Cancel and picks nothing; tests queue answers in the scripted one.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class wsFileDialog;

/// A value the user gives one dialog control: its text, its check state, or both.
struct wsUiControlValue {
    int id = 0;
    std::optional<std::string> text;
    std::optional<int32_t> check;
};

class wsUiBackend {
public:
    virtual ~wsUiBackend() = default;
    /// The chosen path; false when the chooser was cancelled.
    virtual bool chooseFile(const wsFileDialog& dialog, bool save, std::string& path) = 0;
    /// WS_IDOK or WS_IDCANCEL.
    virtual int messageBox(const char* text, const char* caption, uint32_t flags);
    /// The next menu command the user picked; false when there is none.
    virtual bool nextCommand(int& id) { return (void)id, false; }
    /// The next control value waiting to be given, left in place; false when there is none.
    virtual bool peekControlValue(wsUiControlValue& value) { return (void)value, false; }
    virtual void popControlValue() {}
    /// The next button the user presses in a modal dialog; false when there is none (it cancels).
    virtual bool nextDialogButton(int& id) { return (void)id, false; }

    static wsUiBackend& current();
    /// Not owned; null puts the headless back-end back.
    static void install(wsUiBackend* backend);
    /// True while the headless back-end is current.
    static bool headless();
};

/// Answers from a script: queued menu ids, file answers (a path, or none for Cancel), box answers
/// and control values; what was shown is logged. An empty file queue cancels, an empty box queue
/// answers OK. A dialog takes the control values at the front of the queue that name its controls
/// when its code reads a control, as if the user had typed them before.
class wsScriptedUi : public wsUiBackend {
public:
    struct Shown {
        std::string title;
        bool save = false;
        std::string initialFolder;
        std::string firstPattern;
    };
    struct Box {
        std::string text;
        std::string caption;
        uint32_t flags = 0;
    };

    std::deque<int> commands;
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<int> boxAnswers;
    std::deque<wsUiControlValue> controlValues;
    std::deque<int> dialogButtons;
    std::vector<Shown> dialogs;
    std::vector<Box> boxes;

    bool chooseFile(const wsFileDialog& dialog, bool save, std::string& path) override;
    int messageBox(const char* text, const char* caption, uint32_t flags) override;
    bool nextCommand(int& id) override;
    bool peekControlValue(wsUiControlValue& value) override;
    void popControlValue() override;
    bool nextDialogButton(int& id) override;
};
