// Writes 32-bit BGRA pixels as an RGB PNG so a person can look at what a picture test drew.
#pragma once
#include <cstdint>
#include <string>

/// `pixels` holds `height` rows of `pitch` bytes, top row first. False when the file cannot be written.
bool writePng(const std::string& path, const void* pixels, uint32_t width, uint32_t height, uint32_t pitch);
