// The painted textures of the sample track, the sample car, the demo crate, the water surface and
// the effects (particles, shadows, environment maps, pick-up glows): what each looks like is
// written next to its painter.
#include "tools/texgen/texGenContent.h"

#include "engine/model/enTextureStreamFormat.h"
#include "tools/modelgen/mdlGenCarVariants.h"
#include "tools/texgen/texGenPaint.h"

#include <algorithm>
#include <string>

namespace {

namespace fmt = enTextureStreamFormat;

texGenFile file(const std::string& name, const texGenStream& s) {
    return {"all/graphics/" + name + ".dxt", texGenWriteStream(s)};
}

texGenStream mipmapped(const texGenImage& top) {
    texGenStream s;
    s.kind = fmt::kTexture;
    s.images = texGenMipChain(top);
    return s;
}

// Tarmac: fine grey grain with pale stones scattered in it.
texGenImage tarmac() {
    texGenImage im = texGenNoiseImage(128, 16, 4, 11, 0xFF36373A, 0xFF6C6D72);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (texGenNoise(x, y, 128, 2, 1, 12) > 226) im.pixels[size_t(y) * 128 + size_t(x)] = 0xFF9A9A98;
    return im;
}

// Grass: broad patches of two greens, with darker vertical blades.
texGenImage grass() {
    texGenImage im = texGenNoiseImage(128, 32, 4, 21, 0xFF2C5A1C, 0xFF62A036);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int blade = texGenNoise(x, y / 4, 128, 4, 1, 22);
            if (blade > 200) im.pixels[size_t(y) * 128 + size_t(x)] = texGenMix(im.pixels[size_t(y) * 128 + size_t(x)], 0xFF1E4012, 128);
        }
    return im;
}

// Hard dirt: brown earth with dried lighter crusts.
texGenImage dirt() { return texGenNoiseImage(128, 32, 5, 31, 0xFF553C24, 0xFF94714A); }

// Gravel: pebbles, a coarse grain of greys and beiges with dark gaps.
texGenImage gravel() {
    texGenImage im = texGenNoiseImage(128, 8, 2, 41, 0xFF5E584F, 0xFFB8AE9C);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (texGenNoise(x, y, 128, 4, 1, 42) < 50) im.pixels[size_t(y) * 128 + size_t(x)] = 0xFF3E3A34;
    return im;
}

// Sand: soft pale dunes with faint ripples across them.
texGenImage sand() {
    texGenImage im = texGenNoiseImage(128, 64, 4, 51, 0xFFC4AC72, 0xFFEAD8A4);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if ((y + texGenNoise(x, y, 128, 32, 1, 52) / 16) % 8 == 0) im.pixels[size_t(y) * 128 + size_t(x)] = texGenMix(im.pixels[size_t(y) * 128 + size_t(x)], 0xFFA88E58, 96);
    return im;
}

// Rock: grey-brown stone in bent horizontal strata.
texGenImage rock() {
    texGenImage im = texGenNoiseImage(128, 32, 5, 61, 0xFF4E4944, 0xFF948B7E);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int band = (y + texGenNoise(x, 0, 128, 32, 2, 62) / 8) % 16;
            if (band < 2) im.pixels[size_t(y) * 128 + size_t(x)] = texGenMix(im.pixels[size_t(y) * 128 + size_t(x)], 0xFF2E2A26, 150);
        }
    return im;
}

// Kerb: red and white stripes eight pixels wide, along v.
texGenImage kerb() {
    texGenImage im;
    im.width = im.height = 64;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) im.pixels.push_back((y / 8) % 2 ? 0xFFEEEEEE : 0xFFC41C1C);
    return im;
}

// Pond water: translucent blue swell (alpha 0xB0), scrolling slowly.
texGenStream pondWater() {
    texGenImage top = texGenNoiseImage(128, 32, 3, 71, 0xB01E4670, 0xB04C8CB4);
    texGenStream s = mipmapped(top);
    s.uSpeed = 1.0f / 128.0f;  // ten steps a second at divisor 6: 0.078 of the texture a second
    s.vSpeed = 1.0f / 256.0f;
    s.stepDivisor = 6.0f;
    return s;
}

// Car paint: noise between two colours with two racing stripes down the middle; the sample car's is deep
// red with white stripes.
texGenImage paint(uint32_t dark = 0xFFA4141A, uint32_t light = 0xFFBC2026, uint32_t stripe = 0xFFF2F2F0) {
    texGenImage im = texGenNoiseImage(64, 16, 2, 81, dark, light);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x >= 24 && x < 29) || (x >= 35 && x < 40)) im.pixels[size_t(y) * 64 + size_t(x)] = stripe;
    return im;
}

