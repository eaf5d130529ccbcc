// enMeshDeformer: the broker settings, the threshold, snapping to a vertex, one impact's move and
// darkening, and the sequence around an instance's private copy.
#include "engine/model/enMeshDeformer.h"

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enModelGeometry.h"
#include "engine/model/enModelInstance.h"
#include "engine/model/enModelServices.h"
#include "engine/model/enResourceManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Dents a model's mesh where impacts struck it. deformPart drives the sequence: it refreshes the
// settings from the broker, tests the impacts, gives the part's instance a private copy of the
// mesh, swaps that copy into the model, lets deform run applyImpact for the unhandled impacts, and
// swaps it out again. The working pointers to geometry and colours are set by deform for the
// length of its loop, so snapToVertex and applyImpact do nothing when called outside it.
struct Keys {
    enName threshold{"DirectX/Damage/ThresholdSpeed"}, radius{"DirectX/Damage/RadiusOfInfluenceSquared"}, move{"DirectX/Damage/MoveVerts"},
        maxMove{"DirectX/Damage/MaxMovePerImpact"}, maxTotal{"DirectX/Damage/MaxTotalMoveSquared"}, darken{"DirectX/Damage/DarkenVerts"},
        strength{"DirectX/Damage/DarkenStrength"}, removeEnv{"DirectX/Damage/RemoveEnvMap"}, envFade{"DirectX/Damage/EnvMapFadeStrength"};
};
const Keys& keys() {
    // Built on the first call rather than at program start, then shared by later calls.
    static const Keys k;
    return k;
}

void readFloat(enBroker& b, enName key, float& value, bool positive = false) {
    if (!b.exists(key)) return;
    const float v = b.getFloat(key);
    // The radius is the one setting read as positive, because applyImpact divides by it.
    if (!std::isfinite(v) || (positive && !(v > 0.0f))) return;  // a bad value keeps the setting
    value = v;
}

void readBool(enBroker& b, enName key, bool& value) {
    if (b.exists(key)) value = b.getBool(key);
}

}  // namespace

void enMeshDeformer::readSettings() {
    enBroker& b = enBroker::instance();
    const Keys& k = keys();
    readFloat(b, k.threshold, settings.thresholdSpeed);
    readFloat(b, k.radius, settings.radiusSquared, true);
    readBool(b, k.move, settings.moveVerts);
    readFloat(b, k.maxMove, settings.maxMovePerImpact);
    readFloat(b, k.maxTotal, settings.maxTotalMoveSquared);
    readBool(b, k.darken, settings.darkenVerts);
    readFloat(b, k.strength, settings.darkenStrength);
    readBool(b, k.removeEnv, settings.removeEnvMap);
    readFloat(b, k.envFade, settings.envMapFadeStrength);
}

bool enMeshDeformer::shouldDeform(const std::vector<enImpactRecord>* impacts) const {
    if (!impacts) return false;
    float highest = 0.0f;
    for (const enImpactRecord& r : *impacts) highest = std::max(highest, r.speed);
    // The comparison is strict, so with the default threshold of 4 a speed of exactly 4 leaves the
    // mesh alone. Records already handled count towards the highest speed too.
    return highest > settings.thresholdSpeed;
}

void enMeshDeformer::snapToVertex(float point[3]) const {
    if (!m_deformed) return;
    const std::vector<float>& p = m_deformed->positions;
    const size_t n = p.size() / 3;
    if (n == 0) return;
    size_t best = 0;
    float bestD2 = INFINITY;
    for (size_t i = 0; i < n; ++i) {
        const float dx = p[3 * i] - point[0], dy = p[3 * i + 1] - point[1], dz = p[3 * i + 2] - point[2];
        const float d2 = dx * dx + dy * dy + dz * dz;
        if (d2 < bestD2) bestD2 = d2, best = i;
    }
    for (int k = 0; k < 3; ++k) point[k] = p[3 * best + size_t(k)];
}

