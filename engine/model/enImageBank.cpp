// enImageBank: the glyph table and the drawing's view of pictures and their cropped parts.
#include "engine/model/enImageBank.h"

// Answers which picture a character code maps to, how big it is and what quad draws a cropped part
// of it. The glyph table is a snapshot of codes and picture sizes that lookups prefer once it
// exists, so call this again after changing either.
void enImageBank::buildGlyphTable() {
    m_font = std::make_unique<enFont>();
    m_font->codes = codes;
    m_font->sizes.reserve(pictures.size());
    for (enBankImage& p : pictures) m_font->sizes.emplace_back(p.width(), p.height());
    m_font->buildByteTable();
}

// Returns -1 both for an unmapped code and for one mapped past the last picture.
int32_t enImageBank::pictureFor(uint16_t code) const {
    const std::map<uint16_t, uint16_t>& map = m_font ? m_font->codes : codes;
    auto it = map.find(code);
    if (it == map.end() || it->second >= pictures.size()) return -1;
    return it->second;
}

bool enImageBank::pictureSize(int32_t picture, int32_t& width, int32_t& height) const {
    if (picture < 0 || size_t(picture) >= pictures.size()) return false;
    // Pictures added after the table was built lie past its sizes and fall through to their own
    // bounds.
    if (m_font && size_t(picture) < m_font->sizes.size()) {
        width = m_font->sizes[size_t(picture)].first;
        height = m_font->sizes[size_t(picture)].second;
        return true;
    }
    // No glyph table yet: the picture's own bounds.
    enBankImage copy = pictures[size_t(picture)];
    width = copy.width();
    height = copy.height();
    return true;
}

int32_t enImageBank::partCount(int32_t picture) const {
    return picture >= 0 && size_t(picture) < pictures.size() ? int32_t(pictures[size_t(picture)].partCount()) : 0;
}

// On false, out is untouched, because it is filled only after the crop succeeds.
bool enImageBank::croppedPart(int32_t picture, int32_t part, float f0, float f1, float g0, float g1, enSpriteQuad& out) const {
    if (picture < 0 || size_t(picture) >= pictures.size()) return false;
    // The crop computes bounds on the picture it is given; drawing leaves the bank as it is.
    enBankImage& image = const_cast<enBankImage&>(pictures[size_t(picture)]);
    if (part < 0 || size_t(part) >= image.partCount()) return false;
    enImagePart cut;
    if (!image.cropPart(cut, size_t(part), f0, f1, g0, g1)) return false;
    out.texture = cut.drawnTexture();
    const float x0 = float(cut.x0), y0 = float(cut.y0), x1 = float(cut.x1), y1 = float(cut.y1);
    // Vertices go left to right, then down a row, not around the edge; uv must keep the same
    // order. A part from (10, 20) to (42, 52) gives (10, 20), (42, 20), (10, 52), (42, 52).
    const float corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    const float uv[4][2] = {{cut.tu0, cut.tv0}, {cut.tu1, cut.tv0}, {cut.tu0, cut.tv1}, {cut.tu1, cut.tv1}};
    for (int v = 0; v < 4; ++v)
        for (int k = 0; k < 2; ++k) {
            out.corners[v][k] = corners[v][k];
            out.uv[v][k] = uv[v][k];
        }
    return true;
}
