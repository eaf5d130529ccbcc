// Widget hot paths: a tick of unchanged text widgets and of forty unchanged widgets of five kinds, a
// wrapped paragraph's layout, and text measurement against a plain loop over a width table.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUIFormattedTextAI.h"
#include "engine/ui/enUIText.h"
#include "engine/ui/gaLocal.h"
#include "tests/support/uiFontRig.h"
#include "tests/support/uiWidgetRig.h"

namespace {

// Every byte value has a glyph, so no sample character is missing from the font. Widths run from 6
// to 12: 'A' is 65, 65 % 7 is 2, so it is 8 wide.
enFont fullFont() {
    enFont f;
    for (int c = 0; c < 256; ++c) {
        // Code c points to entry c of sizes, which holds only while both are filled in the same
        // order.
        f.codes[uint16_t(c)] = uint16_t(c);
        f.sizes.emplace_back(6 + c % 7, 20);
    }
    f.buildByteTable();  // as a loaded image bank's glyph table is
    return f;
}

// Whole words are added until there are at least n characters, then the end is cut off. For 64 the
// loop stops at 70, inside the second "canyon ", leaving just its "c".
std::string sampleText(size_t n) {
    const char* words[] = {"gravel ", "dust ", "ridge ", "canyon ", "throttle ", "switchback "};
    std::string s;
    for (size_t i = 0; s.size() < n; ++i) s += words[i % 6];
    s.resize(n);
    return s;
}

void BM_MeasureText(benchmark::State& state) {
    const enFont f = fullFont();
    const std::string s = sampleText(64);
    for (auto _ : state) {
        int32_t w, h;
        f.measureText(s.c_str(), w, h);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_MeasureText);

void BM_PlainWidthLoop(benchmark::State& state) {
    int32_t widths[256];
    // The same width formula as in fullFont; change both together or the two timings no longer
    // compare.
    for (int c = 0; c < 256; ++c) widths[c] = 6 + c % 7;
    const std::string s = sampleText(64);
    for (auto _ : state) {
        int32_t w = 0;
        // The unsigned type keeps bytes above 127 from becoming negative indices.
        for (unsigned char c : s) w += widths[c];
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_PlainWidthLoop);

void BM_FortyUnchangedTexts(benchmark::State& state) {
    sfTest::UiBanksInstalled rig;
    rig.banks.addFontId(2, 10, 20, 5);
    std::vector<enEgg*> eggs;
    // The vector owns the widgets; they are not set as behaviours of the eggs, so start and update
    // are called by hand with the matching egg.
    std::vector<enUIText> texts(40);
    for (enUIText& t : texts) {
        enEgg* e = new enEgg();
        e->set2d(new en2d());
        t.fontId = 2;
        t.fontResource = enResourceRef::fromPath(gaLocal::instance().fontPath(2));
        t.setText("Lap 3 of 5");
        // Started and updated once before timing, so the loop sees only texts that have not
        // changed since.
        t.start(e);
        t.update(e);
        eggs.push_back(e);
    }
    for (auto _ : state)
        for (size_t i = 0; i < texts.size(); ++i) texts[i].update(eggs[i]);
    enEggManager::instance().clear();
}
BENCHMARK(BM_FortyUnchangedTexts);

// Forty settled widgets of five kinds (menu rows, buttons, tiles, multistates, sliders), none highlighted.
void BM_FortyUnchangedWidgets(benchmark::State& state) {
    sfTest::UiFortyWidgets widgets;
    // Sixty untimed ticks let the widgets settle first.
    for (int i = 0; i < 60; ++i) widgets.tick();
    for (auto _ : state) widgets.tick();
}
BENCHMARK(BM_FortyUnchangedWidgets);

void BM_ParagraphLayout(benchmark::State& state) {
    sfTest::UiBanksInstalled rig;
    rig.banks.addFontId(2, 10, 20, 5);
    enEgg* e = new enEgg();
    e->set2d(new en2d());
    enUIFormattedTextAI w;
    w.fontId = 2;
    w.fontResource = enResourceRef::fromPath(gaLocal::instance().fontPath(2));
    w.widthLimit = 300;
    const std::string s = sampleText(1000);
    for (auto _ : state) {
        // The text is set again in every pass, so the time covers setText and update together, for
        // 1000 characters against a width limit of 300.
        w.setText(s.c_str());
        w.update(e);
    }
    enEggManager::instance().clear();
}
BENCHMARK(BM_ParagraphLayout);

}  // namespace
