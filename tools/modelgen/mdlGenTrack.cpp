// mdlGenTrack: the sample track: rolling ground on an 8 m grid, a closed circuit with a flat start
// straight, a hill, a dip, a jump ramp and a pond, verges of several surfaces, trees, a start gantry, a
// hoarding that hides the sun from the grid, the solar light and the landscape grid of every ground, road,
// ramp and water triangle.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/modelgen/mdlGenCollision.h"
#include "tools/modelgen/mdlGenContent.h"
#include "tools/modelgen/mdlGenMesh.h"

namespace {
using Desc = enModelDescription;

// The ground: 126 x 75 quads of 8 m from (-504, -300); the landscape grid's cells are 16 m.
constexpr float kGroundStep = 8.0f;
constexpr int32_t kGroundQuadsX = 126, kGroundQuadsZ = 75;
constexpr float kGroundX0 = -504.0f, kGroundZ0 = -300.0f;
constexpr float kGridCell = 16.0f;
constexpr int32_t kGridX = 63, kGridZ = 38;

constexpr float kRoadHalfWidth = 6.0f;
constexpr float kVergeWidth = 5.0f;
constexpr float kRoadSpacing = 4.0f;  // between centreline samples
constexpr float kGroundBelowRoad = 0.15f;

constexpr float kPondX = kMdlGenPondX, kPondZ = kMdlGenPondZ, kPondRadius = 52.0f, kPondDepth = 4.2f;
constexpr float kWaterLevel = kMdlGenWaterLevel, kWaterRadius = 49.5f;
constexpr float kTunnelX0 = 100.0f, kTunnelZoneLength = 50.0f, kTunnelHalfWidth = 8.0f;

// The circuit's control points, closed, in driving order; the first five make the start straight.
// A curve segment leans towards its outer neighbours, so one more point on the line at each end
// (430 m out, the last and the sixth) keeps the whole straight on z = -220.
constexpr float kControl[][2] = {
    {-400, -220}, {-200, -220}, {0, -220},  {200, -220}, {400, -220}, {430, -220}, {462, -190}, {478, -110},
    {462, -30},   {420, 40},    {350, 110}, {260, 170},  {150, 215},  {30, 230},   {-90, 225},  {-200, 205},
    {-270, 160},  {-270, 100},  {-210, 50}, {-190, -10}, {-250, -50}, {-350, -40}, {-430, -70}, {-460, -150},
    {-430, -220},
};
constexpr int32_t kControlCount = int32_t(sizeof kControl / sizeof kControl[0]);

enum Surface { kTarmac, kGrass, kHardDirt, kGravel, kSands, kRock, kWater, kSurfaceCount };
const char* const kMaterialNames[kSurfaceCount] = {
    "tarmac$surfacetype(tarmac)", "grass$surfacetype(grass)", "ground$surfacetype(harddirt)", "ground$surfacetype(gravel)",
    "ground$surfacetype(sands)",  "ground$surfacetype(rock)", "water$surfacetype(water)",
};
// The ground's meshes per surface; under the road the ground is dirt.
const char* const kGroundMaterial[kSurfaceCount] = {"ground", "grass", "ground", "ground", "ground", "ground", "ground"};
const char* const kGroundTexture[kSurfaceCount] = {"dirt", "grass", "dirt", "gravel", "sand", "rock", "sand"};
// Vertex colours multiply the textures: the light, and a tint per surface.
const float kSurfaceColour[kSurfaceCount][3] = {
    {0.85f, 0.85f, 0.85f}, {0.85f, 0.95f, 0.80f}, {0.90f, 0.85f, 0.80f}, {0.95f, 0.95f, 0.95f},
    {1.00f, 0.97f, 0.90f}, {0.90f, 0.90f, 0.90f}, {0.80f, 0.85f, 0.90f},
};

const mdlVec kSunTravel = normalised({-0.4f, -0.8f, -0.3f});

struct Bump {
    float x, z, radius, height;
};
constexpr Bump kBumps[] = {
    {180, 175, 170, 14},   // the hill the north sweepers climb
    {470, 290, 160, 20},   // scenery hills in the corners
    {-470, 280, 150, 16},
    {60, 0, 110, 7},       // the infield mound
    {-225, 45, 70, -6},    // the dip the west chicane drops through
    {-60, -290, 90, 5},    // a bank behind the start straight
};

float smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float distanceToSegment(float px, float pz, float ax, float az, float bx, float bz, float& t) {
    const float ux = bx - ax, uz = bz - az;
    const float len2 = ux * ux + uz * uz;
    t = len2 > 0.0f ? std::clamp(((px - ax) * ux + (pz - az) * uz) / len2, 0.0f, 1.0f) : 0.0f;
    const float dx = px - (ax + ux * t), dz = pz - (az + uz * t);
    return std::sqrt(dx * dx + dz * dz);
}

float pondDistance(float x, float z) { return std::sqrt((x - kPondX) * (x - kPondX) + (z - kPondZ) * (z - kPondZ)); }

// The ground before the road is cut into it.
float terrain(float x, float z) {
    float t;
    const float start = distanceToSegment(x, z, -430, -220, 430, -220, t);
    const float rough = smoothstep((start - 25.0f) / 50.0f) * smoothstep((pondDistance(x, z) - kPondRadius) / 30.0f);
    float h = ((mdlNoise(x, z, 64.0f, 11u) - 0.5f) * 3.0f + (mdlNoise(x, z, 24.0f, 12u) - 0.5f) * 0.8f) * rough;
    for (const Bump& b : kBumps) {
        const float q = ((x - b.x) * (x - b.x) + (z - b.z) * (z - b.z)) / (b.radius * b.radius);
        if (q < 1.0f) h += b.height * (1.0f - q) * (1.0f - q);
    }
    const float r = pondDistance(x, z);
    if (r < kPondRadius) {
        const float q = r / kPondRadius;
        h -= kPondDepth * (1.0f - q * q);
    }
    return h;
}

struct RoadSample {
    float x, z;
    float y;
    float s;       // distance along the circuit
    float tx, tz;  // unit direction of travel
    float radius;  // of the bend here (large on straights)
};

// The closed Catmull-Rom curve through the control points, sampled evenly by length.
std::vector<RoadSample> centreline() {
    std::vector<std::array<float, 2>> dense;
    constexpr int kSteps = 200;
    for (int32_t i = 0; i < kControlCount; ++i) {
        const float* p0 = kControl[(i + kControlCount - 1) % kControlCount];
        const float* p1 = kControl[i];
        const float* p2 = kControl[(i + 1) % kControlCount];
        const float* p3 = kControl[(i + 2) % kControlCount];
        for (int k = 0; k < kSteps; ++k) {
            const float t = float(k) / float(kSteps), t2 = t * t, t3 = t2 * t;
            std::array<float, 2> p;
            for (int c = 0; c < 2; ++c)
                p[size_t(c)] = 0.5f * (2.0f * p1[c] + (p2[c] - p0[c]) * t + (2.0f * p0[c] - 5.0f * p1[c] + 4.0f * p2[c] - p3[c]) * t2 +
                                       (3.0f * p1[c] - p0[c] - 3.0f * p2[c] + p3[c]) * t3);
            dense.push_back(p);
        }
    }
    std::vector<float> along(dense.size() + 1, 0.0f);
    for (size_t i = 0; i < dense.size(); ++i) {
        const auto& a = dense[i];
        const auto& b = dense[(i + 1) % dense.size()];
        along[i + 1] = along[i] + std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]));
    }
    const float length = along.back();
    const int32_t n = int32_t(length / kRoadSpacing + 0.5f);
    auto out = std::vector<RoadSample>(size_t(n));
    size_t j = 0;
    for (int32_t i = 0; i < n; ++i) {
        const float s = length * float(i) / float(n);
        while (along[j + 1] < s) ++j;
        const float f = (s - along[j]) / (along[j + 1] - along[j]);
        const auto& a = dense[j];
        const auto& b = dense[(j + 1) % dense.size()];
        out[size_t(i)] = {a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, 0.0f, s, 0, 0, 1e6f};
    }
    for (int32_t i = 0; i < n; ++i) {
        RoadSample& c = out[size_t(i)];
        const RoadSample& p = out[size_t((i + n - 1) % n)];
        const RoadSample& q = out[size_t((i + 1) % n)];
        const mdlVec dir = normalised({q.x - p.x, 0.0f, q.z - p.z});
        c.tx = dir.x;
        c.tz = dir.z;
        // Circumradius of the three neighbouring samples.
        const float ab = std::hypot(c.x - p.x, c.z - p.z), bc = std::hypot(q.x - c.x, q.z - c.z), ca = std::hypot(p.x - q.x, p.z - q.z);
        const float area2 = std::fabs((c.x - p.x) * (q.z - p.z) - (q.x - p.x) * (c.z - p.z));
        c.radius = area2 > 1e-6f ? ab * bc * ca / (2.0f * area2) : 1e6f;
    }
    // Heights: the ground under the line, smoothed along it, flat along the start straight.
    auto y = std::vector<float>(size_t(n));
    for (int32_t i = 0; i < n; ++i) y[size_t(i)] = terrain(out[size_t(i)].x, out[size_t(i)].z);
    for (int pass = 0; pass < 4; ++pass) {
        auto s = std::vector<float>(size_t(n));
        for (int32_t i = 0; i < n; ++i) {
            float sum = 0.0f;
            for (int32_t k = -8; k <= 8; ++k) sum += y[size_t((i + k + n) % n)];
            s[size_t(i)] = sum / 17.0f;
        }
        y.swap(s);
    }
    for (int32_t i = 0; i < n; ++i) {
        float t;
        const float d = distanceToSegment(out[size_t(i)].x, out[size_t(i)].z, -400, -220, 400, -220, t);
        out[size_t(i)].y = y[size_t(i)] * smoothstep((d - 0.5f) / 40.0f);
    }
    return out;
}

