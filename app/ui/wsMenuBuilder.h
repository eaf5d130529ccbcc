// The menu tree of a window (items with ids, texts, greying, check marks, separators and submenus
// nine levels deep) and the builder that makes it afresh; the overlay draws it and tests read it.
#pragma once
#include <memory>
#include <string>
#include <vector>

class wsWindow;

struct wsMenuItem {
    enum Kind { COMMAND, SEPARATOR, SUBMENU };
    Kind kind = COMMAND;
    int id = 0;
    std::string text;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    std::vector<std::unique_ptr<wsMenuItem>> children;  // a submenu's items

    /// The item or submenu whose text path matches ("&Scene/&Dump/&Entitites"); null when none.
    const wsMenuItem* find(const std::string& path) const;
    /// The first command item with the id anywhere below; null when none.
    const wsMenuItem* findId(int id) const;
};

/// A window's menu bar: the top-level menus as the children of a root submenu.
using wsMenuTree = wsMenuItem;

class wsMenuBuilder {
public:
    static constexpr int kLevels = 9;

    /// Drops the window's current menu and starts an empty bar for it.
    void begin(wsWindow& window);
    /// Opens a submenu under the current menu and makes it current; nothing when nine levels are open.
    void beginSubMenu(const char* text, bool enabled);
    /// Back to the enclosing menu; at the bar it stays there.
    void endSubMenu();
    void addItem(int id, const char* text, bool enabled);
    void addCheckItem(int id, const char* text, bool enabled, bool checked);
    void addSeparator();
    /// Hands the built bar to the window.
    void attach();

    /// The current level: 0 at the bar.
    int level() const { return m_level; }

private:
    wsMenuItem* current() { return m_level == 0 ? m_bar.get() : m_stack[m_level - 1]; }

    std::unique_ptr<wsMenuTree> m_bar;
    wsMenuItem* m_stack[kLevels] = {};
    int m_level = 0;
    wsWindow* m_window = nullptr;
};
