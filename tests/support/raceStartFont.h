// A countdown font built in code for the race-start tests: glyphs '1', '2', '3', 'G', 'O' and '!'
// of known sizes, handed out by a draw interface for the resource "Misc/Go/go" only.
#pragma once
#include <cstdint>

#include "engine/core/en2d.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enResourceRef.h"
#include "engine/render/enImageBank.h"

namespace sfTest {

class CountdownFont : public enGraphicsInterface {
public:
    CountdownFont() : m_font(enResourceRef::fromPath("Misc/Go/go")) {
        const struct {
            char c;
            int32_t w, h;
        } glyphs[] = {{'1', 10, 30}, {'2', 20, 30}, {'3', 22, 31}, {'G', 24, 30}, {'O', 26, 32}, {'!', 8, 28}};
        bank.glyphMap.assign(256, -1);
        for (const auto& g : glyphs) {
            bank.glyphMap[uint8_t(g.c)] = int32_t(bank.images.size());
            enBankImage image;
            image.width = g.w;
            image.height = g.h;
            bank.images.push_back(image);
        }
    }
    enImageBank* imageObject(en2d* part, int32_t word) override {
        (void)word;
        return part && part->current().resource == m_font ? &bank : nullptr;
    }

    enImageBank bank;

private:
    enResourceRef m_font;
};

}  // namespace sfTest
