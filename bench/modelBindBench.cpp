// Binding a track's meshes: the vertex fill in the pass's layout and the index copy into the
// buffers the meshes keep, against a memcpy of the same bytes. Goal: within 3 times of memcpy.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/model/enMeshDrawNode.h"
#include "engine/model/enMeshNode.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderType.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/modelScene.h"

namespace {

// Set anew each time recording() runs, so it points at the system of the latest scene; Track
// reaches the log through it.
gfxRecordingSystem* g_system = nullptr;
gfxSystem* recording() {
    g_system = new gfxRecordingSystem({testAdapter()});
    return g_system;
}

/// About 1 km by 0.6 km of ground on an 8 m grid in 4 by 4 meshes, each with its own vertices.
enModelDescription trackGround() {
    enModelDescription d;
    d.hasGeometry = true;
    d.uvSets.resize(1);
    const int cellsX = 125, cellsZ = 75, meshesX = 4, meshesZ = 4;
    for (int mz = 0; mz < meshesZ; ++mz)
        for (int mx = 0; mx < meshesX; ++mx) {
            // Integer division spreads the remainder: 125 cells across 4 meshes give edges 0, 31,
            // 62, 93 and 125, so no cell is lost or drawn twice.
            const int x0 = mx * cellsX / meshesX, x1 = (mx + 1) * cellsX / meshesX;
            const int z0 = mz * cellsZ / meshesZ, z1 = (mz + 1) * cellsZ / meshesZ;
            const int first = d.vertexCount(), firstIndex = int(d.indices.size());
            // One more vertex than cells in a row; neighbouring meshes repeat the positions on
            // their common edge.
            const int w = x1 - x0 + 1;
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    const float h = 2.0f * std::sin(float(x) * 0.1f) * std::cos(float(z) * 0.13f);
                    d.positions.insert(d.positions.end(), {float(x) * 8.0f, h, float(z) * 8.0f});
                    d.normals.insert(d.normals.end(), {0.0f, 1.0f, 0.0f});
                    d.colours.push_back(0xFFFFFFFF);
                    d.uvSets[0].insert(d.uvSets[0].end(), {float(x) * 0.5f, float(z) * 0.5f});
                }
            for (int z = 0; z < z1 - z0; ++z)
                for (int x = 0; x < x1 - x0; ++x) {
                    // Indices count from the mesh's own first vertex, not from the start of the
                    // description. With w = 32 the first cell has corners 0, 1, 32 and 33 and
                    // gives the triangles 0, 32, 1 and 1, 32, 33. The largest mesh has 33 by 20 =
                    // 660 vertices, well within 16 bits.
                    const int a = z * w + x, b = a + 1, c = a + w, e = c + 1;
                    for (int i : {a, c, b, b, c, e}) d.indices.push_back(uint16_t(i));
                }
            d.root.children.push_back(sfTest::meshRecord(first, d.vertexCount() - first, firstIndex, int(d.indices.size()) - firstIndex, "default",
                                                         {"tarmac"}));
        }
    return d;
}

struct Track {
    // Declared first, so it is constructed before the constructor body uses g_system.
    sfTest::ModelScene scene{&recording};
    enModel* model = nullptr;
    // Borrowed from the model's processed tree, not owned.
    std::vector<enMeshDrawNode*> nodes;
    size_t bytes = 0;
    Track() {
        g_system->log()->enabled = false;
        scene.addModel("course\\bench\\ground", trackGround(), "course\\sampletrack\\");
        model = scene.model("course\\bench\\ground");
        // A missing model leaves the list empty, which the bind benchmark catches by its mesh
        // count.
        collect(model ? model->processedTree->root.get() : nullptr);
        for (enMeshDrawNode* n : nodes) {
            // The stride comes from the first pass's vertex declaration; each index adds 2 bytes.
            const uint32_t stride = enMeshDrawNode::strideOf(n->material()->shaderType()->pass(0)->vertexDeclaration());
            bytes += size_t(stride) * size_t(n->mesh()->vertexCount()) + size_t(n->mesh()->indexCount) * 2;
        }
    }
    // Depth first: recursion goes down to the children, the loop along the siblings.
    void collect(enNode* n) {
        if (!n) return;
        if (enMeshDrawNode* d = n->asMeshDrawNode()) nodes.push_back(d);
        for (enNode* c = n->firstChildNode(); c; c = c->nextSiblingNode()) collect(c);
    }
};

}  // namespace

static void BM_BindTrackMeshes(benchmark::State& state) {
    Track t;
    // 16 is the 4 by 4 meshes of trackGround().
    if (!t.scene.started() || t.nodes.size() != 16) {
        state.SkipWithError("the track did not load");
        return;
    }
    const enMeshBindSource from = t.model->bindSource();
    for (auto _ : state)
        for (enMeshDrawNode* n : t.nodes) benchmark::DoNotOptimize(n->bind(*n->mesh(), from));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(t.bytes));
    state.counters["meshes"] = double(t.nodes.size());
    state.counters["bytes"] = double(t.bytes);
}
BENCHMARK(BM_BindTrackMeshes)->Unit(benchmark::kMicrosecond);

static void BM_MemcpyOfTheSameBytes(benchmark::State& state) {
    size_t bytes = 0;
    {
        // Built only for its byte count and destroyed before timing starts.
        Track t;
        bytes = t.bytes;
    }
    // Both buffers are written here, so their first page faults fall outside the timed loop.
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        // Makes the compiler treat the copied bytes as read, so it can't drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_MemcpyOfTheSameBytes)->Unit(benchmark::kMicrosecond);
