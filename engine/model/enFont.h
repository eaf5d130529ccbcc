// The glyph table of an image bank: its code map and every picture's width and height.
#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct enFont {
    std::map<uint16_t, uint16_t> codes;  // code to picture index
    std::vector<std::pair<int32_t, int32_t>> sizes;  // per picture: width, height
};
