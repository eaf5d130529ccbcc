// Fonts and image banks built in code for the widget tests, handed out by a draw interface by the
// resource of the 2D part's current record.
#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/en2d.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enResourceRef.h"
#include "engine/ui/gaLocal.h"
#include "tests/support/imageBankBuilder.h"

namespace sfTest {

class UiBanks : public enGraphicsInterface {
public:
    /// A bank over `path` whose codes `first`..`last` are glyphs of width `w` (blank: `blankW`) and
    /// height `h`; code i maps to picture i - first.
    enImageBank& addFont(const char* path, int32_t w, int32_t h, int32_t blankW, uint16_t first = 0, uint16_t last = 255) {
        auto bank = std::make_unique<enImageBank>();
        for (uint32_t c = first; c <= last; ++c) {
            const int32_t width = c == ' ' ? blankW : w;
            bank->codes[uint16_t(c)] = uint16_t(bank->pictures.size());
            bank->pictures.emplace_back();
            bank->pictures.back().addPart(texturedPart(nullptr, 0, 0, width, h));
        }
        bank->buildGlyphTable();
        enImageBank& out = *bank;
        m_banks[enResourceRef::fromPath(path).id()] = std::move(bank);
        return out;
    }
    enImageBank& addFontId(int32_t fontId, int32_t w, int32_t h, int32_t blankW, uint16_t first = 0, uint16_t last = 255) {
        return addFont(gaLocal::instance().fontPath(fontId), w, h, blankW, first, last);
    }
    /// Gives the code's picture a new size and builds the glyph table again.
    static void setGlyph(enImageBank& bank, uint16_t code, int32_t w, int32_t h) {
        auto it = bank.codes.find(code);
        if (it == bank.codes.end()) return;
        bank.pictures[it->second] = enBankImage();
        bank.pictures[it->second].addPart(texturedPart(nullptr, 0, 0, w, h));
        bank.buildGlyphTable();
    }
    enDrawableImageBank* imageObject(en2d* part, int32_t word) override {
        (void)word;
        if (!part || part->records().empty()) return nullptr;
        auto it = m_banks.find(part->records().back().resource.id());
        return it == m_banks.end() ? nullptr : it->second.get();
    }

private:
    std::map<int32_t, std::unique_ptr<enImageBank>> m_banks;
};

/// Installs the banks as the draw interface for the scope of a test.
struct UiBanksInstalled {
    UiBanks banks;
    UiBanksInstalled() { enGraphicsHooks::instance().draw = &banks; }
    ~UiBanksInstalled() { enGraphicsHooks::instance().resetToDefaults(); }
};

}  // namespace sfTest