// Car window: tinted glass, half transparent, lighter towards the top.
texGenImage window() {
    texGenImage im;
    im.width = im.height = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) im.pixels.push_back(texGenMix(0x80607890, 0x80182430, y * 255 / 31));
    return im;
}

// Tyre: black rubber with tread grooves every eight rows.
texGenImage tyre() {
    texGenImage im = texGenNoiseImage(64, 16, 2, 91, 0xFF1A1A1A, 0xFF2A2A2A);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (y % 8 < 2 || (x + y) % 16 == 0) im.pixels[size_t(y) * 64 + size_t(x)] = 0xFF0C0C0C;
    return im;
}

// Tyre track: a dark tread, u across the trail (faint at both edges), v along it (a block every
// eighth of the length); the alpha carries the tread, the colour is a dark brown-grey.
texGenImage tyreTrack() {
    texGenImage im;
    im.width = im.height = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int edge = std::min(x, 31 - x);  // 0 at the edges, 15 in the middle
            int a = edge < 3 ? 60 * edge : 200;
            if (y % 4 == 0 && edge >= 3 && edge < 12) a = 120;  // the gaps between the tread blocks
            im.pixels.push_back(uint32_t(a) << 24 | 0x00201A16u);
        }
    return im;
}

// Crate: wooden planks sixteen rows high with dark seams and a dark frame.
texGenImage crate() {
    texGenImage im;
    im.width = im.height = 64;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int grain = texGenNoise(x / 4, y, 64, 8, 2, 101 + uint32_t(y / 16));
            uint32_t c = texGenMix(0xFF7A5430, 0xFFB08454, grain);
            if (y % 16 == 0 || x < 3 || x > 60 || y > 60) c = 0xFF3C2814;
            im.pixels.push_back(c);
        }
    return im;
}

// Sky cube, faces +X, -X, +Y, -Y, +Z, -Z: blue overhead with soft clouds, paling to haze at the
// horizon (the middle row of the side faces) and a grey-green ground below it.
texGenStream sky() {
    texGenStream s;
    s.kind = fmt::kCubeTexture;
    const int n = 64;
    for (int face = 0; face < 6; ++face) {
        texGenImage im;
        im.width = im.height = n;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const int cloud = std::max(0, texGenNoise(x, y, n, 32, 3, 111 + uint32_t(face)) - 140) * 2;
                uint32_t c;
                if (face == 2) c = texGenMix(0xFF3468B8, 0xFFF4F6FA, cloud);
                else if (face == 3) c = 0xFF56664C;
                else if (y < n / 2) c = texGenMix(texGenMix(0xFF3C72C4, 0xFFCCDDEE, y * 255 / (n / 2 - 1)), 0xFFF4F6FA, cloud / 2);
                else c = texGenMix(0xFF8A9A80, 0xFF56664C, (y - n / 2) * 255 / (n / 2 - 1));
                im.pixels.push_back(c);
            }
        s.images.push_back(std::move(im));
    }
    return s;
}

// The sky dome's picture, wrapped round it: blue at the zenith (the top row) with soft clouds, paling
// to haze at the horizon (the bottom row).
texGenImage skyDome() {
    texGenImage im;
    im.width = im.height = 64;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int cloud = std::max(0, texGenNoise(x, y, 64, 32, 3, 117) - 140) * 2;
            im.pixels.push_back(texGenMix(texGenMix(0xFF3468B8, 0xFFCCDDEE, y * 255 / 63), 0xFFF4F6FA, cloud / 2));
        }
    return im;
}

// Water surface frames: ripples drifting a quarter of the tile a frame, so four frames loop.
texGenImage waterFrame(int frame) {
    texGenImage im;
    im.width = im.height = 64;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int swell = texGenNoise(x + frame * 16, y, 64, 16, 3, 121);
            const int ripple = (y + swell / 12 + frame * 2) % 8 < 2 ? 60 : 0;
            im.pixels.push_back(texGenMix(0xC02A5478, 0xC088B8D8, std::min(255, swell + ripple)));
        }
    return im;
}

