// Image banks built in code for tests: textured parts and banks of a few glyphs.
#pragma once
#include "engine/model/enImageBank.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace sfTest {

/// A part over (x0, y0) to (x1, y1) of the bank's pixel space showing the texture's rectangle.
inline enImagePart texturedPart(const char* texture, int32_t x0, int32_t y0, int32_t x1, int32_t y1, float tu0 = 0, float tv0 = 0, float tu1 = 1,
                                float tv1 = 1) {
    enImagePart p;
    if (texture) p.texture = enResourceRef::fromPath(texture);
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1;
    p.tu0 = tu0, p.tv0 = tv0, p.tu1 = tu1, p.tv1 = tv1;
    return p;
}

/// A bank whose code i of the list maps to picture i, each picture one part; glyph table built.
inline enImageBank* glyphBank(std::initializer_list<std::pair<uint16_t, enImagePart>> glyphs) {
    auto* bank = new enImageBank();
    for (const auto& [code, part] : glyphs) {
        bank->codes[code] = uint16_t(bank->pictures.size());
        bank->pictures.emplace_back();
        bank->pictures.back().addPart(part);
    }
    bank->buildGlyphTable();
    return bank;
}

}  // namespace sfTest
