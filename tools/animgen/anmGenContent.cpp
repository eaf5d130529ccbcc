// anmGenContent: every generated file with its path: banks and their textures, the walker with
// its animations, the crowd stand, the figures scene and its hint list, the widgets' content and the
// engine cameras' scene.
#include "tools/animgen/anmGenContent.h"

#include <functional>

#include "tools/animgen/anmGenEngineCams.h"
#include "tools/animgen/anmGenFrontendChoice.h"
#include "tools/animgen/anmGenFrontendControls.h"
#include "tools/animgen/anmGenFrontendOptions.h"
#include "tools/animgen/anmGenFrontendResults.h"
#include "tools/animgen/anmGenFrontendStart.h"
#include "tools/animgen/anmGenFrontendSystem.h"
#include "tools/animgen/anmGenHud.h"
#include "tools/animgen/anmGenHudMap.h"
#include "tools/animgen/anmGenParts.h"
#include "tools/animgen/anmGenShowroom.h"
#include "tools/animgen/anmGenWidgets.h"
#include "tools/modelgen/mdlFileWriter.h"
#include "tools/modelgen/mdlGenSpelling.h"
#include "tools/texgen/texGenContent.h"

namespace {
anmGenFile text(const std::string& path, const std::string& s) { return {path, std::vector<uint8_t>(s.begin(), s.end())}; }
const std::string kGraphics = "all/graphics/";

// A one-pixel 32-bit uncompressed TGA of the colour (B, G, R, A).
std::vector<uint8_t> onePixelTga(uint8_t b, uint8_t g, uint8_t r) {
    std::vector<uint8_t> t(18, 0);
    t[2] = 2;   // uncompressed true colour
    t[12] = 1;  // width 1
    t[14] = 1;  // height 1
    t[16] = 32;
    t[17] = 8;  // eight alpha bits
    for (uint8_t c : {b, g, r, uint8_t(255)}) t.push_back(c);
    return t;
}

// What the editors list: a ".gxm" description beside each model, the 2D sources the EGG editor's
// en2d page offers, and the font of its help line.
void addEditorSamples(std::vector<anmGenFile>& out, const std::function<void(const std::string&, const anmBankDesc&)>& bank,
                      const std::function<void(const std::string&, const texGenStream&)>& texture) {
    texture("fonts/font10/font_small_tex", anmGenFontTexture());
    bank("fonts/font10/font_small", anmGenFontBank("font_small_tex"));
    out.push_back(text(kGraphics + "editor/sample.gxp", "2D picture source: editor\\sample\n"));
    out.push_back(text(kGraphics + "editor/sample.gxb", "2D image bank source: editor\\sample\n"));
    out.push_back({kGraphics + "editor/[gxp]/sample_picture.tga", onePixelTga(0, 0, 255)});
    out.push_back({kGraphics + "editor/[gxb]/sample_bank.tga", onePixelTga(255, 0, 0)});
    // The data builder's texture step finds a stream under each source image's name.
    texture("editor/[gxp]/sample_picture", anmGenBlockTexture(0xFFFF0000));
    texture("editor/[gxb]/sample_bank", anmGenBlockTexture(0xFF0000FF));
    const size_t models = out.size();
    for (size_t i = 0; i < models; ++i) {
        const std::string& path = out[i].path;
        if (path.size() < 3 || path.compare(path.size() - 3, 3, ".dx") != 0) continue;
        const std::string name = path.substr(kGraphics.size(), path.size() - kGraphics.size() - 3);
        out.push_back(text(path.substr(0, path.size() - 3) + ".gxm", "Model source: " + name + "\n"));
    }
}
}  // namespace

std::vector<anmGenFile> anmGenMakeContent() {
    const mdlSpellingScope spelling;
    std::vector<anmGenFile> out;
    const auto bank = [&](const std::string& name, const anmBankDesc& d) { out.push_back({kGraphics + name + ".dxb", anmWriteBankFile(d)}); };
    const auto texture = [&](const std::string& name, const texGenStream& s) { out.push_back({kGraphics + name + ".dxt", texGenWriteStream(s)}); };
    // The sample font, and the same glyphs as the race start's countdown font.
    texture("fonts/sample_tex", anmGenFontTexture());
    bank("fonts/sample", anmGenFontBank("sample_tex"));
    texture("misc/go/go_tex", anmGenFontTexture());
    bank("misc/go/go", anmGenFontBank("go_tex"));
    // The race start's fade blocks: black, and white.
    texture("misc/fade/block32_tex", anmGenBlockTexture(0xFF000000));
    bank("misc/fade/block32", anmGenBlockBank("block32_tex"));
    texture("misc/fade/block32w_tex", anmGenBlockTexture(0xFFFFFFFF));
    bank("misc/fade/block32w", anmGenBlockBank("block32w_tex"));
    texture("hud/gauge_tex", anmGenGaugeTexture());
    bank("hud/gauge", anmGenGaugeBank("gauge_tex"));
    // The picture the 2D clipping test crops.
    texture("frontend/backgrounds/racingcar_tex", anmGenRacingCarTexture());
    bank("frontend/backgrounds/racingcar", anmGenRacingCarBank("racingcar_tex"));
    anmGenSessionBanks(bank, texture);
    anmGenGlareBanks(bank, texture);
    out.push_back({kGraphics + "figures/walker.dx", mdlWriteModelFile(anmGenWalker())});
    out.push_back({kGraphics + "figures/walker.dxa", anmWriteSetFile(anmGenWalkerAnimations())});
    out.push_back({kGraphics + "figures/stand.dx", mdlWriteModelFile(anmGenStand())});
    out.push_back({kGraphics + "figures/spectator.dx", mdlWriteModelFile(anmGenSpectator())});
    // The biped mixer's figure plays the driver's animations under the set name its command gives.
    out.push_back({kGraphics + "drivers/anims/turnleft.dxa", anmWriteSetFile(anmGenDriverAnimations())});
    // The model viewer's menu font: the sample glyphs again.
    texture("fonts/arial/arial_12_tex", anmGenFontTexture());
    bank("fonts/arial/arial_12", anmGenFontBank("arial_12_tex"));
    // The loading text's and the particle test's font: the same glyphs twice their size, 16 pixels high.
    anmBankDesc arial16 = anmGenFontBank("arial_12_tex");
    for (auto& picture : arial16.pictures)
        for (anmBankPart& p : picture) p.rect[2] *= 2, p.rect[3] *= 2;
    bank("fonts/arial/arial_16", arial16);
    out.push_back(text("pc/scenes/figures.xml", anmGenFiguresScene()));
    out.push_back(text("pc/scenes/figures.hnt", anmGenFiguresHints()));
    anmGenAddWidgets(out);
    anmGenAddEngineCams(out);
    anmGenAddShowroom(out);
    addEditorSamples(out, bank, texture);
    anmGenAddFrontendStart(out);
    anmGenAddFrontendChoice(out);
    anmGenAddFrontendOptions(out);
    anmGenAddFrontendResults(out);
    anmGenAddFrontendSystem(out);
    anmGenAddFrontendControls(out);
    anmGenAddHud(out);
    anmGenAddHudMap(out);
    texGenAddSourceMarkers(out);
    return out;
}