// A round glow: `colour` whose alpha falls from the full value at the centre to none at
// `radius` of the half side (the rest transparent), `soft` bending the fall toward the rim.
texGenImage glow(int size, uint32_t colour, int radius, bool soft) {
    texGenImage im;
    im.width = im.height = size;
    const int half = size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;  // twice the offset from the centre
            const int d2 = dx * dx + dy * dy, r2 = 4 * radius * radius * half * half / 10000;
            int a = d2 >= r2 ? 0 : 255 - 255 * d2 / r2;
            if (soft) a = a * a / 255;
            im.pixels.push_back(uint32_t(a) << 24 | (colour & 0xFFFFFF));
        }
    return im;
}

// Steam: a soft white puff, its edge broken by noise.
texGenImage steam() {
    texGenImage im = glow(32, 0xFFF2F4F6, 100, true);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint32_t& p = im.pixels[size_t(y) * 32 + size_t(x)];
            const uint32_t a = (p >> 24) * uint32_t(160 + texGenNoise(x, y, 32, 8, 2, 131) * 95 / 255) / 255;
            p = a << 24 | (p & 0xFFFFFF);
        }
    return im;
}

// A sphere-map: `dark` at the rim to `light` in the middle, with a highlight up and left.
texGenImage sphereMap(uint32_t dark, uint32_t light, uint32_t highlight) {
    texGenImage im;
    im.width = im.height = 64;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int dx = 2 * x - 63, dy = 2 * y - 63;
            const int d = std::min(255, (dx * dx + dy * dy) * 255 / (64 * 64));
            uint32_t c = texGenMix(light, dark, d);
            const int hx = 2 * x - 40, hy = 2 * y - 36;
            const int h = std::max(0, 255 - (hx * hx + hy * hy) * 255 / 400);
            im.pixels.push_back(texGenMix(c, highlight, h) | 0xFF000000u);
        }
    return im;
}

// The reflection of an empty scene: sky blue above, pale at the horizon, brown-green ground below.
texGenImage defaultReflection() {
    texGenImage im;
    im.width = im.height = 64;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            im.pixels.push_back(y < 32 ? texGenMix(0xFF3C72C4, 0xFFD8E4EE, y * 255 / 31) : texGenMix(0xFF7A806A, 0xFF4A4E3C, (y - 32) * 255 / 31));
    return im;
}

texGenImage flat(uint32_t colour) {
    texGenImage im;
    im.width = im.height = 4;
    im.pixels.assign(16, colour);
    return im;
}

// The post-effects' glow mask: white (every channel, alpha too) in the middle of the screen,
// falling off to nothing toward the edges, so glare and bloom keep to the centre.
texGenImage hdrMask() {
    texGenImage im;
    im.width = im.height = 64;
    im.pixels.resize(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int dx = 2 * x - 63, dy = 2 * y - 63;  // from the centre, in half texels
            const int r2 = dx * dx + dy * dy;            // up to 7938 at a corner
            const int v = std::clamp(255 - r2 * 255 / 4000, 0, 255);
            const uint32_t c = uint32_t(v);
            im.pixels[size_t(y) * 64 + size_t(x)] = c << 24 | c << 16 | c << 8 | c;
        }
    return im;
}

// The video wall's pattern: bright rows with a dark line every fourth row.
texGenImage videoMask() {
    texGenImage im;
    im.width = im.height = 16;
    im.pixels.resize(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) im.pixels[size_t(y) * 16 + size_t(x)] = y % 4 == 3 ? 0xFF303030u : 0xFFFFFFFFu;
    return im;
}

// The television advert: seven colour bars above a dark strip with a white marker.
texGenImage adsTelevision() {
    static const uint32_t bars[7] = {0xFFC0C0C0, 0xFFC0C000, 0xFF00C0C0, 0xFF00C000, 0xFFC000C0, 0xFFC00000, 0xFF0000C0};
    texGenImage im;
    im.width = im.height = 64;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (y < 48) im.pixels.push_back(bars[x * 7 / 64]);
            else im.pixels.push_back(x >= 8 && x < 16 ? 0xFFFFFFFFu : 0xFF101820u);
        }
    return im;
}

// The billboard advert: a white frame round a blue sky with a yellow band across its middle.
texGenImage adsBillboard() {
    texGenImage im;
    im.width = im.height = 128;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            uint32_t c = texGenMix(0xFF2C5CA8, 0xFF8CB8E8, y * 255 / 127);
            if (y >= 52 && y < 76) c = 0xFFF0C020;
            if (x < 6 || x >= 122 || y < 6 || y >= 122) c = 0xFFF4F4F4;
            im.pixels.push_back(c);
        }
    return im;
}

}  // namespace

