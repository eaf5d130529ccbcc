// wsUITreeView, wsUIListView and wsUITabControl over their in-memory items.
#include "app/ui/wsUITreeView.h"

#include <algorithm>
#include <cstring>

// Holds the items of a tree, a report list and a tab strip in plain memory; the parent window and
// style flags passed in are ignored. The tree is built depth first: a stack starts with the root,
// a new branch is pushed on it and later items without an explicit parent go under the top until
// the branch is ended. Each parent owns its children, while the stack and the pointers handed out
// only refer to them. List rows and tabs are addressed by index, and an insert index past the end
// appends.
wsUITreeView::wsUITreeView() { m_stack.push_back(&m_root); }

bool wsUITreeView::create(wsWindow* parent, uint32_t style) {
    (void)parent, (void)style;
    clear();
    return true;
}

wsUITreeItem* wsUITreeView::insertItem(const char* text, intptr_t value, wsUITreeItem* parent) {
    // An explicit parent decides only where the item hangs. The new branch is pushed all the same,
    // so ending it returns to the previous top, not to that parent.
    wsUITreeItem* under = parent ? parent : m_stack.back();
    auto item = std::make_unique<wsUITreeItem>();
    item->text = text ? text : "";
    item->value = value;
    // Set before any child exists, so a branch that stays empty still differs from a leaf.
    item->hasChildren = true;
    item->parent = under;
    // Taken before the move empties the unique_ptr. The item stays at this address when the
    // children vector grows or is sorted.
    wsUITreeItem* made = item.get();
    under->children.push_back(std::move(item));
    m_stack.push_back(made);
    return made;
}

wsUITreeItem* wsUITreeView::insertLeaf(const char* text, intptr_t value, wsUITreeItem* after, wsUITreeItem* parent) {
    wsUITreeItem* under = parent ? parent : m_stack.back();
    auto item = std::make_unique<wsUITreeItem>();
    item->text = text ? text : "";
    item->value = value;
    item->parent = under;
    wsUITreeItem* made = item.get();
    auto& list = under->children;
    // With children a, b, c and after = a the order becomes a, new, b, c. A null or an item of
    // another parent is not found here and the leaf goes last.
    auto at = std::find_if(list.begin(), list.end(), [after](const auto& c) { return c.get() == after; });
    list.insert(at == list.end() ? list.end() : at + 1, std::move(item));
    return made;
}

void wsUITreeView::endBranch() {
    if (m_stack.size() > 1) m_stack.pop_back();
}

wsUITreeItem* wsUITreeView::currentParent() {
    if (m_stack.size() > 1) return m_stack.back();
    return m_root.children.empty() ? nullptr : m_root.children.front().get();
}

void wsUITreeView::sort(wsUITreeItem* item) {
    wsUITreeItem* at = item ? item : m_stack.back();
    // The compare is by character code, so "B" sorts before "a"; equal texts keep their insertion
    // order.
    std::stable_sort(at->children.begin(), at->children.end(), [](const auto& a, const auto& b) { return a->text < b->text; });
    for (auto& c : at->children) sort(c.get());
}

void wsUITreeView::clear() {
    // Frees every item, which leaves the stack's branch pointers dangling until it is reset to the
    // root below.
    m_root.children.clear();
    m_stack.assign(1, &m_root);
}

void wsUITreeView::close() {
    clear();
    wsWindow::close();
}

bool wsUIListView::create(wsWindow* parent, int32_t itemCount) {
    (void)parent;
    m_items.clear();
    m_items.reserve(size_t(std::max(itemCount, 0)));
    return true;
}

bool wsUIListView::insertColumn(int32_t index, const char* title, int32_t width, bool rightAligned) {
    (void)width, (void)rightAligned;
    if (index < 0) return false;
    const size_t at = std::min(size_t(index), m_columns.size());
    m_columns.insert(m_columns.begin() + long(at), title ? title : "");
    return true;
}

bool wsUIListView::insertItem(int32_t index, const char* text, intptr_t value) {
    if (index < 0) return false;
    Item item;
    item.texts.reserve(std::max<size_t>(m_columns.size(), 1));  // the columns' texts follow
    item.texts.push_back(text ? text : "");
    item.value = value;
    const size_t at = std::min(size_t(index), m_items.size());
    m_items.insert(m_items.begin() + long(at), std::move(item));
    return true;
}

bool wsUIListView::getItemText(int32_t index, int32_t subItem, char* buffer, size_t size) const {
    if (buffer && size) buffer[0] = 0;
    if (index < 0 || size_t(index) >= m_items.size() || subItem < 0 || !buffer || size == 0) return false;
    const auto& texts = m_items[size_t(index)].texts;
    if (size_t(subItem) >= texts.size()) return true;  // a sub-item never set reads empty
    // Cuts the text to leave room for the terminator: "Hello" into a buffer of 4 gives "Hel" and
    // still returns true.
    const size_t n = std::min(texts[size_t(subItem)].size(), size - 1);
    std::memcpy(buffer, texts[size_t(subItem)].data(), n);
    buffer[n] = 0;
    return true;
}

bool wsUIListView::setItemText(int32_t index, int32_t subItem, const char* text) {
    if (index < 0 || size_t(index) >= m_items.size() || subItem < 0 || subItem > 255) return false;
    auto& texts = m_items[size_t(index)].texts;
    // Fills skipped sub-items with empty texts: setting sub-item 3 of a row with one text makes
    // four.
    if (texts.size() <= size_t(subItem)) texts.resize(size_t(subItem) + 1);
    texts[size_t(subItem)] = text ? text : "";
    return true;
}

void wsUIListView::setItemSelected(int32_t index, bool selected) {
    if (index >= 0 && size_t(index) < m_items.size()) m_items[size_t(index)].selected = selected;
}

bool wsUIListView::isItemSelected(int32_t index) const {
    return index >= 0 && size_t(index) < m_items.size() && m_items[size_t(index)].selected;
}

int32_t wsUIListView::nextSelected(int32_t after) const {
    // Starts past the given row, so passing each result back in visits the selected rows in
    // ascending order.
    for (size_t i = size_t(std::max(after + 1, 0)); i < m_items.size(); ++i)
        if (m_items[i].selected) return int32_t(i);
    return -1;
}

int32_t wsUIListView::selectedCount() const {
    return int32_t(std::count_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.selected; }));
}

bool wsUITabControl::create(wsWindow* parent, uint32_t style) {
    (void)parent, (void)style;
    m_tabs.clear();
    return true;
}

bool wsUITabControl::insertTab(const char* text, int32_t index, uint32_t mask) {
    (void)mask;
    if (index < 0) return false;
    m_tabs.insert(m_tabs.begin() + long(std::min(size_t(index), m_tabs.size())), text ? text : "");
    return true;
}