struct RoadNear {
    float distance = 1e9f;
    float y = 0.0f;
    int32_t sample = 0;
};

RoadNear nearestRoad(const std::vector<RoadSample>& road, float x, float z) {
    RoadNear best;
    const int32_t n = int32_t(road.size());
    for (int32_t i = 0; i < n; ++i) {
        const RoadSample& a = road[size_t(i)];
        const float dx = a.x - x, dz = a.z - z;
        if (std::fabs(dx) > best.distance + kRoadSpacing || std::fabs(dz) > best.distance + kRoadSpacing) continue;
        const RoadSample& b = road[size_t((i + 1) % n)];
        float t;
        const float d = distanceToSegment(x, z, a.x, a.z, b.x, b.z, t);
        if (d < best.distance) {
            best.distance = d;
            best.y = a.y + (b.y - a.y) * t;
            best.sample = i;
        }
    }
    return best;
}

// Verges: gravel traps on bends, rock on the hill, sand by the pond and the dip, grass elsewhere, with
// a hard-dirt run along the back straight.
Surface vergeSurface(const RoadSample& s) {
    if (s.radius < 70.0f) return kGravel;
    if (std::hypot(s.x - 180.0f, s.z - 175.0f) < 110.0f) return kRock;
    if (s.x < -180.0f && s.z > -120.0f) return kSands;
    if (s.z > 200.0f) return kHardDirt;
    return kGrass;
}