const char* const kTexGenTextureNames[] = {
    "course\\sampletrack\\tarmac", "course\\sampletrack\\grass",  "course\\sampletrack\\dirt",   "course\\sampletrack\\gravel",
    "course\\sampletrack\\sand",   "course\\sampletrack\\rock",   "course\\sampletrack\\kerb",   "course\\sampletrack\\water",
    "course\\sampletrack\\sky",    "course\\sampletrack\\skydome", "vehicles\\samplecar\\paint",  "vehicles\\samplecar\\window", "vehicles\\samplecar\\tyre",
    "demo\\crate",                 "misc\\water\\watersurface3",
    "particles\\steam",            "particles\\spark",          "misc\\shadow\\shadow",       "misc\\bump\\bump3",
    "envmaps\\defaultreflection",  "envmaps\\white",            "envmaps\\black",             "envmaps\\chrome",
    "envmaps\\anodisedmetal",      "envmaps\\anodisedmetalblack", "envmaps\\anodisedmetalspecial", "envmaps\\rubber",
    "envmaps\\carpaint\\monza_red", "envmaps\\carpaint\\gold_metallic", "envmaps\\carpaint\\speedwaywhite",
    "bonus\\lighting20",           "bonus\\lighting100",        "bonus\\lighting150",         "bonus\\lighting200",
    "bonus\\lighting500",        "postfx\\hdrmask",          "postfx\\videomask",
    "misc\\tracks\\tyre",
    "vehicles\\crazybug\\paint", "vehicles\\crazybug\\window", "vehicles\\crazybug\\tyre", "vehicles\\cloth\\cloth",
    "trophies\\gold\\gold",          "misc\\funobjects\\white",
    "misc\\cactus\\paint", "misc\\barrel\\paint", "misc\\balloon\\paint", "misc\\tractor\\paint", "demo\\paint",
    "course\\sampletrack\\paint", "markers\\crate",
    "envmaps\\carpaint\\paint_maroon", "envmaps\\carpaint\\paint_red",     "envmaps\\carpaint\\paint_orange",
    "envmaps\\carpaint\\paint_yellow", "envmaps\\carpaint\\paint_green",   "envmaps\\carpaint\\paint_teal",
    "envmaps\\carpaint\\paint_skyblue", "envmaps\\carpaint\\paint_navy",   "envmaps\\carpaint\\paint_purple",
    "envmaps\\carpaint\\paint_white", "envmaps\\carpaint\\paint_cream",    "envmaps\\carpaint\\paint_black",
    "ads\\ads_TV_1",            "ads\\ads_billboard_1",
    "misc\\sky\\samplesky",
};
const size_t kTexGenTextureCount = sizeof kTexGenTextureNames / sizeof kTexGenTextureNames[0];

