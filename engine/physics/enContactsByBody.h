// The contacts of a solver grouped by body, so that a matrix build visits only the pairs that share one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class enContact;
class enRigidBody;

class enContactsByBody {
public:
    /// Groups each contacts[i] under its bodies A and B, leaving out the bodies for which keep(body) is false.
    template <class Keep>
    void build(const std::vector<enContact*>& contacts, Keep keep);

    /// The indices of the contacts grouped under contact i's body A (B), i among them; empty when left out.
    std::pair<const int32_t*, const int32_t*> groupOfA(size_t i) const { return range(m_groupA[i]); }
    std::pair<const int32_t*, const int32_t*> groupOfB(size_t i) const { return range(m_groupB[i]); }

private:
    void finish(const std::vector<enContact*>& contacts);
    std::pair<const int32_t*, const int32_t*> range(int32_t group) const {
        if (group < 0) return {nullptr, nullptr};
        return {m_members.data() + m_start[size_t(group)], m_members.data() + m_start[size_t(group) + 1]};
    }

    struct Entry {
        const enRigidBody* body;
        int32_t contact;
        bool isA;
    };
    std::vector<Entry> m_entries;    // sorted by body, then contact
    std::vector<int32_t> m_members;  // contact indices, group after group
    std::vector<int32_t> m_start;    // first member of each group, and one past the last
    std::vector<int32_t> m_groupA;   // per contact: the group of body A, or -1
    std::vector<int32_t> m_groupB;
};

#include "engine/physics/enContact.h"

template <class Keep>
void enContactsByBody::build(const std::vector<enContact*>& contacts, Keep keep) {
    m_entries.clear();
    for (size_t i = 0; i < contacts.size(); ++i) {
        const enContact& c = *contacts[i];
        if (keep(*c.bodyA)) m_entries.push_back({c.bodyA, int32_t(i), true});
        if (c.bodyB != c.bodyA && keep(*c.bodyB)) m_entries.push_back({c.bodyB, int32_t(i), false});
    }
    finish(contacts);
}
