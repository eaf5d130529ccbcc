// enAnimatedTexture: frame names and the frame of a time.
#include "engine/model/enAnimatedTexture.h"

#include "engine/model/enTextureAnimationClock.h"

#include <cmath>
#include <string>

enAnimatedTexture::enAnimatedTexture(const char* baseName, int32_t frameCount, float speedDivisor, int32_t startOffset)
    : enTextureObject(enTextureDesc()), m_base(enResourceRef::fromPath(baseName)), m_speedDivisor(speedDivisor), m_startOffset(startOffset) {
    const std::string base = baseName ? baseName : "";
    for (int32_t i = 0; i < frameCount; ++i) m_frames.push_back(enResourceRef::fromPath((base + "[f_" + std::to_string(i) + "]").c_str()));
}

uint32_t enAnimatedTexture::frameAt(double seconds) const {
    if (m_frames.empty()) return 0;
    double steps = std::floor(seconds / double(m_speedDivisor) * 60.0);
    // A divisor of 0 from a file gives no finite step; such a texture stays on its start frame.
    if (!std::isfinite(steps) || std::fabs(steps) > 9.0e15) steps = 0.0;
    const uint32_t index = uint32_t(int64_t(steps)) + uint32_t(m_startOffset);
    return index % uint32_t(m_frames.size());
}

enResourceRef enAnimatedTexture::currentFrame() const {
    if (m_frames.empty()) return enResourceRef();
    return m_frames[frameAt(enTextureAnimationClock::instance().seconds())];
}
