// A tree of text items with values, built branch by branch with a stack of parents, and the report
// list and tab strip of the editors; their items live in the objects.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/wsWindow.h"

struct wsUITreeItem {
    std::string text;
    intptr_t value = 0;
    bool hasChildren = false;
    wsUITreeItem* parent = nullptr;
    std::vector<std::unique_ptr<wsUITreeItem>> children;
};

class wsUITreeView : public wsWindow {
public:
    wsUITreeView();
    bool create(wsWindow* parent, uint32_t style);
    /// A branch under the parent (or the stack's top); it becomes the top, so later items go under it.
    wsUITreeItem* insertItem(const char* text, intptr_t value, wsUITreeItem* parent = nullptr);
    /// A leaf under the parent (or the stack's top) after the given item (null: last); the stack stays.
    wsUITreeItem* insertLeaf(const char* text, intptr_t value, wsUITreeItem* after, wsUITreeItem* parent = nullptr);
    /// Pops the stack unless only the root is left.
    void endBranch();
    /// The stack's top; for the root, its first item (null when empty).
    wsUITreeItem* currentParent();
    /// Sorts the children of the item (or the current parent) by text, then theirs, recursively.
    void sort(wsUITreeItem* item = nullptr);
    void clear();
    void close() override;

    wsUITreeItem& root() { return m_root; }
    size_t depth() const { return m_stack.size(); }

private:
    wsUITreeItem m_root;
    std::vector<wsUITreeItem*> m_stack;
};

class wsUIListView : public wsWindow {
public:
    bool create(wsWindow* parent, int32_t itemCount);
    bool insertColumn(int32_t index, const char* title, int32_t width, bool rightAligned);
    bool insertItem(int32_t index, const char* text, intptr_t value);
    bool getItemText(int32_t index, int32_t subItem, char* buffer, size_t size) const;
    bool setItemText(int32_t index, int32_t subItem, const char* text);
    void setItemSelected(int32_t index, bool selected);
    bool isItemSelected(int32_t index) const;
    /// The next selected item after the index (-1 to start); -1 when none.
    int32_t nextSelected(int32_t after) const;
    int32_t selectedCount() const;
    int32_t itemCount() const { return int32_t(m_items.size()); }
    void deleteAll() { m_items.clear(); }
    void update() {}
    size_t columnCount() const { return m_columns.size(); }

private:
    struct Item {
        std::vector<std::string> texts;
        intptr_t value = 0;
        bool selected = false;
    };
    std::vector<std::string> m_columns;
    std::vector<Item> m_items;
};

class wsUITabControl : public wsWindow {
public:
    bool create(wsWindow* parent, uint32_t style);
    bool insertTab(const char* text, int32_t index, uint32_t mask);
    const std::vector<std::string>& tabs() const { return m_tabs; }

private:
    std::vector<std::string> m_tabs;
};
