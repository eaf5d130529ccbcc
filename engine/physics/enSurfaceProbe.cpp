// enSurfaceProbe: the installed triangle query and the material cache in front of the surface table.
#include "engine/physics/enSurfaceProbe.h"

#include "engine/physics/enSurfaceTypeParser.h"

enSurfaceProbe& enSurfaceProbe::instance() {
    static enSurfaceProbe probe;
    return probe;
}

int32_t enSurfaceProbe::lookup(enName material) {
    // Neighbouring triangles mostly share a material: the last pair answers without the map.
    if (m_haveLast && material.id == m_lastId) return m_lastIndex;
    auto at = m_cache.find(material.id);
    int32_t index;
    if (at != m_cache.end()) {
        index = at->second;
    } else {
        index = surfaceIndexForMaterial(material);
        m_cache.emplace(material.id, index);
    }
    m_haveLast = true;
    m_lastId = material.id;
    m_lastIndex = index;
    return index;
}

int32_t enSurfaceProbe::surfaceIndexBelow(enEgg* entity, const enVector3& point) {
    m_scratch.clear();
    if (m_query) m_query->query(entity, point, m_scratch);
    return m_scratch.empty() ? 0 : lookup(m_scratch.front().material);
}

void enSurfaceProbe::probe(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out) {
    const size_t first = out.size();
    if (m_query) m_query->query(entity, point, out);
    for (size_t i = first; i < out.size(); ++i) out[i].surfaceIndex = lookup(out[i].material);
}
