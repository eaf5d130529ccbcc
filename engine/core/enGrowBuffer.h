// Growable byte buffer into which a whole text document is written before it is saved.
#pragma once

#include <cstddef>

#include "engine/core/enTextSink.h"

// A text sink too, so the indented printer can write a document straight into it.
class enGrowBuffer : public enTextSink {
public:
    /// Allocates capacity bytes; a failed allocation leaves a buffer that drops every write.
    explicit enGrowBuffer(std::ptrdiff_t capacity);
    ~enGrowBuffer() override;
    enGrowBuffer(const enGrowBuffer&) = delete;
    enGrowBuffer& operator=(const enGrowBuffer&) = delete;

    /// Makes room for offset + length bytes (and for the bytes at the write position), doubling the
    /// capacity, then appends. Dropped when offset or length is negative or memory cannot be had.
    void write(std::ptrdiff_t offset, const void* bytes, std::ptrdiff_t length);
    /// Appends a zero-terminated text without its zero.
    void writeText(const char* text) override;

    /// The written bytes: data() up to data() + size().
    const char* data() const { return start_; }
    std::ptrdiff_t size() const { return highWater_ - start_; }
    std::ptrdiff_t capacity() const { return capacityEnd_ - start_; }

private:
    char* capacityEnd_ = nullptr;
    char* start_ = nullptr;
    char* position_ = nullptr;
    char* highWater_ = nullptr;
};
