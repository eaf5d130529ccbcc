// enContactsByBody: sorting (body, contact) entries puts each body's contacts next to one another.
#include "engine/physics/enContactsByBody.h"

#include <algorithm>
#include <functional>

void enContactsByBody::finish(const std::vector<enContact*>& contacts) {
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& x, const Entry& y) {
        if (x.body != y.body) return std::less<const enRigidBody*>()(x.body, y.body);
        return x.contact < y.contact;
    });
    m_members.clear();
    m_start.clear();
    m_groupA.assign(contacts.size(), -1);
    m_groupB.assign(contacts.size(), -1);
    for (size_t k = 0; k < m_entries.size(); ++k) {
        const Entry& e = m_entries[k];
        if (k == 0 || e.body != m_entries[k - 1].body) m_start.push_back(int32_t(m_members.size()));
        const int32_t group = int32_t(m_start.size()) - 1;
        m_members.push_back(e.contact);
        (e.isA ? m_groupA : m_groupB)[size_t(e.contact)] = group;
    }
    m_start.push_back(int32_t(m_members.size()));
    // A contact whose two bodies are one has that body's group on both sides.
    for (size_t i = 0; i < contacts.size(); ++i)
        if (contacts[i]->bodyA == contacts[i]->bodyB) m_groupB[i] = m_groupA[i];
}
