// The render queue: the two key layouts bit for bit, buckets and their drawing order, equal keys in
// their order of arrival, many opaque and translucent batches in the order of a stable sort, and an
// empty flush.
#include "engine/render/enRenderQueue.h"

#include "engine/core/enView.h"
#include "engine/model/enModelInstance.h"
#include "engine/render/enDrawableNode.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A pass that sets no state. The tests need types with at least one pass to draw through, but
// compare only the order of the draws.
struct NullPass : enShaderPass {
    NullPass() : enShaderPass(0, nullptr) {}
    void applyStates(enPassContext&) override {}
};

/// A node that draws by writing its tag and batch into a shared list.
class TagNode : public enDrawableNode {
public:
    // The node keeps the list and the shader row as plain pointers, so both have to stay alive
    // until the last flush that can draw it.
    TagNode(std::vector<std::string>* drawn, std::string tag, const enShaderInstance* r, uint32_t texture)
        : m_drawn(drawn), m_tag(std::move(tag)), m_row(r), m_texture(texture) {}
    enNode* clone() const override { return nullptr; }
    // The number appended is the batch index the queue passes back, so a node tagged "n5/" and
    // added with two passes leaves "n5/0" and "n5/1" in the list, wherever the sort puts them.
    void drawPass(enModelInstance&, int32_t batch) override { m_drawn->push_back(m_tag + std::to_string(batch)); }
    const enShaderInstance* material() const override { return m_row; }
    // Becomes the low part of the sort key; with the same shader, flags and depth it alone decides
    // the order.
    uint32_t textureKey() const override { return m_texture; }

private:
    std::vector<std::string>* m_drawn;
    std::string m_tag;
    const enShaderInstance* m_row;
    uint32_t m_texture;
};

