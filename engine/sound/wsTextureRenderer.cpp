// wsTextureRenderer: the streaming side of the frame hand-over, and the row conversion of the main side.
#include "engine/sound/wsTextureRenderer.h"

#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/gfx/gfxTypes.h"

// Takes decoded 24-bit frames from the streaming side and turns them into texture rows for the
// main thread. A media type has to pass the check, then setMediaType() sizes both buffers, and
// after that doRenderSample() fills one and publishes it by index and flag. The lock is held only
// around the bookkeeping, while busy marks protect the long copies. wsConvertMovieRows() is the
// main thread's half: it runs the SSSE3 path where the processor has it and finishes each row with
// plain code.
mediaResult wsTextureRenderer::checkMediaType(const mediaVideoType& type) {
    if (type.major != MEDIA_TYPE_VIDEO) return MEDIA_ERR_FAIL;
    if (type.formatType != MEDIA_FORMAT_VIDEOINFO) return MEDIA_ERR_INVALIDARG;
    if (type.subtype != MEDIA_SUBTYPE_RGB24) return MEDIA_ERR_FAIL;
    return MEDIA_OK;
}

void wsTextureRenderer::setMediaType(const mediaVideoType& type) {
    const int32_t width = type.width < 0 ? 0 : type.width;
    // The sign is dropped and rows keep the order they arrive in; the conversion does not flip
    // them either.
    const int32_t height = std::abs(type.height);
    // Rows are padded to four bytes: a width of 5 gives 15 + 3 = 18, cut to 16, and a width of 4
    // stays at 12.
    const size_t pitch = (size_t(width) * 3 + 3) & ~size_t(3);
    std::unique_lock<std::mutex> hold(m_frames.lock);
    // The main thread may be reading one buffer: reallocate only once it has let go.
    m_frames.unmarked.wait(hold, [this] { return !m_frames.busy[0] && !m_frames.busy[1]; });
    // Emptying each vector first lets its old block go before the new one is allocated. The lock
    // is held throughout, so copyFrame() cannot pick up a pointer in between.
    for (std::vector<uint8_t>& b : m_frames.buffers) {
        b.clear();
        b.shrink_to_fit();
        b.assign(pitch * size_t(height), 0);
    }
    m_frames.busy[0] = m_frames.busy[1] = 0;
    m_frames.newest = 0;
    // The zeroed buffers are not a frame, so nothing is copied until a sample has arrived.
    m_frames.newFrame = 0;
    m_frames.width = width;
    m_frames.height = height;
    m_frames.pitch = pitch;
    m_frames.sizeKnown = 1;
}

size_t wsTextureRenderer::frameBytes() {
    std::lock_guard<std::mutex> hold(m_frames.lock);
    return m_frames.pitch * size_t(m_frames.height);
}

void wsTextureRenderer::doRenderSample(const uint8_t* data, size_t bytes) {
    int32_t fill = 0;
    {
        std::lock_guard<std::mutex> hold(m_frames.lock);
        const size_t expected = m_frames.pitch * size_t(m_frames.height);
        // The copy below relies on this: frames of 320 by 240 have a pitch of 960, so exactly
        // 230400 bytes are accepted.
        if (!data || bytes != expected || m_frames.buffers[0].size() != expected || m_frames.buffers[1].size() != expected) {
            ++m_dropped;
            return;
        }
        // Writing to the other buffer keeps the last complete frame readable meanwhile.
        fill = m_frames.newest ^ 1;
        // The main thread is reading that buffer. It marks one at a time, so the newest is free
        // and is overwritten; the decoder never waits here.
        if (m_frames.busy[fill]) fill = m_frames.newest;
        m_frames.busy[fill] = 1;
    }
    std::memcpy(m_frames.buffers[fill].data(), data, bytes);
    {
        std::lock_guard<std::mutex> hold(m_frames.lock);
        // Published only after the copy, so newest does not move to a half-written buffer.
        m_frames.newest = fill;
        m_frames.busy[fill] = 0;
        m_frames.newFrame = 1;
    }
    m_frames.unmarked.notify_all();
}

