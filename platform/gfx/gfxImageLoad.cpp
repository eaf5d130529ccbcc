// The image helpers: every path decodes to A8R8G8B8 words, resamples there and encodes into the
// locked level, so any pair of convertible formats works the same way.
#include "platform/gfx/gfxImageLoad.h"

#include "platform/gfx/gfxDdsFile.h"
#include "platform/gfx/gfxPixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Three entry points share one core. gfxLoadSurfaceFromMemory and gfxFilterTexture turn rows into
// tightly packed words, pass them to gfxResampleImage for the new size, and lock the target only
// once the finished words are ready for encodeInto. gfxCreateTextureFromFileInMemory sits on top:
// it sends each level the file has through the loader, then has the filter make the rest from the
// last one loaded. Every successful lock is undone before the encoding result is looked at, so a
// failed conversion leaves no level locked.
uint32_t averageFour(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF) + ((d >> shift) & 0xFF);
        // Adding 2 before the division rounds to nearest: bytes 1, 2, 2, 2 sum to 7 and give 2,
        // where plain division gives 1. Four times 255 still gives 255, so no channel spills into
        // the next.
        out |= ((sum + 2) / 4) << shift;
    }
    return out;
}

/// One axis of an area average: for each new sample, the source samples it covers with their weights.
struct Span {
    uint32_t first = 0;
    std::vector<float> weights;
};

// New sample i covers the source range from i * scale to (i + 1) * scale, and each source sample
// is weighted by its share of that range. From 3 to 2 samples the scale is 1.5: sample 0 takes
// source 0 and half of source 1, weights 2/3 and 1/3, and sample 1 takes 1/3 and 2/3 of sources 1
// and 2. `from` must not be 0, as the limit below is from - 1.
std::vector<Span> areaSpans(uint32_t from, uint32_t to) {
    std::vector<Span> spans(to);
    const double scale = double(from) / double(to);
    for (uint32_t i = 0; i < to; ++i) {
        const double lo = i * scale, hi = (i + 1) * scale;
        const uint32_t first = uint32_t(std::floor(lo));
        // Taking 1 from the rounded-up end leaves out a sample that only begins at hi. The minimum
        // keeps a rounding error in hi from reaching past the last source sample.
        const uint32_t last = std::min(from - 1, uint32_t(std::ceil(hi)) - 1);
        spans[i].first = first;
        for (uint32_t s = first; s <= last; ++s) {
            const double overlap = std::min(hi, double(s + 1)) - std::max(lo, double(s));
            spans[i].weights.push_back(float(overlap / scale));
        }
    }
    return spans;
}

// The two axes are independent, so weighting rows first and columns second gives the same average
// as weighting the full rectangle, with far fewer reads. The intermediate image is nw wide but
// still h high, and stays in floats so that rounding happens once, at the end.
void areaResample(const std::vector<uint32_t>& src, uint32_t w, uint32_t h, uint32_t nw, uint32_t nh, std::vector<uint32_t>& out) {
    const std::vector<Span> xs = areaSpans(w, nw), ys = areaSpans(h, nh);
    // Horizontal pass into floats per channel, then vertical into words.
    std::vector<float> rows(size_t(nw) * h * 4);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < nw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            const Span& s = xs[x];
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const uint32_t p = src[size_t(y) * w + s.first + k];
                for (int c = 0; c < 4; ++c) acc[c] += s.weights[k] * float((p >> (8 * c)) & 0xFF);
            }
            std::memcpy(&rows[(size_t(y) * nw + x) * 4], acc, sizeof acc);
        }
    }
    out.assign(size_t(nw) * nh, 0);
    for (uint32_t y = 0; y < nh; ++y) {
        const Span& s = ys[y];
        for (uint32_t x = 0; x < nw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < s.weights.size(); ++k)
                for (int c = 0; c < 4; ++c) acc[c] += s.weights[k] * rows[((size_t(s.first + k)) * nw + x) * 4 + size_t(c)];
            uint32_t word = 0;
            for (int c = 0; c < 4; ++c) {
                // Float weights may not sum to exactly 1, so the rounded value is clamped to a
                // byte before it is shifted into its channel.
                const float v = std::clamp(std::floor(acc[c] + 0.5f), 0.0f, 255.0f);
                word |= uint32_t(v) << (8 * c);
            }
            out[size_t(y) * nw + x] = word;
        }
    }
}