// The expected values are built from shifts written out by hand, so a change of layout fails here
// even if the sorting tests, which call the key functions themselves, still agree.
TEST(enRenderQueueTest, KeysAreLaidOutBitForBit) {
    struct Case {
        const char* what;
        uint64_t key, expected;
    };
    // Translucent keys hold, from the top, 3 bits of pass at 61, 14 of inverted depth at 47, 15 of
    // counter at 32, then 16 each of shader and texture. Out-of-range values differ in treatment:
    // pass 9 is masked to 1, while counter 40000 saturates at 0x7fff, where a mask would give 7232
    // and sort a late batch among early ones.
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

// One scene goes through each bucket. No current object is set and the rows share one type, so
// flags, texture keys and arrival are what separate the batches.
TEST(enRenderQueueTest, BucketsDrawOpaqueThenCutOutThenTranslucentFarToNear) {
    enShaderType type;
    type.addPass(new NullPass());
    enShaderInstance opaque, decal, cutout, blended;
    // The rows share a type, which gives them the same shader key and one pass each.
    for (enShaderInstance* r : {&opaque, &decal, &cutout, &blended}) r->type = &type;
    decal.flags = EN_SHADER_DECAL;
    cutout.flags = EN_SHADER_CUTOUT;
    blended.flags = EN_SHADER_BLENDED;
    std::vector<std::string> drawn;
    // The decal has texture 1, lower than opaqueB's 2, so it can only come after opaqueB because
    // of its decal bit. The two ties share texture 7, and glass has 0.
    TagNode decalNode(&drawn, "decal", &decal, 1), opaqueB(&drawn, "opaqueB", &opaque, 2), opaqueA(&drawn, "opaqueA", &opaque, 1),
        cut(&drawn, "cutout", &cutout, 0), glass(&drawn, "glass", &blended, 0), tieA(&drawn, "tieA", &blended, 7),
        tieB(&drawn, "tieB", &blended, 7);
    enModelInstance instance;
    enRenderQueue q;
    q.flush();  // an empty queue draws nothing
    EXPECT_TRUE(drawn.empty());
    // Added out of drawing order on purpose: a queue that drew in order of arrival would put the
    // decal first and opaqueB before opaqueA.
    for (TagNode* n : {&decalNode, &opaqueB, &opaqueA, &cut}) q.add(&instance, n, 1);
    // Translucent batches at one depth: by texture key, and equal keys in their order of arrival.
    q.add(&instance, &tieA, 1);
    q.add(&instance, &tieB, 1);
    // Added last but drawn before the ties, since texture key 0 is below 7.
    q.add(&instance, &glass, 1);
    q.flush();
    const std::vector<std::string> expected = {"opaqueA0", "opaqueB0", "decal0", "cutout0", "glass0", "tieA0", "tieB0"};
    EXPECT_EQ(drawn, expected);
    drawn.clear();
    q.flush();
    EXPECT_TRUE(drawn.empty()) << "a flush empties the buckets";
}

// The test keeps its own list of keys and names in order of submission, sorts it with the standard
// stable sort and compares it with what the flush drew.
TEST(enRenderQueueTest, ManyBatchesDrawInTheOrderOfAStableSortOfTheirKeys) {
    // Keys varying in few bits (shader and texture only) take the packed sort; a decal bit and the passes
    // make them vary in more than 32 bits. Either way the order is that of a stable sort by key.
    struct Case {
        const char* what;
        bool withDecals;
        int32_t maxPasses;
    };
    const Case cases[] = {{"shader and texture keys", false, 1}, {"passes and decals as well", true, 3}};
    for (const Case& c : cases) {
        // Each key fits in the 13 bits an opaque key keeps, so no two types collapse into one, and
        // they are unsorted so that the type index does not already give the order.
        const uint32_t shaderKeys[] = {1, 7, 100, 0x1FFF, 0x800, 3};
        enShaderType types[6];
        enShaderInstance plain[6], decal[6];
        for (int t = 0; t < 6; ++t) {
            types[t].addPass(new NullPass());
            types[t].setKey(shaderKeys[t]);
            // Both rows of an index share a type, so a plain and a decal batch of it differ in the
            // decal bit and not in the shader key.
            plain[t].type = decal[t].type = &types[t];
            decal[t].flags = EN_SHADER_DECAL;
        }
        std::vector<std::string> drawn;
        // The queue is given bare node pointers and draws from them at the flush. Holding each
        // node through a pointer keeps its address fixed while this vector grows.
        std::vector<std::unique_ptr<TagNode>> nodes;
        struct Item {
            uint64_t key;
            std::string name;
        };
        std::vector<Item> expected;
        enModelInstance instance;
        enRenderQueue q;
        // A fixed seed makes each run submit the same sequence, so a failure can be repeated.
        uint32_t seed = 12345;
        // A linear congruential step modulo 2^32. The lowest bits of such a generator repeat after
        // very few steps, so they are shifted out before the callers take small remainders.
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        for (int i = 0; i < 1000; ++i) {
            const int t = int(next() % 6);
            // Without decals the second half is not evaluated and takes no random number, so the
            // two cases run through different sequences.
            const bool isDecal = c.withDecals && next() % 3 == 0;
            // Five values from 0 to 0xC004. With six shaders the first case has at most 30
            // different keys for 1000 batches, so ties are certain and stability is really put to
            // the test.
            const uint32_t texture = (next() % 5) * 0x3001u & 0xFFFF;
            const std::string tag = "n" + std::to_string(i) + "/";
            nodes.push_back(std::make_unique<TagNode>(&drawn, tag, isDecal ? &decal[t] : &plain[t], texture));
            const int32_t passes = 1 + int32_t(next() % uint32_t(c.maxPasses));
            q.add(&instance, nodes.back().get(), passes);
            // One entry for each pass, in the order the batches reach the queue; the stable sort
            // below relies on this to settle equal keys.
            for (int32_t pass = 0; pass < passes; ++pass)
                expected.push_back({enRenderQueue::opaqueKey(pass, isDecal, shaderKeys[t], texture), tag + std::to_string(pass)});
        }
        std::stable_sort(expected.begin(), expected.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
        q.flush();
        // Stops here on a different count, because the loop below indexes both lists by the drawn
        // size.
        ASSERT_EQ(drawn.size(), expected.size()) << c.what;
        // Counted rather than checked one by one, so that a wrong order reports a single failure
        // instead of hundreds.
        size_t mismatches = 0;
        for (size_t i = 0; i < drawn.size(); ++i) mismatches += drawn[i] != expected[i].name;
        EXPECT_EQ(mismatches, 0u) << c.what;
    }
}

TEST(enRenderQueueTest, ManyTranslucentBatchesDrawInTheOrderOfAStableSortOfTheirKeys) {
    // Depths, shader and texture keys vary in about 22 bits (three digits of the packed sort); the
    // submission counter and passes make the keys vary in more than 32 bits.
    struct Case {
        const char* what;
        bool counting;
        int32_t maxPasses;
    };
    const Case cases[] = {{"depth, shader and texture keys", false, 1}, {"the counter and passes as well", true, 3}};
    for (const Case& c : cases) {
        // 0x4000 would not survive the 13 bits of an opaque key, but a translucent key keeps 16.
        const uint32_t shaderKeys[] = {2, 9, 0x4000, 5};
        enShaderType types[4];
        enShaderInstance rows[4];
        for (int t = 0; t < 4; ++t) {
            types[t].addPass(new NullPass());
            types[t].setKey(shaderKeys[t]);
            rows[t].type = &types[t];
            rows[t].flags = EN_SHADER_BLENDED;
        }
        std::vector<std::string> drawn;
        std::vector<std::unique_ptr<TagNode>> nodes;
        struct Item {
            uint64_t key;
            std::string name;
        };
        std::vector<Item> expected;
        enModelInstance instance;
        enView view;
        enRenderQueue q;
        // Switches the submission counter on for the second case only; its value is read back from
        // the queue below rather than assumed.
        q.setCounting(c.counting);
        uint32_t seed = 777;
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        for (int i = 0; i < 1500; ++i) {
            // The object set here stays current for the next two batches as well, so three
            // neighbours share a depth and are ordered by the lower parts of the key.
            if (i % 3 == 0) {
                // Spheres in front of the view at a few hundred distinct depths, some repeated.
                enBoundingSphere s;
                const float centre[3] = {0.0f, 0.0f, -float(next() % 300) * 0.00003f};
                s.set(centre, 0.0f);
                q.setCurrentObject(&view, s);
            }
            const int t = int(next() % 4);
            const uint32_t texture = (next() % 7) * 0x1003u & 0xFFFF;
            const std::string tag = "t" + std::to_string(i) + "/";
            nodes.push_back(std::make_unique<TagNode>(&drawn, tag, &rows[t], texture));
            const int32_t passes = 1 + int32_t(next() % uint32_t(c.maxPasses));
            // Read before the add, which may advance it. The passes of one add are all expected to
            // carry this same value.
            const uint32_t counter = q.counter();
            q.add(&instance, nodes.back().get(), passes);
            for (int32_t pass = 0; pass < passes; ++pass)
                expected.push_back({enRenderQueue::translucentKey(pass, q.depth(), counter, shaderKeys[t], texture), tag + std::to_string(pass)});
        }
        std::stable_sort(expected.begin(), expected.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
        q.flush();
        ASSERT_EQ(drawn.size(), expected.size()) << c.what;
        size_t mismatches = 0;
        for (size_t i = 0; i < drawn.size(); ++i) mismatches += drawn[i] != expected[i].name;
        EXPECT_EQ(mismatches, 0u) << c.what;
        // The shift leaves depth and pass. The first case has pass 0 only, so there a difference
        // can come from nothing but the depth.
        EXPECT_NE(expected.front().key >> 47, expected.back().key >> 47) << c.what << ": the depths differ";
    }
}

TEST(enRenderQueueTest, TranslucentBatchesSortFarToNearWithEqualKeys) {
    // Objects at depths 0.9 and 0.1 with the same shader and texture: the far one first.
    const uint64_t far = enRenderQueue::translucentKey(0, 0.9f, 0, 3, 4), nearer = enRenderQueue::translucentKey(0, 0.1f, 0, 3, 4);
    // Depth is stored inverted, so a plain ascending sort gives far to near: 0.9 becomes 16383 -
    // 14744 = 1639 and 0.1 becomes 16383 - 1638 = 14745.
    EXPECT_LT(far, nearer);
    // The scaled depth is cut to a whole number before it is inverted; rounding instead would give
    // 1638 for 0.9. The mask removes the pass bits above.
    EXPECT_EQ((far >> 47) & 0x3fff, uint64_t(0x3fff - int(0.9f * 16383.0f)));
}

}  // namespace
