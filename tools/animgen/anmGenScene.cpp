// anmGenScene: the figures scene (the walker, the crowd stand, a sign in the sample font and a
// camera) and its hint list.
#include "tools/animgen/anmGenParts.h"

#include <cstdio>

namespace {

std::string matrixText(const char* name, const float* m) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "        <V N=\"%s\" T=\"M\" R0=\"%.3f %.3f %.3f %.3f\" R1=\"%.3f %.3f %.3f %.3f\" R2=\"%.3f %.3f %.3f %.3f\" "
                  "R3=\"%.3f %.3f %.3f %.3f\"/>\n",
                  name, double(m[0]), double(m[1]), double(m[2]), double(m[3]), double(m[4]), double(m[5]), double(m[6]), double(m[7]),
                  double(m[8]), double(m[9]), double(m[10]), double(m[11]), double(m[12]), double(m[13]), double(m[14]), double(m[15]));
    return text;
}

const char* flag(bool b) { return b ? "T" : "F"; }

struct Egg {
    std::string name;
    std::string model;
    float place[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::string bank;  // a 2D part drawn on the screen from this bank, or none
    int32_t index = 0;
    float place2d[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::string behaviour;  // the first behaviour's element, or none
    int32_t priority = 3;
};

std::string text(const Egg& e) {
    const bool use2d = !e.bank.empty();
    std::string s = "      <Egg Name=\"" + e.name + "\">\n";
    s += std::string("        <V N=\"Use en2d\" T=\"B\" V=\"") + flag(use2d) + "\"/>\n        <V N=\"Freezable\" T=\"B\" V=\"T\"/>\n";
    s += "        <V N=\"Hitable\" T=\"B\" V=\"F\"/>\n        <V N=\"Draw Priority\" T=\"I\" V=\"" + std::to_string(e.priority) + "\"/>\n";
    s += "        <V N=\"Tick Priority\" T=\"I\" V=\"3\"/>\n        <V N=\"Egg Group\" T=\"I\" V=\"0\"/>\n";
    s += "        <V N=\"en3d Model Name\" T=\"S\" V=\"" + e.model + "\"/>\n";
    s += matrixText("en3dM", e.place);
    s += "        <V N=\"en3d Draw 2D\" T=\"B\" V=\"F\"/>\n        <V N=\"en3d Interpolated\" T=\"B\" V=\"T\"/>\n";
    s += std::string("        <V N=\"en3d Visible\" T=\"B\" V=\"") + flag(!e.model.empty()) + "\"/>\n        <V N=\"en3d ZBuffered\" T=\"B\" V=\"T\"/>\n";
    s += "        <V N=\"en2d Model Name\" T=\"S\" V=\"" + e.bank + "\"/>\n";
    s += matrixText("en2dM", e.place2d);
    s += "        <V N=\"en2d FileType\" T=\"I\" V=\"0\"/>\n        <V N=\"en2d Image Bank Index\" T=\"I\" V=\"" + std::to_string(e.index) + "\"/>\n";
    s += std::string("        <V N=\"en2d Draw 2D\" T=\"B\" V=\"") + flag(use2d) + "\"/>\n        <V N=\"en2d Interpolated\" T=\"B\" V=\"F\"/>\n";
    s += std::string("        <V N=\"en2d Visible\" T=\"B\" V=\"") + flag(use2d) + "\"/>\n        <V N=\"en2d ZBuffered\" T=\"B\" V=\"F\"/>\n";
    s += "        <V N=\"en2d 2dGlobal\" T=\"B\" V=\"F\"/>\n        <AI_List>\n";
    for (int i = 0; i < 4; ++i) {
        if (i == 0 && !e.behaviour.empty()) {
            s += e.behaviour;
            continue;
        }
        s += "          <AI No=\"" + std::to_string(i) + "\">\n            <V N=\"AI Name\" T=\"S\" V=\"Null\"/>\n          </AI>\n";
    }
    s += "        </AI_List>\n      </Egg>\n";
    return s;
}

}  // namespace

std::string anmGenFiguresScene() {
    Egg camera;
    camera.name = "DebugCamera";
    // At the particle priority, drawn after everything else: the crowd sprites and particles of the
    // entities before it are drawn when the draw priority changes to it.
    camera.priority = 0;
    // Four metres back along +z and a metre up, looking at the walker (the view looks along -z).
    camera.place[13] = 1.2f, camera.place[14] = 4.0f;
    camera.behaviour = "          <AI No=\"0\">\n            <V N=\"AI Name\" T=\"S\" V=\"aiTestCamera\"/>\n            <aiTestCamera>\n"
                       "              <V N=\"Speed\" T=\"FL\" V=\"0.50000\"/>\n              <V N=\"FOV\" T=\"FL\" V=\"60.00000\"/>\n"
                       "            </aiTestCamera>\n          </AI>\n";
    Egg walker;
    walker.name = "Walker";
    walker.model = "figures\\walker";
    Egg stand;
    stand.name = "Stand";
    stand.model = "figures\\stand";
    stand.place[12] = 0.0f, stand.place[14] = -8.0f;
    // The stand's crowd: walkers in four phases of their walk, four cloth colours, mirrored too.
    Egg crowd;
    crowd.name = "StandCrowd";
    crowd.behaviour = "          <AI No=\"0\">\n            <V N=\"AI Name\" T=\"S\" V=\"gaCrowdBootAi\"/>\n            <gaCrowdBootAi>\n"
                      "              <V N=\"Crowd name\" T=\"MLN\" V=\"Stand\"/>\n              <V N=\"Crowd host entity\" T=\"MLN\" V=\"Stand\"/>\n"
                      "              <V N=\"Character 0\" T=\"MLN\" V=\"figures\\walker\"/>\n"
                      "              <V N=\"Animation 0 filename\" T=\"MLN\" V=\"figures\\walker\"/>\n"
                      "              <V N=\"Animation 0 name\" T=\"MLN\" V=\"walk\"/>\n"
                      "              <V N=\"Animation 0 playback speed\" T=\"FL\" V=\"1.00000\"/>\n"
                      "              <V N=\"Number of animation phases\" T=\"I\" V=\"4\"/>\n";
    const char* cloths[4] = {"0.90000 0.20000 0.20000 1.00000", "0.20000 0.40000 0.90000 1.00000", "0.95000 0.85000 0.20000 1.00000",
                             "0.30000 0.80000 0.30000 1.00000"};
    for (int i = 0; i < 10; ++i)
        crowd.behaviour += "              <V N=\"Magic Cloth " + std::to_string(i) + " RGBA\" T=\"V4\" V=\"" +
                           (i < 4 ? cloths[i] : "-1.00000 -1.00000 -1.00000 -1.00000") + "\"/>\n";
    crowd.behaviour += "              <V N=\"Characters can be flipped left-right\" T=\"B\" V=\"T\"/>\n            </gaCrowdBootAi>\n          </AI>\n";
    Egg sign;
    sign.name = "Sign";
    sign.bank = "fonts\\sample";
    sign.index = 'S';
    // Four times the glyph's size, near the top left of the 640 by 480 screen.
    sign.place2d[0] = sign.place2d[5] = sign.place2d[10] = 4.0f;
    sign.place2d[12] = 40.0f, sign.place2d[13] = 440.0f;
    std::string s = "<Scene>\n  <EggLists_Version4>\n    <List Name=\"Main\">\n";
    for (const Egg& e : {camera, walker, stand, crowd, sign}) s += text(e);
    s += "    </List>\n  </EggLists_Version4>\n</Scene>\n";
    return s;
}

std::string anmGenFiguresHints() {
    return "animationset [figures\\walker]\n"
           "imagebank [hud\\gauge]\n"
           "texture [fonts\\sample_tex]\n"
           "Model [vehicles\\samplecar\\car]\n";
}
