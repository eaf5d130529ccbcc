// The sub-step's contacts (at most 1024) and the per-body summaries, both taken from global pools grown in blocks of 128.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/enContact.h"

class enContactList {
public:
    static constexpr size_t kMaxContacts = 1024;
    static constexpr size_t kPoolBlock = 128;

    enContactList() = default;
    ~enContactList() = default;
    enContactList(const enContactList&) = delete;
    enContactList& operator=(const enContactList&) = delete;

    /// Takes a pooled record, fills it and appends it; null (nothing added) once the list holds 1024, or
    /// when a body is missing or a number is not finite (a time value of +infinity, no approach speed,
    /// is taken).
    enContact* add(enRigidBody* bodyA, enRigidBody* bodyB, const enVector3& point, const enVector3& normal,
                   float timeValue, float depth, float restitution, float friction, int32_t kind,
                   const enVector3& edgeA, const enVector3& edgeB, int32_t userValueA, int32_t userValueB);
    /// Returns every pooled record of every list and empties this list's arrays.
    void reset(float stepValue);
    /// The body's summary, or null.
    enContactSummary* findForBody(const enRigidBody* body) const;
    /// Drops droppable contacts whose time value is above the limit, keeping the order of the rest.
    void removeDeepContacts(float limit);
    void classify(float threshold);
    /// Selection sort, largest time value first; the first of equal largest values goes first.
    void sortByTimeValue();
    /// Nulls the entry at the index and every later entry of the same pair of bodies.
    void removeLaterSamePair(size_t index);
    void recordSummaries(const enContact& contact);

    std::vector<enContact*>& contacts() { return m_contacts; }
    const std::vector<enContact*>& contacts() const { return m_contacts; }
    const std::vector<enContactSummary*>& summaries() const { return m_summaries; }
    float stepValue() const { return m_stepValue; }

    /// Records the global pools can hand out before they grow again (a multiple of 128).
    static size_t contactPoolCapacity();
    static size_t summaryPoolCapacity();

private:
    enContactSummary* summaryFor(enRigidBody* body);

    float m_stepValue = 0.0f;
    std::vector<enContact*> m_contacts;
    std::vector<enContactSummary*> m_summaries;
};