Surface groundSurface(const std::vector<RoadSample>& road, const RoadNear& near, float x, float z, float slope) {
    if (near.distance <= kRoadHalfWidth + 0.5f) return kTarmac;
    if (near.distance <= kRoadHalfWidth + kVergeWidth) return vergeSurface(road[size_t(near.sample)]);
    if (pondDistance(x, z) < kPondRadius) return kSands;
    if (slope < 0.8f) return kRock;
    return kGrass;
}

float light(mdlVec n) { return 0.5f + 0.5f * std::max(0.0f, -dot(n, kSunTravel)); }

struct Landscape {
    Desc::Landscape grid;
    int32_t materialIndex[kSurfaceCount];

    int32_t add(mdlVec a, mdlVec b, mdlVec c, Surface surface, bool flag = false) {
        Desc::LandTriangle t;
        const mdlVec corners[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            t.corners[i][0] = corners[i].x;
            t.corners[i][1] = corners[i].y;
            t.corners[i][2] = corners[i].z;
        }
        const mdlVec n = normalised(cross(b - a, c - a));
        t.normal[0] = n.x;
        t.normal[1] = n.y;
        t.normal[2] = n.z;
        t.d = -dot(n, a);
        t.word = uint32_t(materialIndex[surface]) | (flag ? 0x8000u : 0u);
        grid.triangles.push_back(t);
        return int32_t(grid.triangles.size() - 1);
    }

    // Every triangle is listed in each cell its x/z bounding box touches.
    void fileCells() {
        grid.cells.assign(size_t(grid.nx * grid.ny), {});
        for (size_t i = 0; i < grid.triangles.size(); ++i) {
            const Desc::LandTriangle& t = grid.triangles[i];
            float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
            for (const auto& c : t.corners) {
                lo[0] = std::min(lo[0], c[0]);
                hi[0] = std::max(hi[0], c[0]);
                lo[1] = std::min(lo[1], c[2]);
                hi[1] = std::max(hi[1], c[2]);
            }
            auto cellOf = [&](float v, float origin, int32_t count) {
                return std::clamp(int32_t(std::floor((v - origin) / grid.cellSize)), 0, count - 1);
            };
            const int32_t x0 = cellOf(lo[0], grid.origin[0], grid.nx), x1 = cellOf(hi[0], grid.origin[0], grid.nx);
            const int32_t z0 = cellOf(lo[1], grid.origin[2], grid.ny), z1 = cellOf(hi[1], grid.origin[2], grid.ny);
            for (int32_t iz = z0; iz <= z1; ++iz)
                for (int32_t ix = x0; ix <= x1; ++ix) grid.cells[size_t(iz * grid.nx + ix)].push_back(int32_t(i));
        }
    }
};

struct Ground {
    std::vector<float> height;  // (kGroundQuadsX + 1) x (kGroundQuadsZ + 1)
    std::vector<Surface> surface;
    std::vector<mdlVec> normal;
    float at(int32_t ix, int32_t iz) const { return height[size_t(iz * (kGroundQuadsX + 1) + ix)]; }
    mdlVec point(int32_t ix, int32_t iz) const {
        return {kGroundX0 + float(ix) * kGroundStep, at(ix, iz), kGroundZ0 + float(iz) * kGroundStep};
    }
};

Ground shapeGround(const std::vector<RoadSample>& road) {
    Ground g;
    const int32_t w = kGroundQuadsX + 1, h = kGroundQuadsZ + 1;
    g.height.resize(size_t(w * h));
    std::vector<RoadNear> near(size_t(w * h));
    for (int32_t iz = 0; iz < h; ++iz)
        for (int32_t ix = 0; ix < w; ++ix) {
            const float x = kGroundX0 + float(ix) * kGroundStep, z = kGroundZ0 + float(iz) * kGroundStep;
            const RoadNear r = nearestRoad(road, x, z);
            near[size_t(iz * w + ix)] = r;
            // Flat under the road and its verges, blended into the hills over 14 m beyond.
            const float t = smoothstep((r.distance - kRoadHalfWidth - 1.5f) / 14.0f);
            const float under = r.y - kGroundBelowRoad;
            g.height[size_t(iz * w + ix)] = under + (terrain(x, z) - under) * t;
        }
    g.normal.resize(size_t(w * h));
    g.surface.resize(size_t(w * h));
    for (int32_t iz = 0; iz < h; ++iz)
        for (int32_t ix = 0; ix < w; ++ix) {
            const float dx = g.at(std::min(ix + 1, w - 1), iz) - g.at(std::max(ix - 1, 0), iz);
            const float dz = g.at(ix, std::min(iz + 1, h - 1)) - g.at(ix, std::max(iz - 1, 0));
            const mdlVec n = normalised({-dx, 2.0f * kGroundStep, -dz});
            g.normal[size_t(iz * w + ix)] = n;
            g.surface[size_t(iz * w + ix)] =
                groundSurface(road, near[size_t(iz * w + ix)], kGroundX0 + float(ix) * kGroundStep, kGroundZ0 + float(iz) * kGroundStep, n.y);
        }
    return g;
}

uint32_t surfaceColour(Surface s, float shade, float variation) {
    const float* c = kSurfaceColour[s];
    const float v = 0.9f + 0.2f * variation;
    return mdlColour(c[0] * shade * v, c[1] * shade * v, c[2] * shade * v);
}

