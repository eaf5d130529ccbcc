// Which landscape triangles lie on the vertical through a point, and the surface type of each, with a
// per-scene cache from material names to surface indices.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enVector3.h"

class enEgg;

/// One triangle met by the vertical through a point.
struct enSurfaceHit {
    enName material;
    int32_t surfaceIndex = 0;  // filled by the probe
    int32_t word = 0;
    enVector3 corners[3];
};

/// The triangles under a point in an entity's landscape, nearest first. The models side, which knows
/// the model cache, installs the implementation.
class enSurfaceQuery {
public:
    virtual ~enSurfaceQuery() = default;
    /// Appends one hit per triangle; the list is not emptied first. No model or no grid: nothing.
    virtual void query(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out) = 0;
};

class enSurfaceProbe {
public:
    static enSurfaceProbe& instance();

    /// The query asked from now on (not owned); null: every point has nothing under it.
    void setQuery(enSurfaceQuery* query) { m_query = query; }
    enSurfaceQuery* query() const { return m_query; }

    /// The cached index of the material, looked up in the surface table on first use (-1 results too).
    int32_t lookup(enName material);
    /// The surface index of the first triangle under the point; 0 when there is none.
    int32_t surfaceIndexBelow(enEgg* entity, const enVector3& point);
    /// Appends the triangles under the point, each with its surface index.
    void probe(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out);
    /// Emptied by every scene reset, so a changed table takes effect with the next scene.
    void clearCache() {
        m_cache.clear();
        m_haveLast = false;
    }
    size_t cacheSize() const { return m_cache.size(); }

private:
    enSurfaceProbe() = default;
    enSurfaceQuery* m_query = nullptr;
    std::map<int32_t, int32_t> m_cache;  // material name id to surface index
    // The last look-up's pair: the cache only grows until it is emptied, so the pair stays its entry till then.
    bool m_haveLast = false;
    int32_t m_lastId = 0;
    int32_t m_lastIndex = 0;
    std::vector<enSurfaceHit> m_scratch;
};
