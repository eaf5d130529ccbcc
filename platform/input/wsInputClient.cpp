// wsInputClient: the circular client list with its sentinel.
#include "platform/input/wsInputClient.h"

// Keeps the live clients in one circular list through links stored inside them, so joining and
// leaving need no search and no empty-list case.
wsInputClient::Link& wsInputClient::sentinel() {
    // Never deleted, so clients of static lifetime can still unlink at exit.
    static Link* head = new Link();
    return *head;
}

wsInputClient::wsInputClient(int index, int kind) : m_index(index), m_kind(kind) {
    Link& head = sentinel();
    m_link.owner = this;
    m_link.prev = &head;
    m_link.next = head.next;
    head.next->prev = &m_link;
    head.next = &m_link;
}

wsInputClient::~wsInputClient() {
    m_link.prev->next = m_link.next;
    m_link.next->prev = m_link.prev;
    m_link.prev = m_link.next = &m_link;
    m_adapter.reset();
}

int wsInputClient::count() {
    int n = 0;
    Link& head = sentinel();
    for (Link* l = head.next; l != &head; l = l->next) ++n;
    return n;
}
