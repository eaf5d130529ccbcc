// The glyph table of an image bank: its code map and every picture's width and height, with a direct
// table of the byte codes 0..255 for measuring text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct enFont {
    std::map<uint16_t, uint16_t> codes;  // code to picture index
    std::vector<std::pair<int32_t, int32_t>> sizes;  // per picture: width, height

    /// The glyph's width and height through the code map; an unmapped code, or one past the
    /// pictures, is 0 by 0.
    void glyphSize(uint16_t code, int32_t& width, int32_t& height) const {
        width = height = 0;
        auto it = codes.find(code);
        if (it == codes.end() || it->second >= sizes.size()) return;
        width = sizes[it->second].first;
        height = sizes[it->second].second;
    }
    /// Fills the byte table from the code map and the sizes; measuring reads it from then on (text is
    /// measured far more often than a font changes), so call it again after changing either.
    void buildByteTable() {
        m_bytes.assign(256, {0, 0});
        for (int c = 0; c < 256; ++c) glyphSize(uint16_t(c), m_bytes[size_t(c)].first, m_bytes[size_t(c)].second);
    }
    /// The summed glyph widths and the tallest glyph of the text, bytes taken as 0..255; null is 0 by 0.
    void measureText(const char* text, int32_t& width, int32_t& height) const {
        width = height = 0;
        if (!text) return;
        const unsigned char* c = reinterpret_cast<const unsigned char*>(text);
        if (!m_bytes.empty()) {
            for (; *c; ++c) add(m_bytes[*c], width, height);
            return;
        }
        for (; *c; ++c) addByMap(*c, width, height);
    }
    /// The same for the `length` bytes from `text` (which may hold NULs, measured as code 0).
    void measureRange(const char* text, size_t length, int32_t& width, int32_t& height) const {
        width = height = 0;
        if (!text) return;
        const unsigned char* c = reinterpret_cast<const unsigned char*>(text);
        const unsigned char* end = c + length;
        if (!m_bytes.empty()) {
            for (; c < end; ++c) add(m_bytes[*c], width, height);
            return;
        }
        for (; c < end; ++c) addByMap(*c, width, height);
    }

private:
    static void add(const std::pair<int32_t, int32_t>& g, int32_t& width, int32_t& height) {
        width += g.first;
        height = g.second > height ? g.second : height;
    }
    void addByMap(unsigned char c, int32_t& width, int32_t& height) const {
        int32_t w, h;
        glyphSize(c, w, h);
        add({w, h}, width, height);
    }

    std::vector<std::pair<int32_t, int32_t>> m_bytes;  // empty until built
};
