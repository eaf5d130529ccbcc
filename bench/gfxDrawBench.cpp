// 10,000 small draws a frame through the state caches, into the recording back-end (log on,
// emptied each frame) and into the OpenGL back-end off screen (skipped when no context can be made).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"

namespace {

constexpr int kDraws = 10000;

struct Vertex {
    float x, y, z, rhw;
    uint32_t diffuse;
};

/// One frame: each draw is a material with a few states and a two-triangle quad of its own from
/// one shared vertex buffer. `alternate`: blending and culling change from draw to draw (the
/// worst order); otherwise they stay, as in a frame sorted by material.
void frame(gfxDevice* device, enDeviceState& caches, gfxVertexBuffer* vb, const enName* materials, bool alternate) {
    device->beginScene();
    caches.openBucket(0);
    device->clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    for (int i = 0; i < kDraws; ++i) {
        caches.beginMaterial(materials[i & 7], 0);
        caches.renderStates().set(GFX_RS_ALPHABLENDENABLE, alternate ? (i & 1) : 1);
        caches.renderStates().set(GFX_RS_CULLMODE, alternate && (i & 2) ? GFX_CULL_NONE : GFX_CULL_CCW);
        caches.stageStates().set(0, GFX_TSS_COLOROP, GFX_TOP_SELECTARG1);
        caches.stageStates().set(0, GFX_TSS_COLORARG1, GFX_TA_DIFFUSE);
        caches.bindings().setFVF(GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE);
        caches.bindings().setStreamSource(0, vb, 0, sizeof(Vertex));
        caches.applyChanges();
        device->drawPrimitive(GFX_PT_TRIANGLESTRIP, uint32_t(i % 1000) * 4, 2);
    }
    device->endScene();
    device->present();
}

gfxVertexBuffer* makeQuads(gfxDevice* device) {
    gfxVertexBuffer* vb = nullptr;
    device->createVertexBuffer(1000 * 4 * sizeof(Vertex), GFX_USAGE_WRITEONLY, 0, GFX_POOL_MANAGED, &vb);
    void* bytes = nullptr;
    vb->lock(0, 0, &bytes, 0);
    auto* v = static_cast<Vertex*>(bytes);
    for (int q = 0; q < 1000; ++q) {
        const float x = float(q % 40) * 8.0f, y = float(q / 40) * 8.0f;
        const uint32_t c = 0xFF000000u | uint32_t(q * 2654435761u >> 8);
        v[q * 4 + 0] = {x, y, 0.5f, 1, c};
        v[q * 4 + 1] = {x + 6, y, 0.5f, 1, c};
        v[q * 4 + 2] = {x, y + 6, 0.5f, 1, c};
        v[q * 4 + 3] = {x + 6, y + 6, 0.5f, 1, c};
    }
    vb->unlock();
    return vb;
}

void run(benchmark::State& state, gfxSystem* system, gfxRecordLog* log, bool alternate) {
    gfxPresentParams p;
    p.backBufferWidth = 320;
    p.backBufferHeight = 240;
    p.backBufferFormat = GFX_FMT_X8R8G8B8;
    p.enableAutoDepthStencil = true;
    p.autoDepthStencilFormat = GFX_FMT_D24S8;
    gfxDevice* device = nullptr;
    if (system->createDevice(0, GFX_DEVTYPE_HAL, 0, GFX_CREATE_HARDWARE_VERTEXPROCESSING, p, &device) != GFX_OK) {
        state.SkipWithError("no device");
        return;
    }
    gfxVertexBuffer* vb = makeQuads(device);
    enName materials[8];
    for (int i = 0; i < 8; ++i) materials[i] = enName(("Bench/Material" + std::to_string(i)).c_str());
    {
        enDeviceState caches(device);
        for (auto _ : state) {
            frame(device, caches, vb, materials, alternate);
            if (log) log->clear();
        }
        // A frame is only done when the driver has drawn it: read one pixel back.
        gfxSurface* back = nullptr;
        device->backBuffer(0, 0, &back);
        gfxLockedRect lr;
        if (back->lockRect(lr, nullptr, GFX_LOCK_READONLY) == GFX_OK) back->unlockRect();
        back->release();
        state.SetItemsProcessed(int64_t(state.iterations()) * kDraws);
        state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }
    vb->release();
    device->release();
}

}  // namespace

static void BM_TenThousandDrawsRecording(benchmark::State& state) {
    auto* system = new gfxRecordingSystem();
    run(state, system, system->log().get(), state.range(0) != 0);
    system->release();
}
BENCHMARK(BM_TenThousandDrawsRecording)->ArgName("alternate")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

static void BM_TenThousandDrawsOpenGL(benchmark::State& state) {
    std::string why;
    if (!gfxGlOffscreenAvailable(why)) {
        state.SkipWithError(("no off-screen OpenGL context: " + why).c_str());
        return;
    }
    auto* system = new gfxGlSystem();
    run(state, system, nullptr, state.range(0) != 0);
    system->release();
}
BENCHMARK(BM_TenThousandDrawsOpenGL)->ArgName("alternate")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
