// The buffer manager: handle tables over the block pools and the shared dynamic vertex buffers.
#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDynamicIndexBuffer.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicVertexBuffer.h"

#include <cstdio>

// Hands out static vertex and index ranges as integer handles and keeps one shared dynamic vertex
// buffer for each usage kind. An allocation takes a block from a pool, wraps it in a record and
// adds that to the vertex or index table; freeing walks the same path back. Both tables draw their
// numbers from one counter and one freed stack, so a live handle belongs to one table and 0 stays
// free to mean failure. Freed numbers come back last in, first out, so a handle must be forgotten
// once it is freed.
uint32_t enHandleNumbers::take() {
    if (!freed.empty()) {
        uint32_t n = freed.back();
        freed.pop_back();
        return n;
    }
    return ++highest;
}

enBufferHandleTable::enBufferHandleTable(enHandleNumbers* numbers) : m_numbers(numbers) {
    m_slots.reserve(1000);
    m_slots.resize(1);
    m_slots[0].prev = m_slots[0].next = -1;
}

enBufferHandleTable::~enBufferHandleTable() {
    for (Slot& s : m_slots) delete s.record;
}

uint32_t enBufferHandleTable::add(enBufferRecord* record) {
    uint32_t n = m_numbers->take();
    // Numbers taken by the other table leave empty slots here: after vertex handle 1, index handle
    // 2 grows the index table to 3 slots with slot 1 unused. The resize comes before s is bound
    // because it may move the slots.
    if (n >= m_slots.size()) m_slots.resize(size_t(n) + 1);
    Slot& s = m_slots[n];
    s.record = record;
    s.prev = 0;
    s.next = m_slots[0].next;
    if (s.next > 0) m_slots[size_t(s.next)].prev = int32_t(n);
    m_slots[0].next = int32_t(n);
    return n;
}

enBufferRecord* enBufferHandleTable::find(uint32_t handle) const {
    if (handle == 0 || handle >= m_slots.size()) return nullptr;
    return m_slots[handle].record;
}

enBufferRecord* enBufferHandleTable::remove(uint32_t handle) {
    enBufferRecord* r = find(handle);
    if (!r) return nullptr;
    Slot& s = m_slots[handle];
    // A prev of 0 is the list head, so removing the first handle moves the head on to the next
    // one.
    if (s.prev >= 0) m_slots[size_t(s.prev)].next = s.next;
    if (s.next > 0) m_slots[size_t(s.next)].prev = s.prev;
    s.record = nullptr;
    s.prev = s.next = -1;
    m_numbers->give(handle);
    return r;
}

enBufferManager::enBufferManager(gfxDevice* device, bool hardwareProcessing)
    : m_device(device), m_hardware(hardwareProcessing), m_vertices(&m_numbers), m_indices(&m_numbers),
      m_vertexPool(new enBufferBlockPool(device, 0)), m_index16Pool(new enBufferBlockPool(device, 1)),
      m_index32Pool(new enBufferBlockPool(device, 1)) {}

enBufferManager::~enBufferManager() {
    // Freeing the handles gives their blocks back to the pools, so this must run before the pools
    // are deleted.
    deleteAll();
    delete m_vertexPool;
    delete m_index16Pool;
    delete m_index32Pool;
}

enDynamicVertexBuffer* enBufferManager::dynamicVertexBuffer(uint32_t flags) {
    // With hardware processing, flags of 0 give 0x2 | 0x4 | 0x1 = 0x7; readable and software
    // together give 0x2.
    uint32_t kind = 0x2u | kindOf(flags);  // dynamic
    auto it = m_dynamic.find(kind);
    if (it != m_dynamic.end()) return it->second;
    auto* b = new enDynamicVertexBuffer(m_device, kDynamicSize, kind);
    m_dynamic.emplace(kind, b);
    return b;
}

uint32_t enBufferManager::kindOf(uint32_t requestFlags) const {
    return ((requestFlags & kReadable) ? 0u : 0x4u) | ((m_hardware && !(requestFlags & kSoftware)) ? 0x1u : 0u);
}

uint32_t enBufferManager::allocVertexBuffer(uint32_t stride, uint32_t count, bool dedicated, uint32_t flags) {
    uint32_t kind = kindOf(flags);
    enBufferBlock* block = m_vertexPool->allocate(stride, count, kind, dedicated);
    if (!block) return 0;
    auto* r = new enBufferRecord;
    r->vertexBuffer = block->vertexBuffer;
    r->block = block;
    // The division is exact because the offset was already rounded up: a block at byte 100 with
    // stride 32 starts at 128, which is element 4.
    r->firstElement = block->firstElementOffset / stride;
    r->count = count;
    r->elementSize = stride;
    return m_vertices.add(r);
}

uint32_t enBufferManager::allocIndexBuffer(uint32_t indexSize, uint32_t count, bool dedicated, uint32_t flags) {
    if (indexSize != 2 && indexSize != 4) {
        std::printf("enBufferManager: index size %u is neither 2 nor 4\n", indexSize);
        return 0;
    }
    uint32_t kind = kindOf(flags);
    enBufferBlockPool* pool = indexSize == 2 ? m_index16Pool : m_index32Pool;
    enBufferBlock* block = pool->allocate(indexSize, count, kind, dedicated);
    if (!block) return 0;
    auto* r = new enBufferRecord;
    r->indexBuffer = block->indexBuffer;
    r->block = block;
    r->firstElement = block->firstElementOffset / indexSize;
    r->count = count;
    r->elementSize = indexSize;
    return m_indices.add(r);
}

void enBufferManager::freeVertexBuffer(uint32_t handle) {
    enBufferRecord* r = m_vertices.remove(handle);
    if (!r) {
        std::printf("enBufferManager: no vertex buffer has handle %u\n", handle);
        return;
    }
    m_vertexPool->free(r->block);
    delete r;
}

void enBufferManager::freeIndexBuffer(uint32_t handle) {
    enBufferRecord* r = m_indices.remove(handle);
    if (!r) {
        std::printf("enBufferManager: no index buffer has handle %u\n", handle);
        return;
    }
    (r->elementSize == 2 ? m_index16Pool : m_index32Pool)->free(r->block);
    delete r;
}

void enBufferManager::releaseDynamic() {
    for (auto& [kind, b] : m_dynamic) delete b;
    m_dynamic.clear();
}

// Each free unlinks the handle that first() answered, so both loops end once their table is empty.
void enBufferManager::deleteAll() {
    releaseDynamic();
    while (uint32_t h = m_vertices.first()) freeVertexBuffer(h);
    while (uint32_t h = m_indices.first()) freeIndexBuffer(h);
}
