// Intrusive lists of entities: each list threads one of an entity's five links.
#pragma once
#include <cstddef>

class enEgg;
class enEggList;

/// One membership: links 0 to 3 are the per-view draw links (the kill list reuses 0), 4 the tick link.
struct enEggLink {
    enEgg* prev = nullptr;
    enEgg* next = nullptr;
    enEggList* list = nullptr;
};

class enEggList {
public:
    static constexpr int kTickLink = 4;
    explicit enEggList(int link) : m_link(link) {}
    enEggList(const enEggList&) = delete;
    enEggList& operator=(const enEggList&) = delete;

    enEgg* front() const { return m_head; }
    enEgg* back() const { return m_tail; }
    bool empty() const { return m_head == nullptr; }
    size_t size() const { return m_size; }
    enEgg* next(const enEgg* egg) const;
    enEgg* prev(const enEgg* egg) const;

    /// Each insert first unlinks the entity from whatever list its link is on.
    void pushBack(enEgg* egg);
    void pushFront(enEgg* egg);
    /// Inserts after `at`; null inserts at the front.
    void insertAfter(enEgg* at, enEgg* egg);
    void remove(enEgg* egg);
    int link() const { return m_link; }

private:
    enEggLink& linkOf(const enEgg* egg) const;
    enEgg* m_head = nullptr;
    enEgg* m_tail = nullptr;
    size_t m_size = 0;
    int m_link;
};

/// Takes the entity's link out of whatever list holds it.
void enEggUnlink(enEgg* egg, int link);
