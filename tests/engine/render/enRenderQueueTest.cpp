// The render queue: the two key layouts bit for bit, buckets and their drawing order, equal keys in
// their order of arrival, and an empty flush.
#include "engine/render/enRenderQueue.h"

#include "engine/model/enModelInstance.h"
#include "engine/render/enDrawableNode.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NullPass : enShaderPass {
    NullPass() : enShaderPass(0, nullptr) {}
    void applyStates(enPassContext&) override {}
};

/// A node that draws by writing its tag and batch into a shared list.
class TagNode : public enDrawableNode {
public:
    TagNode(std::vector<std::string>* drawn, std::string tag, const enShaderInstance* r, uint32_t texture)
        : m_drawn(drawn), m_tag(std::move(tag)), m_row(r), m_texture(texture) {}
    enNode* clone() const override { return nullptr; }
    void drawPass(enModelInstance&, int32_t batch) override { m_drawn->push_back(m_tag + std::to_string(batch)); }
    const enShaderInstance* material() const override { return m_row; }
    uint32_t textureKey() const override { return m_texture; }

private:
    std::vector<std::string>* m_drawn;
    std::string m_tag;
    const enShaderInstance* m_row;
    uint32_t m_texture;
};

TEST(enRenderQueueTest, KeysAreLaidOutBitForBit) {
    struct Case {
        const char* what;
        uint64_t key, expected;
    };
    const Case cases[] = {
        {"translucent: pass 1, depth 0, counter 2, shader 3, texture 4", enRenderQueue::translucentKey(1, 0.0f, 2, 3, 4),
         (1ull << 61) | (0x3fffull << 47) | (2ull << 32) | (3ull << 16) | 4},
        {"translucent: the far end of the depth inverts to 0", enRenderQueue::translucentKey(0, 1.0f, 0, 0, 0), 0},
        {"translucent: the counter is capped at 0x7fff", enRenderQueue::translucentKey(0, 1.0f, 40000, 0, 0), 0x7fffull << 32},
        {"translucent: pass and keys are masked", enRenderQueue::translucentKey(9, 1.0f, 0, 0x12345, 0x6789A),
         (1ull << 61) | (0x2345ull << 16) | 0x789A},
        {"opaque: decal bit 32, pass 2, shader 5, texture 6", enRenderQueue::opaqueKey(2, true, 5, 6), (1ull << 32) | (2ull << 29) | (5ull << 16) | 6},
        {"opaque: the shader key keeps 13 bits", enRenderQueue::opaqueKey(0, false, 0xFFFF, 0), 0x1FFFull << 16},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key, c.expected) << c.what;
}

TEST(enRenderQueueTest, BucketsDrawOpaqueThenCutOutThenTranslucentFarToNear) {
    enShaderType type;
    type.addPass(new NullPass());
    enShaderInstance opaque, decal, cutout, blended;
    for (enShaderInstance* r : {&opaque, &decal, &cutout, &blended}) r->type = &type;
    decal.flags = EN_SHADER_DECAL;
    cutout.flags = EN_SHADER_CUTOUT;
    blended.flags = EN_SHADER_BLENDED;
    std::vector<std::string> drawn;
    TagNode decalNode(&drawn, "decal", &decal, 1), opaqueB(&drawn, "opaqueB", &opaque, 2), opaqueA(&drawn, "opaqueA", &opaque, 1),
        cut(&drawn, "cutout", &cutout, 0), glass(&drawn, "glass", &blended, 0), tieA(&drawn, "tieA", &blended, 7),
        tieB(&drawn, "tieB", &blended, 7);
    enModelInstance instance;
    enRenderQueue q;
    q.flush();  // an empty queue draws nothing
    EXPECT_TRUE(drawn.empty());
    for (TagNode* n : {&decalNode, &opaqueB, &opaqueA, &cut}) q.add(&instance, n, 1);
    // Translucent batches at one depth: by texture key, and equal keys in their order of arrival.
    q.add(&instance, &tieA, 1);
    q.add(&instance, &tieB, 1);
    q.add(&instance, &glass, 1);
    q.flush();
    const std::vector<std::string> expected = {"opaqueA0", "opaqueB0", "decal0", "cutout0", "glass0", "tieA0", "tieB0"};
    EXPECT_EQ(drawn, expected);
    drawn.clear();
    q.flush();
    EXPECT_TRUE(drawn.empty()) << "a flush empties the buckets";
}

TEST(enRenderQueueTest, TranslucentBatchesSortFarToNearWithEqualKeys) {
    // Objects at depths 0.9 and 0.1 with the same shader and texture: the far one first.
    const uint64_t far = enRenderQueue::translucentKey(0, 0.9f, 0, 3, 4), nearer = enRenderQueue::translucentKey(0, 0.1f, 0, 3, 4);
    EXPECT_LT(far, nearer);
    EXPECT_EQ((far >> 47) & 0x3fff, uint64_t(0x3fff - int(0.9f * 16383.0f)));
}

}  // namespace