std::vector<texGenFile> texGenMakeContent() {
    std::vector<texGenFile> out;
    out.push_back(file("course/sampletrack/tarmac", mipmapped(tarmac())));
    out.push_back(file("course/sampletrack/grass", mipmapped(grass())));
    out.push_back(file("course/sampletrack/dirt", mipmapped(dirt())));
    out.push_back(file("course/sampletrack/gravel", mipmapped(gravel())));
    out.push_back(file("course/sampletrack/sand", mipmapped(sand())));
    out.push_back(file("course/sampletrack/rock", mipmapped(rock())));
    out.push_back(file("course/sampletrack/kerb", mipmapped(kerb())));
    out.push_back(file("course/sampletrack/water", pondWater()));
    out.push_back(file("course/sampletrack/sky", sky()));
    out.push_back(file("course/sampletrack/skydome", mipmapped(skyDome())));
    out.push_back(file("misc/sky/samplesky", mipmapped(skyDome())));  // the race's sky dome
    out.push_back(file("vehicles/samplecar/paint", mipmapped(paint())));
    out.push_back(file("vehicles/samplecar/window", mipmapped(window())));
    out.push_back(file("vehicles/samplecar/tyre", mipmapped(tyre())));
    out.push_back(file("demo/crate", mipmapped(crate())));

    texGenStream water;
    water.kind = fmt::kAnimated;
    water.frameCount = 4;
    water.speedDivisor = 10.0f;  // six frames a second
    water.startOffset = 0;
    water.baseName = "misc\\water\\watersurface3";
    out.push_back(file("misc/water/watersurface3", water));
    for (int f = 0; f < 4; ++f) out.push_back(file("misc/water/watersurface3[f_" + std::to_string(f) + "]", mipmapped(waterFrame(f))));

    out.push_back(file("particles/steam", mipmapped(steam())));
    out.push_back(file("particles/spark", mipmapped(glow(16, 0xFFFFD880, 100, false))));
    out.push_back(file("misc/shadow/shadow", mipmapped(glow(64, 0xFF000000, 100, false))));  // a soft disc in alpha
    out.push_back(file("misc/tracks/tyre", mipmapped(tyreTrack())));
    out.push_back(file("misc/bump/bump3", mipmapped(texGenNoiseImage(64, 4, 3, 141, 0xFF606060, 0xFFA0A0A0))));
    out.push_back(file("envmaps/defaultreflection", mipmapped(defaultReflection())));
    out.push_back(file("envmaps/white", mipmapped(flat(0xFFFFFFFF))));
    out.push_back(file("envmaps/black", mipmapped(flat(0x00000000))));  // no shadow: its alpha is 0
    out.push_back(file("misc/funobjects/white", mipmapped(flat(0xFFFFFFFF))));  // tinted by the models' colours
    // The props, movers, markers, figures and the driver coloured by their vertices name a "paint" (or "crate")
    // beside them.
    for (const char* folder : {"misc/cactus", "misc/barrel", "misc/balloon", "misc/tractor", "demo", "course/sampletrack",
                               "figures", "drivers/driver", "sampledriver_frontend"})
        out.push_back(file(std::string(folder) + "/paint", mipmapped(flat(0xFFFFFFFF))));
    out.push_back(file("markers/crate", mipmapped(crate())));
    out.push_back(file("envmaps/chrome", mipmapped(sphereMap(0xFF505458, 0xFFD8DCE0, 0xFFFFFFFF))));
    out.push_back(file("envmaps/anodisedmetal", mipmapped(sphereMap(0xFF183050, 0xFF5C8CC8, 0xFFE0ECFF))));
    out.push_back(file("envmaps/anodisedmetalblack", mipmapped(sphereMap(0xFF080808, 0xFF34363A, 0xFFA0A4A8))));
    out.push_back(file("envmaps/anodisedmetalspecial", mipmapped(sphereMap(0xFF301840, 0xFF8C5CB8, 0xFFF0E0FF))));
    out.push_back(file("envmaps/rubber", mipmapped(sphereMap(0xFF000000, 0xFF202020, 0xFF505050))));
    out.push_back(file("envmaps/carpaint/monza_red", mipmapped(sphereMap(0xFF400408, 0xFFC0141C, 0xFFFFD0D0))));
    out.push_back(file("envmaps/carpaint/gold_metallic", mipmapped(sphereMap(0xFF503810, 0xFFC89838, 0xFFFFF0C0))));
    out.push_back(file("envmaps/carpaint/speedwaywhite", mipmapped(sphereMap(0xFF8C9094, 0xFFEEF0F2, 0xFFFFFFFF))));
    // The pick-up glows: the same warm light reaching ever farther out.
    const int reach[5][2] = {{20, 20}, {100, 40}, {150, 60}, {200, 80}, {500, 100}};
    for (const auto& r : reach) out.push_back(file("bonus/lighting" + std::to_string(r[0]), mipmapped(glow(32, 0xFFFFE8A0, r[1], true))));
    out.push_back(file("postfx/hdrmask", mipmapped(hdrMask())));
    out.push_back(file("postfx/videomask", mipmapped(videoMask())));
    // The showroom's car under its front-end name, its cover and the trophy.
    out.push_back(file("vehicles/crazybug/paint", mipmapped(paint())));
    out.push_back(file("vehicles/crazybug/window", mipmapped(window())));
    out.push_back(file("vehicles/crazybug/tyre", mipmapped(tyre())));
    out.push_back(file("vehicles/cloth/cloth", mipmapped(texGenNoiseImage(32, 8, 2, 173, 0xFF505058, 0xFF7C7C88))));
    out.push_back(file("trophies/gold/gold", mipmapped(sphereMap(0xFF503810, 0xFFD8A838, 0xFFFFF4C8))));
    // The trophy cabinet's: a bright sheen the trophies' own colours tint, and the plinth's plain grey.
    out.push_back(file("frontend/trophies/trophy", mipmapped(sphereMap(0xFF707070, 0xFFE0E0E0, 0xFFFFFFFF))));
    out.push_back(file("frontend/trophies/plinth", mipmapped(flat(0xFFB0B0B0))));
    // The factory paints of the front end's twelve colours: sphere maps around each colour's swatch.
    struct Paint {
        const char* name;
        uint32_t dark, light, highlight;
    };
    const Paint paints[] = {
        {"paint_maroon", 0xFF200000, 0xFF3C0000, 0xFFB08080}, {"paint_red", 0xFF6C0000, 0xFFD20000, 0xFFFFC0C0},
        {"paint_orange", 0xFF805000, 0xFFFFA000, 0xFFFFE8B0}, {"paint_yellow", 0xFF807A00, 0xFFFFF500, 0xFFFFFFC8},
        {"paint_green", 0xFF00240A, 0xFF004A10, 0xFF90C0A0}, {"paint_teal", 0xFF001E1A, 0xFF003C34, 0xFF90B8B0},
        {"paint_skyblue", 0xFF0E4880, 0xFF1C92FF, 0xFFD0E8FF}, {"paint_navy", 0xFF081C34, 0xFF183C66, 0xFFA0B4CC},
        {"paint_purple", 0xFF10021E, 0xFF22043E, 0xFFA890C0}, {"paint_white", 0xFFB0B0B0, 0xFFFFFFFF, 0xFFFFFFFF},
        {"paint_cream", 0xFF807058, 0xFFFCE0AC, 0xFFFFF8EC}, {"paint_black", 0xFF000000, 0xFF101010, 0xFF606060},
    };
    for (const Paint& p : paints)
        out.push_back(file(std::string("envmaps/carpaint/") + p.name, mipmapped(sphereMap(p.dark, p.light, p.highlight))));
    // The other front-end cars and the police cars: each variant's paint, the sample car's glass and rubber.
    for (const mdlGenCarVariant& v : kMdlGenCarVariants) {
        const std::string folder = std::string("vehicles/") + v.folder + "/";
        out.push_back(file(folder + "paint", mipmapped(paint(v.paintDark, v.paintLight, v.stripe))));
        out.push_back(file(folder + "window", mipmapped(window())));
        out.push_back(file(folder + "tyre", mipmapped(tyre())));
    }
    out.push_back(file("ads/ads_TV_1", mipmapped(adsTelevision())));
    out.push_back(file("ads/ads_billboard_1", mipmapped(adsBillboard())));
    // The spark's source picture, as the texture tools list them, with its stream under its name.
    const texGenImage spark = glow(16, 0xFFFFD880, 100, false);
    out.push_back({"all/graphics/particles/[gxi]/spark.tga", texGenWriteTga(spark.width, spark.height, spark.pixels)});
    out.push_back(file("particles/[gxi]/spark", mipmapped(spark)));
    texGenAddSourceMarkers(out);
    return out;
}

