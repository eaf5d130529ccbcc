// enImage's pixel operations.
#include "engine/model/enImage.h"

#include <algorithm>
#include <cstring>

// Holds a picture as one owned array of 32-bit words, with bounds-checked single-pixel access and
// whole-image operations that walk the array directly. Pixels must be written before they are
// read.
enImage::enImage(int32_t width, int32_t height) : m_width(std::max(0, width)), m_height(std::max(0, height)) {
    // Not zeroed: a stream reads the pixels straight into the array.
    m_pixels.reset(new uint32_t[size_t(m_width) * size_t(m_height)]);
}

uint32_t enImage::pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_pixels[size_t(x) + size_t(y) * size_t(m_width)];
}

void enImage::setPixel(int32_t x, int32_t y, uint32_t word) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[size_t(x) + size_t(y) * size_t(m_width)] = word;
}

// With an odd height the middle row stays put: at height 5, rows 0 and 4 and rows 1 and 3 trade
// places.
void enImage::flipRows() {
    const size_t w = size_t(m_width);
    for (int32_t i = 0; i < m_height / 2; ++i)
        std::swap_ranges(&m_pixels[size_t(i) * w], &m_pixels[size_t(i) * w] + w, &m_pixels[size_t(m_height - 1 - i) * w]);
}

void enImage::copyFrom(const enImage& other) {
    // Copying onto itself would free the pixels before they are read.
    if (&other == this) return;
    m_width = other.m_width;
    m_height = other.m_height;
    const size_t n = size_t(m_width) * size_t(m_height);
    m_pixels.reset(new uint32_t[n]);
    if (n) std::memcpy(m_pixels.get(), other.m_pixels.get(), n * 4);
}

bool enImage::isOpaque() const {
    const size_t n = size_t(m_width) * size_t(m_height);
    // One alpha of 0xEF is enough to return false; enCubeTexture sets its alpha flag from this
    // result.
    for (size_t i = 0; i < n; ++i)
        if ((m_pixels[i] >> 24) < 0xF0) return false;
    return true;
}
