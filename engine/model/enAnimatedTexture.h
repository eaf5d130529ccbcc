// An animated texture: a sequence of other textures by name (base name + "[f_%d]"), shown at a
// speed and from a start frame; it has no device object of its own.
#pragma once
#include "engine/core/enResourceRef.h"
#include "engine/model/enTextureObject.h"

#include <vector>

class enAnimatedTexture : public enTextureObject {
public:
    /// Frame i is named `baseName` + "[f_i]" for i below `frameCount` (a negative count makes none).
    enAnimatedTexture(const char* baseName, int32_t frameCount, float speedDivisor, int32_t startOffset);

    enAnimatedTexture* asAnimatedTexture() override { return this; }
    void unload() override {}
    void freeSourceImages() override {}
    void releaseDeviceObject() override {}
    bool ensureLoaded() override { return true; }

    /// (floor(t / divisor x 60) + start offset) modulo the frame count, without sign; 0 without
    /// frames, and a time that gives no finite step counts as step 0.
    uint32_t frameAt(double seconds) const;
    /// The frame current on the animation clock; an empty reference without frames.
    enResourceRef currentFrame() const;

    const enResourceRef& baseName() const { return m_base; }
    float speedDivisor() const { return m_speedDivisor; }
    int32_t startOffset() const { return m_startOffset; }
    const std::vector<enResourceRef>& frames() const { return m_frames; }

private:
    enResourceRef m_base;
    float m_speedDivisor;
    int32_t m_startOffset;
    std::vector<enResourceRef> m_frames;
};
