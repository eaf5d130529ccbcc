// The render queue: adding and flushing 10,000 batches (keys made, sorted stably, drawn through
// do-nothing nodes) against std::stable_sort of the same keys alone. Goal: within 1.5 times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/enModelInstance.h"
#include "engine/render/enDrawableNode.h"
#include "engine/render/enRenderQueue.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderType.h"

namespace {

// Shared by both benchmarks, so their times compare directly.
constexpr int kBatches = 10000;

// Applies no states, which keeps the cost of real passes out of the queue's figure.
struct NullPass : enShaderPass {
    NullPass() : enShaderPass(0, nullptr) {}
    void applyStates(enPassContext&) override {}
};

// Answers the queue's questions about material and texture and draws nothing. The shader row is
// borrowed, so the Scene that owns it must outlive the node.
class QuietNode : public enDrawableNode {
public:
    QuietNode(const enShaderInstance* r, uint32_t texture) : m_row(r), m_texture(texture) {}
    enNode* clone() const override { return nullptr; }
    void drawPass(enModelInstance&, int32_t) override {}
    const enShaderInstance* material() const override { return m_row; }
    uint32_t textureKey() const override { return m_texture; }

private:
    const enShaderInstance* m_row;
    uint32_t m_texture;
};

/// 64 nodes over eight shader types, opaque, cut-out and translucent, 16 textures.
struct Scene {
    // Rows point into types and nodes point into rows, so a Scene must stay where it was built: a
    // copy would still refer to the first one's arrays.
    Scene() {
        for (int t = 0; t < 8; ++t) {
            types[t].addPass(new NullPass());
            types[t].setKey(uint32_t(t + 1));
            rows[t].type = &types[t];
            // Types 0 to 4 are opaque, 5 is cut-out, 6 and 7 are blended.
            rows[t].flags = t < 5 ? 0 : t < 6 ? EN_SHADER_CUTOUT : EN_SHADER_BLENDED;
        }
        // Multiplying by odd numbers spreads the nodes evenly: each row gets eight nodes and each
        // texture four, in mixed order. Node 3 gets row 15 & 7 = 7 and texture 21 & 15 = 5.
        for (int n = 0; n < 64; ++n) nodes.push_back(std::make_unique<QuietNode>(&rows[(n * 5) & 7], uint32_t((n * 7) & 15)));
    }
    /// Object i's sphere: depths spread over the view distance.
    static enBoundingSphere sphere(int i) {
        enBoundingSphere s;
        // Scatters depths over 0 to 999 in an order unrelated to i: object 4 lies at 676, object 8
        // at 352. The product stays within int for every i below kBatches.
        const float c[3] = {0.0f, 0.0f, float((i * 7919) % 1000)};
        s.set(c, 1.0f);
        return s;
    }
    enShaderType types[8];
    enShaderInstance rows[8];
    std::vector<std::unique_ptr<QuietNode>> nodes;
};

void BM_QueueAddAndFlush(benchmark::State& state) {
    Scene scene;
    enModelInstance instance;
    enRenderQueue queue;
    for (auto _ : state) {
        for (int i = 0; i < kBatches; ++i) {
            // Four batches in a row share one object's sphere. The test holds at i = 0, so a
            // sphere is set before the first add.
            if ((i & 3) == 0) queue.setCurrentObject(nullptr, Scene::sphere(i));
            queue.add(&instance, scene.nodes[size_t(i) & 63].get(), 1);
        }
        queue.flush();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBatches);
}
BENCHMARK(BM_QueueAddAndFlush);

void BM_StableSortOfTheSameKeys(benchmark::State& state) {
    Scene scene;
    enModelInstance instance;
    enRenderQueue queue;
    // This queue only makes keys and is never flushed. Filling it and copying the keys out happen
    // before the timed loop.
    for (int i = 0; i < kBatches; ++i) queue.add(&instance, scene.nodes[size_t(i) & 63].get(), 1);
    std::vector<uint64_t> keys;
    for (int b = 0; b < enRenderQueue::kBuckets; ++b)
        for (const enRenderQueue::Entry& e : queue.bucket(enRenderQueue::Bucket(b))) keys.push_back(e.key);
    std::vector<uint64_t> work;
    for (auto _ : state) {
        // Restores the unsorted order, since otherwise every iteration after the first would sort
        // sorted data. The copy is included in the time.
        work = keys;
        std::stable_sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBatches);
}
BENCHMARK(BM_StableSortOfTheSameKeys);

}  // namespace