/// Locks one level (of one face) of a texture or cube texture.
gfxResult lockLevel(gfxBaseTexture* t, uint32_t face, uint32_t level, gfxLockedRect& lr, uint32_t flags) {
    // The type code alone decides the cast: whatever is not a cube is handled as a gfxTexture and
    // `face` is ignored. unlockLevel and levelDesc branch the same way, so a further kind of
    // texture needs a case in all three.
    if (t->type() == GFX_RTYPE_CUBETEXTURE) return static_cast<gfxCubeTexture*>(t)->lockRect(face, level, lr, nullptr, flags);
    return static_cast<gfxTexture*>(t)->lockRect(level, lr, nullptr, flags);
}
// Takes the same face and level as the lockLevel call it ends.
gfxResult unlockLevel(gfxBaseTexture* t, uint32_t face, uint32_t level) {
    if (t->type() == GFX_RTYPE_CUBETEXTURE) return static_cast<gfxCubeTexture*>(t)->unlockRect(face, level);
    return static_cast<gfxTexture*>(t)->unlockRect(level);
}
gfxResult levelDesc(gfxBaseTexture* t, uint32_t level, gfxSurfaceDesc& d) {
    if (t->type() == GFX_RTYPE_CUBETEXTURE) return static_cast<gfxCubeTexture*>(t)->levelDesc(level, d);
    return static_cast<gfxTexture*>(t)->levelDesc(level, d);
}

/// Encodes `words` (the surface's size) into a locked surface of `format`.
bool encodeInto(const gfxLockedRect& lr, uint32_t format, const uint32_t* words, uint32_t w, uint32_t h) {
    // Source rows are w words apart, target rows lr.pitch bytes apart, which can be more than the
    // pixels fill. A format without a conversion fails on the first row, before anything is
    // written.
    for (uint32_t y = 0; y < h; ++y)
        if (!gfxEncodeRow(format, words + size_t(y) * w, w, static_cast<uint8_t*>(lr.bits) + size_t(y) * uint32_t(lr.pitch))) return false;
    return true;
}

}  // namespace

// `src` and `out` must be different vectors, because `out` is resized and cleared before `src` is
// read.
void gfxResampleImage(const std::vector<uint32_t>& src, uint32_t w, uint32_t h, uint32_t filter, uint32_t nw, uint32_t nh,
                      std::vector<uint32_t>& out) {
    if (nw == w && nh == h) {
        out = src;
        return;
    }
    // The zero fill is what NONE leaves around a smaller source, and the whole result when the
    // source is empty.
    out.assign(size_t(nw) * nh, 0);
    if (w == 0 || h == 0) return;
    if (filter == GFX_FILTER_NONE) {
        // The overlap is anchored at the top left: a larger source is cropped on the right and
        // bottom, not shrunk.
        for (uint32_t y = 0; y < std::min(h, nh); ++y)
            std::memcpy(&out[size_t(y) * nw], &src[size_t(y) * w], size_t(std::min(w, nw)) * 4);
        return;
    }
    if (filter == GFX_FILTER_POINT) {
        for (uint32_t y = 0; y < nh; ++y) {
            // The product is taken in 64 bits so that it cannot overflow. From 4 rows to 2 this
            // picks rows 0 and 2; from 2 to 4 it picks 0, 0, 1, 1.
            const uint32_t sy = uint32_t(uint64_t(y) * h / nh);
            for (uint32_t x = 0; x < nw; ++x) out[size_t(y) * nw + x] = src[size_t(sy) * w + uint32_t(uint64_t(x) * w / nw)];
        }
        return;
    }
    // Both axes must halve exactly. An 8 x 1 level going to 4 x 1 fails the height test and takes
    // the area path, where the single row gets weight 1.
    if (nw * 2 == w && nh * 2 == h) {
        for (uint32_t y = 0; y < nh; ++y)
            for (uint32_t x = 0; x < nw; ++x) {
                const size_t i = size_t(2 * y) * w + 2 * x;
                out[size_t(y) * nw + x] = averageFour(src[i], src[i + 1], src[i + w], src[i + w + 1]);
            }
        return;
    }
    areaResample(src, w, h, nw, nh, out);
}

