// The intern tables behind enName: 4001 buckets, bump-allocated entries, ids in order from 0.
#include "engine/core/enName.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/enBumpAllocator.h"
#include "engine/core/enString.h"

// Each character shifts the hash by four bits and is added. "ab" and "AB" both give 0x41, then
// 0x410 + 0x42 = 0x452, bucket 1106 of 4001. Some non-letters also fall together, which is
// harmless because find compares the texts. The text must not be null and the modulus must not be
// 0.
uint32_t nameHash(uint32_t modulus, const char* text) {
    uint32_t h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        h = (h << 4) + (*p & 0xDFu);  // bit 5 cleared: letters hash alike in either case
        uint32_t g = h & 0xF0000000u;
        // Folds the top four bits into bits 4 to 7 and clears them, so the next shift drops
        // nothing.
        if (g) h = h ^ g ^ (g >> 24);
    }
    return h % modulus;
}

// --- enBlockAllocator ---

enBlockAllocator::enBlockAllocator() { reserve(kBlockSize); }

enBlockAllocator::~enBlockAllocator() {
    // Only the oversized entries need freeing by hand; the unique_ptrs release the blocks.
    for (void* p : m_oversized) std::free(p);
}

void enBlockAllocator::reserve(size_t bytes) {
    // Rounds up to whole blocks: 200000 bytes need 7. Blocks already there count towards the
    // total.
    size_t wanted = (bytes + kBlockSize - 1) / kBlockSize;
    while (m_blocks.size() < wanted) m_blocks.push_back(std::make_unique<enBumpAllocator>(kBlockSize));
}

void* enBlockAllocator::allocate(size_t n) {
    if (n >= kBlockSize) {
        // Too big for any block: give it memory of its own, kept for the life of the table.
        void* p = std::malloc(n);
        m_oversized.push_back(p);
        return p;
    }
    // Moves on for good once a block refuses a request, even if a smaller one would still fit. The
    // loop relies on an empty block taking any request below kBlockSize.
    for (;;) {
        if (void* p = m_blocks[m_current]->allocate(n)) return p;
        ++m_current;
        if (m_current == m_blocks.size()) m_blocks.push_back(std::make_unique<enBumpAllocator>(kBlockSize));
    }
}

// --- enNameTable ---

enNameTable::enNameTable(uint32_t buckets, size_t reservedIds, size_t reservedTextBytes)
    : m_modulus(buckets), m_bucketCount(buckets), m_buckets(buckets, nullptr) {
    m_texts.reserve(reservedIds);
    m_blocks.reserve(reservedTextBytes);
}

enNameTable::Entry* enNameTable::find(const char* text) const {
    // The hash must ignore case wherever the comparison does, or an equal text would be sought in
    // the wrong chain.
    for (Entry* e = m_buckets[nameHash(m_modulus, text)]; e; e = e->next)
        if (enTextEqualsNoCase(e->text, text)) return e;
    return nullptr;
}

// Puts the entry at the head of its chain without looking for duplicates. Its text must already be
// filled in, since the bucket is computed from it.
void enNameTable::link(Entry* entry) {
    Entry*& head = m_buckets[nameHash(m_modulus, entry->text)];
    entry->next = head;
    head = entry;
}

// Stores the pointer, not a copy. The id is the index in m_texts, which is how text(id) finds it
// again.
int32_t enNameTable::addText(const char* text) {
    m_texts.push_back(text);
    return int32_t(m_texts.size() - 1);
}

int32_t enNameTable::intern(const char* text) {
    if (!text) return 0;
    // The first spelling wins: after "Car", interning "CAR" returns the same id, and its text
    // remains "Car".
    if (Entry* e = find(text)) return e->id;
    size_t length = std::strlen(text);
    // With text at offset 16, as on common 64-bit targets, "Door" needs 16 + 4 + 1 = 21 bytes,
    // rounded up to 24.
    size_t bytes = (offsetof(Entry, text) + length + 1 + 7) & ~size_t(7);  // keep entries aligned
    Entry* e = static_cast<Entry*>(m_blocks.allocate(bytes));
    std::memcpy(e->text, text, length + 1);
    e->id = addText(e->text);
    link(e);
    return e->id;
}

const char* enNameTable::text(int32_t id) const {
    if (id < 0 || size_t(id) >= m_texts.size()) return nullptr;
    return m_texts[id];
}

size_t enNameTable::stats() const {
    size_t longest = 0;
    for (Entry* head : m_buckets) {
        size_t n = 0;
        for (Entry* e = head; e; e = e->next) ++n;
        if (n > longest) longest = n;
    }
    return longest;
}

// --- enNamePool ---

enNamePool::enNamePool() : m_names(4001, 6600, 200000), m_resources(4001, 3600, 180000) {
    // These must be the first texts interned, so that "Null" gets id 0 in both tables, the id that
    // intern returns for a null pointer.
    m_names.intern("Null");
    m_resources.intern("Null");
}

// Created on first use, so enName constants at namespace scope can intern during static
// initialisation, whichever source file runs first.
enNamePool& enNamePool::instance() {
    // Never destroyed: text pointers handed out stay valid until the process ends.
    static enNamePool* pool = new enNamePool();
    return *pool;
}

int32_t enNamePool::intern(int pool, const char* text) { return table(pool).intern(text); }

// An id has meaning only in the pool that issued it; both tables count from 0.
const char* enNamePool::text(int pool, int32_t id) const {
    return pool == 1 ? m_resources.text(id) : m_names.text(id);
}

size_t enNamePool::stats(int pool) const { return pool == 1 ? m_resources.stats() : m_names.stats(); }

// --- enName ---

int32_t enName::intern(const char* text) {
    id = enNamePool::instance().intern(0, text);
    return id;
}

const char* enName::text() const { return enNamePool::instance().text(0, id); }

enName enName::fromString(const enString& string) { return enName(string.c_str()); }