// One quarter of the ground, quads ix0..ix1 x iz0..iz1: a mesh per surface with that surface's
// texture, and the landscape triangles.
std::vector<Desc::Node> groundQuarter(Desc& model, const Ground& g, Landscape& land, std::vector<int32_t>& triangleOfQuad,
                                      int32_t ix0, int32_t ix1, int32_t iz0, int32_t iz1) {
    auto surfaceOf = [&](int32_t jx, int32_t jz) { return g.surface[size_t(jz * (kGroundQuadsX + 1) + jx)]; };
    // A triangle takes the surface most of its corners have (the first corner's on a tie).
    auto pick = [&](Surface s0, Surface s1, Surface s2) { return s1 == s2 ? s1 : s0; };
    struct Corner {
        int32_t ix, iz;
    };
    std::vector<std::array<Corner, 3>> bySurface[kSurfaceCount];
    for (int32_t iz = iz0; iz <= iz1; ++iz)
        for (int32_t ix = ix0; ix <= ix1; ++ix) {
            // Corners (x, z), (x, z + 8), (x + 8, z + 8), (x + 8, z): their turn points up.
            const Corner a{ix, iz}, b{ix, iz + 1}, c{ix + 1, iz + 1}, d{ix + 1, iz};
            const Surface first = pick(surfaceOf(ix, iz), surfaceOf(ix, iz + 1), surfaceOf(ix + 1, iz + 1));
            const Surface second = pick(surfaceOf(ix, iz), surfaceOf(ix + 1, iz + 1), surfaceOf(ix + 1, iz));
            const size_t quad = size_t(2 * (iz * kGroundQuadsX + ix));
            triangleOfQuad[quad] = land.add(g.point(a.ix, a.iz), g.point(b.ix, b.iz), g.point(c.ix, c.iz), first);
            triangleOfQuad[quad + 1] = land.add(g.point(a.ix, a.iz), g.point(c.ix, c.iz), g.point(d.ix, d.iz), second);
            bySurface[first].push_back({a, b, c});
            bySurface[second].push_back({a, c, d});
        }
    std::vector<Desc::Node> meshes;
    for (int s = 0; s < kSurfaceCount; ++s) {
        if (bySurface[s].empty()) continue;
        mdlMeshBuilder mesh(model, kGroundMaterial[s], {kGroundTexture[s]});
        std::vector<int32_t> index(size_t((ix1 - ix0 + 2) * (iz1 - iz0 + 2)), -1);
        for (const auto& t : bySurface[s]) {
            int32_t v[3];
            for (int k = 0; k < 3; ++k) {
                const Corner& c = t[size_t(k)];
                int32_t& slot = index[size_t((c.iz - iz0) * (ix1 - ix0 + 2) + (c.ix - ix0))];
                if (slot < 0) {
                    const mdlVec p = g.point(c.ix, c.iz);
                    const size_t at = size_t(c.iz * (kGroundQuadsX + 1) + c.ix);
                    const float variation = mdlNoise(p.x, p.z, 6.0f, 21u);
                    slot = mesh.vertex(p, g.normal[at], surfaceColour(Surface(s), light(g.normal[at]), variation), p.x / 8.0f, p.z / 8.0f);
                }
                v[k] = slot;
            }
            mesh.triangle(v[0], v[1], v[2]);
        }
        meshes.push_back(mesh.finish());
    }
    return meshes;
}

// One stretch of road, samples first..last inclusive, 12 m wide with a centre vertex.
Desc::Node roadStretch(Desc& model, const std::vector<RoadSample>& road, Landscape& land, int32_t first, int32_t last) {
    mdlMeshBuilder mesh(model, "tarmac", {"tarmac"});
    const int32_t n = int32_t(road.size());
    for (int32_t i = first; i <= last; ++i) {
        const RoadSample& s = road[size_t(i % n)];
        const float along = i >= n ? s.s + road.back().s + kRoadSpacing : s.s;
        const mdlVec left{-s.tz, 0.0f, s.tx};  // to the left of the direction of travel
        const mdlVec centre{s.x, s.y, s.z};
        for (int k = 0; k < 3; ++k) {
            const float side = float(k - 1) * kRoadHalfWidth;  // -6 right, 0, +6 left
            const mdlVec p = centre + left * side;
            mesh.vertex(p, {0, 1, 0}, mdlColour(0.9f, 0.9f, 0.92f), float(k) * 0.5f, along / 12.0f);
        }
    }
    for (int32_t i = 0; i < last - first; ++i)
        for (int k = 0; k < 2; ++k) {
            const int32_t a = i * 3 + k, b = a + 1, c = a + 4, d = a + 3;
            // This sample's right, its left, then ahead: the turn points up.
            mesh.quad(a, b, c, d);
            auto position = [&](int32_t v) {
                const RoadSample& s = road[size_t((first + v / 3) % n)];
                const float side = float(v % 3 - 1) * kRoadHalfWidth;
                return mdlVec{s.x - s.tz * side, s.y, s.z + s.tx * side};
            };
            // Under the tunnel's roof the sun casts no shadow: its road is flagged for the cars' blobs.
            auto roofed = [](mdlVec p, mdlVec q, mdlVec r) {
                const float x0 = kTunnelX0, x1 = kTunnelX0 + 3.0f * kTunnelZoneLength;
                for (const mdlVec& v : {p, q, r})
                    if (!(v.x >= x0 && v.x <= x1 && std::fabs(v.z + 220.0f) <= kTunnelHalfWidth)) return false;
                return true;
            };
            land.add(position(a), position(b), position(c), kTarmac, roofed(position(a), position(b), position(c)));
            land.add(position(a), position(c), position(d), kTarmac, roofed(position(a), position(c), position(d)));
        }
    return mesh.finish();
}

