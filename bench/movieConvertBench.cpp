// The movie frame copy: a 640 by 480 BGR frame converted into a locked texture level, in both formats the
// player writes, against libswscale converting the same frame from BGR24 to BGRA.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/sound/wsTextureRenderer.h"
#include "platform/gfx/null/gfxNullDevice.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace {
constexpr int32_t kWidth = 640, kHeight = 480;
// Rows are padded to a multiple of four bytes. 640 pixels need 1920 bytes, and (1920 + 3) & ~3 is
// 1920 again, so this width has no padding; 642 pixels would go from 1926 to 1928.
constexpr size_t kPitch = (kWidth * 3 + 3) & ~3;

std::vector<uint8_t> frame() {
    std::vector<uint8_t> bytes(kPitch * kHeight);
    uint32_t s = 12345;
    // The seed is fixed, so each run converts the same bytes. The top eight bits are kept because
    // the low bits of such a generator repeat after short periods.
    for (uint8_t& b : bytes) b = uint8_t((s = s * 1103515245u + 12345u) >> 24);
    return bytes;
}

void convertIntoTexture(benchmark::State& state, uint32_t format) {
    gfxNullSystem* system = new gfxNullSystem();
    gfxPresentParams p;
    p.windowed = true;
    gfxDevice* device = nullptr;
    system->createDevice(0, GFX_DEVTYPE_HAL, 0, GFX_CREATE_SOFTWARE_VERTEXPROCESSING, p, &device);
    gfxTexture* texture = nullptr;
    device->createTexture(1024, 512, 1, 0, format, GFX_POOL_MANAGED, &texture);
    const std::vector<uint8_t> source = frame();
    for (auto _ : state) {
        gfxLockedRect locked;
        texture->lockRect(0, locked, nullptr, 0);
        // The texture level is larger than the frame, so target rows lie locked.pitch bytes apart.
        // Lock and unlock are timed along with the conversion.
        wsConvertMovieRows(source.data(), kPitch, kWidth, kHeight, static_cast<uint8_t*>(locked.bits), locked.pitch, format);
        texture->unlockRect(0);
        benchmark::ClobberMemory();
    }
    // Items are pixels, 307,200 per iteration, so the rates of both converters compare directly.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    texture->release();
    device->release();
    system->release();
}
}  // namespace

static void BM_MovieFrameIntoA8R8G8B8(benchmark::State& state) { convertIntoTexture(state, GFX_FMT_A8R8G8B8); }
BENCHMARK(BM_MovieFrameIntoA8R8G8B8);

static void BM_MovieFrameIntoA1R5G5B5(benchmark::State& state) { convertIntoTexture(state, GFX_FMT_A1R5G5B5); }
BENCHMARK(BM_MovieFrameIntoA1R5G5B5);

static void BM_SwscaleBgr24ToBgra(benchmark::State& state) {
    const std::vector<uint8_t> source = frame();
    std::vector<uint8_t> target(size_t(kWidth) * 4 * kHeight);
    // Source and target sizes are equal, so only the pixel format changes and SWS_POINT asks for
    // no filtering.
    SwsContext* sws = sws_getContext(kWidth, kHeight, AV_PIX_FMT_BGR24, kWidth, kHeight, AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
    // Both formats are packed, so only plane 0 is used.
    const uint8_t* in[4] = {source.data(), nullptr, nullptr, nullptr};
    const int inStride[4] = {int(kPitch), 0, 0, 0};
    uint8_t* out[4] = {target.data(), nullptr, nullptr, nullptr};
    const int outStride[4] = {kWidth * 4, 0, 0, 0};
    for (auto _ : state) {
        sws_scale(sws, in, inStride, 0, kHeight, out, outStride);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    sws_freeContext(sws);
}
BENCHMARK(BM_SwscaleBgr24ToBgra);
