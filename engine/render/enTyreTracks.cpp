// enTyreTracks: the segment limit, the trail's segments cut against the receivers' landscape
// triangles into the rings, and the manager's drawing of the rings with their fade.
#include "engine/render/enTyreTracks.h"

#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicVertexBuffer.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "engine/render/enDrawTexture.h"
#include "engine/render/enDrawableModel.h"
#include "engine/render/enPassContext.h"
#include "engine/render/enResourceLookups.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShaderType.h"
#include "engine/render/enTextureLookup.h"
#include "engine/render/enTransformStack.h"

#include <algorithm>
#include <cmath>

namespace {

// A fed point extends the trail or ends it. Each piece of trail becomes a quad in x/z that clips
// the receivers' ground, and the results go to the main ring once committed or to the live ring
// while the piece still grows. The count of points serves as the clock: it stamps each triangle at
// birth, and drawing compares it with that stamp to fade. The manager's list joins the two halves,
// since segments look there for receivers and drawing looks there for producers.
constexpr uint32_t kTrackFvf = GFX_FVF_XYZ | GFX_FVF_DIFFUSE | GFX_FVF_TEX1;
const enName kQualityKey("DirectX/Options/TyretrackQuality");

bool finite(const enVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// The unit perpendicular (-dz, dx) of a step in x/z; a zero step gives zero.
void perpendicular(float dx, float dz, float out[2]) {
    const float q = dx * dx + dz * dz;
    out[0] = out[1] = 0.0f;
    if (!(q > 0.0f)) return;
    const float k = std::fabs(q - 1.0f) <= 1.1920929e-7f ? 1.0f : 1.0f / std::sqrt(q);
    out[0] = -dz * k;
    out[1] = dx * k;
}

/// A linear function a x + b z + c of the x/z plane.
struct Plane2 {
    float a = 0, b = 0, c = 0;
    float at(float x, float z) const { return a * x + b * z + c; }
};

/// Fits the three values through three x/z points; false when the points are (nearly) on a line.
bool fit(const enVector3 p[3], const float value[3], Plane2& out) {
    // Twice the signed area of the triangle in x/z. A straight piece 0.4 long with sides of 0.1
    // gives a size of about 0.2 * 0.4 = 0.08; dividing by a value near 0 would blow up the
    // coefficients.
    const float det = p[0].x * (p[1].z - p[2].z) - p[0].z * (p[1].x - p[2].x) + (p[1].x * p[2].z - p[2].x * p[1].z);
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float inv = 1.0f / det;
    out.a = (value[0] * (p[1].z - p[2].z) - p[0].z * (value[1] - value[2]) + (value[1] * p[2].z - value[2] * p[1].z)) * inv;
    out.b = (p[0].x * (value[1] - value[2]) - value[0] * (p[1].x - p[2].x) + (p[1].x * value[2] - p[2].x * value[1])) * inv;
    out.c = (p[0].x * (p[1].z * value[2] - p[2].z * value[1]) - p[0].z * (p[1].x * value[2] - p[2].x * value[1]) +
             value[0] * (p[1].x * p[2].z - p[2].x * p[1].z)) *
            inv;
    return std::isfinite(out.a) && std::isfinite(out.b) && std::isfinite(out.c);
}

/// Keeps the part of `in` on the inner side of the edge a to b (inside is the left for a positive
/// winding); cut points take their height along the cut edge.
void clipEdge(const std::vector<enVector3>& in, const enVector3& a, const enVector3& b, float winding, std::vector<enVector3>& out) {
    // `out` is emptied before `in` is read, so the two must be different vectors.
    out.clear();
    const float ex = b.x - a.x, ez = b.z - a.z;
    if (ex == 0.0f && ez == 0.0f) {
        out = in;  // a collapsed edge of the quad cuts nothing
        return;
    }
    // The cross product of the edge and the vector to the point, ignoring height. The winding
    // factor makes the inside non-negative whichever way round the quad runs.
    const auto side = [&](const enVector3& p) { return winding * (ex * (p.z - a.z) - ez * (p.x - a.x)); };
    for (size_t i = 0; i < in.size(); ++i) {
        const enVector3& p = in[i];
        const enVector3& q = in[(i + 1) % in.size()];
        const float sp = side(p), sq = side(q);
        if (sp >= 0.0f) out.push_back(p);
        if ((sp >= 0.0f) != (sq >= 0.0f)) {
            // The two sides differ in sign here, so the divisor is not zero. With sp = 3 and sq =
            // -1, t is 0.75: the cut lies three quarters of the way from p to q.
            const float t = sp / (sp - sq);
            out.push_back(p + (q - p) * t);
        }
    }
}

}  // namespace

// A vertical or zero heading leaves no width at this point. The strength is not bounded here: a
// skid of 2 gives 0.5 but 8 gives 2, and addSegment clamps the opacity later.
enTyreTrackPoint enTyreTrackPoint::across(const enVector3& position, const enVector3& heading, float skid) {
    const float length = std::sqrt(heading.x * heading.x + heading.z * heading.z);
    enTyreTrackPoint p;
    p.position = position;
    p.side = {0.0f, 0.0f, 0.0f};
    if (length > 0.0f) p.side = enVector3{heading.z / length * 0.1f, 0.0f, -heading.x / length * 0.1f};
    p.strength = skid * 0.25f;
    return p;
}

// ---- ring ----

enTyreTrackRing::enTyreTrackRing(int32_t capacity)
    : m_capacity(std::max(capacity, 1)), m_slots(size_t(m_capacity)), m_links(size_t(m_capacity)), m_slotSerial(size_t(m_capacity), 0) {}

// Serials start at 1, since 0 marks a slot never written. Take a capacity of 3 and textures A, B,
// A, A: the fourth triangle overwrites slot 0 and links to slot 2 with serial 3, whose own link
// asks for slot 0 with serial 1. Slot 0 now holds serial 4, so walk stops there instead of
// following the chain into reused storage.
void enTyreTrackRing::add(const enResourceRef& key, const enTyreTrackTriangle& triangle) {
    ++m_serial;
    auto it = m_newest.find(keyOf(key));
    if (it == m_newest.end()) it = m_newest.emplace(keyOf(key), std::make_pair(key, Link{})).first;
    m_links[size_t(m_write)] = it->second.second;
    it->second.second = {m_write, m_serial};
    m_slots[size_t(m_write)] = triangle;
    m_slotSerial[size_t(m_write)] = m_serial;
    m_write = m_write + 1 == m_capacity ? 0 : m_write + 1;
    if (m_used < m_capacity) ++m_used;
}

void enTyreTrackRing::clear() {
    m_write = m_used = m_serial = 0;
    std::fill(m_slotSerial.begin(), m_slotSerial.end(), 0);
    for (auto& [key, entry] : m_newest) entry.second = Link{};
}

// ---- producer and receiver ----

enTyreTracks* enTyreTracks::create() { return new enTyreTracks(); }

// A disabled object gets no rings and joins no list, so code that dereferences m_main or m_live
// must test `disabled` first.
enTyreTracks::enTyreTracks() {
    enBroker& broker = enBroker::instance();
    const int32_t level = broker.exists(kQualityKey) ? broker.getInt(kQualityKey) : 3;
    switch (level) {
    case 1: capacity = 66; break;
    case 2: capacity = 133; break;
    case 3: capacity = 200; break;
    default: capacity = 0; break;
    }
    disabled = capacity == 0;
    if (disabled) return;
    m_main = std::make_unique<enTyreTrackRing>(capacity);
    m_live = std::make_unique<enTyreTrackRing>(std::max(capacity / 5, 1));
    enTyreTrackManager::instance().add(this);
}

// The manager follows plain pointers while drawing and while cutting segments, so an enabled
// object must leave the list before it goes.
enTyreTracks::~enTyreTracks() {
    if (!disabled) enTyreTrackManager::instance().remove(this);
}

void enTyreTracks::updateLimit(const enTyreTrackPoint& p) {
    std::copy(&m_history[0][0], &m_history[0][0] + 4, &m_history[1][0]);
    m_history[0][0] = p.position.x;
    m_history[0][1] = p.position.z;
    if (pointCounter <= 2) return;
    float d1[2], d2[2];
    perpendicular(m_history[1][0] - m_history[2][0], m_history[1][1] - m_history[2][1], d1);
    perpendicular(m_history[0][0] - m_history[1][0], m_history[0][1] - m_history[1][1], d2);
    // The difference of two unit vectors has the length 2 sin(angle / 2), close to the angle in
    // radians for a gentle bend. If just one of the steps has no length, the result is 1 and the
    // limit falls to its lowest.
    const float dx = d1[0] - d2[0], dz = d1[1] - d2[1];
    const float turn = std::sqrt(dx * dx + dz * dz);
    // Float throughout: a straight trail (no turn) gives infinity, which the bound takes to 10.
    const float limit = turn > 0.0f ? 0.02f / turn : kHighestLimit;
    // A turn of 0.04 gives 0.5. From 0.05 upwards the limit stays at 0.4, so bends are split
    // finely; at 0.002 or below it stays at 10.
    segmentLimit = std::clamp(limit, kLowestLimit, kHighestLimit);
}

// Distances are measured from `last`, the end of the committed trail, not from the previous point.
// With segmentLimit at 1 and a steady strength, points at 0.4, 0.8 and 1.2 from `last` give two
// live pieces, the second replacing the first, and then one committed piece 1.2 long.
void enTyreTracks::addPoint(const enTyreTrackPoint& p, const enTyreTrackSurfaces* surfaces) {
    if (disabled || !finite(p.position) || !finite(p.side) || !std::isfinite(p.strength)) return;
    ++pointCounter;
    updateLimit(p);
    if (!hasLast) {
        last = p;
        hasLast = true;
        return;
    }
    const float d = (p.position - last.position).length();
    // A jump in strength commits too, because opacity runs linearly between a piece's two ends and
    // a long piece would smear the change.
    if (d > segmentLimit || std::fabs(last.strength - p.strength) > kStrengthThreshold) {
        addSegment(last, p, d, *m_main, surfaces);
        last = p;
        // Advanced only after addSegment has used the old value as the texture position of the
        // piece's start.
        textureOffset += d;
        textureOffset -= std::nearbyint(textureOffset);
        m_live->clear();  // the committed point is at the wheel: no unfinished piece is left
        return;
    }
    m_live->clear();
    addSegment(last, p, d, *m_live, surfaces);
}

// Commits the rest of the trail however short it is; a strength of 0 here makes the last piece
// fade out along its length. Calls with no open trail add no triangles but still raise
// pointCounter, which keeps older tracks fading while the wheel leaves no mark.
void enTyreTracks::endPoint(const enTyreTrackPoint& p, const enTyreTrackSurfaces* surfaces) {
    if (disabled || !finite(p.position) || !finite(p.side) || !std::isfinite(p.strength)) return;
    ++pointCounter;
    updateLimit(p);
    if (hasLast) addSegment(last, p, (p.position - last.position).length(), *m_main, surfaces);
    m_live->clear();
    hasLast = false;
}

void enTyreTracks::feed(const enTyreTrackPoint& p, const enTyreTrackSurfaces* surfaces, bool marking, float clearance) {
    if (marking && p.strength > 0.0f && !(clearance > 0.0f)) addPoint(p, surfaces);
    else endPoint(p, surfaces);
}

// Cuts the ground itself to the outline of the piece, so the track follows slopes and bumps.
// Texture position and opacity are linear in x and z and can be evaluated at whatever corners the
// cutting produces.
void enTyreTracks::addSegment(const enTyreTrackPoint& L, const enTyreTrackPoint& P, float d, enTyreTrackRing& ring,
                              const enTyreTrackSurfaces* surfaces) {
    // A segment of no length or no width has no mapping: it is skipped.
    if (!(d > 0.0f)) return;
    // The order runs round the outline, because clipping takes neighbouring entries as edges. The
    // fits use the first three corners; values at the fourth follow from them.
    const enVector3 q[4] = {P.position + P.side, P.position - P.side, L.position - L.side, L.position + L.side};
    const float us[3] = {1.0f, 0.0f, 0.0f};
    // With a textureOffset of 0.1 and a length of 0.6, v runs from 0.1 / 0.4 = 0.25 at the old end
    // to 0.7 / 0.4 = 1.75 at the new one.
    const float vs[3] = {(d + textureOffset) / kTextureLength, (d + textureOffset) / kTextureLength, textureOffset / kTextureLength};
    const float ws[3] = {P.strength, P.strength, L.strength};
    Plane2 u, v, w;
    if (!fit(q, us, u) || !fit(q, vs, v) || !fit(q, ws, w)) return;
    // The quad's winding in x/z decides which side of each edge is inside.
    float area = 0.0f;
    for (int i = 0; i < 4; ++i) area += q[i].x * q[(i + 1) % 4].z - q[(i + 1) % 4].x * q[i].z;
    if (area == 0.0f) return;
    const float winding = area > 0.0f ? 1.0f : -1.0f;
    const enVector3 centre = (L.position + P.position) * 0.5f;
    for (enTyreTracks* receiver : enTyreTrackManager::instance().tracks()) {
        if (!receiver->receivesTracks || !receiver->owner || receiver->owner->model().isEmpty()) continue;
        enDrawableModel* model = enResourceServices::instance().models().findModel(receiver->owner->model());
        enLandTriangleGrid* grid = model ? model->landscapeGrid() : nullptr;
        if (!grid) continue;
        // Nothing below asks the grid again, so its answer stays valid through the loop.
        for (int32_t index : grid->trianglesNear(centre.x, centre.z, d)) {
            if (index < 0 || index >= grid->triangleCount()) continue;
            const enLandTriangle& t = grid->triangle(index);
            enResourceRef key;
            if (surfaces) surfaces->trackTexture(t.material, key);
            // Corners are used as the grid gives them, with no transform by the receiver's owner;
            // draw matches this with an identity world matrix.
            m_clip = {{t.c0[0], t.c0[1], t.c0[2]}, {t.c1[0], t.c1[1], t.c1[2]}, {t.c2[0], t.c2[1], t.c2[2]}};
            for (int e = 0; e < 4 && m_clip.size() >= 3; ++e) {
                clipEdge(m_clip, q[e], q[(e + 1) % 4], winding, m_clipped);
                m_clip.swap(m_clipped);
            }
            if (m_clip.size() < 3) continue;
            // The remaining polygon is convex, so a fan from corner 0 covers it: four corners give
            // (0, 1, 2) and (0, 2, 3). Each clip adds at most one corner, so a ground triangle
            // ends with at most seven corners and five pieces.
            for (size_t i = 1; i + 1 < m_clip.size(); ++i) {
                enTyreTrackTriangle out;
                out.birth = pointCounter;
                out.texture = key;
                const enVector3* corner[3] = {&m_clip[0], &m_clip[i], &m_clip[i + 1]};
                for (int c = 0; c < 3; ++c) {
                    const enVector3& p = *corner[c];
                    out.corners[c][0] = p.x;
                    out.corners[c][1] = p.y + kLift;
                    out.corners[c][2] = p.z;
                    out.uv[c][0] = u.at(p.x, p.z);
                    out.uv[c][1] = v.at(p.x, p.z);
                    out.opacity[c] = std::clamp(w.at(p.x, p.z), 0.0f, 1.0f);
                }
                ring.add(key, out);
            }
        }
    }
}

// ---- manager ----

enTyreTrackManager& enTyreTrackManager::instance() {
    static enTyreTrackManager* s_manager = new enTyreTrackManager();  // never destroyed: producers may outlive statics
    return *s_manager;
}

enTyreTrackManager::enTyreTrackManager() : m_material("shader/particle_blend"), m_qualityKey(kQualityKey) {}

void enTyreTrackManager::remove(enTyreTracks* t) {
    const auto it = std::find(m_tracks.begin(), m_tracks.end(), t);
    if (it == m_tracks.end()) return;
    *it = m_tracks.back();  // the last one takes its place
    m_tracks.pop_back();
}

// Lengths count points fed to a producer, not seconds or triangles. Rings are made only at quality
// 1 to 3, so when drawing, 0 and 300 matter only if the setting has changed since.
int32_t enTyreTrackManager::fadeFor(int32_t quality) {
    constexpr int32_t kFade[4] = {0, 66, 133, 200};
    return quality >= 0 && quality <= 3 ? kFade[quality] : 300;
}

// `out` needs room for three vertices per used triangle. walk delivers one texture at a time, so
// each texture forms one unbroken run. A group whose triangles have all faded stays in the list
// with a count of 0.
uint32_t enTyreTrackManager::buildRing(const enTyreTrackRing& ring, int32_t clock, float fade, Vertex* out, std::vector<Group>& groups) {
    groups.clear();
    uint32_t written = 0;
    if (!(fade > 0.0f)) return 0;  // fade 0: no piece has a positive fade
    enResourceRef current;
    bool open = false;
    ring.walk([&](const enResourceRef& texture, const enTyreTrackTriangle& t) {
        if (!open || !(texture == current) || !(texture.group() == current.group())) {
            groups.push_back({texture, written * 3, 0});
            current = texture;
            open = true;
        }
        // With a fade of 200, a triangle born 50 points ago has g = 0.75; a corner opacity of 0.8
        // then gives an alpha of 0.6 * 255 = 153.
        const float g = 1.0f - float(clock - t.birth) / fade;
        if (!(g > 0.0f)) return;
        for (int c = 0; c < 3; ++c) {
            const float a = std::clamp(g * t.opacity[c] * 255.0f, 0.0f, 255.0f);
            out[3 * written + uint32_t(c)] = {t.corners[c][0], t.corners[c][1], t.corners[c][2], uint32_t(std::lround(a)) << 24 | 0x00FFFFFFu,
                                              t.uv[c][0], t.uv[c][1]};
        }
        ++written;
        ++groups.back().triangles;
    });
    return written;
}

void enTyreTrackManager::draw(en3d* part) {
    const auto* receiver = part ? dynamic_cast<const enTyreTracks*>(part->trackSettings()) : nullptr;
    if (!receiver || !receiver->receivesTracks) return;
    enBroker& broker = enBroker::instance();
    // Read at each draw, so a changed setting alters the fading at once, while ring sizes stay as
    // they were at construction.
    const int32_t fade = fadeFor(broker.exists(m_qualityKey) ? broker.getInt(m_qualityKey) : 3);
    enRenderSystem& rs = enRenderSystem::instance();
    if (!rs.shaderRegistry || !rs.deviceState || !rs.transformStack || !rs.bufferManager) return;
    enDeviceState& s = *rs.deviceState;
    s.beginMaterial(enName(), 0);
    const enShaderInstance* row = rs.shaderRegistry->resolve(m_material, 4, enShaderRegistry::kAllSlots);
    // The early returns all come before passBegin, so a pass that has begun reaches its passEnd.
    if (!row) return;
    rs.transformStack->select(0);
    rs.transformStack->apply();
    // The pieces are in world space; the 24-byte layout is the particle billboards'.
    s.transforms().set(GFX_TS_WORLD, gfxMatrix::identity());
    enPassContext c;
    c.state = &s;
    c.parameters = row->shaderType() ? row->shaderType()->defaultParameters() : nullptr;
    row->mergeInto(c, 0, 0);
    // The empty material's change set is not the pass's: its states are always set up here.
    s.bindings().setVertexShader(nullptr);
    s.bindings().setFVF(kTrackFvf);
    row->passBegin(0, c, true);
    enRenderStateCache& r = s.renderStates();
    // Depth testing stays on so that nearer scenery hides the tracks; depth writing is off so that
    // overlapping pieces do not hide one another.
    r.set(GFX_RS_ZWRITEENABLE, 0);
    r.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
    // The pieces keep the winding of the landscape triangles they were cut from, which the
    // landscape's files do not fix: both faces are drawn.
    r.set(GFX_RS_CULLMODE, GFX_CULL_NONE);
    enSamplerStateCache& ss = s.samplers();
    // u spans the width once and is clamped, which keeps one edge from bleeding into the other; v
    // runs past 1 along the trail and has to repeat.
    ss.set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_CLAMP);
    ss.set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_WRAP);
    ss.set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
    ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_POINT);
    ss.set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_NONE);
    for (const enTyreTracks* t : m_tracks) {
        if (!t->producesTracks) continue;
        // Each producer's own counter is its clock, so the tracks of one that is fed no points
        // stop fading.
        if (t->liveRing()) drawRing(*t->liveRing(), t->pointCounter, float(fade));
        if (t->mainRing()) drawRing(*t->mainRing(), t->pointCounter, float(fade));
    }
    row->passEnd(0, c, true);
}

