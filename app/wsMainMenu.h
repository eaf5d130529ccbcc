// The main window's menu bar of developer commands, rebuilt after every command, and the Game and
// Scene commands (profiles and scenes chosen in file dialogs and checked against their folders).
#pragma once
#include <string>

class wsFileDialog;
class wsWindow;

class wsMainMenu {
public:
    /// Rebuilds the whole bar of the application's main window.
    void build();
    /// Builds into the given window (the main window in the program).
    void build(wsWindow& window);
    /// Runs one command, then rebuilds the bar.
    void execute(int commandId);

    /// The chosen path with "/" made "\" and lowered; the name after the last `folder` (lowered,
    /// with its backslash), cut at the last `cut`. False when the folder is missing (error 0) or the
    /// cut is required and missing (error 1).
    static bool nameInFolder(const std::string& chosen, const char* folder, const char* cut, bool cutRequired,
                             std::string& name, int& error);

private:
    void gameCommand(wsFileDialog& dialog, int id);
    void sceneCommand(wsFileDialog& dialog, int id);
    void saveGame();
};