bool texGenSourceMarker(const std::string& streamPath, std::string& markerPath, std::vector<uint8_t>& bytes) {
    const size_t n = streamPath.size();
    if (n < 4 || (streamPath.compare(n - 4, 4, ".dxt") != 0 && streamPath.compare(n - 4, 4, ".dds") != 0)) return false;
    const size_t graphics = streamPath.find("graphics/");
    std::string name = streamPath.substr(graphics == std::string::npos ? 0 : graphics + 9, n - 4 - (graphics == std::string::npos ? 0 : graphics + 9));
    std::replace(name.begin(), name.end(), '/', '\\');
    markerPath = streamPath.substr(0, n - 4) + ".gxi";
    const std::string line = "Texture: " + name + "\n";
    bytes.assign(line.begin(), line.end());
    return true;
}

std::vector<uint8_t> texGenWriteTga(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> out(18, 0);
    out[2] = 2;  // uncompressed true colour
    out[12] = uint8_t(width & 0xFF);
    out[13] = uint8_t((width >> 8) & 0xFF);
    out[14] = uint8_t(height & 0xFF);
    out[15] = uint8_t((height >> 8) & 0xFF);
    out[16] = 32;
    out[17] = 0x28;  // eight alpha bits, top row first
    const size_t count = std::min(pixels.size(), size_t(width > 0 ? width : 0) * size_t(height > 0 ? height : 0));
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = pixels[i];
        out.push_back(uint8_t(p & 0xFF));
        out.push_back(uint8_t((p >> 8) & 0xFF));
        out.push_back(uint8_t((p >> 16) & 0xFF));
        out.push_back(uint8_t(p >> 24));
    }
    return out;
}
