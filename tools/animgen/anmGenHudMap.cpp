// anmGenHudMap: the sample circuit's top view as a map texture, the car dot, the police meter's pictures and
// the direction arrow's model.
#include "tools/animgen/anmGenHudMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enTextureStreamFormat.h"
#include "tools/animgen/anmGenContent.h"
#include "tools/modelgen/mdlFileWriter.h"
#include "tools/modelgen/mdlGenContent.h"
#include "tools/modelgen/mdlGenMesh.h"
#include "tools/modelgen/mdlGenSpelling.h"

namespace {
// Prefix of the output paths. The entities and the map's "MapTexture" property name the same files
// without it and without the extension, as in "hud/mapdot".
const std::string kGraphics = "all/graphics/";
// World metres added on each side of the circuit. It exceeds the 10 m from the centre line to the
// outer edge of the drawn road, so the border never cuts the road.
constexpr float kMargin = 40.0f;

texGenStream single(const texGenImage& image) {
    texGenStream s;
    s.kind = enTextureStreamFormat::kTexture;
    s.images = {image};
    return s;
}

/// Squared distance from (px, pz) to the segment a..b.
float segmentDistanceSq(float px, float pz, float ax, float az, float bx, float bz) {
    // Projects the point onto the line and clamps t to the segment's ends. For the segment (0, 0)
    // to (10, 0), the point (14, 3) gives t = 1.4, clamped to 1, and a squared distance of 16 + 9
    // = 25. Two equal points would divide by zero, so t is then 0.
    const float dx = bx - ax, dz = bz - az;
    const float len = dx * dx + dz * dz;
    float t = len > 0.0f ? ((px - ax) * dx + (pz - az) * dz) / len : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = ax + t * dx - px, ez = az + t * dz - pz;
    return ex * ex + ez * ez;
}

/// A picture centred on the pen, its texture beside the bank.
anmBankDesc centredBank(const std::string& texture, int32_t width, int32_t height) {
    anmBankDesc d;
    d.codes = {{0, 0}};
    anmBankPart p;
    // Subtracting the half, rather than halving twice, keeps the full size when it is odd: a width
    // of 5 spans -2 to 3.
    p.rect[0] = -width / 2, p.rect[1] = -height / 2, p.rect[2] = width - width / 2, p.rect[3] = height - height / 2;
    p.texture = texture;
    d.pictures = {{p}};
    return d;
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name comes back.
std::string leaf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
}  // namespace

// The texture, the map entity's world points and the dots' scale each take the square from here,
// which keeps them in step. The centre line must have at least one point, since road[0] is read
// before the loop.
void anmGenHudMapWorld(float from[2], float to[2]) {
    const std::vector<mdlGenRoadPoint> road = mdlGenCentreLine(1);
    float lo[2] = {road[0].x, road[0].z}, hi[2] = {road[0].x, road[0].z};
    for (const mdlGenRoadPoint& p : road) {
        lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.z);
        hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.z);
    }
    // A square round the middle: the map's metres per texel are the same in x and z.
    const float side = std::max(hi[0] - lo[0], hi[1] - lo[1]) + 2.0f * kMargin;
    for (int k = 0; k < 2; ++k) {
        // Rounding the middle and the half side separately gives whole-number corners and the same
        // span on both axes. With lo -103, hi 204 and a side of 387, the middle is 51 and the half
        // side 194, so the square runs from -143 to 245.
        const float mid = std::round((lo[k] + hi[k]) * 0.5f);
        from[k] = mid - std::round(side * 0.5f);
        to[k] = mid + std::round(side * 0.5f);
    }
}

