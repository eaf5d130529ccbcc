// The glyph table of an image bank: its code map and every picture's width and height.
#pragma once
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
    /// The summed glyph widths and the tallest glyph of the text, bytes taken as 0..255; null is 0 by 0.
    void measureText(const char* text, int32_t& width, int32_t& height) const {
        width = height = 0;
        if (!text) return;
        for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
            int32_t w, h;
            glyphSize(*c, w, h);
            width += w;
            if (h > height) height = h;
        }
    }
};
