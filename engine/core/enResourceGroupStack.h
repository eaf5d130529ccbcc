// Resource groups: the current group of new resource references, and the release of groups left.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enName.h"

/// What a popped group is handed to at the end of the world update.
class enResourceGroupReleaser {
public:
    virtual ~enResourceGroupReleaser() = default;
    virtual void record(enName group, bool popped) { (void)group, (void)popped; }
    /// Releases every resource of the group (the resource manager installs one that does).
    virtual void release(enName group) { (void)group; }
};

class enResourceGroupStack {
public:
    static enResourceGroupStack& instance();

    /// The top group, or "default" while the stack is empty.
    enName current() const { return m_groups.empty() ? m_defaultGroup : m_groups.back(); }
    /// With replaceAll the stack is emptied first; a group already on the stack is cut back to instead
    /// of being pushed twice.
    void push(enName group, bool replaceAll);
    void pop();
    /// Pops up to n groups and schedules each for release.
    void popCount(size_t n);
    /// Releases the groups popped since the last call, in the order popped, and hands on the history.
    void releasePending();

    /// Installs the releaser (not owned); null puts the do-nothing one back.
    void setReleaser(enResourceGroupReleaser* releaser);
    enResourceGroupReleaser* releaser() const { return m_releaser; }
    const std::vector<enName>& groups() const { return m_groups; }
    const std::vector<enName>& pendingRelease() const { return m_pending; }
    /// Empties the stack and the pending lists without releasing anything (tests).
    void clear();

private:
    enResourceGroupStack();
    struct HistoryEntry {
        enName group;
        bool popped;
    };
    std::vector<enName> m_groups;
    enName m_defaultGroup;
    std::vector<enName> m_pending;
    std::vector<HistoryEntry> m_history;
    enResourceGroupReleaser* m_releaser;
};
