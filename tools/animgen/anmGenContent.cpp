// anmGenContent: every generated file with its path: banks and their textures, the walker with
// its animations, the crowd stand, the figures scene and its hint list, the widgets' content and the
// engine cameras' scene.
#include "tools/animgen/anmGenContent.h"

#include "tools/animgen/anmGenEngineCams.h"
#include "tools/animgen/anmGenHud.h"
#include "tools/animgen/anmGenHudMap.h"
#include "tools/animgen/anmGenParts.h"
#include "tools/animgen/anmGenShowroom.h"
#include "tools/animgen/anmGenWidgets.h"
#include "tools/modelgen/mdlFileWriter.h"

namespace {
anmGenFile text(const std::string& path, const std::string& s) { return {path, std::vector<uint8_t>(s.begin(), s.end())}; }
const std::string kGraphics = "all/graphics/";
}  // namespace

std::vector<anmGenFile> anmGenMakeContent() {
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
    anmGenSessionBanks(bank, texture);
    out.push_back({kGraphics + "figures/walker.dx", mdlWriteModelFile(anmGenWalker())});
    out.push_back({kGraphics + "figures/walker.dxa", anmWriteSetFile(anmGenWalkerAnimations())});
    out.push_back({kGraphics + "figures/stand.dx", mdlWriteModelFile(anmGenStand())});
    out.push_back(text("pc/scenes/figures.xml", anmGenFiguresScene()));
    out.push_back(text("pc/scenes/figures.hnt", anmGenFiguresHints()));
    anmGenAddWidgets(out);
    anmGenAddEngineCams(out);
    anmGenAddShowroom(out);
    anmGenAddHud(out);
    anmGenAddHudMap(out);
    return out;
}
