// Reading a 1024 x 1024 texture stream with its whole mip chain (11 levels, 5.6 MB) through the
// texture-stream reader, against one fread of the same file (the goal: within 2x), and building
// the device texture from the read levels on the null device.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/enFile.h"
#include "engine/model/enTexture.h"
#include "engine/model/enTextureStreamReader.h"
#include "tests/support/archiveWriter.h"
#include "tests/support/tempFolder.h"
#include "tests/support/textureRig.h"
#include "tools/texgen/texGenPaint.h"

namespace {

struct Fixture {
    sfTest::TempFolder folder;
    std::string path;
    size_t bytes = 0;
};

const Fixture& fixture() {
    static Fixture* f = [] {
        auto* fx = new Fixture();
        texGenImage top;
        top.width = top.height = 1024;
        top.pixels.resize(1024 * 1024);
        for (size_t i = 0; i < top.pixels.size(); ++i) top.pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
        texGenStream s;
        s.images = texGenMipChain(top);
        const std::vector<uint8_t> bytes = texGenWriteStream(s);
        fx->path = fx->folder.at("big.dxt");
        sfTest::writeBytes(fx->path, bytes);
        fx->bytes = bytes.size();
        return fx;
    }();
    return *f;
}

/// One fread of the whole file into a buffer made for it.
void BM_FreadWholeFile(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        std::unique_ptr<uint8_t[]> buffer(new uint8_t[f.bytes]);
        FILE* file = std::fopen(f.path.c_str(), "rb");
        const size_t got = std::fread(buffer.get(), 1, f.bytes, file);
        std::fclose(file);
        benchmark::DoNotOptimize(buffer.get());
        if (got != f.bytes) state.SkipWithError("short read");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes));
}
BENCHMARK(BM_FreadWholeFile)->Unit(benchmark::kMillisecond);

/// The texture manager's way: open, header, then every level's block into its own image.
void BM_ReadTextureStream(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        enFile file;
        file.open(f.path.c_str(), false, true);
        enTextureStreamReader reader(file, f.path.c_str());
        std::unique_ptr<enTextureObject> t = reader.readTextureStream(reader.readHeader(), false, "big");
        file.close();
        if (!t || t->asTexture()->images().size() != 11) state.SkipWithError("stream not read");
        benchmark::DoNotOptimize(t.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes));
}
BENCHMARK(BM_ReadTextureStream)->Unit(benchmark::kMillisecond);

/// The levels of the read stream loaded into a device texture of the null device (at TextureDepth
/// 32, the A8R8G8B8 copy; at 16, the conversion to R5G6B5).
void BM_BuildDeviceTexture(benchmark::State& state) {
    const Fixture& f = fixture();
    sfTest::TextureRig rig(sfTest::allTextureFormats(), sfTest::commonDepthFormats(), int(state.range(0)));
    rig.log().enabled = false;
    enFile file;
    file.open(f.path.c_str(), false, true);
    enTextureStreamReader reader(file, f.path.c_str());
    std::unique_ptr<enTextureObject> t = reader.readTextureStream(reader.readHeader(), false, "big");
    file.close();
    for (auto _ : state) {
        t->releaseDeviceObject();
        if (!t->ensureLoaded()) state.SkipWithError("no device texture");
    }
    t.reset();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes));
}
BENCHMARK(BM_BuildDeviceTexture)->Arg(32)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
