// The painting helpers: hashed lattice noise with a fixed-point smooth step.
#include "tools/texgen/texGenPaint.h"

#include "platform/gfx/gfxImageLoad.h"

namespace {

// Builds tiling noise pictures and their smaller levels. This hash gives a lattice corner a
// repeatable byte, an octave blends the four corners around a pixel, and texGenNoise averages the
// octaves by weight. texGenNoiseImage uses that average as the position between two colours, and
// texGenMipChain halves a finished picture step by step.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (h ^ (h >> 16)) & 0xFFu;
}

/// One octave: lattice values every `cell` pixels, wrapping after `size` pixels, blended by 3t^2 - 2t^3.
int octave(int x, int y, int size, int cell, uint32_t seed) {
    const int cells = size / cell;
    const int cx = x / cell, cy = y / cell;
    const int tx = (x % cell) * 256 / cell, ty = (y % cell) * 256 / cell;
    // Both are smoothed fractions in 256ths: tx = 128 gives (12582912 - 4194304) / 65536 = 128,
    // while tx = 64 gives 40.
    const int sx = (3 * tx * tx * 256 - 2 * tx * tx * tx) / 65536, sy = (3 * ty * ty * 256 - 2 * ty * ty * ty) / 65536;
    // The modulo makes the last cell blend towards the first, so the picture tiles: with size 64
    // and cell 16, column 4 becomes column 0. A cell larger than size would leave cells at 0 and
    // divide by it.
    auto at = [&](int i, int j) { return int(hash(uint32_t(i % cells), uint32_t(j % cells), seed)); };
    const int a = at(cx, cy), b = at(cx + 1, cy), c = at(cx, cy + 1), d = at(cx + 1, cy + 1);
    const int top = a + (b - a) * sx / 256, bottom = c + (d - c) * sx / 256;
    return top + (bottom - top) * sy / 256;
}

}  // namespace

int texGenNoise(int x, int y, int size, int cell, int octaves, uint32_t seed) {
    int sum = 0, weights = 0, weight = 256;
    for (int o = 0; o < octaves && cell >= 1; ++o) {
        sum += octave(((x % size) + size) % size, ((y % size) + size) % size, size, cell, seed + uint32_t(o) * 101u) * weight;
        weights += weight;
        weight /= 2;
        cell /= 2;
    }
    // Dividing by the summed weights keeps the result in 0 to 255: octaves of 200 and 100 give
    // 64000 / 384 = 166.
    return weights ? sum / weights : 0;
}

uint32_t texGenMix(uint32_t a, uint32_t b, int t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
        // Needs t in 0 to 255; beyond that a channel could spill into its neighbours.
        out |= uint32_t(ca + (cb - ca) * t / 255) << shift;
    }
    return out;
}

texGenImage texGenNoiseImage(int size, int cell, int octaves, uint32_t seed, uint32_t dark, uint32_t light) {
    texGenImage image;
    image.width = image.height = size;
    image.pixels.resize(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) image.pixels[size_t(y) * size_t(size) + size_t(x)] = texGenMix(dark, light, texGenNoise(x, y, size, cell, octaves, seed));
    return image;
}

std::vector<texGenImage> texGenMipChain(const texGenImage& top) {
    std::vector<texGenImage> chain{top};
    while (chain.back().width > 1 || chain.back().height > 1) {
        const texGenImage& above = chain.back();
        texGenImage next;
        next.flags = above.flags;
        next.width = above.width > 1 ? above.width / 2 : 1;
        next.height = above.height > 1 ? above.height / 2 : 1;
        gfxResampleImage(above.pixels, uint32_t(above.width), uint32_t(above.height), GFX_FILTER_BOX, uint32_t(next.width), uint32_t(next.height),
                         next.pixels);
        chain.push_back(std::move(next));
    }
    return chain;
}