// Which way the winding of a, b, c faces: positive y for up.
void upTriangle(mdlMeshBuilder& mesh, int32_t a, int32_t b, int32_t c, const std::vector<mdlVec>& p) {
    if (cross(p[size_t(b)] - p[size_t(a)], p[size_t(c)] - p[size_t(a)]).y >= 0.0f) mesh.triangle(a, b, c);
    else mesh.triangle(a, c, b);
}

Desc::Node pondSurface(Desc& model, Landscape& land) {
    mdlMeshBuilder mesh(model, "water", {"water"});
    constexpr int kRings = 4, kSegments = 32;
    std::vector<mdlVec> points;
    points.push_back({kPondX, kWaterLevel, kPondZ});
    for (int r = 1; r <= kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            const double a = 6.283185307179586 * double(s) / double(kSegments);
            const float radius = kWaterRadius * float(r) / float(kRings);
            points.push_back({kPondX + radius * float(std::cos(a)), kWaterLevel, kPondZ + radius * float(std::sin(a))});
        }
    for (const mdlVec& p : points) mesh.vertex(p, {0, 1, 0}, 0xFFFFFFFFu, p.x / 16.0f, p.z / 16.0f);
    auto ring = [&](int r, int s) { return r == 0 ? 0 : 1 + (r - 1) * kSegments + (s % kSegments); };
    std::vector<std::array<int32_t, 3>> triangles;
    for (int s = 0; s < kSegments; ++s) triangles.push_back({0, ring(1, s), ring(1, s + 1)});
    for (int r = 1; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            triangles.push_back({ring(r, s), ring(r + 1, s), ring(r + 1, s + 1)});
            triangles.push_back({ring(r, s), ring(r + 1, s + 1), ring(r, s + 1)});
        }
    const int32_t before = int32_t(model.indices.size());
    for (const auto& t : triangles) upTriangle(mesh, t[0], t[1], t[2], points);
    for (size_t i = size_t(before); i < model.indices.size(); i += 3)
        land.add(points[model.indices[i]], points[model.indices[i + 1]], points[model.indices[i + 2]], kWater);
    return mesh.finish(EN_MESH_TEXTURE0 | EN_MESH_WATER_SURFACE);
}

// The jump: a kicker 9 m long rising 1.3 m, 8 m wide, then a sheer drop back to the road.
Desc::Node ramp(Desc& model, const std::vector<RoadSample>& road, Landscape& land) {
    int32_t at = 0;
    float best = 1e9f;
    for (size_t i = 0; i < road.size(); ++i) {
        const float d = std::hypot(road[i].x + 20.0f, road[i].z - 229.0f);
        if (d < best) best = d, at = int32_t(i);
    }
    const RoadSample& s = road[size_t(at)];
    const mdlVec fwd{s.tx, 0, s.tz}, left{-s.tz, 0, s.tx}, base{s.x, s.y + 0.02f, s.z};
    const float halfWidth = 4.0f, length = 9.0f, rise = 1.3f;
    const mdlVec c[6] = {
        base - left * halfWidth,                           // 0 front right, on the road
        base + left * halfWidth,                           // 1 front left
        base + fwd * length - left * halfWidth + mdlVec{0, rise, 0},  // 2 top right
        base + fwd * length + left * halfWidth + mdlVec{0, rise, 0},  // 3 top left
        base + fwd * length - left * halfWidth,            // 4 back right, on the road
        base + fwd * length + left * halfWidth,            // 5 back left
    };
    mdlMeshBuilder mesh(model, "ground", {"dirt"});
    const uint32_t colour = mdlColour(0.9f, 0.85f, 0.8f);
    auto face = [&](std::array<int, 4> k, float u1, float v1, bool collide) {
        const mdlVec n = normalised(cross(c[k[1]] - c[k[0]], c[k[2]] - c[k[0]]));
        const uint32_t shaded = mdlShade(colour, light(n));
        const int32_t a = mesh.vertex(c[k[0]], n, shaded, 0, 0), b = mesh.vertex(c[k[1]], n, shaded, 0, v1);
        const int32_t d = mesh.vertex(c[k[2]], n, shaded, u1, v1), e = mesh.vertex(c[k[3]], n, shaded, u1, 0);
        mesh.quad(a, b, d, e);
        if (collide) {
            land.add(c[k[0]], c[k[1]], c[k[2]], kRock);
            land.add(c[k[0]], c[k[2]], c[k[3]], kRock);
        }
    };
    face({0, 1, 3, 2}, 1.0f, 3.0f, true);   // the slope
    face({4, 2, 3, 5}, 1.0f, 0.5f, true);   // the drop, facing ahead
    const mdlVec rightSide[3] = {c[0], c[2], c[4]}, leftSide[3] = {c[1], c[5], c[3]};
    for (const auto* side : {rightSide, leftSide}) {
        const mdlVec n = normalised(cross(side[1] - side[0], side[2] - side[0]));
        const uint32_t shaded = mdlShade(colour, light(n));
        const int32_t a = mesh.vertex(side[0], n, shaded, 0, 0), b = mesh.vertex(side[1], n, shaded, 1, 0);
        const int32_t d = mesh.vertex(side[2], n, shaded, 1, 0.2f);
        mesh.triangle(a, b, d);
        land.add(side[0], side[1], side[2], kRock);
    }
    return mesh.finish();
}