texGenStream anmGenHudMapTexture() {
    float from[2], to[2];
    anmGenHudMapWorld(from, to);
    const std::vector<mdlGenRoadPoint> road = mdlGenCentreLine(1);
    texGenImage im;
    im.width = im.height = kAnmHudMapSize;
    // Grass is the default; the loop below overwrites just the road and its edge.
    im.pixels.assign(size_t(kAnmHudMapSize) * size_t(kAnmHudMapSize), kAnmHudMapGrass);
    // Distances are compared squared, which spares a square root for each texel and segment: 64
    // for the road, 100 for the outer edge.
    const float road2 = kAnmHudMapHalfRoad * kAnmHudMapHalfRoad;
    const float edge = kAnmHudMapHalfRoad + kAnmHudMapEdgeWidth, edge2 = edge * edge;
    for (int32_t j = 0; j < kAnmHudMapSize; ++j) {
        // The half texel samples the middle of the row; without it the picture would shift by half
        // a texel against the world points.
        const float z = from[1] + (float(j) + 0.5f) / float(kAnmHudMapSize) * (to[1] - from[1]);
        for (int32_t i = 0; i < kAnmHudMapSize; ++i) {
            const float x = from[0] + (float(i) + 0.5f) / float(kAnmHudMapSize) * (to[0] - from[0]);
            // Any start value above edge2 means grass; a texel farther than that from the road
            // needs no exact distance.
            float best = edge2 * 4.0f;
            for (size_t k = 0; k < road.size(); ++k) {
                const mdlGenRoadPoint& a = road[k];
                // The modulo joins the last point to the first, closing the circuit.
                const mdlGenRoadPoint& b = road[(k + 1) % road.size()];
                best = std::min(best, segmentDistanceSq(x, z, a.x, a.z, b.x, b.z));
            }
            uint32_t& texel = im.pixels[size_t(j) * size_t(kAnmHudMapSize) + size_t(i)];
            // The road is tested first because its texels would pass the edge test too. A squared
            // distance of 50 is road, 81 is edge.
            if (best <= road2) texel = kAnmHudMapRoad;
            else if (best <= edge2) texel = kAnmHudMapEdge;
        }
    }
    return single(im);
}

const std::vector<anmGenHudPicture>& anmGenPolicePictures() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The files are written in this order.
    static const std::vector<anmGenHudPicture> kPictures = {
        {"hud/coplights", 100, 40, 0xC0202020}, {"hud/bluelight", 24, 24, 0xFF2050FF}, {"hud/redlight", 24, 24, 0xFFFF2020},
        {"hud/grillbackground", 100, 16, 0xFF404040}, {"hud/grillsegment", 8, 12, 0xFF909090}, {"hud/smallstar", 16, 16, 0xFFFFFFFF},
    };
    return kPictures;
}

texGenImage anmGenHudPictureImage(const anmGenHudPicture& p) {
    texGenImage im;
    im.width = p.width, im.height = p.height;
    im.pixels.assign(size_t(p.width) * size_t(p.height), p.colour);
    // A std::string makes the tests below compare text, not pointers. The shape follows from the
    // name, so a renamed or new picture becomes a filled box unless it is listed here.
    const std::string name = p.bank;
    const bool disc = name == "hud/bluelight" || name == "hud/redlight" || name == kAnmHudMapDot;
    const bool star = name == "hud/smallstar";
    if (!disc && !star) return im;
    // The radius comes from the width alone, so discs and stars need square pictures. For the 8
    // pixel dot r is 4, and the corner texel, 3.5 off on both axes, has 24.5 > 16 and is cleared.
    const float cx = float(p.width) * 0.5f, cy = float(p.height) * 0.5f, r = cx;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            bool inside = dx * dx + dy * dy <= r * r;
            if (star) {
                // Five points: the radius swings between 0.45 r and r with the angle.
                const float a = std::atan2(dx, -dy);
                // The scaled angle lies within -2.5 to 2.5; adding 10.5 keeps fmod's input
                // positive, so its result is a true fraction. An angle of 0 gives 10.5 and k = 0,
                // a reach of 0.45 r; 36 degrees gives 11 and k = 1, the full r.
                const float k = std::fabs(std::fmod(a * 5.0f / 6.2831855f + 10.5f, 1.0f) - 0.5f) * 2.0f;
                const float reach = r * (0.45f + 0.55f * k);
                inside = dx * dx + dy * dy <= reach * reach;
            }
            // Clears the alpha but keeps the colour, so a filtered sample at the rim does not
            // darken towards black.
            if (!inside) im.pixels[size_t(y) * size_t(p.width) + size_t(x)] = p.colour & 0x00FFFFFF;
        }
    return im;
}

