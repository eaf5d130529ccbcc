// enEggList: doubly linked through the entities themselves, so moving an entity never allocates.
#include "engine/core/enEggList.h"

#include "engine/core/enEgg.h"

// Threads entities into doubly linked lists by rewriting the link that m_link selects, so an
// entity can be on one list per link at a time. Both pushes go through insertAfter, which unlinks
// the entity first. The link's list field records membership, so remove does nothing for an entity
// on another list.
enEggLink& enEggList::linkOf(const enEgg* egg) const { return const_cast<enEgg*>(egg)->link(m_link); }

enEgg* enEggList::next(const enEgg* egg) const { return linkOf(egg).next; }
enEgg* enEggList::prev(const enEgg* egg) const { return linkOf(egg).prev; }

void enEggList::pushBack(enEgg* egg) { insertAfter(m_tail, egg); }

void enEggList::pushFront(enEgg* egg) { insertAfter(nullptr, egg); }

void enEggList::insertAfter(enEgg* at, enEgg* egg) {
    if (at == egg) return;
    // Unlinking comes before the neighbours are read: if egg already followed `at`, reading first
    // would make egg its own next.
    enEggUnlink(egg, m_link);
    enEggLink& l = linkOf(egg);
    l.list = this;
    l.prev = at;
    l.next = at ? linkOf(at).next : m_head;
    if (l.next) linkOf(l.next).prev = egg;
    else m_tail = egg;
    if (at) linkOf(at).next = egg;
    else m_head = egg;
    ++m_size;
}

void enEggList::remove(enEgg* egg) {
    enEggLink& l = linkOf(egg);
    if (l.list != this) return;
    if (l.prev) linkOf(l.prev).next = l.next;
    else m_head = l.next;
    if (l.next) linkOf(l.next).prev = l.prev;
    else m_tail = l.prev;
    l = enEggLink();
    --m_size;
}

void enEggUnlink(enEgg* egg, int link) {
    enEggList* list = egg->link(link).list;
    if (list) list->remove(egg);
}
