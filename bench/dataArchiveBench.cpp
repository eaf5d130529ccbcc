// Reading every member of a 20 MB data archive through our reader, against plain raw inflate of the
// same compressed bytes (the ratio of the two is the figure that matters) and against inflate plus crc32.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/enArchive.h"
#include "engine/data/enArchiveIndex.h"
#include "tests/support/archiveWriter.h"

namespace {

struct Fixture {
    std::vector<uint8_t> archive;
    std::vector<std::string> names;
    std::vector<std::vector<uint8_t>> deflated;  // the same members, compressed alone
    std::vector<size_t> sizes;
    size_t totalUncompressed = 0;
};

const Fixture& fixture() {
    static const Fixture f = [] {
        Fixture fx;
        sfTest::ArchiveWriter w;
        size_t compressed = 0;
        for (int i = 0; compressed < (20u << 20); ++i) {
            sfTest::ArchiveMember m;
            char name[64];
            std::snprintf(name, sizeof name, "pc/graphics/member%03d.dds", i);
            m.name = name;
            m.data = sfTest::sampleBytes(512 * 1024, uint32_t(i + 1));
            m.deflate = true;
            m.altered = i % 2 == 1;
            fx.deflated.push_back(sfTest::rawDeflate(m.data));
            compressed += fx.deflated.back().size();
            fx.sizes.push_back(m.data.size());
            fx.totalUncompressed += m.data.size();
            fx.names.push_back(name);
            w.add(std::move(m));
        }
        fx.archive = w.finish();
        return fx;
    }();
    return f;
}

/// Raw inflate of member `i` of the fixture's compressed copies into `out`.
int inflateMember(const Fixture& f, size_t i, unsigned char* out) {
    z_stream s{};
    inflateInit2(&s, -MAX_WBITS);
    s.next_in = const_cast<Bytef*>(f.deflated[i].data());
    s.avail_in = uInt(f.deflated[i].size());
    s.next_out = out;
    s.avail_out = uInt(f.sizes[i]);
    const int r = inflate(&s, Z_FINISH);
    inflateEnd(&s);
    return r;
}

}  // namespace

static void BM_ArchiveReadAllMembers(benchmark::State& state) {
    const Fixture& f = fixture();
    std::unique_ptr<enArchive> archive(enArchive::openMemory(f.archive.data(), f.archive.size()));
    enArchiveIndex index(archive.get(), 0);
    std::vector<char> out(512 * 1024);
    for (auto _ : state) {
        for (const std::string& name : f.names) {
            index.locate(name.c_str());
            archive->openMember();
            const int n = archive->readMember(out.data(), uint32_t(out.size()));
            benchmark::DoNotOptimize(n);
            archive->closeMember();
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.totalUncompressed));
    state.counters["archiveMB"] = double(f.archive.size()) / (1 << 20);
}
BENCHMARK(BM_ArchiveReadAllMembers)->Unit(benchmark::kMillisecond);

static void BM_ZlibInflateSameMembers(benchmark::State& state) {
    const Fixture& f = fixture();
    std::vector<unsigned char> out(512 * 1024);
    for (auto _ : state) {
        for (size_t i = 0; i < f.deflated.size(); ++i) benchmark::DoNotOptimize(inflateMember(f, i, out.data()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.totalUncompressed));
}
BENCHMARK(BM_ZlibInflateSameMembers)->Unit(benchmark::kMillisecond);

// The same inflate with the crc32 check our reader must make: the reader's own cost is the gap to this.
static void BM_ZlibInflateAndCrcSameMembers(benchmark::State& state) {
    const Fixture& f = fixture();
    std::vector<unsigned char> out(512 * 1024);
    for (auto _ : state) {
        for (size_t i = 0; i < f.deflated.size(); ++i) {
            benchmark::DoNotOptimize(inflateMember(f, i, out.data()));
            benchmark::DoNotOptimize(crc32(0, out.data(), uInt(f.sizes[i])));
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.totalUncompressed));
}
BENCHMARK(BM_ZlibInflateAndCrcSameMembers)->Unit(benchmark::kMillisecond);
