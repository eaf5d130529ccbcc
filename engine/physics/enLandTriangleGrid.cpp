// enLandTriangleGrid: cell lookup with clamping, the vertical, near and ray queries, and the landscape chunk.
#include "engine/physics/enLandTriangleGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <emmintrin.h>
#include <limits>
#include <string>

#include "engine/core/enByteCursor.h"

// Triangles are filed in square x/z cells, either from a ready list or from a binary chunk, then
// found again by vertical line, by radius or by ray. The cell lists lie end to end in one index
// array with a table of start offsets, so a query clamps its coordinates to cells, walks their
// lists and tests each triangle exactly. Queries work in member buffers: the vertical and ray
// queries share the hit list, the near and ray queries the visited bits, so a grid serves one
// query at a time. Side blocks and edge normals are made on first need and kept, which relies on
// cells and triangles staying fixed once the grid is made.
static_assert(std::endian::native == std::endian::little, "landscape records are copied as they lie");

namespace {
constexpr char kWho[] = "enLandDB";

float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void cross3(const float* a, const float* b, float* out) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

bool finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// The inclusive x/z side test of the vertical query: (x, z) is on the inner side of A to B, or on it.
bool insideEdge(const float* a, const float* b, float x, float z) {
    // The x/z cross product written as a comparison of two products, so a point on the edge gives
    // equality and passes. With A (0, 0) and B (4, 0), the point (1, -1) gives 4 >= 0 and is
    // inside, while (1, 1) gives -4 >= 0 and is not. verticalHits repeats these same products four
    // at a time, so a change here must be made there too.
    return (b[0] - a[0]) * (a[2] - z) >= (b[2] - a[2]) * (a[0] - x);
}

// Whether the triangle's x/z projection holds (x, z), edges and corners included; down-facing triangles
// are walked the other way so that both facings answer alike.
bool underPoint(const enLandTriangle& t, float x, float z) {
    const float* p = t.c0;
    const float* r = t.c2;
    // Exchanging the end corners reverses the winding, so one sign of insideEdge means inside for
    // both facings.
    if (t.normal[1] < 0.0f) std::swap(p, r);
    return insideEdge(p, t.c1, x, z) && insideEdge(t.c1, r, x, z) && insideEdge(r, p, x, z);
}

// Distance in x/z from (x, z) to the segment a to b.
float segmentDistance(const float* a, const float* b, float x, float z) {
    float ux = b[0] - a[0], uz = b[2] - a[2];
    const float len = std::sqrt(ux * ux + uz * uz);
    if (len > 0.0f) {
        ux /= len;
        uz /= len;
    } else {
        // A segment of no length has no direction; l then comes out as 0 and the distance to a is
        // returned.
        ux = uz = 0.0f;
    }
    const float pax = x - a[0], paz = z - a[2];
    // The signed length along the segment at which the point projects; it picks the end a, the end
    // b or the side. For a (0, 0) and b (4, 0), the point (1, 3) gives l = 1 and falls short of b,
    // so the distance is the offset across, 3; the point (7, 4) lies beyond b and gets its
    // distance to b, 5.
    const float l = ux * pax + uz * paz;
    if (l <= 0.0f) return std::sqrt(pax * pax + paz * paz);
    const float pbx = x - b[0], pbz = z - b[2];
    if (ux * pbx + uz * pbz >= 0.0f) return std::sqrt(pbx * pbx + pbz * pbz);
    const float ox = pax - l * ux, oz = paz - l * uz;
    return std::sqrt(ox * ox + oz * oz);
}
}  // namespace