namespace {
// Four pixels at a time from three little-endian words: b0 g0 r0 b1 | g1 r1 b2 g2 | r2 b3 g3 r3.
inline void fourToArgb(const uint8_t* s, uint32_t* d) {
    uint32_t w[3];
    // Reads exactly the 12 bytes of four pixels, at any alignment.
    std::memcpy(w, s, 12);
    d[0] = 0xFF000000u | (w[0] & 0xFFFFFFu);
    // Pixel 1 straddles two words: its blue is the top byte of the first, its green and red the
    // low half of the second.
    d[1] = 0xFF000000u | (w[0] >> 24) | (w[1] & 0xFFFFu) << 8;
    d[2] = 0xFF000000u | (w[1] >> 16) | (w[2] & 0xFFu) << 16;
    d[3] = 0xFF000000u | (w[2] >> 8);
}

inline uint16_t toA1R5G5B5(uint32_t bgrx) {
    // Keeps the top five bits of each colour and sets the alpha bit; the top input byte is masked
    // away. 0xFF8040 gives 0x7C00, 0x200 and 8, together 0xFE08.
    return uint16_t(0x8000u | ((bgrx >> 3) & 0x1Fu) | ((bgrx >> 6) & 0x3E0u) | ((bgrx >> 9) & 0x7C00u));
}

void rowToArgb(const uint8_t* s, uint8_t* target, int32_t width, int32_t done) {
    uint32_t* d = reinterpret_cast<uint32_t*>(target);
    // Goes on after the pixels already converted: a width of 22 has 16 done by SSSE3, then one
    // group of four, then two single pixels.
    int32_t x = done;
    for (; x + 4 <= width; x += 4) fourToArgb(s + size_t(x) * 3, d + x);
    for (; x < width; ++x) {
        const uint8_t* p = s + size_t(x) * 3;
        d[x] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
}

void rowTo555(const uint8_t* s, uint8_t* target, int32_t width, int32_t done) {
    uint16_t* d = reinterpret_cast<uint16_t*>(target);
    int32_t x = done;
    uint32_t px[4];
    for (; x + 4 <= width; x += 4) {
        fourToArgb(s + size_t(x) * 3, px);
        for (int k = 0; k < 4; ++k) d[x + k] = toA1R5G5B5(px[k]);
    }
    for (; x < width; ++x) {
        const uint8_t* p = s + size_t(x) * 3;
        d[x] = toA1R5G5B5(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Sixteen pixels at a time with byte shuffles: the three bytes of each pixel spread into its own lane.
__attribute__((target("ssse3"))) int32_t rowsSsse3(const uint8_t* s, uint8_t* target, int32_t width, bool argb) {
    // An index of -1 writes a zero, so the fourth byte of each lane is empty for the alpha.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(int32_t(0xFF000000u));
    int32_t x = 0;
    // Sixteen pixels are 48 bytes, exactly the three loads, so nothing past the row's pixels is
    // read.
    for (; x + 16 <= width; x += 16) {
        const uint8_t* p = s + size_t(x) * 3;
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
        // Each group of four starts 12 bytes after the last: at byte 0 and 12, at 24 (8 into b)
        // and at 36 (4 into c).
        __m128i q[4] = {_mm_shuffle_epi8(a, spread), _mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), spread),
                        _mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), spread), _mm_shuffle_epi8(_mm_srli_si128(c, 4), spread)};
        if (argb) {
            __m128i* d = reinterpret_cast<__m128i*>(target + size_t(x) * 4);
            for (int k = 0; k < 4; ++k) _mm_storeu_si128(d + k, _mm_or_si128(q[k], alpha));
        } else {
            const __m128i blue = _mm_set1_epi32(0x1F), green = _mm_set1_epi32(0x3E0), red = _mm_set1_epi32(0x7C00);
            for (__m128i& v : q)
                v = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 3), blue), _mm_and_si128(_mm_srli_epi32(v, 6), green)),
                                 _mm_and_si128(_mm_srli_epi32(v, 9), red));
            // The alpha bit is added after packing because the pack saturates as signed: a lane of
            // 0x8000 or more would become 0x7FFF.
            const __m128i top = _mm_set1_epi16(int16_t(0x8000));
            __m128i* d = reinterpret_cast<__m128i*>(target + size_t(x) * 2);
            _mm_storeu_si128(d, _mm_or_si128(_mm_packs_epi32(q[0], q[1]), top));  // lanes stay below 0x8000
            _mm_storeu_si128(d + 1, _mm_or_si128(_mm_packs_epi32(q[2], q[3]), top));
        }
    }
    // The count of pixels done, a multiple of 16 and 0 for narrower rows; the caller's plain loop
    // takes the rest.
    return x;
}
const bool g_ssse3 = __builtin_cpu_supports("ssse3");
#endif
}  // namespace

bool wsConvertMovieRows(const uint8_t* source, size_t sourcePitch, int32_t width, int32_t height, uint8_t* target,
                        int32_t targetPitch, uint32_t format) {
    if (format != GFX_FMT_A8R8G8B8 && format != GFX_FMT_A1R5G5B5) return false;
    const bool argb = format == GFX_FMT_A8R8G8B8;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* s = source + size_t(y) * sourcePitch;
        // Both sides step by their own pitch, so row padding is neither converted nor written. The
        // caller must have checked that the rows fit, as copyFrame() does.
        uint8_t* d = target + ptrdiff_t(y) * targetPitch;
        int32_t done = 0;
#if defined(__x86_64__) || defined(__i386__)
        if (g_ssse3) done = rowsSsse3(s, d, width, argb);
#endif
        if (argb) rowToArgb(s, d, width, done);
        else rowTo555(s, d, width, done);
    }
    return true;
}
