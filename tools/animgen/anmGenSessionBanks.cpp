// anmGenSessionBanks: the race session's banks: the pause menu's bars, confirmation buttons and
// backdrop, the mouse cursor, the two menu fonts with the sample glyphs, and the replay's icons.
#include <cmath>

#include "tools/animgen/anmGenParts.h"
#include "tools/animgen/anmReplayIcons.h"

#include "engine/model/enTextureStreamFormat.h"

namespace {
// The state colours of a bar, in the standard button's image order: plain, highlighted, disabled,
// disabled and highlighted.
constexpr uint32_t kBarColours[4] = {0xFF304060, 0xFFE0A020, 0xFF303030, 0xFF605030};
constexpr int32_t kSwatchTexels = 2;  // each colour two texels wide, sampled at its centre

texGenStream single(const texGenImage& image) {
    texGenStream s;
    s.kind = enTextureStreamFormat::kTexture;
    s.images = {image};
    return s;
}

anmBankDesc stateBank(const std::string& texture, int32_t width, int32_t height) {
    anmBankDesc d;
    for (int32_t k = 0; k < 4; ++k) {
        d.codes.emplace_back(k, k);
        anmBankPart p;
        p.rect[1] = -height, p.rect[2] = width;  // up and right from the pen
        const float texels = float(4 * kSwatchTexels);
        p.tex[0] = (float(k * kSwatchTexels) + 0.5f) / texels, p.tex[2] = (float(k * kSwatchTexels) + 1.5f) / texels;
        p.tex[1] = 0.25f, p.tex[3] = 0.75f;
        p.texture = texture;
        d.pictures.push_back({p});
    }
    return d;
}

anmBankDesc oneBlock(const std::string& texture, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    anmBankDesc d;
    d.codes = {{0, 0}};
    anmBankPart p;
    p.rect[0] = x0, p.rect[1] = y0, p.rect[2] = x1, p.rect[3] = y1;
    p.texture = texture;
    d.pictures = {{p}};
    return d;
}

/// Whether icon k lights texel (x, y) of its cell, row 0 at the top.
bool iconPixel(int32_t k, int32_t x, int32_t y) {
    const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
    auto box = [x, y](int32_t x0, int32_t y0, int32_t x1, int32_t y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    // A cine camera: the body and the lens widening to the right.
    const bool camera = box(2, 5, 10, 11) || (x >= 11 && x <= 14 && std::fabs(cy - 8.5f) <= float(x - 9));
    switch (k) {
    case 0: return (y >= 3 && y <= 9 && std::fabs(cx - 8.0f) <= float(y) - 2.5f) || box(2, 11, 13, 12);  // eject
    case 1: return x >= 4 && x <= 12 && std::fabs(cy - 8.0f) <= (12.5f - cx) * 0.75f + 0.5f;          // play
    case 2: return camera;                                                                              // next camera
    case 3: return box(1, 7, 14, 10) || box(4, 4, 10, 6) || box(3, 11, 5, 13) || box(10, 11, 12, 13);  // next car
    case 4: return box(4, 3, 6, 12) || box(9, 3, 11, 12);                                              // pause
    default: return camera;                                                                             // camera mode
    }
}

texGenStream iconTexture() {
    using namespace anmReplayIcons;
    texGenImage im;
    im.width = 8 * kCell, im.height = kCell;
    im.pixels.assign(size_t(im.width) * size_t(im.height), 0x00000000);
    for (int32_t k = 0; k < kIconCount; ++k)
        for (int32_t y = 0; y < kCell; ++y)
            for (int32_t x = 0; x < kCell; ++x)
                if (iconPixel(k, x, y)) im.pixels[size_t(y * im.width + k * kCell + x)] = kIcons[k].colour;
    return single(im);
}

anmBankDesc iconBank(int32_t k) {
    using namespace anmReplayIcons;
    anmBankDesc d = oneBlock(kTextureName, 0, -kSize, kSize, 0);
    anmBankPart& p = d.pictures[0][0];
    const float width = float(8 * kCell);
    p.tex[0] = float(k * kCell) / width, p.tex[2] = float((k + 1) * kCell) / width;
    p.tex[1] = 0.0f, p.tex[3] = 1.0f;
    return d;
}

texGenStream plain(uint32_t colour) {
    texGenImage im;
    im.width = im.height = 4;
    im.pixels.assign(16, colour);
    return single(im);
}
}  // namespace

texGenStream anmGenBarTexture() {
    texGenImage im;
    im.width = 4 * kSwatchTexels, im.height = 2;
    im.pixels.resize(size_t(im.width) * size_t(im.height));
    for (int32_t y = 0; y < im.height; ++y)
        for (int32_t x = 0; x < im.width; ++x) im.pixels[size_t(y * im.width + x)] = kBarColours[x / kSwatchTexels];
    return single(im);
}

void anmGenSessionBanks(const std::function<void(const std::string&, const anmBankDesc&)>& bank,
                        const std::function<void(const std::string&, const texGenStream&)>& texture) {
    texture("frontend/pausemenu/bar_tex", anmGenBarTexture());
    bank("frontend/pausemenu/bar", stateBank("bar_tex", kAnmPauseBarWidth, kAnmPauseBarHeight));
    bank("frontend/pausemenu/confirm", stateBank("bar_tex", kAnmPauseConfirmWidth, kAnmPauseBarHeight));
    texture("frontend/pausemenu/background_tex", plain(0xC0101828));
    bank("frontend/pausemenu/background", oneBlock("background_tex", 0, -kAnmPausePanelHeight, kAnmPausePanelWidth, 0));
    // The pointer's tip at (19, 47) of the image, where the menu puts the mouse position.
    texture("frontend/cursor/cursor_tex", plain(0xFFFFFFFF));
    bank("frontend/cursor/cursor", oneBlock("cursor_tex", 13, -48, 20, -41));
    texture("fonts/Quagmire_14_BI/Quagmire_14_BI_tex", anmGenFontTexture());
    bank("fonts/Quagmire_14_BI/Quagmire_14_BI", anmGenFontBank("Quagmire_14_BI_tex"));
    texture("fonts/Quagmire_11_BI/Quagmire_11_BI_tex", anmGenFontTexture());
    bank("fonts/Quagmire_11_BI/Quagmire_11_BI", anmGenFontBank("Quagmire_11_BI_tex"));
    texture(anmReplayIcons::kTexture, iconTexture());
    for (int32_t k = 0; k < anmReplayIcons::kIconCount; ++k) bank(anmReplayIcons::kIcons[k].bank, iconBank(k));
}
