// anmGenRacingCar: a small painted picture of a racing car, made texel by texel so its bytes never vary.
#include "tools/animgen/anmGenParts.h"

#include "engine/model/enTextureStreamFormat.h"

namespace {
constexpr int kWidth = 128, kHeight = 64;

// Inside the ellipse of centre (cx, cy) and radii (rx, ry), in texels.
bool inEllipse(int x, int y, int cx, int cy, int rx, int ry) {
    const int dx = x - cx, dy = y - cy;
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

uint32_t texel(int x, int y) {
    const bool wheel = inEllipse(x, y, 36, 46, 9, 9) || inEllipse(x, y, 94, 46, 9, 9);
    if (wheel) return inEllipse(x, y, 36, 46, 4, 4) || inEllipse(x, y, 94, 46, 4, 4) ? 0xFFB0B0B0u : 0xFF141414u;
    const bool body = y >= 30 && y < 46 && x >= 14 && x < 118;
    const bool cabin = inEllipse(x, y, 66, 30, 24, 12) && y < 30;
    if (cabin) return y < 26 && x > 50 && x < 84 ? 0xFF80C8F0u : 0xFFC81E1Eu;  // the window, then the roof
    if (body) return y == 37 ? 0xFFF0F0F0u : 0xFFC81E1Eu;                      // a white stripe along the side
    if (y >= 48) return (x / 8 + y / 8) % 2 ? 0xFF505050u : 0xFF5A5A5Au;       // the road
    return 0xFF2A64C8u + uint32_t(y) * 0x00010101u;                               // the sky, lighter downwards
}
}  // namespace

texGenStream anmGenRacingCarTexture() {
    texGenImage im;
    im.width = kWidth;
    im.height = kHeight;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) im.pixels.push_back(texel(x, y));
    texGenStream s;
    s.kind = enTextureStreamFormat::kTexture;
    s.images.push_back(std::move(im));
    return s;
}

anmBankDesc anmGenRacingCarBank(const std::string& texture) {
    anmBankDesc d;
    d.codes = {{0, 0}};
    anmBankPart p;
    p.rect[0] = 0, p.rect[1] = -160, p.rect[2] = 320, p.rect[3] = 0;
    p.texture = texture;
    d.pictures = {{p}};
    return d;
}
