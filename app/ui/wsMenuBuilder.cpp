// wsMenuBuilder: the tree is built in memory and handed to the window whole.
#include "app/ui/wsMenuBuilder.h"

#include "app/ui/wsWindow.h"

// Builds a window's menu as a tree of owned items and finds items in it by text path or by id.
// begin starts an empty root, the add calls append to the innermost open submenu, and attach hands
// the tree to the window. Without a bar in hand, before begin or after attach, the add calls do
// nothing.
const wsMenuItem* wsMenuItem::find(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& c : children) {
        if (c->text != head) continue;
        if (slash == std::string::npos) return c.get();
        // A miss below this child does not end the search, since a later sibling with the same
        // text may hold the rest of the path.
        if (const wsMenuItem* found = c->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

const wsMenuItem* wsMenuItem::findId(int wanted) const {
    for (const auto& c : children) {
        if (c->kind == COMMAND && c->id == wanted) return c.get();
        if (c->kind == SUBMENU)
            if (const wsMenuItem* found = c->findId(wanted)) return found;
    }
    return nullptr;
}

void wsMenuBuilder::begin(wsWindow& window) {
    window.setMenu(nullptr);
    m_bar = std::make_unique<wsMenuTree>();
    m_bar->kind = wsMenuItem::SUBMENU;
    m_level = 0;
    m_window = &window;
}

void wsMenuBuilder::beginSubMenu(const char* text, bool enabled) {
    if (!m_bar || m_level >= kLevels) return;
    auto menu = std::make_unique<wsMenuItem>();
    menu->kind = wsMenuItem::SUBMENU;
    menu->text = text ? text : "";
    menu->enabled = enabled;
    wsMenuItem* made = menu.get();
    current()->children.push_back(std::move(menu));
    // The raw pointer stays valid while the parent's list grows, because the list moves only its
    // unique_ptrs and not the items themselves.
    m_stack[m_level++] = made;
}

void wsMenuBuilder::endSubMenu() {
    if (m_level > 0) --m_level;
}

void wsMenuBuilder::addItem(int id, const char* text, bool enabled) {
    if (!m_bar) return;
    auto item = std::make_unique<wsMenuItem>();
    item->id = id;
    item->text = text ? text : "";
    item->enabled = enabled;
    current()->children.push_back(std::move(item));
}

void wsMenuBuilder::addCheckItem(int id, const char* text, bool enabled, bool checked) {
    addItem(id, text, enabled);
    // addItem has just appended to the current menu, so back() is the new item.
    if (!m_bar || current()->children.empty()) return;
    current()->children.back()->checkable = true;
    current()->children.back()->checked = checked;
}

void wsMenuBuilder::addSeparator() {
    if (!m_bar) return;
    auto item = std::make_unique<wsMenuItem>();
    item->kind = wsMenuItem::SEPARATOR;
    current()->children.push_back(std::move(item));
}

void wsMenuBuilder::attach() {
    if (m_window && m_bar) m_window->setMenu(std::move(m_bar));
    m_level = 0;
}
