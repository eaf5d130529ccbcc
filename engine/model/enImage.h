// A 32-bit picture: width x height words with A in bits 24-31, R 16-23, G 8-15 and B 0-7, row by
// row; pixel (x, y) is word x + y x width.
#pragma once
#include <cstdint>
#include <memory>

class enImage {
public:
    enImage() = default;
    /// An image of that size, its pixels not set; a negative side counts as 0.
    enImage(int32_t width, int32_t height);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    uint32_t* pixels() { return m_pixels.get(); }
    const uint32_t* pixels() const { return m_pixels.get(); }
    /// 0 outside the image.
    uint32_t pixel(int32_t x, int32_t y) const;

    /// Coordinates outside the image are ignored.
    void setPixel(int32_t x, int32_t y, uint32_t word);
    /// Exchanges row i with row height - 1 - i for every i below height / 2.
    void flipRows();
    /// Takes the other image's size and pixels.
    void copyFrom(const enImage& other);
    /// True when every pixel's alpha is 0xF0 or more (true for an empty image).
    bool isOpaque() const;

private:
    int32_t m_width = 0, m_height = 0;
    std::unique_ptr<uint32_t[]> m_pixels;
};
