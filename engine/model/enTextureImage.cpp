// makeTextureImage: pictures built in code, turned into the stream's pixel order.
#include "engine/model/enTextureImage.h"

// Wraps a picture, changing its pixels in place; a null image gives a wrapper with the flags and
// no picture.
std::unique_ptr<enTextureImage> makeTextureImage(std::unique_ptr<enImage> image, int32_t imageFlags, bool keepOrientation) {
    auto out = std::make_unique<enTextureImage>();
    out->imageFlags = imageFlags;
    if (image) {
        if (!keepOrientation) image->flipRows();
        uint32_t* p = image->pixels();
        const size_t n = size_t(image->width()) * size_t(image->height());
        // Bytes two and four stay put: 0x11223344 becomes 0x11443322.
        for (size_t i = 0; i < n; ++i) p[i] = (p[i] & 0xFF00FF00u) | ((p[i] & 0xFFu) << 16) | ((p[i] >> 16) & 0xFFu);
    }
    out->image = std::move(image);
    return out;
}