// Trees as two crossed upright cards, each drawn from both sides, placed away from the road.
Desc::Node trees(Desc& model, const std::vector<RoadSample>& road, const Ground& g, float x0, float x1, float z0, float z1, uint32_t seed) {
    mdlMeshBuilder mesh(model, "grass", {"grass"});
    mdlRandom random(seed);
    int placed = 0;
    for (int attempt = 0; attempt < 400 && placed < 70; ++attempt) {
        const float x = x0 + (x1 - x0) * random.next(), z = z0 + (z1 - z0) * random.next();
        const float height = 7.0f + 6.0f * random.next(), turn = random.next();
        if (x < kGroundX0 + 10.0f || x > -kGroundX0 - 10.0f || z < kGroundZ0 + 10.0f || z > kGroundZ0 + 590.0f) continue;
        if (nearestRoad(road, x, z).distance < kRoadHalfWidth + 14.0f) continue;
        if (pondDistance(x, z) < kPondRadius + 6.0f) continue;
        const int32_t ix = std::clamp(int32_t((x - kGroundX0) / kGroundStep), 0, kGroundQuadsX - 1);
        const int32_t iz = std::clamp(int32_t((z - kGroundZ0) / kGroundStep), 0, kGroundQuadsZ - 1);
        const float y = std::min({g.at(ix, iz), g.at(ix + 1, iz), g.at(ix, iz + 1), g.at(ix + 1, iz + 1)});
        const float half = height * 0.35f;
        const double angle = 3.141592653589793 * double(turn);
        const mdlVec a{float(std::cos(angle)) * half, 0, float(std::sin(angle)) * half};
        const mdlVec b{-a.z, 0, a.x};
        const uint32_t colour = mdlColour(0.25f + 0.1f * random.next(), 0.45f + 0.15f * random.next(), 0.2f);
        for (const mdlVec& across : {a, b}) {
            const mdlVec foot{x, y, z}, up{0, height, 0};
            const mdlVec n = normalised(cross(across, up));
            for (int side = 0; side < 2; ++side) {
                const mdlVec face = side == 0 ? n * -1.0f : n;
                const int32_t p = mesh.vertex(foot - across, face, colour, 0, 1), q = mesh.vertex(foot - across + up, face, colour, 0, 0);
                const int32_t r = mesh.vertex(foot + across + up, face, colour, 1, 0), s = mesh.vertex(foot + across, face, colour, 1, 1);
                if (side == 0) mesh.quad(p, q, r, s);
                else mesh.quad(s, r, q, p);
            }
        }
        ++placed;
    }
    return mesh.finish();
}

// A tall hoarding on four posts beside the start grid, between the grid and the sun: seen from any start
// slot the sun stands behind its board (the glare hides until the cars pull away).
Desc::Node sunHoarding(Desc& model) {
    mdlMeshBuilder mesh(model, "default", {"kerb"});
    const uint32_t post = mdlColour(0.45f, 0.45f, 0.5f), board = mdlColour(0.8f, 0.3f, 0.2f);
    for (float x : {-345.0f, -325.0f, -305.0f, -285.0f}) mesh.box({x, 6.5f, -244.0f}, {0.4f, 6.5f, 0.4f}, post);
    const float* c = kMdlGenHoardingCentre;
    const float* h = kMdlGenHoardingHalf;
    mesh.box({c[0], c[1], c[2]}, {h[0], h[1], h[2]}, board);
    return mesh.finish();
}

// Two posts and a banner over the start line.
Desc::Node gantry(Desc& model, const std::vector<RoadSample>& road) {
    const RoadSample& s = road[size_t(25)];  // 100 m into the straight
    mdlMeshBuilder mesh(model, "default", {"kerb"});
    const uint32_t colour = mdlColour(0.9f, 0.9f, 0.9f);
    for (float side : {-kRoadHalfWidth - 1.5f, kRoadHalfWidth + 1.5f}) mesh.box({s.x, 3.5f, s.z + side}, {0.3f, 3.5f, 0.3f}, colour);
    mesh.box({s.x, 6.5f, s.z}, {0.4f, 0.7f, kRoadHalfWidth + 1.8f}, colour);
    return mesh.finish();
}

// Two banner cards across the road just before and after the gantry's beam; the plane-order node
// between them draws the far one first.
Desc::Node banners(Desc& model, const std::vector<RoadSample>& road) {
    const RoadSample& s = road[size_t(25)];
    Desc::Node order;
    order.type = EN_NODE_PLANE_ORDER;
    order.plane[0] = 1.0f;
    order.plane[3] = -s.x;
    for (float dx : {-0.6f, 0.6f}) {
        mdlMeshBuilder mesh(model, "fencealpha", {"kerb"});
        const mdlVec n{dx < 0.0f ? -1.0f : 1.0f, 0, 0};
        const uint32_t colour = mdlColour(1.0f, 1.0f, 1.0f, 0.8f);
        const float x = s.x + dx, z0 = s.z - kRoadHalfWidth - 1.0f, z1 = s.z + kRoadHalfWidth + 1.0f;
        const int32_t a = mesh.vertex({x, 5.9f, z0}, n, colour, 0, 1), b = mesh.vertex({x, 7.1f, z0}, n, colour, 0, 0);
        const int32_t c = mesh.vertex({x, 7.1f, z1}, n, colour, 4, 0), d = mesh.vertex({x, 5.9f, z1}, n, colour, 4, 1);
        if (dx < 0.0f) mesh.quad(a, b, c, d);
        else mesh.quad(a, d, c, b);
        order.children.push_back(mesh.finish());
    }
    return order;
}

// The tunnel over the start straight's far end: three zones of 50 m along the road and the rest of
// the world as a fourth zone that draws them all; from inside, the walk draws what its portals show.

