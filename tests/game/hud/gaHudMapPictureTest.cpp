// The HUD map with a car marker and the police meter drawn off screen with OpenGL from the generated map
// texture and pictures: the disc shows the texels the car's place and heading give, the dot sits where the
// other car is on the map, and the meter's lights and stars show at their places and strengths. The picture
// is kept under test-output/.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/hud/gaHudAiMap.h"
#include "game/hud/gaHudAiMarker.h"
#include "game/hud/gaHudAiPolice.h"
#include "game/race/gaRaceData.h"
#include "tests/support/glPictureFixture.h"
#include "tests/support/imageBankBuilder.h"
#include "tests/support/raceRulesScenario.h"
#include "tools/animgen/anmGenHudMap.h"
#include "tools/modelgen/mdlGenContent.h"

namespace {
constexpr float kRadius = 60.0f;
constexpr float kScaleTexels = 24.0f;  // the disc shows about a tenth of the map's width across its radius

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

/// Each channel of an ARGB colour times k, as 0x00RRGGBB.
uint32_t scaled(uint32_t argb, float k) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) out |= uint32_t(std::lround(float((argb >> shift) & 0xFF) * k)) << shift;
    return out;
}

class HudMapPicture : public GlPictureFixture {
protected:
    void addResources(sfTest::TestResources& r) override {
        const texGenImage map = anmGenHudMapTexture().images[0];
        r.textures.add(kAnmHudMapTexture, uint32_t(map.width), uint32_t(map.height), map.pixels);
        std::vector<anmGenHudPicture> pictures = anmGenPolicePictures();
        pictures.push_back({kAnmHudMapDot, kAnmHudMapDotSize, kAnmHudMapDotSize, kAnmHudMapDotColour});
        for (const anmGenHudPicture& p : pictures) {
            const texGenImage im = anmGenHudPictureImage(p);
            const std::string texture = std::string(p.bank) + "_tex";
            r.textures.add(texture.c_str(), uint32_t(im.width), uint32_t(im.height), im.pixels);
            const int32_t w = p.width, h = p.height;
            r.addBank(p.bank, sfTest::glyphBank({{0, sfTest::texturedPart(texture.c_str(), -w / 2, -h / 2, w - w / 2, h - h / 2)}}));
        }
    }
};

/// A 2D entity at (x, y) on the screen with the behaviour in slot 1.
enEgg* screenEntity(enAI* behaviour, float x, float y, const char* model) {
    enEgg* e = new enEgg();
    en2d* part = new en2d();
    part->reset();
    if (model) part->setModel(enResourceRef::fromPath(model)), part->appendIndex(0);
    part->transform.m[3][0] = x;
    part->transform.m[3][1] = y;
    e->set2d(part);
    e->setBehaviour(1, behaviour);
    return e;
}
}  // namespace

