// A growable array of pointers that the renderer keeps its lists in; removal does not keep the order.
#pragma once
#include <cstddef>
#include <vector>

class enPointerArray {
public:
    void push(void* item) { m_items.push_back(item); }
    /// Finds the first element equal to `item`, puts the last element in its place and shortens the array
    /// by one; an array that does not hold it is left as it is.
    bool removeUnordered(void* item);
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    void* at(size_t i) const { return i < m_items.size() ? m_items[i] : nullptr; }

private:
    std::vector<void*> m_items;
};
