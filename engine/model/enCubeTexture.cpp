// enCubeTexture: the faces loaded into level 0 of each face, shrunk when the quality drops
// levels, and the chain filtered below.
#include "engine/model/enCubeTexture.h"

#include "engine/model/enTextureFormats.h"
#include "engine/model/enTextureStreamFormat.h"
#include "platform/gfx/gfxImageLoad.h"

#include <algorithm>

namespace {
// Turns six square face images, or a render-target description, into one device cube texture the
// first time it is asked for. drawTexture() and deviceTexture() go through ensureLoaded(), which
// picks buildFromFaces() or create() and remembers success in m_loaded. A failed attempt leaves
// that flag false, so the next request tries again. The face images stay in memory until
// freeSourceImages(); after that, a released face-built texture can be loaded again only once
// faces are set anew.
bool powerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }
}  // namespace

enCubeTexture::enCubeTexture(const enTextureDesc& desc) : enTextureObject(desc) {}

enCubeTexture::~enCubeTexture() { releaseDeviceObject(); }

void enCubeTexture::freeSourceImages() {
    for (auto& f : m_faces) f.reset();
}

// Can be called repeatedly, since the pointer is nulled. Clearing m_loaded makes the next request
// build again.
void enCubeTexture::releaseDeviceObject() {
    if (m_texture) m_texture->release();
    m_texture = nullptr;
    m_loaded = false;
}

void enCubeTexture::setFace(size_t face, std::unique_ptr<enTextureImage> image) {
    if (face < 6) m_faces[face] = std::move(image);
}

// Face 0 alone decides that this is a face-built cube; buildFromFaces() then demands the other
// five.
bool enCubeTexture::ensureLoaded() {
    if (m_loaded) return true;
    if (m_faces[0]) m_loaded = buildFromFaces();
    else if (m_desc.flags & enTextureDesc::kRenderTarget) m_loaded = create(uint32_t(std::max(0, m_desc.width)), uint32_t(std::max(0, m_desc.levels)));
    return m_loaded;
}

gfxBaseTexture* enCubeTexture::drawTexture() { return deviceTexture(); }

gfxCubeTexture* enCubeTexture::deviceTexture() { return ensureLoaded() ? m_texture : nullptr; }

// The old texture is released first, because the device call writes a new pointer over m_texture.
bool enCubeTexture::create(uint32_t edge, uint32_t levels) {
    releaseDeviceObject();
    gfxDevice* device = enTextureFormats::device();
    const uint32_t format = enTextureFormats::choose(m_desc.flags);
    if (!device || format == 0 || edge == 0) return false;
    return device->createCubeTexture(edge, levels, enTextureFormats::usage(m_desc.flags), format, GFX_POOL_DEFAULT, &m_texture) == GFX_OK;
}

bool enCubeTexture::buildFromFaces() {
    releaseDeviceObject();
    for (const auto& f : m_faces)
        if (!f || !f->image || f->width() != f->height() || !powerOfTwo(f->width())) return false;
    const enTextureImage& first = *m_faces[0];
    const int32_t skip = enTextureFormats::skippedLevels(m_desc.qualityReduce);
    // Each skipped level halves the edge: 256 with 2 skipped gives 64, and 2 with 2 skipped would
    // give 0, so it is held at 1.
    const uint32_t edge = std::max(1u, uint32_t(first.width()) >> skip);
    // Cleared and derived again from face 0, so a rebuild keeps nothing from earlier faces. This
    // must come before create(), which picks the format and usage from these flags.
    m_desc.flags &= ~uint32_t(enTextureDesc::kHasAlpha | enTextureDesc::kNormalMap | enTextureDesc::kDuDvMap);
    if (!first.image->isOpaque()) m_desc.flags |= enTextureDesc::kHasAlpha;
    if (first.imageFlags & enTextureStreamFormat::kNormalMap) m_desc.flags |= enTextureDesc::kNormalMap;
    if (first.imageFlags & enTextureStreamFormat::kDuDvMap) m_desc.flags |= enTextureDesc::kDuDvMap;
    const bool chain = !(m_desc.flags & enTextureDesc::kNoMipChain) && !(first.imageFlags & enTextureStreamFormat::kDuDvMap);
    m_desc.width = m_desc.height = int32_t(edge);
    if (!create(edge, chain ? 0 : 1)) return false;
    // Read back from the device, as create() was passed 0 rather than a real count when a chain is
    // wanted.
    m_desc.levels = int32_t(m_texture->levelCount());

    const bool noFiltering = (first.imageFlags & enTextureStreamFormat::kNoFiltering) != 0;
    // With no levels skipped, the image already has the surface's size and needs no resampling.
    const uint32_t filter = skip == 0 || noFiltering ? uint32_t(GFX_FILTER_NONE) : uint32_t(GFX_FILTER_TRIANGLE);
    const bool signedSource = (first.imageFlags & enTextureStreamFormat::kDuDvMap) && !(first.imageFlags & enTextureStreamFormat::kNormalMap);
    // Both formats take 4 bytes a pixel, so the row pitch below holds for either.
    const uint32_t sourceFormat = signedSource ? GFX_FMT_Q8W8V8U8 : GFX_FMT_A8R8G8B8;
    for (uint32_t face = 0; face < 6; ++face) {
        const enImage& image = *m_faces[face]->image;
        gfxSurface* surface = nullptr;
        if (m_texture->faceSurface(face, 0, &surface) != GFX_OK) {
            releaseDeviceObject();
            return false;
        }
        const gfxResult r = gfxLoadSurfaceFromMemory(surface, image.pixels(), sourceFormat, uint32_t(image.width()) * 4, uint32_t(image.width()),
                                                     uint32_t(image.height()), filter, 0);
        // Released before the result is tested, so the success and failure paths both drop the
        // reference.
        surface->release();
        if (r != GFX_OK) {
            releaseDeviceObject();
            return false;
        }
    }
    // Runs after all six faces are loaded, because the lower levels are computed from level 0.
    if (chain && gfxFilterTexture(m_texture, 0, noFiltering ? GFX_FILTER_NONE : GFX_FILTER_TRIANGLE) != GFX_OK) {
        releaseDeviceObject();
        return false;
    }
    return true;
}