TEST_F(HudMapPicture, TheMapDiscItsCarDotAndThePoliceMeter) {
    sfTest::resetRaceRules();
    gaRaceData& race = gaRaceData::instance();
    race.setHudPlayerID(0, 0);
    race.setUsingPolice(true);
    std::vector<std::unique_ptr<sfTest::MemoryCar>> cars = sfTest::makeMemoryCars(2);
    enEgg* manager = new enEgg();
    manager->setName(enName("HudManager"));
    manager->setBehaviour(0, new gaHudAiLayout());

    // Car 0 on the sample circuit heading along the road; car 1 25 m to its left.
    const std::vector<mdlGenRoadPoint> road = mdlGenCentreLine(1);
    const mdlGenRoadPoint& at = road[300];
    const enVector3 forward{at.tx, 0.0f, at.tz}, left{-at.tz, 0.0f, at.tx};
    cars[0]->place({at.x, at.y, at.z}, forward, 20.0f);
    cars[1]->place(enVector3{at.x, at.y, at.z} + left * 25.0f, forward, 20.0f);

    float from[2], to[2];
    anmGenHudMapWorld(from, to);
    auto* map = new gaHudAiMap();
    map->texResolution = kAnmHudMapSize;
    map->scale = kScaleTexels;
    map->radius = kRadius;
    map->texPoint2[0] = map->texPoint2[1] = float(kAnmHudMapSize);
    map->worldPoint1[0] = from[0], map->worldPoint1[1] = from[1];
    map->worldPoint2[0] = to[0], map->worldPoint2[1] = to[1];
    map->mapTexture = enName(kAnmHudMapTexture);
    enEgg* mapEgg = screenEntity(map, gaHudAiMarker::kMapCentre, gaHudAiMarker::kMapCentre, nullptr);
    ASSERT_FALSE(mapEgg->isDead());
    map->update(mapEgg);

    // The dot's scale: the disc's pixels per metre, so the dot lands where the map shows the car.
    const float metresAcross = (to[0] - from[0]) * kScaleTexels / float(kAnmHudMapSize);
    auto* marker = new gaHudAiMarker();
    marker->num = 1;
    marker->scale = kRadius / metresAcross;
    marker->radius = kRadius;
    enEgg* dot = screenEntity(marker, 0.0f, 0.0f, kAnmHudMapDot);
    ASSERT_FALSE(dot->isDead());
    marker->update(dot);
    ASSERT_TRUE(dot->part2d()->flags2d & EN2D_VISIBLE);

    enEgg* policeEgg = new enEgg();
    auto* police = new gaHudAiPolice();
    policeEgg->setBehaviour(0, police);
    enBroker::instance().setFloat(enName("Race/Car0/PlayerPoliceDistance"), 5.0f);
    enBroker::instance().setFloat(enName("Race/Car0/PlayerEnergy"), 0.5f);
    for (int u = 0; u < 60; ++u) police->update(policeEgg);

    std::vector<enEgg*> drawn{mapEgg, dot};
    for (int i = 0; i < gaHudAiPolice::kParts; ++i)
        if (i != 1 && i != 2 && i < gaHudAiPolice::kFirstStar) drawn.push_back(police->pictureEntity(i));  // priority 13 first
    drawn.push_back(police->pictureEntity(1));
    drawn.push_back(police->pictureEntity(2));
    for (int i = gaHudAiPolice::kFirstStar; i < gaHudAiPolice::kParts; ++i) drawn.push_back(police->pictureEntity(i));
    const std::vector<uint32_t> px = drawFrame(drawn, "hudMapDotAndPolice.png");
    // The screen's y runs up from the bottom; the picture's rows run down from the top.
    const auto pixel = [&px](float x, float y) { return px[size_t(479 - int(y)) * 640 + size_t(int(x))]; };

    // The disc: each probe's texel from the disc's own mapping (turned by the heading, centred on the car),
    // where the 3 by 3 texels round it are all one colour.
    const texGenImage mapImage = anmGenHudMapTexture().images[0];
    const en2d& disc = *mapEgg->part2d();
    const float c = disc.transform.m[0][0], s = disc.transform.m[0][1];
    const float rt = disc.discTextureRadius, tu = disc.discCentreUV[0], tv = disc.discCentreUV[1];
    const float dx = dot->part2d()->transform.m[3][0], dy = dot->part2d()->transform.m[3][1];
    int checked = 0, roads = 0, grass = 0;
    for (int oy = -45; oy <= 45; oy += 9)
        for (int ox = -45; ox <= 45; ox += 9) {
            if (ox * ox + oy * oy > 45 * 45) continue;
            const float sx = 62.5f + float(ox), sy = 62.5f + float(oy);  // pixel centres
            if (std::fabs(sx - dx) < 7.0f && std::fabs(sy - dy) < 7.0f) continue;  // under the dot
            const float lx = (sx - 62.0f) * c + (sy - 62.0f) * s, ly = -(sx - 62.0f) * s + (sy - 62.0f) * c;
            const int i = int(std::floor((tu + lx / kRadius * rt) * float(kAnmHudMapSize)));
            const int j = int(std::floor((tv + ly / kRadius * rt) * float(kAnmHudMapSize)));
            if (i < 1 || j < 1 || i >= kAnmHudMapSize - 1 || j >= kAnmHudMapSize - 1) continue;
            const uint32_t texel = mapImage.pixels[size_t(j) * kAnmHudMapSize + size_t(i)];
            bool uniform = true;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) uniform &= mapImage.pixels[size_t(j + dj) * kAnmHudMapSize + size_t(i + di)] == texel;
            if (!uniform) continue;
            ++checked;
            roads += texel == kAnmHudMapRoad;
            grass += texel == kAnmHudMapGrass;
            EXPECT_TRUE(near(pixel(sx, sy), texel & 0xFFFFFF, 6))
                << "disc at " << ox << "," << oy << std::hex << " 0x" << pixel(sx, sy) << " want 0x" << (texel & 0xFFFFFF);
        }
    EXPECT_GT(checked, 30);
    EXPECT_GT(roads, 0) << "the road runs under the car";
    EXPECT_GT(grass, 5);
    EXPECT_TRUE(near(pixel(62.5f, 62.5f), kAnmHudMapRoad & 0xFFFFFF, 6)) << "the car stands on the road";

    // The dot, and the map point under it is car 1's place.
    EXPECT_TRUE(near(pixel(dx, dy), kAnmHudMapDotColour & 0xFFFFFF, 6)) << std::hex << " 0x" << pixel(dx, dy);
    const float lx = (dx - 62.0f) * c + (dy - 62.0f) * s, ly = -(dx - 62.0f) * s + (dy - 62.0f) * c;
    const float u = tu + lx / kRadius * rt, v = tv + ly / kRadius * rt;
    const float worldX = from[0] + u * (to[0] - from[0]), worldZ = from[1] + v * (to[1] - from[1]);
    const enVector3 other = cars[1]->position();
    EXPECT_NEAR(worldX, other.x, 0.5f);
    EXPECT_NEAR(worldZ, other.z, 0.5f);

    // The police meter over the black screen: the frame, both lights at their phase's strength, and the
    // stars for half the energy (two full, one half, two out).
    const float fade = police->fade;
    ASSERT_GT(fade, 0.99f);
    const std::vector<anmGenHudPicture>& pics = anmGenPolicePictures();
    const float frameAlpha = float(pics[0].colour >> 24) / 255.0f;
    EXPECT_TRUE(near(pixel(215, 420), scaled(pics[0].colour, frameAlpha * fade), 3)) << std::hex << " 0x" << pixel(215, 420);
    const float blue = police->part(1)->colour[3], red = police->part(2)->colour[3];
    EXPECT_GT(blue + red, 0.2f) << "at least one light is on";
    EXPECT_TRUE(near(pixel(235, 380), scaled(pics[1].colour, blue), 4)) << std::hex << " 0x" << pixel(235, 380);
    EXPECT_TRUE(near(pixel(302, 382), scaled(pics[2].colour, red), 4)) << std::hex << " 0x" << pixel(302, 382);
    const float stars[5] = {1.0f, 1.0f, 0.5f, 0.0f, 0.0f};
    for (int i = 0; i < 5; ++i) {
        const float b = police->part(gaHudAiPolice::kFirstStar + i)->colour[0];
        const float x = 244.5f + 30.0f * float(i);
        EXPECT_TRUE(near(pixel(x, 368.5f), scaled(0xFFFFFFFF, b * stars[i] * fade), 4))
            << "star " << i << std::hex << " 0x" << pixel(x, 368.5f);
    }
    EXPECT_TRUE(near(pixel(400, 300), 0, 0)) << "nothing drawn elsewhere";
}
