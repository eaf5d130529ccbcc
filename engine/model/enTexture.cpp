// enTexture: building the device texture from its levels or its whole file.
#include "engine/model/enTexture.h"

#include "engine/model/enTextureFormats.h"
#include "engine/model/enTextureStreamFormat.h"
#include "platform/gfx/gfxImageLoad.h"

#include <algorithm>
#include <cstdio>

// Creates the device texture on first use and keeps it until it is released. Asking for the
// texture goes through ensureLoaded, which either builds from the source images or creates an
// empty texture from the description. Building rewrites the description from the images first,
// because the creation step reads its size, level count and flags from there. Releasing the device
// object clears the loaded flag, so the next request builds again.
enTexture::enTexture(const enTextureDesc& desc) : enTextureObject(desc) {}

enTexture::~enTexture() { releaseDeviceObject(); }

// Once the images are gone, a rebuild after a release takes the empty path: the size is kept but
// not the picture.
void enTexture::freeSourceImages() { m_images.clear(); }

void enTexture::releaseDeviceObject() {
    if (m_texture) m_texture->release();
    m_texture = nullptr;
    m_loaded = false;
}

bool enTexture::ensureLoaded() {
    if (m_loaded) return true;
    // A failure leaves the flag false, so each later request tries again.
    m_loaded = m_images.empty() ? createEmpty() : buildFromImages();
    return m_loaded;
}

gfxBaseTexture* enTexture::drawTexture() { return deviceTexture(); }

gfxTexture* enTexture::deviceTexture() { return ensureLoaded() ? m_texture : nullptr; }

bool enTexture::createEmpty() {
    releaseDeviceObject();
    gfxDevice* device = enTextureFormats::device();
    const uint32_t format = enTextureFormats::choose(m_desc.flags);
    if (!device || format == 0 || m_desc.width <= 0 || m_desc.height <= 0 || m_desc.levels < 0) return false;
    // Render targets go in the default pool, as Direct3D 9 does not allow them in the managed one.
    const uint32_t pool = (m_desc.flags & enTextureDesc::kRenderTarget) ? GFX_POOL_DEFAULT : GFX_POOL_MANAGED;
    return device->createTexture(uint32_t(m_desc.width), uint32_t(m_desc.height), uint32_t(m_desc.levels), enTextureFormats::usage(m_desc.flags),
                                 format, pool, &m_texture) == GFX_OK;
}

bool enTexture::buildFromImages() {
    releaseDeviceObject();
    if (m_images.empty()) return false;
    gfxDevice* device = enTextureFormats::device();
    if (!device) return false;
    const size_t skip = size_t(enTextureFormats::skippedLevels(m_desc.qualityReduce));
    // At least one image is always kept: with 5 images and a skip of 2 the first is 2, with a
    // single image it is 0. The empty check above keeps size() - 1 from wrapping.
    const size_t first = std::min(skip, m_images.size() - 1);
    const enTextureImage& top = *m_images[first];

    if (top.wholeFile) {
        m_desc.fileImage = 1;
        gfxImageInfo info;
        // Opaque black is the colour key: it turns transparent.
        if (gfxCreateTextureFromFileInMemory(device, top.fileData.data(), top.fileData.size(), top.name.c_str(), GFX_POOL_DEFAULT, GFX_FILTER_NONE,
                                             0xFF000000u, &info, &m_texture) != GFX_OK) {
            releaseDeviceObject();
            return false;
        }
        // The file decides its own size and level count, so the description follows it.
        m_desc.width = int32_t(info.width);
        m_desc.height = int32_t(info.height);
        m_desc.levels = int32_t(info.mipLevels);
        return true;
    }

    m_desc.fileImage = 0;
    // The flags are derived afresh from the top image used, before createEmpty, which chooses the
    // format by them.
    m_desc.flags &= ~uint32_t(enTextureDesc::kHasAlpha | enTextureDesc::kNormalMap | enTextureDesc::kDuDvMap);
    if (!top.image || !top.image->isOpaque()) m_desc.flags |= enTextureDesc::kHasAlpha;
    if (top.imageFlags & enTextureStreamFormat::kNormalMap) m_desc.flags |= enTextureDesc::kNormalMap;
    if (top.imageFlags & enTextureStreamFormat::kDuDvMap) m_desc.flags |= enTextureDesc::kDuDvMap;
    m_desc.width = top.width();
    m_desc.height = top.height();
    // Skipped levels are not counted: 5 images starting at 2 give 3 levels.
    m_desc.levels = int32_t(m_images.size() - first);
    if (!createEmpty()) return false;
    if (!loadLevels(first)) {
        releaseDeviceObject();
        return false;
    }
    return true;
}

bool enTexture::loadLevels(size_t first) {
    const int32_t flags = m_images[first]->imageFlags;
    // Du/dv data is read as signed bytes unless the image is also marked as a normal map.
    const bool signedSource = (flags & enTextureStreamFormat::kDuDvMap) && !(flags & enTextureStreamFormat::kNormalMap);
    const uint32_t sourceFormat = signedSource ? GFX_FMT_Q8W8V8U8 : GFX_FMT_A8R8G8B8;
    const uint32_t levels = std::min(m_texture->levelCount(), uint32_t(m_images.size() - first));
    for (uint32_t i = 0; i < levels; ++i) {
        const enTextureImage& image = *m_images[first + i];
        gfxSurfaceDesc d;
        if (m_texture->levelDesc(i, d) != GFX_OK) return false;
        // The copy below reads d.width * 4 bytes per row for d.height rows, so a smaller picture
        // would be read past its end.
        if (!image.image || image.wholeFile || uint32_t(image.width()) != d.width || uint32_t(image.height()) != d.height) {
            std::printf("enTexture: %s: image %zu is %dx%d where its level needs %ux%u\n", image.name.c_str(), first + i, image.width(),
                        image.height(), d.width, d.height);
            return false;
        }
        gfxSurface* surface = nullptr;
        if (m_texture->surfaceLevel(i, &surface) != GFX_OK) return false;
        const gfxResult r = gfxLoadSurfaceFromMemory(surface, image.image->pixels(), sourceFormat, d.width * 4, d.width, d.height,
                                                     GFX_FILTER_NONE, 0);
        // Released before the result is tested, so a failed copy does not leak the surface.
        surface->release();
        if (r != GFX_OK) return false;
    }
    return true;
}