float enMeshDeformer::applyImpact(const enImpactRecord& impact, float strength, float scale) {
    if (!m_deformed) return 0.0f;
    // A copy, because snapToVertex overwrites it. It also stays put while the loop moves the
    // vertices, the struck one included, so later distances are still measured from where that
    // vertex stood.
    float at[3] = {impact.position[0], impact.position[1], impact.position[2]};
    snapToVertex(at);
    std::vector<float>& p = m_deformed->positions;
    const size_t n = p.size() / 3;
    const std::vector<float>* rest = m_undeformed ? &m_undeformed->positions : nullptr;
    // Colours are used only when there is one for each vertex, which keeps the index i in range
    // below.
    std::vector<uint32_t>* colours = m_colours && m_colours->size() >= n ? m_colours : nullptr;
    const Settings& s = settings;
    float largest = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        float* v = &p[3 * i];
        const float dx = v[0] - at[0], dy = v[1] - at[1], dz = v[2] - at[2];
        const float d2 = dx * dx + dy * dy + dz * dz;
        // The effect falls linearly with the squared distance. With the default radiusSquared of
        // 0.04, a vertex 0.1 away has d2 0.01 and gets 0.75 of the strength; the struck vertex
        // itself gets all of it.
        float e = (1.0f - d2 / s.radiusSquared) * strength;
        // Outside the radius e is 0: nothing moves and the darkening factor is 1, which keeps every byte.
        if (!(e > 0.0f)) continue;
        if (e > s.maxMovePerImpact) e = s.maxMovePerImpact;
        largest = std::max(largest, e);
        if (s.moveVerts) {
            const float m[3] = {e * impact.direction[0], e * impact.direction[1], e * impact.direction[2]};
            // The undeformed place of the same vertex; a shared mesh of fewer vertices leaves it free.
            const float* r = rest && rest->size() >= 3 * (i + 1) ? &(*rest)[3 * i] : v;
            // This is where the move would leave the vertex, relative to its undeformed place. A
            // vertex that would end at or beyond the limit skips the whole move instead of
            // stopping at the limit, but is still darkened. The default 0.16 is a distance of 0.4.
            const float ox = v[0] + m[0] - r[0], oy = v[1] + m[1] - r[1], oz = v[2] + m[2] - r[2];
            if (rest == nullptr || ox * ox + oy * oy + oz * oz < s.maxTotalMoveSquared)
                for (int k = 0; k < 3; ++k) v[k] += scale * m[k];
        }
        if (s.darkenVerts && colours) {
            // With e at 0.125 and the default strength of 0.5 the factor is 0.9375, so a channel
            // of 160 becomes 150. The top byte of the colour is kept as it is.
            const float f = std::clamp(1.0f - e * s.darkenStrength, 0.0f, 1.0f);
            uint32_t& c = (*colours)[i];
            const auto channel = [&](int shift) { return uint32_t(float((c >> shift) & 0xFF) * f) << shift; };
            c = (c & 0xFF000000u) | channel(16) | channel(8) | channel(0);
        }
    }
    return largest;
}

bool enMeshDeformer::deform(const enModelGeometry* undeformed, enModel* model, const std::vector<enImpactRecord>* impacts, enEgg* entity) {
    if (!model || !impacts || !model->geometryRecord) return false;
    m_deformed = model->geometryRecord.get();
    m_undeformed = undeformed;
    m_colours = m_deformed->colours.empty() ? nullptr : &m_deformed->colours;
    m_entity = entity;
    // A speed of 8 gives strength 0.25 + 0.365 = 0.615. The records are const here and are not
    // marked as handled, so a second call with the same list dents the geometry again.
    for (const enImpactRecord& r : *impacts)
        if (r.handled == 0) applyImpact(r, r.speed / 32.0f + 0.365f, r.moveScale);
    // These pointers borrow from the model, whose geometry is swapped back after this call, so
    // they must not outlive it.
    m_deformed = nullptr;
    m_undeformed = nullptr;
    m_colours = nullptr;
    m_entity = nullptr;
    return true;
}

void enMeshDeformer::deformPart(en3d& part, enEgg* egg) {
    readSettings();
    if (!shouldDeform(part.impactList())) return;
    enResourceManager* resources = enModelServices::instance().manager();
    enModel* model = resources && !part.model().isEmpty() ? resources->models().get(part.model()) : nullptr;
    if (!model) return;
    auto* instance = dynamic_cast<enModelInstance*>(part.modelInstance());
    if (!instance) {
        // The cast gives null both for no object and for an object of another type; this test
        // tells them apart, so a foreign object is not replaced.
        if (part.modelInstance()) return;  // the part holds another kind of object
        instance = new enModelInstance();  // the first draw would make it; the dent must not wait
        part.setModelInstance(instance);
    }
    instance->model = model;
    model->finish();
    instance->makePrivateCopy();
    if (!instance->privateTree || !instance->privateGeometry) return;
    // Taken before swapIn, because afterwards the model's record is the private copy and the
    // undeformed positions could no longer be reached through it.
    const enModelGeometry* shared = model->geometryRecord.get();
    // From here on the model holds this instance's copy, so no return may be added before
    // swapOutAndRebind, or other users of the model would meet the dented mesh.
    instance->swapIn();
    deform(shared, model, part.impactList(), egg);
    instance->swapOutAndRebind();
}
