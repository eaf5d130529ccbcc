// The crowd sprite batcher: the runs of sprites the crowd nodes hand it while a frame's entities are
// drawn, grouped by the texture of their first sprite's frame, drawn at the particle priority with
// "shader/crowdspritey", one lock, one texture binding and one draw call per texture.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderMembers.h"
#include "engine/render/enCrowd.h"

class enCrowdSpriteBatch : public enCrowdBatcher {
public:
    struct Run {
        const enCrowd* crowd;
        const std::vector<uint8_t>* sprites;
        const void* extra;
        int32_t firstIndex, count;
    };
    /// The 36-byte vertex: the corner, the sprite's centre, the frame word and u, v.
    struct Vertex {
        float x, y, z;
        float cx, cy, cz;
        uint32_t frameWord;
        float u, v;
    };
    static_assert(sizeof(Vertex) == 36, "the crowd vertex is 36 bytes");

    enCrowdSpriteBatch();
    /// A count of 0 adds nothing. A run that starts outside the sprite list or runs past its end is
    /// refused with one line naming the crowd.
    void addRun(const enCrowd* crowd, const std::vector<uint8_t>* sprites, int32_t firstIndex, int32_t count, const void* extra) override;
    /// Empties every list and keeps the keys.
    void beginFrame() override;
    void draw() override;

    /// The runs of a texture this frame (none for a texture never seen).
    const std::vector<Run>* runsOf(const enResourceRef& texture) const;
    size_t keyCount() const { return m_runsByTexture.size(); }
    /// Writes the two triangles of a sprite (left-bottom, left-top, right-bottom; left-top,
    /// right-top, right-bottom); left and right texture coordinates swap for a mirrored frame.
    static void writeSprite(const enCrowdSprite& s, const enCrowd::Frame& f, Vertex* out);

private:
    std::map<int32_t, std::vector<Run>> m_runsByTexture;  // by the texture's resource name id
    enName m_material;
};
