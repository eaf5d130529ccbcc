// One block of memory with a moving position; the name tables are built from these blocks.
#pragma once
#include <cstddef>

class enBumpAllocator {
public:
    explicit enBumpAllocator(size_t size);
    ~enBumpAllocator();
    enBumpAllocator(const enBumpAllocator&) = delete;
    enBumpAllocator& operator=(const enBumpAllocator&) = delete;

    /// The current position advanced by n, or null when position + n would reach the end
    /// (a block never hands out its last byte).
    void* allocate(size_t n);
    size_t size() const { return size_t(m_end - m_start); }
    size_t used() const { return size_t(m_position - m_start); }

    /// Blocks made so far in the whole process.
    static int blocksMade();

private:
    char* m_start;
    char* m_position;
    char* m_end;
};
