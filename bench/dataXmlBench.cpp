// XML text read and write of a 1 MB scene-like file, and binary XML read and write of a player file.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/enXmlNode.h"
#include "engine/data/enBinaryXml.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/data/enXmlTextWriter.h"
#include "tests/support/sceneText.h"

namespace {

// Times reading and writing of text and binary XML over generated trees. Inputs are prepared
// outside the timing, mostly by the opposite operation: the text reader gets text the writer made,
// the text writer a tree parsed from that text, and the binary reader a buffer the binary writer
// filled. Both text benchmarks share one scene text, built on first use and kept for later calls.
const std::string& sceneText() {
    static const std::string text = [] {
        std::unique_ptr<enXmlNode> tree(sfTest::makeSceneTree(1u << 20));
        std::unique_ptr<char[]> buffer;
        size_t length = 0;
        enXmlTextWriter::write(tree.get(), buffer, length);
        // Copied by its length, since the buffer is freed when the lambda returns.
        return std::string(buffer.get(), length);
    }();
    return text;
}

}  // namespace

static void BM_XmlTextRead1MB(benchmark::State& state) {
    const std::string& text = sceneText();
    for (auto _ : state) {
        enXmlTextReader reader;
        // The tree dies at the end of each pass, so freeing it is timed along with the parse.
        std::unique_ptr<enXmlNode> root(reader.parse(text.data(), text.size()));
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_XmlTextRead1MB)->Unit(benchmark::kMillisecond);

static void BM_XmlTextWrite1MB(benchmark::State& state) {
    enXmlTextReader reader;
    const std::string& text = sceneText();
    std::unique_ptr<enXmlNode> root(reader.parse(text.data(), text.size()));
    // Lives outside the loop because the byte rate below needs the length the last write gave.
    size_t length = 0;
    for (auto _ : state) {
        // Empty at the start of each pass, so no pass can reuse the memory of the one before.
        std::unique_ptr<char[]> buffer;
        enXmlTextWriter::write(root.get(), buffer, length);
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(length));
}
BENCHMARK(BM_XmlTextWrite1MB)->Unit(benchmark::kMillisecond);

// A player file of 1,000 values of every packed type (a broker holds at most 1023 children).
static void BM_BinaryXmlWrite(benchmark::State& state) {
    std::unique_ptr<enXmlNode> root(sfTest::makeProfileTree(1000));
    size_t length = 0;
    for (auto _ : state) {
        std::unique_ptr<char[]> buffer;
        enBinaryXml::write(root.get(), buffer, length);
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(length));
    state.counters["bytes"] = double(length);
}
BENCHMARK(BM_BinaryXmlWrite)->Unit(benchmark::kMicrosecond);

static void BM_BinaryXmlRead(benchmark::State& state) {
    std::unique_ptr<enXmlNode> tree(sfTest::makeProfileTree(1000));
    std::unique_ptr<char[]> buffer;
    size_t length = 0;
    // Written once before timing; buffer must outlive the loop, which reads through its raw
    // pointer.
    enBinaryXml::write(tree.get(), buffer, length);
    for (auto _ : state) {
        std::unique_ptr<enXmlNode> root(enBinaryXml::read(buffer.get(), length));
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(length));
}
BENCHMARK(BM_BinaryXmlRead)->Unit(benchmark::kMicrosecond);
