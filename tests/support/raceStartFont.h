// A countdown font built in code for the race-start tests: glyphs '1', '2', '3', 'G', 'O' and '!'
// of known sizes, handed out by a draw interface for the resource "Misc/Go/go" only.
#pragma once
#include <cstdint>

#include "engine/core/en2d.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enResourceRef.h"
#include "tests/support/imageBankBuilder.h"

namespace sfTest {

class CountdownFont : public enGraphicsInterface {
public:
    CountdownFont() : m_font(enResourceRef::fromPath("Misc/Go/go")) {
        const struct {
            char c;
            int32_t w, h;
        } glyphs[] = {{'1', 10, 30}, {'2', 20, 30}, {'3', 22, 31}, {'G', 24, 30}, {'O', 26, 32}, {'!', 8, 28}};
        for (const auto& g : glyphs) {
            bank.codes[uint16_t(uint8_t(g.c))] = uint16_t(bank.pictures.size());
            bank.pictures.emplace_back();
            bank.pictures.back().addPart(texturedPart(nullptr, 0, 0, g.w, g.h));
        }
        bank.buildGlyphTable();
    }
    enDrawableImageBank* imageObject(en2d* part, int32_t word) override {
        (void)word;
        return part && part->current().resource == m_font ? &bank : nullptr;
    }

    enImageBank bank;

private:
    enResourceRef m_font;
};

}  // namespace sfTest