enModelDescription anmGenHudArrow() {
    enModelDescription model;
    mdlBeginGeometry(model);
    mdlMeshBuilder mesh(model, "default", {});
    // The outline in x and z, round from the tip: the head, then the shaft.
    const float outline[7][2] = {{0.0f, 0.5f}, {-0.3f, 0.1f}, {-0.12f, 0.1f}, {-0.12f, -0.5f}, {0.12f, -0.5f}, {0.12f, 0.1f}, {0.3f, 0.1f}};
    const uint32_t top = mdlColour(1.0f, 0.85f, 0.1f), side = mdlColour(0.7f, 0.5f, 0.05f);
    const float h = 0.05f;
    for (int face = 0; face < 2; ++face) {
        const float y = face == 0 ? h : -h;
        const mdlVec n{0.0f, face == 0 ? 1.0f : -1.0f, 0.0f};
        int32_t v[7];
        // Each face has its own seven vertices because the normals differ. The reversed triangles
        // reuse them, and so keep the same normal.
        for (int k = 0; k < 7; ++k) v[k] = mesh.vertex({outline[k][0], y, outline[k][1]}, n, top, 0.0f, 0.0f);
        // The head and the shaft, wound both ways: the screen's transforms may mirror the arrow.
        const int32_t tris[3][3] = {{0, 6, 1}, {2, 5, 3}, {3, 5, 4}};
        for (const auto& t : tris) {
            mesh.triangle(v[t[0]], v[t[1]], v[t[2]]);
            mesh.triangle(v[t[0]], v[t[2]], v[t[1]]);
        }
    }
    for (int k = 0; k < 7; ++k) {
        const float* a = outline[k];
        const float* b = outline[(k + 1) % 7];
        // The edge turned a quarter circle in the xz plane. It points outwards just because the
        // outline runs in this direction: edge 2 to 3 goes along -z and yields -x, the shaft's
        // outer side. Reversing the outline would turn the side normals inwards.
        const mdlVec n = normalised({b[1] - a[1], 0.0f, -(b[0] - a[0])});
        const int32_t p0 = mesh.vertex({a[0], h, a[1]}, n, side, 0, 0), p1 = mesh.vertex({b[0], h, b[1]}, n, side, 0, 0);
        const int32_t p2 = mesh.vertex({b[0], -h, b[1]}, n, side, 0, 0), p3 = mesh.vertex({a[0], -h, a[1]}, n, side, 0, 0);
        mesh.quad(p0, p1, p2, p3);
        mesh.quad(p0, p3, p2, p1);
    }
    model.root = mdlGroup({mesh.finish(0)});
    mdlSetBounds(model);
    return model;
}

float anmGenHudMarkerScale() {
    float from[2], to[2];
    anmGenHudMapWorld(from, to);
    // The square has equal sides, so x alone is enough. If it spanned 1024 m, 24 of 256 texels
    // would cover 96 m and the scale would be 60 / 96 = 0.625 pixels a metre.
    return kAnmHudMapRadius / ((to[0] - from[0]) * kAnmHudMapScaleTexels / float(kAnmHudMapSize));
}

