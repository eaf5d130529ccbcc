// enContactList: pooled records handed out in a fixed order, so replays meet the same records in the same places.
#include "engine/physics/enContactList.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"

namespace {
// Records live in blocks of 128 that never move; after a reset they are handed out again from the first.
template <typename T>
class enRecordPool {
public:
    enRecordPool() { grow(); }

    T* take() {
        // The two are equal only when every record is out. After a rewind the existing records are
        // used up again before another block is made.
        if (m_nextFree == m_order.size()) grow();
        return m_order[m_nextFree++];
    }
    size_t handedOut() const { return m_nextFree; }
    T* at(size_t i) const { return m_order[i]; }
    // Only the position moves back and the records keep their contents, so reset cleans them
    // first. Pointers taken earlier now refer to records that will be handed out again.
    void rewind() { m_nextFree = 0; }
    size_t capacity() const { return m_order.size(); }

private:
    void grow() {
        if (m_blocks.size() == m_blocks.capacity()) m_blocks.reserve(m_blocks.size() + enContactList::kPoolBlock);
        // Room for the whole block is reserved first, so the push_backs below never reallocate.
        // Growth of either vector moves only pointers, and the records themselves stay where they
        // are.
        m_order.reserve(m_order.size() + enContactList::kPoolBlock);
        m_blocks.emplace_back(new T[enContactList::kPoolBlock]);
        T* block = m_blocks.back().get();
        for (size_t i = 0; i < enContactList::kPoolBlock; ++i) m_order.push_back(block + i);
    }

    size_t m_nextFree = 0;
    std::vector<T*> m_order;
    std::vector<std::unique_ptr<T[]>> m_blocks;
};

enRecordPool<enContact>& contactPool() {
    // One pool serves every enContactList. It is made on the first call, which g_poolsMade brings
    // about during start-up.
    static enRecordPool<enContact> pool;
    return pool;
}

enRecordPool<enContactSummary>& summaryPool() {
    static enRecordPool<enContactSummary> pool;
    return pool;
}

// Made at program start, as the pools are meant to be, rather than in the middle of a sub-step.
[[maybe_unused]] const bool g_poolsMade = (contactPool(), summaryPool(), true);

bool finite(float v) { return std::isfinite(v); }
}  // namespace

size_t enContactList::contactPoolCapacity() { return contactPool().capacity(); }
size_t enContactList::summaryPoolCapacity() { return summaryPool().capacity(); }

enContact* enContactList::add(enRigidBody* bodyA, enRigidBody* bodyB, const enVector3& point, const enVector3& normal,
                              float timeValue, float depth, float restitution, float friction, int32_t kind,
                              const enVector3& edgeA, const enVector3& edgeB, int32_t userValueA, int32_t userValueB) {
    // The limit and the checks below come before take, so a refused contact uses up no pooled
    // record.
    if (m_contacts.size() >= kMaxContacts) return nullptr;
    if (!bodyA || !bodyB) {
        std::printf("enContactList: contact without a body dropped\n");
        return nullptr;
    }
    // A contact whose points approach at no speed has the time value +infinity: it sorts first and the
    // deep-contact filter decides on it; any other number that is not finite is refused.
    const bool timeValid = finite(timeValue) || timeValue == INFINITY;
    if (!enIsFinite(point) || !enIsFinite(normal) || !enIsFinite(edgeA) || !enIsFinite(edgeB) || !timeValid ||
        !finite(depth) || !finite(restitution) || !finite(friction)) {
        std::printf("enContactList: contact with a number that is not finite dropped\n");
        return nullptr;
    }
    enContact* c = contactPool().take();
    c->point = point;
    c->normal = normal;
    c->timeValue = timeValue;
    c->depth = depth;
    c->restitution = restitution;
    c->friction = friction;
    c->kind = kind;
    c->edgeA = edgeA;
    c->edgeB = edgeB;
    c->userValueA = userValueA;
    c->userValueB = userValueB;
    c->bodyA = bodyA;
    c->bodyB = bodyB;
    // A reused record may hold anything, so each field is written here except droppable: that is
    // true in a new record and reset puts it back to true in a used one.
    c->clearChanges();
    c->normalVelocityValue = 0.0f;
    c->contactClass = enContact::UNDECIDED;
    m_contacts.push_back(c);
    return c;
}

void enContactList::reset(float stepValue) {
    enRecordPool<enContact>& contacts = contactPool();
    // This walks the pool and not m_contacts, so it also reaches records that were removed or
    // nulled in the list. As the pool is shared, no list may go on using its contacts after a
    // reset of another one.
    for (size_t i = 0; i < contacts.handedOut(); ++i) {
        contacts.at(i)->clearChanges();
        contacts.at(i)->droppable = true;
    }
    contacts.rewind();
    // The arrays keep their room: a sub-step then allocates nothing once they have grown.
    m_contacts.clear();
    enRecordPool<enContactSummary>& summaries = summaryPool();
    for (size_t i = 0; i < summaries.handedOut(); ++i) summaries.at(i)->reset();
    summaries.rewind();
    m_summaries.clear();
    m_stepValue = stepValue;
}

