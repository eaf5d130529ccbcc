// The builder's and marker editor's hot paths: packing data/ into data.sma beside deflating the same
// bytes read whole at level 9; the XML check of data/ beside parsing the same files; refilling
// 10,000 markers and their "C" column.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ui/wsUiBackend.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enFile.h"
#include "engine/data/enXmlTextReader.h"
#include "tests/support/quietStdout.h"
#include "tests/support/tempFolder.h"
#include "tools/wsMainCmdDataBuilder.h"
#include "tools/wsMainCmdZipBuilder.h"
#include "tools/wsMarkerEditor.h"

namespace {
namespace fs = std::filesystem;

// The file is opened in binary mode, so the string has exactly the bytes on disk. A file that
// can't be opened raises no error here: it gives an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A top folder whose data/ is the project's and whose layout is the shipped one.
struct DataTop {
    sfTest::TempFolder folder;
    DataTop() {
        // The data folder is linked, not copied, so a run reads the project's own files, while
        // data.sma is written beside the link in the temporary folder.
        fs::create_directory_symlink(std::string(SF_SOURCE_DIR) + "/data", folder.at("data"));
        fs::copy_file(std::string(SF_SOURCE_DIR) + "/data.sma layout.txt", folder.at("data.sma layout.txt"));
    }
};

void BM_PackData(benchmark::State& state) {
    DataTop top;
    // The builder is given no path, so it depends on the current folder. Declared after top, the
    // scope is destroyed first, while the temporary folder still exists.
    sfTest::CurrentFolderScope scope(top.folder.path());
    enFile::resetArchive();
    for (auto _ : state) {
        sfTest::QuietStdout quiet;
        wsMainCmdZipBuilder builder;
        builder.execute();
    }
    // Read once after the loop, so it is the size left by the last pass. file_size throws if no
    // data.sma was written.
    state.counters["bytes"] = double(fs::file_size(top.folder.at("data.sma")));
    enFile::resetArchive();
}
BENCHMARK(BM_PackData)->Unit(benchmark::kMillisecond);

// The names come from the same layout through the builder's own readLayout, and every file is read
// before the loop, so no disk access is timed.
void BM_DeflateDataWhole(benchmark::State& state) {
    const std::string layout = readAll(std::string(SF_SOURCE_DIR) + "/data.sma layout.txt");
    std::vector<std::string> files;
    for (const std::string& name : wsMainCmdZipBuilder::readLayout(layout.data(), layout.size(), "layout"))
        files.push_back(readAll(std::string(SF_SOURCE_DIR) + "/" + name));
    // One buffer serves all files and passes: once it has grown to the largest bound, resize no
    // longer allocates.
    std::vector<Bytef> out;
    for (auto _ : state)
        for (const std::string& f : files) {
            // n goes in as the room available and comes back as the compressed size, so it must be
            // set again for each file. compressBound is the worst case, so the output always fits.
            uLongf n = compressBound(uLong(f.size()));
            out.resize(n);
            compress2(out.data(), &n, reinterpret_cast<const Bytef*>(f.data()), uLong(f.size()), 9);
            benchmark::DoNotOptimize(out.data());
        }
}
BENCHMARK(BM_DeflateDataWhole)->Unit(benchmark::kMillisecond);

void BM_XmlCheckData(benchmark::State& state) {
    DataTop top;
    sfTest::CurrentFolderScope scope(top.folder.path());
    for (auto _ : state) {
        sfTest::QuietStdout quiet;
        wsMainCmdDataBuilder builder(true, false);
        builder.execute();
    }
}
BENCHMARK(BM_XmlCheckData)->Unit(benchmark::kMillisecond);

void BM_XmlParseSameFiles(benchmark::State& state) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(std::string(SF_SOURCE_DIR) + "/data")) {
        const std::string p = e.path().generic_string();
        // generic_string gives forward slashes on every platform, which the two searches rely on.
        // data/config/a.xml is kept; an .xml file in neither kind of folder is left out.
        if (e.is_regular_file() && e.path().extension() == ".xml" &&
            (p.find("/config/") != std::string::npos || p.find("/scenes/") != std::string::npos))
            files.push_back(p);
    }
    for (auto _ : state)
        for (const std::string& f : files) {
            const std::string text = readAll(f);  // read each time, as the check does
            enXmlTextReader reader;
            // The caller owns the parsed tree. Deleting it in the loop keeps memory level, and
            // puts the freeing into the measured time.
            delete reader.parse(text.data(), text.size());
        }
}
BENCHMARK(BM_XmlParseSameFiles)->Unit(benchmark::kMillisecond);

void BM_MarkerRefill10000(benchmark::State& state) {
    wsScriptedUi ui;
    wsUiBackend::install(&ui);
    enMarkerListRegistry::instance().clear();
    enMarkerList* list = enMarkerListRegistry::instance().create(enName("Bench"));
    // The markers form a grid of 100 by 100: i = 1234 gives 34 as the first value and, by integer
    // division, 12 as the third.
    for (int i = 0; i < 10000; ++i) list->append(enMarker{float(i % 100), 0, float(i / 100), 0, 0, 0});
    wsMarkerEditor editor;
    editor.open(WS_NO_WINDOW);
    // The registry was cleared before "Bench" was created, so row 0 can only be that list. It has
    // to be chosen before a marker row can be clicked.
    editor.clickRow(wsMarkerEditor::LISTS, 0);
    editor.clickRow(wsMarkerEditor::MARKERS, 5);
    for (auto _ : state) editor.refillMarkers();
    // The editor closes while its list and the back-end are still there. The back-end pointer must
    // be taken out before ui, a local, is destroyed.
    editor.close();
    enMarkerListRegistry::instance().clear();
    wsUiBackend::install(nullptr);
}
BENCHMARK(BM_MarkerRefill10000)->Unit(benchmark::kMillisecond);

}  // namespace