gfxResult gfxLoadSurfaceFromMemory(gfxSurface* dest, const void* source, uint32_t sourceFormat, uint32_t pitch, uint32_t width,
                                   uint32_t height, uint32_t filter, uint32_t colourKey) {
    // Both formats are checked before any lock, so a refused call leaves the surface untouched and
    // the decoding below need not test its result.
    if (!dest || !source || width == 0 || height == 0 || !gfxCanConvertPixels(sourceFormat)) return GFX_ERR_INVALIDCALL;
    const gfxSurfaceDesc d = dest->desc();
    if (!gfxCanConvertPixels(d.format)) return GFX_ERR_INVALIDCALL;
    const uint8_t* s = static_cast<const uint8_t*>(source);
    gfxLockedRect lr;
    // Same size, format and no key: rows are copied as they are.
    if (sourceFormat == d.format && width == d.width && height == d.height && colourKey == 0) {
        if (dest->lockRect(lr, nullptr, 0) != GFX_OK) return GFX_ERR_INVALIDCALL;
        // Only the pixel bytes are copied, as the two pitches may differ: three R5G6B5 pixels are
        // 6 bytes even where rows lie 8 apart.
        const size_t row = size_t(width) * size_t(gfxFormatBytes(d.format));
        for (uint32_t y = 0; y < height; ++y) std::memcpy(static_cast<uint8_t*>(lr.bits) + size_t(y) * uint32_t(lr.pitch), s + size_t(y) * pitch, row);
        dest->unlockRect();
        return GFX_OK;
    }
    std::vector<uint32_t> words(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y) gfxDecodeRow(sourceFormat, s + size_t(y) * pitch, width, &words[size_t(y) * width]);
    // The key is compared with the decoded word, alpha included: R5G6B5 0xF81F decodes to
    // 0xFFFF00FF, so a key of 0x00FF00FF would not match it. This has to come before resampling,
    // which would blend key pixels into their neighbours.
    if (colourKey)
        for (uint32_t& c : words)
            if (c == colourKey) c = 0;
    std::vector<uint32_t> sized;
    gfxResampleImage(words, width, height, filter, d.width, d.height, sized);
    if (dest->lockRect(lr, nullptr, 0) != GFX_OK) return GFX_ERR_INVALIDCALL;
    const bool ok = encodeInto(lr, d.format, sized.data(), d.width, d.height);
    dest->unlockRect();
    return ok ? GFX_OK : GFX_ERR_INVALIDCALL;
}

