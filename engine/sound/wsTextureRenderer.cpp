// wsTextureRenderer: the streaming side of the frame hand-over, and the row conversion of the main side.
#include "engine/sound/wsTextureRenderer.h"

#include <cstdlib>
#include <cstring>

#include "platform/gfx/gfxTypes.h"

mediaResult wsTextureRenderer::checkMediaType(const mediaVideoType& type) {
    if (type.major != MEDIA_TYPE_VIDEO) return MEDIA_ERR_FAIL;
    if (type.formatType != MEDIA_FORMAT_VIDEOINFO) return MEDIA_ERR_INVALIDARG;
    if (type.subtype != MEDIA_SUBTYPE_RGB24) return MEDIA_ERR_FAIL;
    return MEDIA_OK;
}

void wsTextureRenderer::setMediaType(const mediaVideoType& type) {
    const int32_t width = type.width < 0 ? 0 : type.width;
    const int32_t height = std::abs(type.height);
    const size_t pitch = (size_t(width) * 3 + 3) & ~size_t(3);
    std::unique_lock<std::mutex> hold(m_frames.lock);
    // The main thread may be reading one buffer: reallocate only once it has let go.
    m_frames.unmarked.wait(hold, [this] { return !m_frames.busy[0] && !m_frames.busy[1]; });
    for (std::vector<uint8_t>& b : m_frames.buffers) {
        b.clear();
        b.shrink_to_fit();
        b.assign(pitch * size_t(height), 0);
    }
    m_frames.busy[0] = m_frames.busy[1] = 0;
    m_frames.newest = 0;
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
        if (!data || bytes != expected || m_frames.buffers[0].size() != expected || m_frames.buffers[1].size() != expected) {
            ++m_dropped;
            return;
        }
        fill = m_frames.newest ^ 1;
        if (m_frames.busy[fill]) fill = m_frames.newest;
        m_frames.busy[fill] = 1;
    }
    std::memcpy(m_frames.buffers[fill].data(), data, bytes);
    {
        std::lock_guard<std::mutex> hold(m_frames.lock);
        m_frames.newest = fill;
        m_frames.busy[fill] = 0;
        m_frames.newFrame = 1;
    }
    m_frames.unmarked.notify_all();
}

bool wsConvertMovieRows(const uint8_t* source, size_t sourcePitch, int32_t width, int32_t height, uint8_t* target,
                        int32_t targetPitch, uint32_t format) {
    if (format == GFX_FMT_A8R8G8B8) {
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* s = source + size_t(y) * sourcePitch;
            uint8_t* d = target + ptrdiff_t(y) * targetPitch;
            for (int32_t x = 0; x < width; ++x, s += 3, d += 4) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                d[3] = 255;
            }
        }
        return true;
    }
    if (format == GFX_FMT_A1R5G5B5) {
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* s = source + size_t(y) * sourcePitch;
            uint16_t* d = reinterpret_cast<uint16_t*>(target + ptrdiff_t(y) * targetPitch);
            for (int32_t x = 0; x < width; ++x, s += 3)
                d[x] = uint16_t(0x8000 | (s[2] >> 3) << 10 | (s[1] >> 3) << 5 | (s[0] >> 3));
        }
        return true;
    }
    return false;
}