namespace {
constexpr int32_t kCommonGroup = 10;

/// A HUD entity of the common group drawn over every view, its behaviour in slot 1 with a property list.
enPropertyList hudEgg(enEggDescriptorList& list, const char* name, float x, float y, const char* bank, const char* className) {
    enEggDescriptor* d = enEggDescriptor::constructInList(list);
    d->name = mdlSpelledName(name);
    d->entityFlags = EN_EGGD_FREEZABLE;
    d->setTickPriority(0);  // after the cars and the race rules, which the HUD reads
    d->setGroup(kCommonGroup);
    d->setDrawPriority(2);
    d->use2d = 1;
    d->flags3d = 0;
    d->flags2d = EN_EGGD_DRAW2D | EN_EGGD_GLOBAL2D | EN_EGGD_VISIBLE;
    // The map, the police meter and the arrow pass null and get no 2D bank here.
    if (bank) d->model2d = enResourceRef::fromPath(bank);
    d->transform2d.m[3][0] = x, d->transform2d.m[3][1] = y;
    d->behaviours[1].className = enName(className);
    d->behaviours[1].properties = std::make_unique<enXmlNode>(enName(className));
    // The list returned wraps a node that the descriptor owns, so write the properties while the
    // descriptor is alive.
    return enPropertyList(d->behaviours[1].properties.get());
}
}  // namespace

void anmGenAddHudMapEggs(enEggDescriptorList& eggs) {
    float from[2], to[2];
    anmGenHudMapWorld(from, to);
    enPropertyList map = hudEgg(eggs, "HudMap", 62.0f, 62.0f, nullptr, "gaHudAiMap");
    // These texel corners pair with the world corners below: (0, 0) with from, the full size with
    // to. They must match the way the texture is sampled, with x along i and z along j.
    const float t1[2] = {0.0f, 0.0f}, t2[2] = {float(kAnmHudMapSize), float(kAnmHudMapSize)};
    map.writeInt("TexResolution", kAnmHudMapSize);
    map.writeFloat("Scale", kAnmHudMapScaleTexels);
    map.writeFloat("Radius", kAnmHudMapRadius);
    map.writeVec2("TexPoint1", t1);
    map.writeVec2("TexPoint2", t2);
    map.writeVec2("WorldPoint1", from);
    map.writeVec2("WorldPoint2", to);
    map.writeText("MapTexture", kAnmHudMapTexture);
    for (int32_t car = 1; car <= kAnmHudMarkedCars; ++car) {
        char name[32];
        std::snprintf(name, sizeof name, "HudMapMarker%d", int(car));
        // The position and radius repeat those of the map, so the dots share its centre and disc.
        enPropertyList m = hudEgg(eggs, name, 62.0f, 62.0f, kAnmHudMapDot, "gaHudAiMarker");
        m.writeInt("Num", car);
        m.writeFloat("Scale", anmGenHudMarkerScale());
        m.writeFloat("Radius", kAnmHudMapRadius);
    }
    // The last two entities take no properties; their nodes stay empty.
    hudEgg(eggs, "HudPolice", 0.0f, 0.0f, nullptr, "gaHudAiPolice");
    hudEgg(eggs, "HudArrow", 0.0f, 0.0f, nullptr, "gaHudAiArrow");
}

void anmGenAddHudMap(std::vector<anmGenFile>& out) {
    const auto add = [&](const std::string& bank, const texGenImage& image, int32_t w, int32_t h) {
        const std::string texture = bank + "_tex";
        out.push_back({kGraphics + texture + ".dxt", texGenWriteStream(single(image))});
        // The bank names its texture by leaf, since both lie in one folder: "hud/mapdot" refers to
        // "mapdot_tex".
        out.push_back({kGraphics + bank + ".dxb", anmWriteBankFile(centredBank(leaf(texture), w, h))});
    };
    // The map texture gets no bank, as its entity names the texture directly.
    out.push_back({kGraphics + std::string(kAnmHudMapTexture) + ".dxt", texGenWriteStream(anmGenHudMapTexture())});
    const anmGenHudPicture dot{kAnmHudMapDot, kAnmHudMapDotSize, kAnmHudMapDotSize, kAnmHudMapDotColour};
    add(dot.bank, anmGenHudPictureImage(dot), dot.width, dot.height);
    for (const anmGenHudPicture& p : anmGenPolicePictures()) add(p.bank, anmGenHudPictureImage(p), p.width, p.height);
    out.push_back({kGraphics + std::string(kAnmHudArrowModel) + ".dx", mdlWriteModelFile(anmGenHudArrow())});
}
