// Painting in integers, so the generated textures come out the same bit for bit everywhere:
// tiling value noise from a fixed seed, colour ramps, stripes, and mip chains by 2 x 2 averages.
#pragma once
#include "tools/texgen/texGenStreamWriter.h"

#include <cstdint>
#include <vector>

/// Tiling noise 0 to 255 at pixel (x, y) of a `size` square: `octaves` layers, the first with
/// cells of `cell` pixels, each next one with half the cell and half the weight.
int texGenNoise(int x, int y, int size, int cell, int octaves, uint32_t seed);
/// The colour t / 255 of the way from `a` to `b`, channel by channel, alpha included.
uint32_t texGenMix(uint32_t a, uint32_t b, int t);
/// A square of noise between two colours.
texGenImage texGenNoiseImage(int size, int cell, int octaves, uint32_t seed, uint32_t dark, uint32_t light);
/// The image and every smaller level down to 1 x 1, each the 2 x 2 average of the one above
/// (square power-of-two sides only).
std::vector<texGenImage> texGenMipChain(const texGenImage& top);