// Each face is decoded once, and every further level is made from the words of the one before, not
// read back from the texture, so the loss of a narrow format does not build up down the chain. A
// failure part way leaves the levels already written as they are.
gfxResult gfxFilterTexture(gfxBaseTexture* texture, uint32_t sourceLevel, uint32_t filter) {
    if (!texture) return GFX_ERR_INVALIDCALL;
    const uint32_t levels = texture->levelCount();
    if (sourceLevel >= levels) return GFX_ERR_INVALIDCALL;
    const uint32_t faces = texture->type() == GFX_RTYPE_CUBETEXTURE ? 6 : 1;
    // NONE would crop, giving a 4 x 4 level the top-left quarter of the 8 x 8 one above, so POINT
    // stands in for it.
    const uint32_t halving = filter == GFX_FILTER_NONE ? uint32_t(GFX_FILTER_POINT) : filter;
    for (uint32_t face = 0; face < faces; ++face) {
        gfxSurfaceDesc d;
        if (levelDesc(texture, sourceLevel, d) != GFX_OK || !gfxCanConvertPixels(d.format)) return GFX_ERR_INVALIDCALL;
        std::vector<uint32_t> above(size_t(d.width) * d.height), below;
        gfxLockedRect lr;
        if (lockLevel(texture, face, sourceLevel, lr, GFX_LOCK_READONLY) != GFX_OK) return GFX_ERR_INVALIDCALL;
        for (uint32_t y = 0; y < d.height; ++y)
            gfxDecodeRow(d.format, static_cast<const uint8_t*>(lr.bits) + size_t(y) * uint32_t(lr.pitch), d.width, &above[size_t(y) * d.width]);
        // Unlocked before the loop, so that only one level is locked at a time.
        unlockLevel(texture, face, sourceLevel);
        uint32_t w = d.width, h = d.height;
        // With `sourceLevel` the last level there is nothing to make, and the call succeeds.
        for (uint32_t level = sourceLevel + 1; level < levels; ++level) {
            gfxSurfaceDesc ld;
            if (levelDesc(texture, level, ld) != GFX_OK) return GFX_ERR_INVALIDCALL;
            gfxResampleImage(above, w, h, halving, ld.width, ld.height, below);
            if (lockLevel(texture, face, level, lr, 0) != GFX_OK) return GFX_ERR_INVALIDCALL;
            const bool ok = encodeInto(lr, ld.format, below.data(), ld.width, ld.height);
            unlockLevel(texture, face, level);
            if (!ok) return GFX_ERR_INVALIDCALL;
            // The new level becomes the source of the next, so w and h must move along with the
            // words.
            above.swap(below);
            w = ld.width;
            h = ld.height;
        }
    }
    return GFX_OK;
}

gfxResult gfxCreateTextureFromFileInMemory(gfxDevice* device, const void* data, size_t size, const char* source, uint32_t pool,
                                           uint32_t mipFilter, uint32_t colourKey, gfxImageInfo* info, gfxTexture** out) {
    if (!out) return GFX_ERR_INVALIDCALL;
    *out = nullptr;
    if (!device) return GFX_ERR_INVALIDCALL;
    gfxDdsFile file;
    if (!file.parse(data, size, source)) return GFX_ERR_INVALIDCALL;
    gfxTexture* t = nullptr;
    // Asking for 0 levels requests the whole chain, whatever number the file holds.
    const gfxResult made = device->createTexture(file.width(), file.height(), 0, 0, GFX_FMT_A8R8G8B8, pool, &t);
    if (made != GFX_OK) return made;
    std::vector<uint32_t> words;
    gfxResult r = GFX_OK;
    const uint32_t fileLevels = std::min(file.levels(), t->levelCount());
    for (uint32_t level = 0; level < fileLevels && r == GFX_OK; ++level) {
        gfxSurfaceDesc d;
        gfxSurface* s = nullptr;
        file.decodeLevel(level, colourKey, words);
        r = t->levelDesc(level, d);
        if (r == GFX_OK) r = t->surfaceLevel(level, &s);
        // The words are already keyed and tightly packed, hence key 0 and a pitch of four bytes a
        // pixel. The decoded level must have the size of the texture's level, since d gives the
        // row length for both.
        if (r == GFX_OK) r = gfxLoadSurfaceFromMemory(s, words.data(), GFX_FMT_A8R8G8B8, d.width * 4, d.width, d.height, GFX_FILTER_NONE, 0);
        // surfaceLevel hands over a reference, given back on every pass; s is still null if an
        // earlier step failed.
        if (s) s->release();
    }
    // A 64 x 64 file with 3 levels fills levels 0 to 2 of 7, and levels 3 to 6 are then filtered
    // from level 2.
    if (r == GFX_OK && fileLevels < t->levelCount()) r = gfxFilterTexture(t, fileLevels - 1, mipFilter);
    if (r != GFX_OK) {
        // `out` is still null here, so this drops the reference the caller will never see.
        t->release();
        return r;
    }
    if (info) *info = {file.width(), file.height(), file.levels(), file.format()};
    *out = t;
    return GFX_OK;
}
