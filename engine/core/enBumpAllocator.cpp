// enBumpAllocator: a block taken once from the system allocator and handed out front to back.
#include "engine/core/enBumpAllocator.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<int> g_blocksMade{0};
}

enBumpAllocator::enBumpAllocator(size_t size) {
    m_start = static_cast<char*>(std::malloc(size ? size : 1));
    m_position = m_start;
    m_end = m_start + size;
    ++g_blocksMade;
}

enBumpAllocator::~enBumpAllocator() { std::free(m_start); }

void* enBumpAllocator::allocate(size_t n) {
    if (n >= size_t(m_end - m_position)) return nullptr;
    void* result = m_position;
    m_position += n;
    return result;
}

int enBumpAllocator::blocksMade() { return g_blocksMade; }