bool enLandTriangle::containsPoint(const float* p) const {
    for (int i = 0; i < 3; ++i) {
        const float* a = corner(i);
        const float* b = corner((i + 1) % 3);
        const float e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        float m[3];
        // Edge x normal points out of the triangle, so a positive product with r means p is
        // outside that edge. Only the sign counts, so m is not brought to unit length. A zero
        // normal makes m zero and lets every finite point pass.
        cross3(e, normal, m);
        const float r[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
        if (dot3(m, r) > 0.0f) return false;
    }
    return true;
}

enLandTriangle enLandTriangleGrid::makeTriangle(const float* a, const float* b, const float* c, enName material) {
    enLandTriangle t{};
    std::memcpy(t.c0, a, sizeof t.c0);
    std::memcpy(t.c1, b, sizeof t.c1);
    std::memcpy(t.c2, c, sizeof t.c2);
    const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    cross3(e1, e2, t.normal);
    const float len = std::sqrt(dot3(t.normal, t.normal));
    // Corners on one line give a cross product of no length. The normal and d are then zero, and
    // both the vertical and the ray query skip the triangle at their zero denominator.
    for (float& v : t.normal) v = len > 0.0f ? v / len : 0.0f;
    t.d = -dot3(t.normal, a);
    t.material = material;
    return t;
}

int32_t enLandTriangleGrid::cellX(float x) const {
    // Compared as floats first: a far coordinate must not be converted to an int it does not fit.
    const float f = std::floor((x - m_origin[0]) / m_cellSize);
    // Written as "not greater" so that a NaN also lands in cell 0. With origin 0, cell size 10 and
    // 4 cells, x = -5 gives 0, x = 25 gives 2 and x = 1000 gives 3. The grid must have at least
    // one cell, or there is no valid index to clamp to; callers check that first.
    if (!(f > 0.0f)) return 0;
    return f >= float(m_nx - 1) ? m_nx - 1 : int32_t(f);
}

// Rows run along z although their number is kept in m_ny; the clamping is that of cellX.
int32_t enLandTriangleGrid::cellZ(float z) const {
    const float f = std::floor((z - m_origin[2]) / m_cellSize);
    if (!(f > 0.0f)) return 0;
    return f >= float(m_ny - 1) ? m_ny - 1 : int32_t(f);
}

std::span<const int32_t> enLandTriangleGrid::cell(int32_t ix, int32_t iz) const {
    // Row by row along x: in a grid 4 cells wide, cell (1, 2) is number 9 and its list runs from
    // m_cellStart[9] up to m_cellStart[10]. The last cell works the same way because the table has
    // one entry more than there are cells.
    const size_t i = size_t(iz) * size_t(m_nx) + size_t(ix);
    return {m_cellTriangles.data() + m_cellStart[i], size_t(m_cellStart[i + 1] - m_cellStart[i])};
}

bool enLandTriangleGrid::visit(int32_t triangle) {
    // Triangle 70 is bit 6 of word 2. The words must already cover the whole mesh, which is why
    // each query that marks triangles calls clearVisited first.
    uint32_t& word = m_visitedBits[size_t(triangle) / 32];
    const uint32_t bit = 1u << (uint32_t(triangle) % 32);
    if (word & bit) return false;
    word |= bit;
    // Remembered so that clearVisited can take back just the bits that were set.
    m_visited.push_back(triangle);
    return true;
}

// Clears by undoing the recorded marks, so the cost follows the triangles met since the last clear
// and not the size of the mesh. The bit words are made on the first call, or again if the mesh has
// outgrown them.
void enLandTriangleGrid::clearVisited() {
    const int32_t n = triangleCount();
    if (m_bitCount < n) {
        m_visitedBits.assign((size_t(n) + 31) / 32, 0u);
        m_bitCount = n;
    }
    while (!m_visited.empty()) {
        const int32_t i = m_visited.back();
        m_visited.pop_back();
        m_visitedBits[size_t(i) / 32] &= ~(1u << (uint32_t(i) % 32));
    }
}

void enLandTriangleGrid::sortHits() {
    // Stable, so equal keys keep cell-list order and replays meet one order; the lists are short.
    for (size_t i = 1; i < m_hits.size(); ++i) {
        const enLandHit h = m_hits[i];
        size_t j = i;
        // The strict comparison is what leaves equal keys in place. Both callers drop distances
        // that are not finite before this point, so the keys have a proper order.
        for (; j > 0 && m_hits[j - 1].absT > h.absT; --j) m_hits[j] = m_hits[j - 1];
        m_hits[j] = h;
    }
}

void enLandTriangleGrid::prepareSideBlocks(size_t cellIndex) {
    const int32_t begin = m_cellStart[cellIndex], end = m_cellStart[cellIndex + 1];
    // An offset and not a pointer, as m_sideBlocks moves when it grows. It is set even for an
    // empty list, which makes no blocks but then counts as prepared. A list of 6 triangles makes 2
    // blocks, the second with two unused lanes.
    m_cellBlocks[cellIndex] = int32_t(m_sideBlocks.size());
    for (int32_t first = begin; first < end; first += 4) {
        SideBlock& b = m_sideBlocks.emplace_back();
        for (int lane = 0; lane < 4; ++lane) {
            if (first + lane >= end) {
                // A run that is not a number fails every comparison: the lane never passes.
                for (int k = 0; k < 3; ++k) {
                    b.runX[k][lane] = std::numeric_limits<float>::quiet_NaN();
                    b.runZ[k][lane] = b.startX[k][lane] = b.startZ[k][lane] = 0.0f;
                }
                for (auto& row : b.plane) row[lane] = 0.0f;
                b.triangle[lane] = -1;
                continue;
            }
            const int32_t index = m_cellTriangles[size_t(first + lane)];
            const enLandTriangle& t = m_triangles[size_t(index)];
            // The corners in underPoint's order, so that each lane does the very operations of its test.
            const float* p = t.c0;
            const float* r = t.c2;
            if (t.normal[1] < 0.0f) std::swap(p, r);
            const float* from[3] = {p, t.c1, r};
            const float* to[3] = {t.c1, r, p};
            for (int k = 0; k < 3; ++k) {
                b.runX[k][lane] = to[k][0] - from[k][0];
                b.runZ[k][lane] = to[k][2] - from[k][2];
                b.startX[k][lane] = from[k][0];
                b.startZ[k][lane] = from[k][2];
            }
            // The plane is copied beside the side tests so that the vertical query can finish a
            // hit without reading m_triangles.
            for (int k = 0; k < 3; ++k) b.plane[k][lane] = t.normal[k];
            b.plane[3][lane] = t.d;
            b.triangle[lane] = index;
        }
    }
}

std::span<const enLandHit> enLandTriangleGrid::verticalHits(float x, float z) {
    m_hits.clear();
    if (cellCount() == 0 || !std::isfinite(x) || !std::isfinite(z)) return {};
    // Just one cell is searched, so a triangle is found only if this cell lists it. A point
    // outside the grid is looked up in the nearest border cell.
    const size_t cellIndex = size_t(cellZ(z)) * size_t(m_nx) + size_t(cellX(x));
    if (m_cellBlocks.size() != size_t(cellCount())) m_cellBlocks.assign(size_t(cellCount()), -1);
    if (m_cellBlocks[cellIndex] < 0) prepareSideBlocks(cellIndex);
    const float origin[3] = {x, 0.0f, z};
    const __m128 px = _mm_set1_ps(x), pz = _mm_set1_ps(z);
    const int32_t count = m_cellStart[cellIndex + 1] - m_cellStart[cellIndex];
    // Taken after prepareSideBlocks, which may have moved the blocks.
    const SideBlock* blocks = m_sideBlocks.data() + m_cellBlocks[cellIndex];
    for (int32_t i = 0; i < (count + 3) / 4; ++i) {
        // underPoint's three side tests of four triangles, lane for lane the same products and comparison.
        const SideBlock& b = blocks[i];
        __m128 under = _mm_cmpge_ps(_mm_mul_ps(_mm_load_ps(b.runX[0]), _mm_sub_ps(_mm_load_ps(b.startZ[0]), pz)),
                                    _mm_mul_ps(_mm_load_ps(b.runZ[0]), _mm_sub_ps(_mm_load_ps(b.startX[0]), px)));
        for (int k = 1; k < 3; ++k)
            under = _mm_and_ps(under, _mm_cmpge_ps(_mm_mul_ps(_mm_load_ps(b.runX[k]), _mm_sub_ps(_mm_load_ps(b.startZ[k]), pz)),
                                                   _mm_mul_ps(_mm_load_ps(b.runZ[k]), _mm_sub_ps(_mm_load_ps(b.startX[k]), px))));
        // Each turn clears the lowest set bit, so a mask of 1010 in binary yields lane 1, then
        // lane 3. Rising lanes keep cell-list order, which sortHits then preserves for equal keys.
        for (int bits = _mm_movemask_ps(under); bits; bits &= bits - 1) {
            const int lane = std::countr_zero(unsigned(bits));
            const float normal[3] = {b.plane[0][lane], b.plane[1][lane], b.plane[2][lane]};
            // The query is a ray straight down from y = 0, so normal . direction is just
            // -normal[1] and the hit height is -tv. A floor at height 5 has normal (0, 1, 0) and d
            // = -5, which gives tv = -5 and a point at y = 5.
            const float denominator = -normal[1];
            // A plane that stands upright has no single height at this point.
            if (denominator == 0.0f) continue;
            const float tv = -(dot3(normal, origin) + b.plane[3][lane]) / denominator;
            if (!std::isfinite(tv)) continue;
            m_hits.push_back({b.triangle[lane], {x, -tv, z}, {normal[0], normal[1], normal[2]}, tv, std::fabs(tv)});
        }
    }
    sortHits();
    return m_hits;
}

const std::vector<int32_t>& enLandTriangleGrid::trianglesNear(float x, float z, float r) {
    clearVisited();
    m_near.clear();
    if (cellCount() == 0 || !std::isfinite(x) || !std::isfinite(z) || !std::isfinite(r)) return m_near;
    const int32_t ix0 = cellX(x - r), ix1 = cellX(x + r), iz0 = cellZ(z - r), iz1 = cellZ(z + r);
    const float r2 = r * r;
    for (int32_t iz = iz0; iz <= iz1; ++iz) {
        for (int32_t ix = ix0; ix <= ix1; ++ix) {
            for (int32_t index : cell(ix, iz)) {
                // A triangle that spans several cells stands in each of their lists; the first
                // meeting decides it.
                if (!visit(index)) continue;
                const enLandTriangle& t = m_triangles[size_t(index)];
                // Needed for a circle that lies wholly inside a large triangle, where no corner or
                // edge is within r. The corner test after it compares squares and often spares the
                // square roots of the edge test.
                bool accepted = underPoint(t, x, z);
                for (int i = 0; i < 3 && !accepted; ++i) {
                    const float dx = t.corner(i)[0] - x, dz = t.corner(i)[2] - z;
                    accepted = dx * dx + dz * dz <= r2;
                }
                for (int i = 0; i < 3 && !accepted; ++i)
                    accepted = segmentDistance(t.corner(i), t.corner((i + 1) % 3), x, z) <= r;
                if (accepted) m_near.push_back(index);
            }
        }
    }
    return m_near;
}

const float* enLandTriangleGrid::edgeNormals(int32_t triangle) {
    // Slots and normals are reset together, since a slot is an offset into m_edgeNormals.
    if (m_edgeSlot.size() != m_triangles.size()) {
        m_edgeSlot.assign(m_triangles.size(), -1);
        m_edgeNormals.clear();
    }
    int32_t& slot = m_edgeSlot[size_t(triangle)];
    if (slot < 0) {
        // Nine floats are added per triangle, so the third one reached gets slot 18.
        slot = int32_t(m_edgeNormals.size());
        const enLandTriangle& t = m_triangles[size_t(triangle)];
        for (int i = 0; i < 3; ++i) {
            const float* a = t.corner(i);
            const float* b = t.corner((i + 1) % 3);
            const float e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            float m[3];
            cross3(e, t.normal, m);
            const float ml = std::sqrt(dot3(m, m));
            // An edge of no length keeps a zero normal, which never rejects a point.
            for (float& v : m) v = ml > 0.0f ? v / ml : 0.0f;
            m_edgeNormals.insert(m_edgeNormals.end(), m, m + 3);
        }
    }
    // This pointer holds only until the normals of another new triangle are added, as the vector
    // may then move.
    return m_edgeNormals.data() + slot;
}

std::span<const enLandHit> enLandTriangleGrid::rayHits(float x0, float x1, float z0, float z1, const float* origin,
                                                       const float* direction) {
    float dir[3] = {direction[0], direction[1], direction[2]};
    const float len2 = dot3(dir, dir);
    if (len2 > 0.0f) {
        // With a unit direction, t is a true distance and absT sorts hits by how far they are from
        // the origin. From y = 10 along (0, -2, 0), a floor at y = 0 is met at t = 10. Hits behind
        // the origin have negative t and are kept.
        const float len = std::sqrt(len2);
        for (float& v : dir) v /= len;
    } else {
        dir[0] = dir[1] = dir[2] = 0.0f;  // meets no plane
    }
    clearVisited();
    m_hits.clear();
    if (cellCount() == 0 || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(z0) || !std::isfinite(z1) ||
        !finite3(origin) || !finite3(dir))
        return {};
    // The bounds must come in rising order: if x0 falls in a later cell than x1, the loops do not
    // run.
    const int32_t ix0 = cellX(x0), ix1 = cellX(x1), iz0 = cellZ(z0), iz1 = cellZ(z1);
    // One cell whose list never repeats a triangle needs no record of the triangles met.
    const bool oneList = ix0 == ix1 && iz0 == iz1 && m_listsIncrease;
    // The loop reads m_edgeSlot directly before it ever calls edgeNormals, so the table must have
    // its full size by now.
    if (m_edgeSlot.size() != m_triangles.size()) {
        m_edgeSlot.assign(m_triangles.size(), -1);
        m_edgeNormals.clear();
    }
    for (int32_t iz = iz0; iz <= iz1; ++iz) {
        for (int32_t ix = ix0; ix <= ix1; ++ix) {
            for (int32_t index : cell(ix, iz)) {
                if (!oneList && !visit(index)) continue;
                const enLandTriangle& t = m_triangles[size_t(index)];
                const float denominator = dot3(t.normal, dir);
                if (denominator == 0.0f) continue;
                const float tv = -(dot3(t.normal, origin) + t.d) / denominator;
                if (!std::isfinite(tv)) continue;
                const float p[3] = {origin[0] + tv * dir[0], origin[1] + tv * dir[1], origin[2] + tv * dir[2]};
                // Edge normals worked out before are read in place.
                const int32_t slot = m_edgeSlot[size_t(index)];
                const float* edges = slot >= 0 ? m_edgeNormals.data() + slot : edgeNormals(index);
                bool inside = true;
                for (int i = 0; i < 3 && inside; ++i) {
                    const float* a = t.corner(i);
                    const float q[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
                    // A point on an edge counts as inside, so a ray through an edge shared by two
                    // triangles can report both.
                    inside = !(dot3(edges + 3 * i, q) > 0.0f);
                }
                if (inside)
                    m_hits.push_back({index, {p[0], p[1], p[2]}, {t.normal[0], t.normal[1], t.normal[2]}, tv, std::fabs(tv)});
            }
        }
    }
    sortHits();
    return m_hits;
}

// Takes its arguments as they are: the cell size must be positive and the cell counts not
// negative.
std::unique_ptr<enLandTriangleGrid> enLandTriangleGrid::build(float cellSize, int32_t nx, int32_t ny, const float* origin,
                                                              std::vector<enLandTriangle> triangles) {
    auto grid = std::make_unique<enLandTriangleGrid>();
    grid->m_cellSize = cellSize;
    grid->m_nx = nx;
    grid->m_ny = ny;
    std::memcpy(grid->m_origin, origin, sizeof grid->m_origin);
    grid->m_secondCorner[0] = origin[0] + cellSize * float(nx);
    grid->m_secondCorner[1] = origin[1];
    grid->m_secondCorner[2] = origin[2] + cellSize * float(ny);
    grid->m_triangles = std::move(triangles);
    std::vector<std::vector<int32_t>> cells(size_t(nx) * size_t(ny));
    if (!cells.empty()) {
        for (int32_t i = 0; i < grid->triangleCount(); ++i) {
            const enLandTriangle& t = grid->m_triangles[size_t(i)];
            const float x0 = std::min({t.c0[0], t.c1[0], t.c2[0]}), x1 = std::max({t.c0[0], t.c1[0], t.c2[0]});
            const float z0 = std::min({t.c0[2], t.c1[2], t.c2[2]}), z1 = std::max({t.c0[2], t.c1[2], t.c2[2]});
            // With cell size 10 and origin 0, a triangle from x = 5 to x = 25 is listed in columns
            // 0, 1 and 2. Parts outside the grid are filed in the border cells by the same
            // clamping the queries use, so the two agree.
            for (int32_t iz = grid->cellZ(z0); iz <= grid->cellZ(z1); ++iz)
                for (int32_t ix = grid->cellX(x0); ix <= grid->cellX(x1); ++ix)
                    cells[size_t(iz) * size_t(nx) + size_t(ix)].push_back(i);
        }
    }
    // The leading 0 gives the table its extra entry: lists of 2, 0 and 3 triangles give the starts
    // 0, 2, 2, 5.
    grid->m_cellStart.assign(1, 0);
    for (const auto& c : cells) {
        grid->m_cellTriangles.insert(grid->m_cellTriangles.end(), c.begin(), c.end());
        grid->m_cellStart.push_back(int32_t(grid->m_cellTriangles.size()));
    }
    return grid;
}

std::unique_ptr<enLandTriangleGrid> enLandTriangleGrid::load(enByteCursor& in) {
    auto grid = std::make_unique<enLandTriangleGrid>();
    grid->m_cellSize = in.float32();
    grid->m_nx = in.int32();
    grid->m_ny = in.int32();
    in.vec3(grid->m_origin);
    in.vec3(grid->m_secondCorner);
    if (in.failed()) return in.failTruncated(kWho), nullptr;
    // The negated comparison also refuses a NaN.
    if (!(grid->m_cellSize > 0.0f) || !std::isfinite(grid->m_cellSize))
        return in.fail(kWho, "cell size %g is not a positive finite length", double(grid->m_cellSize)), nullptr;
    // Multiplied in 64 bits, as 70000 x 70000 already exceeds 32. The signs are tested one by one
    // below because two negative counts have a positive product.
    const int64_t cells = int64_t(grid->m_nx) * int64_t(grid->m_ny);
    // Every cell takes at least its count word, so a grid larger than the bytes left cannot be whole.
    if (grid->m_nx < 0 || grid->m_ny < 0 || cells > kMaxCells || uint64_t(cells) * 4u > in.remaining())
        return in.fail(kWho, "a grid of %d x %d cells does not fit the chunk", int(grid->m_nx), int(grid->m_ny)), nullptr;

    bool increasing = true;
    uint32_t highest = 0;
    grid->m_cellStart.resize(size_t(cells) + 1);
    int32_t* starts = grid->m_cellStart.data();
    starts[0] = 0;
    {
        // The lists' total length, from their counts alone, so the lists are copied into room made once;
        // the walk stops where the checks below will.
        size_t total = 0, at = 0;
        for (int64_t c = 0; c < cells; ++c) {
            const unsigned char* word = in.peek(at + 4);
            if (!word) break;
            int32_t n;
            std::memcpy(&n, word + at, 4);
            at += 4;
            // A count of zero or less means an empty list, here and in the copying pass, so that
            // both passes stay in step.
            if (n <= 0) continue;
            if (size_t(n) > (in.remaining() - at) / 4) break;
            total += size_t(n);
            at += size_t(n) * 4;
        }
        grid->m_cellTriangles.resize(total);
    }
    int32_t* lists = grid->m_cellTriangles.data();
    const size_t room = grid->m_cellTriangles.size();
    size_t used = 0;
    for (int64_t c = 0; c < cells; ++c) {
        const int32_t n = in.int32();
        if (in.failed()) return in.failTruncated(kWho), nullptr;
        if (n > 0) {
            // The second condition keeps the copy within the room sized by the first walk.
            const unsigned char* refs = size_t(n) <= in.remaining() / 4 && size_t(n) <= room - used ? in.view(size_t(n) * 4) : nullptr;
            if (!refs) return in.fail(kWho, "cell %lld lists %d triangles past the end", (long long)c, int(n)), nullptr;
            // The list copied and checked in one pass: ordered when each reference is above the one
            // before (the first above -1); below 0 counts as beyond every triangle.
            int32_t* to = lists + used;
            std::memcpy(to, refs, size_t(n) * 4);
            bool disorder = to[0] < 0;
            uint32_t top = uint32_t(to[0]);
            for (int32_t k = 1; k < n; ++k) {
                disorder |= to[k] <= to[k - 1];
                top = std::max(top, uint32_t(to[k]));
            }
            highest = std::max(highest, top);
            used += size_t(n);
            if (disorder) {
                std::printf("enLandDB: Warning: tile references are not ordered incrementally\n");
                // The list is kept in the order it was read; the flag only makes rayHits record
                // the triangles it meets.
                increasing = false;
            }
        }
        starts[c + 1] = int32_t(used);
    }

    const int32_t materialCount = in.count(4);
    if (materialCount < 0) return in.fail(kWho, "the material count does not fit the chunk"), nullptr;
    std::vector<enName> materials(static_cast<size_t>(materialCount));
    std::string text;
    for (int32_t m = 0; m < materialCount; ++m) {
        if (!in.countedString(text)) return in.failTruncated(kWho), nullptr;
        if (text.empty()) std::printf("enLandDB: Warning: missing material name\n");
        else std::printf("enLandDB: material name [%s]\n", text.c_str());
        // A nameless entry still takes its place, so that the indices in the triangle records keep
        // their meaning.
        materials[size_t(m)] = enName(text.c_str());
    }

    const int32_t triangleCount = in.count(kTriangleRecordBytes);
    if (triangleCount < 0) return in.fail(kWho, "the triangle count does not fit the chunk"), nullptr;
    // Each triangle is made as its record is read: the list is written once. The count was checked
    // against the bytes left, so the records are taken in one piece; their fields are little-endian as
    // the host's, the corners and the plane each side by side as in the triangle.
    static_assert(offsetof(enLandTriangle, c0) == 0 && offsetof(enLandTriangle, c1) == 12 && offsetof(enLandTriangle, c2) == 24 &&
                  offsetof(enLandTriangle, d) == offsetof(enLandTriangle, normal) + 12);
    const unsigned char* record = in.view(size_t(triangleCount) * kTriangleRecordBytes);
    if (!record) return in.failTruncated(kWho), nullptr;
    // Made in steps of 512, each filled while its room is still in the nearest caches.
    constexpr int32_t kStep = 512;
    grid->m_triangles.reserve(size_t(triangleCount));
    int32_t unnamed = 0, firstUnnamed = -1, firstIndex = 0;
    for (int32_t first = 0; first < triangleCount; first += kStep) {
        const int32_t last = std::min(triangleCount, first + kStep);
        // Stays within the reserved room, so the triangles already made are not moved.
        grid->m_triangles.resize(size_t(last));
        for (int32_t i = first; i < last; ++i, record += kTriangleRecordBytes) {
            enLandTriangle& t = grid->m_triangles[size_t(i)];
            unsigned char* to = reinterpret_cast<unsigned char*>(&t);
            // A record of 56 bytes holds the corners in bytes 0 to 35, the material word in 36 to
            // 39, and the normal with d in 40 to 55.
            std::memcpy(to, record, 36);
            std::memcpy(to + offsetof(enLandTriangle, normal), record + 40, 16);
            uint32_t word;
            std::memcpy(&word, record + 36, 4);
            // The low 15 bits are the material index, with 0x7FFF for none, and bit 15 is the
            // flag. The word 0x8002 gives index 2 with the flag set.
            const int32_t index = int32_t(word & 0x7FFFu);
            t.flag = (word & 0x8000u) != 0;
            if (index != 0x7FFF && index < materialCount) {
                t.material = materials[size_t(index)];
            } else if (index != 0x7FFF) {
                // Counted here and reported once after the loop, with the first case as the
                // example.
                if (unnamed++ == 0) {
                    firstUnnamed = i;
                    firstIndex = index;
                }
            }
        }
    }
    if (in.failed()) return in.failTruncated(kWho), nullptr;
    if (unnamed)
        std::printf("enLandDB: Warning: %d triangles (the first %d) name material %d of %d; they get no material\n",
                    int(unnamed), int(firstUnnamed), int(firstIndex), int(materialCount));

    grid->m_listsIncrease = increasing;
    // One comparison with the highest reference spares sound lists a second walk. With no
    // triangles at all it fails even for empty lists, and the walk below then finds nothing to
    // drop.
    if (highest < uint32_t(triangleCount)) return grid;
    // A reference outside the triangles would be read by every later query of its cell: warn and drop it.
    size_t kept = 0;
    for (size_t c = 0; c + 1 < grid->m_cellStart.size(); ++c) {
        // Both bounds are read before this cell's start is overwritten; the next start still holds
        // its old value. With 5 triangles, the lists 1 9 2 and 4 9 with starts 0, 3, 5 become 1 2
        // and 4 with starts 0, 2, 3.
        const int32_t begin = grid->m_cellStart[c], end = grid->m_cellStart[c + 1];
        grid->m_cellStart[c] = int32_t(kept);
        for (int32_t k = begin; k < end; ++k) {
            const int32_t ref = grid->m_cellTriangles[size_t(k)];
            if (ref < 0 || ref >= triangleCount) {
                std::printf("enLandDB: Warning: triangle reference corrupted [ref = %d, max = %d]\n", int(ref),
                            int(triangleCount - 1));
                continue;
            }
            // Packing in place works because kept never runs ahead of k. The order of the
            // references left is unchanged, so m_listsIncrease still holds.
            grid->m_cellTriangles[kept++] = ref;
        }
    }
    grid->m_cellStart.back() = int32_t(kept);
    grid->m_cellTriangles.resize(kept);
    return grid;
}