void enTyreTrackManager::drawRing(const enTyreTrackRing& ring, int32_t clock, float fade) {
    if (ring.used() == 0) return;
    enRenderSystem& rs = enRenderSystem::instance();
    enDeviceState& s = *rs.deviceState;
    enDynamicVertexBuffer* buffer = rs.bufferManager->dynamicVertexBuffer(0);
    if (!buffer) return;
    s.bindings().setStreamSource(0, buffer->buffer(), 0, sizeof(Vertex));
    buffer->align(96);
    uint32_t first = 0;
    // Room is taken for the worst case, before it is known how many triangles have faded. `first`
    // receives where this lock begins in the buffer and is added to each group's start below.
    auto* out = static_cast<Vertex*>(buffer->lock(sizeof(Vertex), uint32_t(3 * ring.used()), first));
    if (!out) return;
    buildRing(ring, clock, fade, out, m_groups);
    buffer->unlock();
    for (const Group& g : m_groups) {
        if (g.triangles == 0) continue;
        if (enDrawTexture* t = enResourceServices::instance().textures().getTexture(g.texture))
            if (gfxBaseTexture* bound = t->drawTexture()) s.textures().set(0, bound);
        s.applyChanges();
        s.device()->drawPrimitive(GFX_PT_TRIANGLELIST, first + g.firstVertex, g.triangles);
    }
}