enContactSummary* enContactList::findForBody(const enRigidBody* body) const {
    for (enContactSummary* s : m_summaries)
        if (s->body == body) return s;
    return nullptr;
}

void enContactList::removeDeepContacts(float limit) {
    // The list is compacted in place, with the write index never ahead of the read. With a limit
    // of 2 and droppable contacts of 5, 1 and 3, only the 1 stays. A time value of +infinity is
    // above any finite limit, and nulled entries are kept.
    size_t kept = 0;
    for (enContact* c : m_contacts)
        if (!(c && c->droppable && c->timeValue > limit)) m_contacts[kept++] = c;
    m_contacts.resize(kept);
}

void enContactList::classify(float threshold) {
    for (enContact* c : m_contacts) {
        if (!c) continue;
        const float nv = c->normalVelocity();
        // The value is stored because recordSummaries reads it later: the impact is then the speed
        // at classification, even if the bodies' velocities have changed since.
        c->normalVelocityValue = nv;
        // With a threshold of 0.5, a value of -0.5 is colliding, 0.49 is resting and 0.5 is
        // separating. A NaN fails all three comparisons and ends as UNDECIDED.
        if (nv <= -threshold) c->contactClass = enContact::COLLIDING;
        else if (nv < threshold) c->contactClass = enContact::RESTING;
        else if (nv >= threshold) c->contactClass = enContact::SEPARATING;
        else c->contactClass = enContact::UNDECIDED;
    }
}

void enContactList::sortByTimeValue() {
    // A nulled entry sorts last instead of being read.
    auto key = [](const enContact* c) { return c ? c->timeValue : -INFINITY; };
    // The order of ties depends on the swaps: 2a, 2b, 3 becomes 3, 2b, 2a, because 2a is swapped
    // to the end. Another sorting algorithm could order equal contacts differently and so change
    // the order in which stages meet them.
    const size_t n = m_contacts.size();
    for (size_t i = 0; i < n; ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < n; ++j)
            if (key(m_contacts[j]) > key(m_contacts[best])) best = j;
        if (best != i) std::swap(m_contacts[i], m_contacts[best]);
    }
}

void enContactList::removeLaterSamePair(size_t index) {
    if (index >= m_contacts.size() || !m_contacts[index]) return;
    // The bodies are read before the entry is nulled, as they are needed for the search below.
    const enRigidBody* a = m_contacts[index]->bodyA;
    const enRigidBody* b = m_contacts[index]->bodyB;
    // Entries are nulled and not erased, so the indices of a caller walking the list stay valid.
    // Entries before the index are not looked at, and a pair matches with its bodies in either
    // order.
    m_contacts[index] = nullptr;
    for (size_t j = index + 1; j < m_contacts.size(); ++j) {
        const enContact* c = m_contacts[j];
        if (c && ((c->bodyA == a && c->bodyB == b) || (c->bodyA == b && c->bodyB == a))) m_contacts[j] = nullptr;
    }
}

enContactSummary* enContactList::summaryFor(enRigidBody* body) {
    // Only the body is set, since reset has already returned used summaries to their defaults. No
    // check is made for an existing summary, so callers ask findForBody first.
    enContactSummary* s = summaryPool().take();
    s->body = body;
    m_summaries.push_back(s);
    return s;
}

namespace {
void updateSummary(enContactSummary& s, const enContact& c, float normalVelocity, const enVector3& normal,
                   const enVector3& force) {
    // The stored value starts at 0, so only approaching contacts count as impacts: -2 followed by
    // -5 keeps -5, while a separating contact leaves the impact fields as they were.
    if (normalVelocity < s.impactNormalVelocity) {
        s.impactNormalVelocity = normalVelocity;
        s.impactPoint = c.point;
        s.impactNormal = normal;
        s.impactUserValueA = c.userValueA;
        s.impactUserValueB = c.userValueB;
    }
    // The comparison is strict, so the first of two equally large forces stays and a zero force is
    // never recorded.
    if (enLength(force) > enLength(s.force)) {
        s.forcePoint = c.point;
        s.forceNormal = normal;
        s.forceUserValueA = c.userValueA;
        s.forceUserValueB = c.userValueB;
        s.force = force;
    }
}
}  // namespace

void enContactList::recordSummaries(const enContact& c) {
    enContactSummary* a = findForBody(c.bodyA);
    if (!a) a = summaryFor(c.bodyA);
    updateSummary(*a, c, c.normalVelocityValue, c.normal, c.forceA);
    // Body B keeps the summary of the first contact it was met in.
    if (findForBody(c.bodyB)) return;
    // The normal is negated so that it points towards body B. The normal velocity keeps its sign,
    // because swapping the bodies and turning the normal cancel out. A contact whose two bodies
    // are one has returned above, as its summary was made for body A.
    updateSummary(*summaryFor(c.bodyB), c, c.normalVelocityValue, -c.normal, c.forceB);
}
