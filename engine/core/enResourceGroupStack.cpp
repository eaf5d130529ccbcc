// enResourceGroupStack: pops only schedule a release, so resources stay valid for the rest of the tick.
#include "engine/core/enResourceGroupStack.h"

namespace {
// Keeps a stack of group names and puts off the release of those that leave it. Popped names move
// from m_groups to m_pending, pushes and pops are logged in m_history, and releasePending later
// hands both lists to the releaser. This do-nothing object stands in until another is installed,
// so m_releaser can be called without a null test.
enResourceGroupReleaser g_nullReleaser;
}

enResourceGroupStack::enResourceGroupStack() : m_defaultGroup("default"), m_releaser(&g_nullReleaser) {}

enResourceGroupStack& enResourceGroupStack::instance() {
    static enResourceGroupStack* stack = new enResourceGroupStack();
    return *stack;
}

void enResourceGroupStack::push(enName group, bool replaceAll) {
    if (replaceAll) {
        popCount(m_groups.size());
    } else {
        for (size_t i = 0; i < m_groups.size(); ++i) {
            if (m_groups[i] == group) {
                // With A, B, C on the stack, pushing A pops 3 - 1 - 0 = 2 groups, C then B, and
                // leaves A on top.
                popCount(m_groups.size() - 1 - i);
                m_history.push_back({group, true});
                return;
            }
        }
    }
    m_groups.push_back(group);
    m_history.push_back({group, false});
}

void enResourceGroupStack::pop() {
    if (m_groups.empty()) return;
    // Logged first, because popCount takes the name off the stack.
    m_history.push_back({m_groups.back(), true});
    popCount(1);
}

void enResourceGroupStack::popCount(size_t n) {
    for (; n > 0 && !m_groups.empty(); --n) {
        m_pending.push_back(m_groups.back());
        m_groups.pop_back();
    }
}

void enResourceGroupStack::releasePending() {
    // Copies: a releaser may push or pop while it works.
    std::vector<enName> pending;
    // Whatever the releaser pushes or pops meanwhile lands in the emptied members and waits for
    // the next call.
    pending.swap(m_pending);
    std::vector<HistoryEntry> history;
    history.swap(m_history);
    for (enName g : pending) m_releaser->release(g);
    for (const HistoryEntry& h : history) m_releaser->record(h.group, h.popped);
}

void enResourceGroupStack::setReleaser(enResourceGroupReleaser* releaser) {
    m_releaser = releaser ? releaser : &g_nullReleaser;
}

void enResourceGroupStack::clear() {
    m_groups.clear();
    m_pending.clear();
    m_history.clear();
}
