// The main window's menu bar and its commands.
#pragma once

class wsMainMenu {
public:
    void build() {}
    void execute(int commandId) { (void)commandId; }
};
