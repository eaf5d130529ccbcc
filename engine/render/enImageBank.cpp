// Glyph lookup and part cropping of image banks, checked against the bank's own counts.
#include "engine/render/enImageBank.h"

#include <algorithm>

const enBankImage* enImageBank::imageFor(uint16_t glyph) const {
    if (glyph >= glyphMap.size()) return nullptr;
    const int32_t index = glyphMap[glyph];
    if (index < 0 || size_t(index) >= images.size()) return nullptr;
    return &images[size_t(index)];
}

bool enImagePart::clip(float u0, float u1, float v0, float v1, enImagePart& out) const {
    // The part covers a box of the picture in both position and texture space; the clip range is
    // a fraction of the picture, laid on the part's texture box.
    const float tu0 = std::min(uv[0][0], uv[3][0]), tu1 = std::max(uv[0][0], uv[3][0]);
    const float tv0 = std::min(uv[0][1], uv[3][1]), tv1 = std::max(uv[0][1], uv[3][1]);
    const float cu0 = std::max(tu0, u0), cu1 = std::min(tu1, u1), cv0 = std::max(tv0, v0), cv1 = std::min(tv1, v1);
    if (cu1 <= cu0 || cv1 <= cv0) return false;
    out = *this;
    const float x0 = corners[0][0], x1 = corners[3][0], y0 = corners[0][1], y1 = corners[3][1];
    const auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float fu0 = tu1 > tu0 ? (cu0 - tu0) / (tu1 - tu0) : 0.0f, fu1 = tu1 > tu0 ? (cu1 - tu0) / (tu1 - tu0) : 1.0f;
    const float fv0 = tv1 > tv0 ? (cv0 - tv0) / (tv1 - tv0) : 0.0f, fv1 = tv1 > tv0 ? (cv1 - tv0) / (tv1 - tv0) : 1.0f;
    const float nx0 = lerp(x0, x1, fu0), nx1 = lerp(x0, x1, fu1), ny0 = lerp(y0, y1, fv0), ny1 = lerp(y0, y1, fv1);
    const float corner[4][2] = {{nx0, ny0}, {nx1, ny0}, {nx0, ny1}, {nx1, ny1}};
    const float tex[4][2] = {{cu0, cv0}, {cu1, cv0}, {cu0, cv1}, {cu1, cv1}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 2; ++k) {
            out.corners[i][k] = corner[i][k];
            out.uv[i][k] = tex[i][k];
        }
    return true;
}
