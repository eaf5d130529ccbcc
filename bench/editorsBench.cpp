// The editors' hot paths: the broker editor's tree of 5,000 values; the EGG cursor's rebuild and
// refresh of 2,000 EGGs beside hatching the same descriptors; a cursor tick moving 500 selected EGGs.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "tests/support/editorScenario.h"
#include "tools/wsBrokerEditor.h"
#include "tools/wsEditorCursor.h"

namespace {

// Times editor work that goes through process-wide objects: the broker, the list registry, the
// entity manager and the input manager. Each benchmark therefore clears its broker values or lists
// before it starts and cleans up at the end, so that one does not weigh on the next. The cursor
// rebuild and the plain hatching use lists made by the same call, so the gap between their times
// is what the cursor adds.
void BM_BrokerTreeFill5000(benchmark::State& state) {
    enBroker::instance().clear();
    sfTest::fillBrokerValues(5000);
    wsBrokerEditor editor;
    editor.open(WS_NO_WINDOW);
    for (auto _ : state) editor.command(wsBrokerEditor::VIEW_REFRESH);
    editor.close();
    enBroker::instance().clear();
}
BENCHMARK(BM_BrokerTreeFill5000)->Unit(benchmark::kMillisecond);

void BM_CursorRebuildRefresh2000(benchmark::State& state) {
    enEggListRegistry::instance().clear();
    sfTest::makeEggList("Bench", 2000);
    wsEggEditorCursor cursor;
    cursor.setList(enName("Bench"));
    for (auto _ : state) {
        cursor.rebuild();
        cursor.refresh();
        // Removal stays out of the timing, but must happen every pass or the shadows of earlier
        // passes would pile up.
        state.PauseTiming();
        cursor.removeShadows();
        enEggManager::instance().update();  // the killed shadows go
        state.ResumeTiming();
    }
    enEggManager::instance().clear();
    enEggListRegistry::instance().clear();
}
BENCHMARK(BM_CursorRebuildRefresh2000)->Unit(benchmark::kMillisecond);

void BM_HatchSame2000(benchmark::State& state) {
    enEggListRegistry::instance().clear();
    enEggDescriptorList* list = sfTest::makeEggList("Bench", 2000);
    std::vector<enEgg*> made;
    // Keeps vector growth out of the timing; clear leaves the capacity, so this serves every pass.
    made.reserve(2000);
    for (auto _ : state) {
        for (auto& d : *list) made.push_back(createEggFromDescriptor(*d));
        state.PauseTiming();
        for (enEgg* e : made) e->kill();
        // Emptied before the update, so no pointers to killed entities are kept.
        made.clear();
        enEggManager::instance().update();
        state.ResumeTiming();
    }
    enEggManager::instance().clear();
    enEggListRegistry::instance().clear();
}
BENCHMARK(BM_HatchSame2000)->Unit(benchmark::kMillisecond);

void BM_CursorTickMoving500(benchmark::State& state) {
    enEggListRegistry::instance().clear();
    sfTest::makeEggList("Bench", 500);
    sfTest::HeldKeys keys;
    keys.held = "d";
    // The input manager is given the address of a local, so resetToDefaults must run before this
    // function returns.
    enInputManager::instance().setKeyboard(&keys);
    wsEggEditorCursor cursor;
    cursor.setList(enName("Bench"));
    cursor.rebuild();
    // One flag for each of the 500 descriptors; the two counts must change together.
    cursor.setSelection(std::vector<bool>(500, true));
    cursor.startEditing();
    enEgg& holder = *new enEgg();
    for (auto _ : state) cursor.update(&holder);
    cursor.stopEditing();
    enInputManager::instance().resetToDefaults();
    enEggManager::instance().clear();
    enEggListRegistry::instance().clear();
}
BENCHMARK(BM_CursorTickMoving500)->Unit(benchmark::kMicrosecond);

}  // namespace
