// Growable byte buffer: capacity doubles until a write fits; a write that cannot get memory is dropped.
#include "engine/core/enGrowBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Keeps the doubling far from overflow; no document comes near it.
constexpr std::ptrdiff_t kMaxCapacity = PTRDIFF_MAX / 4;
} // namespace

enGrowBuffer::enGrowBuffer(std::ptrdiff_t capacity)
{
    capacity = std::clamp<std::ptrdiff_t>(capacity, 0, kMaxCapacity);
    // At least one byte, so that even an empty buffer has a block to grow from.
    start_ = static_cast<char*>(std::malloc(static_cast<std::size_t>(std::max<std::ptrdiff_t>(capacity, 1))));
    if (!start_) {
        std::printf("enGrowBuffer: cannot allocate %td bytes\n", capacity);
        return;
    }
    capacityEnd_ = start_ + capacity;
    position_ = start_;
    highWater_ = start_;
}

enGrowBuffer::~enGrowBuffer() { std::free(start_); }

void enGrowBuffer::write(std::ptrdiff_t offset, const void* bytes, std::ptrdiff_t length)
{
    if (!start_ || offset < 0 || length < 0 || (length > 0 && !bytes))
        return;
    // The bytes go to the write position, so room is made for it as well as for the caller's offset.
    const std::ptrdiff_t from = std::max(offset, position_ - start_);
    if (from > kMaxCapacity - length) {
        std::printf("enGrowBuffer: write of %td bytes at %td is too large\n", length, from);
        return;
    }
    const std::ptrdiff_t needed = from + length;
    const std::ptrdiff_t oldCapacity = capacity();
    if (needed > oldCapacity) {
        std::ptrdiff_t newCapacity = std::max<std::ptrdiff_t>(oldCapacity, 1) * 2;
        while (newCapacity < needed)
            newCapacity *= 2;
        char* block = static_cast<char*>(std::malloc(static_cast<std::size_t>(newCapacity)));
        if (!block) {
            std::printf("enGrowBuffer: cannot grow to %td bytes, write dropped\n", newCapacity);
            return;
        }
        std::memcpy(block, start_, static_cast<std::size_t>(size())); // nothing past the high-water mark was written
        position_ = block + (position_ - start_);
        highWater_ = block + (highWater_ - start_);
        std::free(start_);
        start_ = block;
        capacityEnd_ = block + newCapacity;
    }
    if (length > 0)
        std::memcpy(position_, bytes, static_cast<std::size_t>(length));
    position_ += length;
    if (highWater_ < position_)
        highWater_ = position_;
}

void enGrowBuffer::writeText(const char* text)
{
    if (!text)
        return;
    write(position_ - start_, text, static_cast<std::ptrdiff_t>(std::strlen(text)));
}
