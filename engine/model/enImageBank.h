// An image bank: its pictures, the map of character codes to pictures (which makes it a font) and
// the glyph table built from them; drawn by the renderer's 2D drawing.
#pragma once
#include "engine/model/enBankImage.h"
#include "engine/model/enFont.h"
#include "engine/render/enDrawableImageBank.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class enImageBank : public enDrawableImageBank {
public:
    /// Destroys the glyph table and makes it again: the code map in code order and each picture's
    /// width and height.
    void buildGlyphTable();
    const enFont* glyphTable() const { return m_font.get(); }

    int32_t pictureFor(uint16_t code) const override;
    bool pictureSize(int32_t picture, int32_t& width, int32_t& height) const override;
    int32_t partCount(int32_t picture) const override;
    bool croppedPart(int32_t picture, int32_t part, float f0, float f1, float g0, float g1, enSpriteQuad& out) const override;

    std::vector<enBankImage> pictures;
    std::map<uint16_t, uint16_t> codes;  // 16-bit code to 16-bit picture index

private:
    std::unique_ptr<enFont> m_font;
};
