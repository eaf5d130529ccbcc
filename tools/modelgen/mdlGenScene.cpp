// mdlGenScene: the sample scene's text: the landscape showing the track, car 0 with its four wheels
// on the start straight, a debug camera behind them, the sky dome, a steam jet ahead and the pond's
// "WaterLevel" list.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/modelgen/mdlGenContent.h"

namespace {
std::string matrixText(const char* name, const float* m) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "        <V N=\"%s\" T=\"M\" R0=\"%.3f %.3f %.3f %.3f\" R1=\"%.3f %.3f %.3f %.3f\" R2=\"%.3f %.3f %.3f %.3f\" "
                  "R3=\"%.3f %.3f %.3f %.3f\"/>\n",
                  name, double(m[0]), double(m[1]), double(m[2]), double(m[3]), double(m[4]), double(m[5]), double(m[6]),
                  double(m[7]), double(m[8]), double(m[9]), double(m[10]), double(m[11]), double(m[12]), double(m[13]),
                  double(m[14]), double(m[15]));
    return text;
}

std::string nullBehaviours(int from) {
    std::string s;
    for (int i = from; i < 4; ++i)
        s += "          <AI No=\"" + std::to_string(i) + "\">\n            <V N=\"AI Name\" T=\"S\" V=\"Null\"/>\n          </AI>\n";
    return s;
}

std::string egg(const std::string& name, const std::string& model, bool hitable, int tickPriority, const float* m,
                const std::string& firstBehaviour, bool visible = true, int drawPriority = 3) {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::string s = "      <Egg Name=\"" + name + "\">\n";
    s += "        <V N=\"Use en2d\" T=\"B\" V=\"F\"/>\n        <V N=\"Freezable\" T=\"B\" V=\"T\"/>\n";
    s += std::string("        <V N=\"Hitable\" T=\"B\" V=\"") + (hitable ? "T" : "F") + "\"/>\n";
    s += "        <V N=\"Draw Priority\" T=\"I\" V=\"" + std::to_string(drawPriority) + "\"/>\n";
    s += "        <V N=\"Tick Priority\" T=\"I\" V=\"" + std::to_string(tickPriority) + "\"/>\n";
    s += "        <V N=\"Egg Group\" T=\"I\" V=\"0\"/>\n";
    s += "        <V N=\"en3d Model Name\" T=\"S\" V=\"" + model + "\"/>\n";
    s += matrixText("en3dM", m);
    s += "        <V N=\"en3d Draw 2D\" T=\"B\" V=\"F\"/>\n        <V N=\"en3d Interpolated\" T=\"B\" V=\"T\"/>\n";
    s += std::string("        <V N=\"en3d Visible\" T=\"B\" V=\"") + (visible ? "T" : "F") +
         "\"/>\n        <V N=\"en3d ZBuffered\" T=\"B\" V=\"T\"/>\n";
    s += "        <V N=\"en2d Model Name\" T=\"S\" V=\"\"/>\n";
    s += matrixText("en2dM", identity);
    s += "        <V N=\"en2d FileType\" T=\"I\" V=\"0\"/>\n        <V N=\"en2d Image Bank Index\" T=\"I\" V=\"0\"/>\n";
    s += "        <V N=\"en2d Draw 2D\" T=\"B\" V=\"F\"/>\n        <V N=\"en2d Interpolated\" T=\"B\" V=\"T\"/>\n";
    s += "        <V N=\"en2d Visible\" T=\"B\" V=\"T\"/>\n        <V N=\"en2d ZBuffered\" T=\"B\" V=\"T\"/>\n";
    s += "        <V N=\"en2d 2dGlobal\" T=\"B\" V=\"F\"/>\n        <AI_List>\n";
    s += firstBehaviour.empty() ? nullBehaviours(0) : firstBehaviour + nullBehaviours(1);
    s += "        </AI_List>\n      </Egg>\n";
    return s;
}
}  // namespace

std::vector<mdlGenProp> mdlGenProps() {
    const std::string course = std::string("Course\\") + kMdlGenTrackDir + "\\";
    const std::string car = std::string("vehicles\\") + kMdlGenCarName + "\\car";
    using P = mdlGenProp;
    // The crates are let go a little above the verge and settle on it, Crate2 on Crate1; the second car
    // stands on the start straight behind the debug camera, not drawn (the pictures show car 0 alone).
    return {
        {"Wall0", course + "wall", P::kWall, true, -240.0f, 0.0f, -232.0f},
        {"Kerb0", course + "kerb", P::kKerb, true, -200.0f, 0.0f, -226.5f},
        {"Flag0", course + "flag", P::kFlag, false, -300.0f, 0.0f, -229.5f},
        {"Crate0", "demo\\crate", P::kCrate, false, -262.0f, 0.5f, -236.0f},
        {"Drum0", "demo\\drum", P::kDrum, false, -258.0f, 0.3f, -236.0f},
        {"Crate1", "demo\\crate", P::kCrate, false, -266.0f, 0.8f, -237.0f},
        {"Crate2", "demo\\crate", P::kCrate, false, -266.0f, 1.85f, -237.0f},
        {"Crate3", "demo\\crate", P::kCrate, false, -270.0f, 0.8f, -236.0f},
        {"Car1", car, P::kCar, true, -340.0f, 1.0f, -220.0f},
    };
}

