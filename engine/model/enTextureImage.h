// One source image of a texture: a 32-bit picture, or the bytes of a whole image file, with its
// image flags and the texture's name; and the wrapping of a picture built in code.
#pragma once
#include "engine/model/enByteBuffer.h"
#include "engine/model/enImage.h"

#include <cstdint>
#include <memory>
#include <string>

struct enTextureImage {
    std::unique_ptr<enImage> image;
    enByteBuffer fileData;
    int32_t imageFlags = 0;  // enTextureStreamFormat::ImageFlags
    bool wholeFile = false;
    uint32_t fileSize = 0;
    std::string name;

    int32_t width() const { return image ? image->width() : 0; }
    int32_t height() const { return image ? image->height() : 0; }
};

/// Wraps `image` (taken over) with the flags: unless `keepOrientation` its rows are flipped; then
/// the first and third byte of every word are exchanged, so R, G, B, A bytes become B, G, R, A.
std::unique_ptr<enTextureImage> makeTextureImage(std::unique_ptr<enImage> image, int32_t imageFlags, bool keepOrientation);