void tunnelZones(Desc& model) {
    model.hasPortalCells = true;
    model.zoneSets.assign(1, {});
    auto& set = model.zoneSets[0];
    auto zone = [](float x0, float x1, float z0, float z1, int32_t west, int32_t east, std::vector<int32_t> drawn) {
        // Corners (x0, z0), (x1, z0), (x1, z1), (x0, z1): the edges wind so that a point inside sees
        // each one on its right. Edge 1 is the east side, edge 3 the west.
        Desc::PortalZone z;
        const float c[4][2] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
        const int32_t across[4] = {-1, east, -1, west};
        for (int k = 0; k < 4; ++k) {
            Desc::PortalEdge e;
            e.first[0] = c[k][0];
            e.first[2] = c[k][1];
            e.second[0] = c[(k + 1) % 4][0];
            e.second[2] = c[(k + 1) % 4][1];
            e.neighbour = across[k];
            z.edges.push_back(e);
        }
        z.drawnWith = std::move(drawn);
        return z;
    };
    const float z0 = -220.0f - kTunnelHalfWidth, z1 = -220.0f + kTunnelHalfWidth;
    for (int32_t i = 0; i < 3; ++i) {
        const float x0 = kTunnelX0 + float(i) * kTunnelZoneLength;
        set.push_back(zone(x0, x0 + kTunnelZoneLength, z0, z1, i == 0 ? 3 : i - 1, i == 2 ? 3 : i + 1, {i}));
    }
    // The outside: the whole ground; its edges are walls, and it draws every zone.
    Desc::PortalZone outside = zone(kGroundX0, -kGroundX0, kGroundZ0, kGroundZ0 + 600.0f, -1, -1, {0, 1, 2, 3});
    set.push_back(outside);
}

Desc::Node tunnel(Desc& model) {
    Desc::Node portal;
    portal.type = EN_NODE_PORTAL;
    portal.portalMode = 0;
    portal.zoneSet = 0;
    for (int32_t i = 0; i < 3; ++i) {
        const float x = kTunnelX0 + (float(i) + 0.5f) * kTunnelZoneLength;
        mdlMeshBuilder mesh(model, "ground", {"rock"});
        const uint32_t colour = mdlColour(0.75f, 0.72f, 0.7f);
        for (float side : {-1.0f, 1.0f}) mesh.box({x, 3.0f, -220.0f + side * (kTunnelHalfWidth - 0.5f)}, {kTunnelZoneLength * 0.5f, 3.0f, 0.5f}, colour, 4.0f);
        mesh.box({x, 6.4f, -220.0f}, {kTunnelZoneLength * 0.5f, 0.4f, kTunnelHalfWidth}, colour, 4.0f);
        portal.children.push_back(mdlGroup({mesh.finish()}));
    }
    portal.children.push_back(mdlGroup({}));  // the outside zone draws nothing of its own
    return portal;
}

// A cull sphere around everything its children draw.
Desc::Node cullSphere(const Desc& model, std::vector<Desc::Node> children) {
    Desc::Node n;
    n.type = EN_NODE_CULL_SPHERE;
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    std::vector<const Desc::Node*> stack;
    for (const Desc::Node& c : children) stack.push_back(&c);
    while (!stack.empty()) {
        const Desc::Node* c = stack.back();
        stack.pop_back();
        for (const Desc::Node& k : c->children) stack.push_back(&k);
        if (c->type != EN_NODE_MESH) continue;
        for (int32_t v = c->mesh.firstVertex; v <= c->mesh.firstVertex + c->mesh.lastVertex; ++v)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], model.positions[size_t(v) * 3 + size_t(k)]);
                hi[k] = std::max(hi[k], model.positions[size_t(v) * 3 + size_t(k)]);
            }
    }
    float r2 = 0.0f;
    for (int k = 0; k < 3; ++k) {
        n.sphere[k] = (lo[k] + hi[k]) * 0.5f;
        r2 += (hi[k] - lo[k]) * (hi[k] - lo[k]) * 0.25f;
    }
    n.sphere[3] = std::sqrt(r2);
    n.children = std::move(children);
    return n;
}

Desc::Node switchCase(int32_t value, std::vector<Desc::Node> children) {
    Desc::Node n;
    n.type = EN_NODE_SWITCH_CASE;
    n.caseValue = value;
    n.children = std::move(children);
    return n;
}

Desc::Node solarLight() {
    Desc::Node n;
    n.type = EN_NODE_LIGHT;
    n.light.position[0] = 0.0f;
    n.light.position[1] = 500.0f;
    n.light.position[2] = 0.0f;
    // The light shines along the race's sun (1928, -6207, 7761), the vector the lens glare writes back each
    // tick, so the glare changes no light; the ground's baked shading keeps its own travel.
    n.light.direction[0] = 1928.0f;
    n.light.direction[1] = -6207.0f;
    n.light.direction[2] = 7761.0f;
    const float colour[4] = {1.0f, 0.96f, 0.88f, 1.0f};
    std::copy(colour, colour + 4, n.light.colour);
    const float ambient[3] = {0.36f, 0.38f, 0.45f};
    std::copy(ambient, ambient + 3, n.light.ambient);
    n.light.kind = 0;
    return n;
}
}  // namespace

void mdlGenStartTransform(int car, float out[16]) {
    // Facing along +x down the start straight, two abreast, 8 m between rows; the body's centre is
    // 0.95 m above the road so the wheels stand on it.
    const float x = -300.0f - 8.0f * float(car / 2), z = -220.0f + (car % 2 == 0 ? 3.0f : -3.0f);
    const float m[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, x, 0.95f, z, 1};
    std::copy(m, m + 16, out);
}