std::string mdlGenSceneText() {
    std::string s = "<Scene>\n  <EggLists_Version4>\n    <List Name=\"Main\">\n";
    float car[16];
    mdlGenStartTransform(0, car);
    // Behind the car and above it, looking down the straight: a view looks along minus its z row.
    const float camera[16] = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, car[12] - 14.0f, car[13] + 3.0f, car[14], 1};
    s += egg("DebugCamera", "", false, 6, camera,
             "          <AI No=\"0\">\n            <V N=\"AI Name\" T=\"S\" V=\"aiTestCamera\"/>\n            <aiTestCamera>\n"
             "              <V N=\"Speed\" T=\"FL\" V=\"0.50000\"/>\n              <V N=\"FOV\" T=\"FL\" V=\"60.00000\"/>\n"
             "            </aiTestCamera>\n          </AI>\n");
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Drawn before everything that stands on it: the shadows it receives are laid at the change to the
    // next draw priority, under the cars.
    s += egg("landscape", std::string("Course\\") + kMdlGenTrackDir + "\\" + kMdlGenTrackModel, true, 0, identity, "", true, 4);
    const std::string vehicle = std::string("vehicles\\") + kMdlGenCarName + "\\";
    s += egg("Car0", vehicle + "car", true, 2, car, "");
    // Wheels 0 to 3: front left, front right, rear left, rear right; centres 0.45 m below the body's.
    const float across[4] = {-1.03f, 1.03f, -1.03f, 1.03f}, along[4] = {1.385f, 1.385f, -1.385f, -1.385f};
    for (int w = 0; w < 4; ++w) {
        float m[16];
        std::copy(car, car + 16, m);
        for (int k = 0; k < 3; ++k) m[12 + k] = car[12 + k] + across[w] * car[k] - kMdlGenWheelDrop * car[4 + k] + along[w] * car[8 + k];
        s += egg("Car0/Wheel" + std::to_string(w), vehicle + "wheel", false, 2, m, "");
    }
    // Track-side props behind the start, the wall and the kerb with their long axes turned onto x; the
    // crates and the second car follow their published physics transforms.
    const float alongX[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    auto placed = [&](const float* rotation, float x, float y, float z) {
        std::vector<float> m(rotation, rotation + 16);
        m[12] = x, m[13] = y, m[14] = z;
        return m;
    };
    const std::string follow = "          <AI No=\"0\">\n            <V N=\"AI Name\" T=\"S\" V=\"AISimulateeTransform\"/>\n          </AI>\n";
    for (const mdlGenProp& p : mdlGenProps()) {
        const bool moves = p.kind == mdlGenProp::kCrate || p.kind == mdlGenProp::kCar;
        s += egg(p.name, p.model, p.kind != mdlGenProp::kFlag, moves ? 3 : 0,
                 placed(p.alongX ? alongX : identity, p.x, p.y, p.z).data(), moves ? follow : "", p.kind != mdlGenProp::kCar);
    }
    // The sky dome over the course, drawn first.
    s += egg("Sky", std::string("Course\\") + kMdlGenTrackDir + "\\skydome", false, 0, identity, "", true, 5);
    // A steam jet on the verge ahead of car 0, drawn with the particles at draw priority 0.
    const float jet[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, kMdlGenSteamJet[0], kMdlGenSteamJet[1], kMdlGenSteamJet[2], 1};
    char where[64];
    std::snprintf(where, sizeof where, "%.2f %.2f %.2f", double(kMdlGenSteamJet[0]), double(kMdlGenSteamJet[1]), double(kMdlGenSteamJet[2]));
    s += egg("SteamJet", "", false, 2, jet,
             std::string("          <AI No=\"0\">\n            <V N=\"AI Name\" T=\"S\" V=\"gaParticleAI\"/>\n            <gaParticleAI>\n"
                         "              <V N=\"Density\" T=\"FL\" V=\"0.50000\"/>\n"
                         "              <V N=\"Type\" T=\"S\" V=\"particle/demo_steam\"/>\n"
                         "              <V N=\"PosList\" T=\"S\" V=\"\"/>\n"
                         "              <V N=\"Pos\" T=\"V3\" V=\"") +
                 where +
                 "\"/>\n"
                 "              <V N=\"Vel\" T=\"V3\" V=\"0.00 1.00 0.00\"/>\n"
                 "              <V N=\"DVel\" T=\"V3\" V=\"0.20 0.20 0.20\"/>\n"
                 "              <V N=\"RotVel\" T=\"FL\" V=\"0.00000\"/>\n"
                 "              <V N=\"Intensity\" T=\"FL\" V=\"0.80000\"/>\n"
                 "              <V N=\"Min\" T=\"FL\" V=\"0.50000\"/>\n"
                 "              <V N=\"Max\" T=\"FL\" V=\"1.00000\"/>\n"
                 "              <V N=\"Sleep\" T=\"FL\" V=\"0.00000\"/>\n"
                 "              <V N=\"DeathSphere\" T=\"FL\" V=\"16.00000\"/>\n"
                 "              <V N=\"TriggerDistance\" T=\"FL\" V=\"100.00000\"/>\n"
                 "            </gaParticleAI>\n          </AI>\n",
             true, 0);
    s += "    </List>\n  </EggLists_Version4>\n";
    // The water reflection's mirror plane: the height of the pond's surface.
    char level[200];
    std::snprintf(level, sizeof level,
                  "  <MarkerLists>\n    <List Name=\"WaterLevel\">\n      <M N=\"0\">\n        <V N=\"MP\" T=\"V3\" V=\"%.2f %.2f %.2f\"/>\n"
                  "        <V N=\"MD\" T=\"V3\" V=\"0.00 1.00 0.00\"/>\n      </M>\n    </List>\n  </MarkerLists>\n",
                  double(kMdlGenPondX), double(kMdlGenWaterLevel), double(kMdlGenPondZ));
    s += level;
    s += "</Scene>\n";
    return s;
}
