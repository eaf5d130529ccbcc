// The buffer block pool: size classes, splitting, merging, and the shared buffers it creates.
#include "components/layerws1/wsdx9/wsdxdevice/enBufferBlockPool.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDynamicIndexBuffer.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicVertexBuffer.h"

#include <cstdio>

namespace {
// Hands out byte ranges of larger vertex or index buffers, so that many small meshes can share
// one. Each buffer is cut into blocks linked to their lower and upper neighbours, and each block
// also sits in a free or used list chosen by its size class. allocate takes the first free block
// that fits and splits it, or creates a buffer; free merges a block with free neighbours and
// deletes the buffer once one block covers it all. These two counts are shared by all pools.
int g_blocks = 0;
int g_buffers = 0;

/// A new block in the buffer `from` lies in, for elements of `s` bytes of `kind`.
enBufferBlock* blockInBufferOf(const enBufferBlock* from, uint32_t s, uint32_t kind) {
    // The caller still has to set offsets, size and neighbours and to place the block in a list.
    auto* b = new enBufferBlock;
    ++g_blocks;
    b->vertexBuffer = from->vertexBuffer;
    b->indexBuffer = from->indexBuffer;
    b->elementSize = s;
    b->kind = kind;
    return b;
}
}  // namespace

int enBufferBlockPool::blockCount() { return g_blocks; }
int enBufferBlockPool::bufferCount() { return g_buffers; }

int enBufferBlockPool::sizeClassOf(uint32_t bytes) {
    // Rounds up to a power of two and counts the halvings down to 2: 100 becomes 128, class 6.
    // Sizes of 1 and 2 give class 0, and everything above 32768 gives 15, the last class.
    uint32_t p = 1;
    if (bytes > 65535) p = 65536;
    else
        while (p < bytes) p <<= 1;
    int c = 0;
    while (p > 2) {
        p >>= 1;
        ++c;
    }
    return c;
}

enBufferBlockPool::enBufferBlockPool(gfxDevice* device, int kind) : m_kind(kind), m_device(device) {}

enBufferBlockPool::~enBufferBlockPool() {
    // The buffer manager frees every range first; what is left is only listed, never owned twice.
    for (auto& l : m_free) l.clear();
    for (auto& l : m_used) l.clear();
}

void enBufferBlockPool::place(enBufferBlock* block, bool free, int sizeClass) {
    block->free = free;
    block->sizeClass = sizeClass;
    std::list<enBufferBlock*>& list = free ? m_free[sizeClass] : m_used[sizeClass];
    // Keeping the list position lets unplace erase the block without a search.
    block->position = list.insert(list.end(), block);
}

void enBufferBlockPool::unplace(enBufferBlock* block) {
    // Finds the list from the block's own free and sizeClass fields, so call this before either
    // changes.
    std::list<enBufferBlock*>& list = block->free ? m_free[block->sizeClass] : m_used[block->sizeClass];
    list.erase(block->position);
}

enBufferBlock* enBufferBlockPool::allocate(uint32_t s, uint32_t n, uint32_t kind, bool dedicated) {
    if (n == 0 || s == 0) return nullptr;
    // Multiplied in 64 bits, so a product too large for 32 bits is refused instead of wrapping to
    // a small size.
    const uint64_t bytes = uint64_t(s) * n;
    if (bytes > 0x7FFFFFFFu) {
        std::printf("enBufferBlockPool: %u elements of %u bytes is too large a range\n", n, s);
        return nullptr;
    }
    const uint32_t d = uint32_t(bytes);
    const int i = sizeClassOf(d);
    if (!dedicated) {
        // Smaller classes can't hold d bytes, but class i itself may fall short: 70 and 100 bytes
        // are both class 6, hence the size check below.
        for (int j = i; j < 16; ++j) {
            for (enBufferBlock* b : m_free[j]) {
                if (b->elementSize != s || b->kind != kind) continue;
                // Rounds the start up to a whole element, as draws address elements, and any bytes
                // skipped count towards need. With s 32, n 10 and offset 320, a stays 320 and need
                // is 320.
                const uint64_t a = uint64_t(s) * ((uint64_t(b->offset) + s - 1) / s);
                const uint64_t need = a + d - b->offset;
                if (b->size < need) continue;
                if (b->size == need) {
                    unplace(b);
                    b->firstElementOffset = uint32_t(a);
                    place(b, false, i);
                    return b;
                }
                // The new block takes the front and b keeps the rest: 320 bytes from a free block
                // of 1000 at offset 0 leave b at offset 320 with 680. b is then listed again, as
                // its class may have dropped.
                enBufferBlock* taken = blockInBufferOf(b, s, kind);
                taken->offset = b->offset;
                taken->firstElementOffset = uint32_t(a);
                taken->size = uint32_t(need);
                taken->lower = b->lower;
                if (taken->lower) taken->lower->upper = taken;
                taken->upper = b;
                place(taken, false, i);
                unplace(b);
                b->offset += uint32_t(need);
                b->firstElementOffset = b->offset;
                b->size -= uint32_t(need);
                b->lower = taken;
                place(b, true, sizeClassOf(b->size));
                return taken;
            }
        }
    }
    uint32_t bufferSize;
    auto* block = new enBufferBlock;
    if (m_kind == 0) {
        // A dedicated or large request gets a buffer of exactly its size, so no free remainder is
        // made below.
        bufferSize = (dedicated || d > kVertexBufferSize - 1) ? d : kVertexBufferSize;
        block->vertexBuffer = new enDynamicVertexBuffer(m_device, bufferSize, kind);
    } else {
        bufferSize = (dedicated || d > kIndexBufferSize - 1) ? d : kIndexBufferSize;
        block->indexBuffer = new enDynamicIndexBuffer(m_device, bufferSize / s, s, kind);
        block->indexBuffer->create();
    }
    ++g_buffers;
    ++g_blocks;
    block->elementSize = s;
    block->kind = kind;
    block->size = d;
    place(block, false, i);
    if (bufferSize > d) {
        enBufferBlock* rest = blockInBufferOf(block, s, kind);
        rest->offset = rest->firstElementOffset = d;
        rest->size = bufferSize - d;
        rest->lower = block;
        block->upper = rest;
        place(rest, true, sizeClassOf(rest->size));
    }
    std::printf("e=%d, b=%d\n", g_blocks, g_buffers);
    return block;
}

void enBufferBlockPool::free(enBufferBlock* block) {
    if (!block || block->free) return;
    unplace(block);
    // Set only after unplace, which needs the old value to find the used list.
    block->free = true;
    // One merge on each side is enough, since free blocks never stay next to each other. Freeing
    // 50 bytes at 100 between free blocks of 100 at 0 and 200 at 150 leaves one block of 350 at 0.
    if (enBufferBlock* lo = block->lower; lo && lo->free) {
        block->offset = lo->offset;
        block->firstElementOffset = lo->firstElementOffset;
        block->size += lo->size;
        block->lower = lo->lower;
        if (block->lower) block->lower->upper = block;
        unplace(lo);
        delete lo;
        --g_blocks;
    }
    if (enBufferBlock* up = block->upper; up && up->free) {
        block->size += up->size;
        block->upper = up->upper;
        if (block->upper) block->upper->lower = block;
        unplace(up);
        delete up;
        --g_blocks;
    }
    // With no neighbour left the block spans the whole buffer, which is then deleted along with
    // it.
    if (block->lower || block->upper) {
        place(block, true, sizeClassOf(block->size));
        return;
    }
    delete block->vertexBuffer;
    delete block->indexBuffer;
    delete block;
    --g_blocks;
    --g_buffers;
}