enModelDescription mdlGenTrack() {
    Desc model;
    mdlBeginGeometry(model);
    const std::vector<RoadSample> road = centreline();
    const Ground ground = shapeGround(road);

    Landscape land;
    land.grid.cellSize = kGridCell;
    land.grid.nx = kGridX;
    land.grid.ny = kGridZ;
    for (int s = 0; s < kSurfaceCount; ++s) {
        land.materialIndex[s] = int32_t(land.grid.materials.size());
        land.grid.materials.push_back(kMaterialNames[s]);
    }

    // Case 1 of "rootswitch" is the scene; case 2 holds the shadow casters, which take the shadow
    // material when the file is read.
    std::vector<Desc::Node> scene;
    std::vector<int32_t> triangleOfQuad(size_t(2 * kGroundQuadsX * kGroundQuadsZ), -1);
    const int32_t midX = kGroundQuadsX / 2, midZ = kGroundQuadsZ / 2;
    const int32_t qx[2][2] = {{0, midX - 1}, {midX, kGroundQuadsX - 1}}, qz[2][2] = {{0, midZ - 1}, {midZ, kGroundQuadsZ - 1}};
    std::vector<Desc::Node> treeMeshes;
    for (int zq = 0; zq < 2; ++zq)
        for (int xq = 0; xq < 2; ++xq) {
            std::vector<Desc::Node> quarter = groundQuarter(model, ground, land, triangleOfQuad, qx[xq][0], qx[xq][1], qz[zq][0], qz[zq][1]);
            const float x0 = kGroundX0 + float(qx[xq][0]) * kGroundStep, x1 = kGroundX0 + float(qx[xq][1] + 1) * kGroundStep;
            const float z0 = kGroundZ0 + float(qz[zq][0]) * kGroundStep, z1 = kGroundZ0 + float(qz[zq][1] + 1) * kGroundStep;
            Desc::Node batch;
            batch.type = EN_NODE_BATCH;
            batch.name = "trees";
            batch.children.push_back(trees(model, road, ground, x0, x1, z0, z1, 100u + uint32_t(zq * 2 + xq)));
            treeMeshes.push_back(batch.children.back());
            quarter.push_back(batch);
            scene.push_back(cullSphere(model, std::move(quarter)));
        }
    const int32_t n = int32_t(road.size());
    for (int q = 0; q < 4; ++q) scene.push_back(cullSphere(model, {roadStretch(model, road, land, n * q / 4, n * (q + 1) / 4)}));
    scene.push_back(ramp(model, road, land));
    const Desc::Node gantryMesh = gantry(model, road);
    scene.push_back(gantryMesh);
    scene.push_back(sunHoarding(model));
    scene.push_back(tunnel(model));
    std::vector<Desc::Node> shadowCasters = {gantryMesh};
    for (const Desc::Node& t : treeMeshes) shadowCasters.push_back(t);

    Desc::Node rootSwitch;
    rootSwitch.type = EN_NODE_SWITCH;
    rootSwitch.name = "rootswitch";
    rootSwitch.switchDefault = 1;
    rootSwitch.children = {switchCase(1, std::move(scene)), switchCase(2, std::move(shadowCasters))};

    // The translucent parts sort as one: the pond's surface and the banners.
    Desc::Node sortGroup;
    sortGroup.type = EN_NODE_SORT_GROUP;
    sortGroup.children = {pondSurface(model, land), banners(model, road)};
    const Desc::Node sphere = cullSphere(model, sortGroup.children);
    std::copy(sphere.sphere, sphere.sphere + 4, sortGroup.sphere);

    model.root = mdlGroup({rootSwitch, sortGroup, solarLight()});
    tunnelZones(model);

    // The start grid: six slots two abreast behind the line.
    for (int car = 0; car < 6; ++car) {
        Desc::NamedMatrix m;
        m.name = "startgrid" + std::to_string(car);
        mdlGenStartTransform(car, m.matrix);
        model.namedMatrices.push_back(m);
    }

    std::vector<mdlVec> corners;
    for (int32_t iz = 0; iz <= kGroundQuadsZ; ++iz)
        for (int32_t ix = 0; ix <= kGroundQuadsX; ++ix) corners.push_back(ground.point(ix, iz));
    model.hasPlaneTree = true;
    model.planeTree = mdlGroundPlaneTree(kGroundQuadsX, kGroundQuadsZ, corners, triangleOfQuad);

    float lo = 1e30f, hi = -1e30f;
    for (const Desc::LandTriangle& t : land.grid.triangles)
        for (const auto& c : t.corners) lo = std::min(lo, c[1]), hi = std::max(hi, c[1]);
    land.grid.origin[0] = kGroundX0;
    land.grid.origin[1] = lo;
    land.grid.origin[2] = kGroundZ0;
    land.grid.corner[0] = kGroundX0 + float(kGridX) * kGridCell;
    land.grid.corner[1] = hi;
    land.grid.corner[2] = kGroundZ0 + float(kGridZ) * kGridCell;
    land.fileCells();
    model.hasLandscape = true;
    model.landscape = std::move(land.grid);
    mdlSetBounds(model);
    return model;
}

std::vector<mdlGenRoadPoint> mdlGenCentreLine(int every) {
    const std::vector<RoadSample> road = centreline();
    std::vector<mdlGenRoadPoint> out;
    if (every < 1) every = 1;
    const size_t n = road.size();
    for (size_t k = 0; k < n; k += size_t(every)) {
        const RoadSample& s = road[(k + 25) % n];  // from the start line under the gantry
        out.push_back({s.x, s.y, s.z, s.tx, s.tz});
    }
    return out;
}
