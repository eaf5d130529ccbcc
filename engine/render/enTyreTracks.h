// Tyre tracks: the trail a sliding wheel leaves, cut against the landscape triangles of every
// receiver, lifted a little above the ground and kept as triangles in fixed rings grouped by the
// surface's track texture; the manager draws every producer's rings when a receiver is drawn, fading
// the older pieces by "DirectX/Options/TyretrackQuality".
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enPartObjects.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enVector3.h"

class en3d;

/// One point of a trail: the wheel's contact point, half the trail's width across the wheel's
/// heading (the trail spans position - side to position + side) and its opacity 0..1.
struct enTyreTrackPoint {
    enVector3 position;
    enVector3 side;
    float strength = 0.0f;

    /// The point a wheel leaves: a side 0.1 long along the unit (z, 0, -x) of the heading (zero when
    /// the heading has no horizontal length) and a strength of a quarter of the skid value.
    static enTyreTrackPoint across(const enVector3& position, const enVector3& heading, float skid);
};

struct enTyreTrackTriangle {
    int32_t birth = 0;
    float corners[3][3];
    float uv[3][2];
    float opacity[3];
    enResourceRef texture;
};

/// The track texture of a surface, supplied by whoever feeds the points.
class enTyreTrackSurfaces {
public:
    virtual ~enTyreTrackSurfaces() = default;
    /// Writes the track texture of a landscape triangle's surface material into `out`.
    virtual void trackTexture(enName material, enResourceRef& out) const = 0;
};

/// A ring of the last N triangles made, each linked to the one before it of the same texture.
class enTyreTrackRing {
public:
    struct Link {
        int32_t slot = -1;
        int32_t serial = 0;
    };
    explicit enTyreTrackRing(int32_t capacity);
    void add(const enResourceRef& key, const enTyreTrackTriangle& triangle);
    void clear();

    int32_t capacity() const { return m_capacity; }
    int32_t used() const { return m_used; }
    int32_t serial() const { return m_serial; }
    int32_t writeIndex() const { return m_write; }
    /// Calls `visit` with every live triangle of each texture, textures in key order and newest first
    /// within one; a slot written over since it was linked ends its chain.
    template <class Visit> void walk(Visit&& visit) const;
    /// The key of a texture in the map's order (its two words).
    static uint64_t keyOf(const enResourceRef& r) { return uint64_t(uint32_t(r.id())) << 32 | uint32_t(r.group().id); }

private:
    int32_t m_capacity;
    std::vector<enTyreTrackTriangle> m_slots;
    std::vector<Link> m_links;
    std::vector<int32_t> m_slotSerial;  // the serial each slot was written with
    std::map<uint64_t, std::pair<enResourceRef, Link>> m_newest;
    int32_t m_write = 0, m_used = 0, m_serial = 0;
};

class enTyreTracks : public enTrackSettings {
public:
    static constexpr float kStrengthThreshold = 0.2f;
    static constexpr float kTextureLength = 0.4f;
    static constexpr float kLift = 0.02f;
    static constexpr float kLowestLimit = 0.4f, kHighestLimit = 10.0f;

    /// Sized by "DirectX/Options/TyretrackQuality" (1: 66 triangles, 2: 133, 3 or no key: 200, any
    /// other value disables it); an enabled one joins the manager's list.
    static enTyreTracks* create();
    enTyreTracks();
    ~enTyreTracks() override;
    enTyreTracks(const enTyreTracks&) = delete;
    enTyreTracks& operator=(const enTyreTracks&) = delete;

    /// The wheel slides at this point. A point with a coordinate that is not finite is skipped.
    void addPoint(const enTyreTrackPoint& point, const enTyreTrackSurfaces* surfaces);
    /// The wheel does not slide (any more): the trail ends here.
    void endPoint(const enTyreTrackPoint& point, const enTyreTrackSurfaces* surfaces);
    /// addPoint while the wheel marks the ground (`marking`, a strength above 0 and a clearance not
    /// above 0), endPoint otherwise.
    void feed(const enTyreTrackPoint& point, const enTyreTrackSurfaces* surfaces, bool marking, float clearance);
    void resetFlags() { producesTracks = receivesTracks = false; }

    bool enabled() const { return !disabled; }
    const enTyreTrackRing* mainRing() const { return m_main.get(); }
    const enTyreTrackRing* liveRing() const { return m_live.get(); }

    int32_t capacity = 0;  // of the main ring; 0 when disabled
    bool disabled = false;
    int32_t pointCounter = 0;
    float segmentLimit = 1.0f;
    float textureOffset = 0.0f;
    bool hasLast = false;
    enTyreTrackPoint last;

private:
    void updateLimit(const enTyreTrackPoint& p);
    void addSegment(const enTyreTrackPoint& from, const enTyreTrackPoint& to, float length, enTyreTrackRing& ring, const enTyreTrackSurfaces* surfaces);

    float m_history[3][2] = {{0, 0}, {0, 0}, {0, 0}};
    std::unique_ptr<enTyreTrackRing> m_main, m_live;
    std::vector<enVector3> m_clip, m_clipped;
};

/// Every enabled producer and receiver, and the drawing of the producers' rings on a receiver.
class enTyreTrackManager {
public:
    static enTyreTrackManager& instance();
    /// The fade length of a quality value: 0, 66, 133, 200; 300 for one below 0 or above 3.
    static int32_t fadeFor(int32_t quality);

    /// Draws every producer's rings when the part's track settings receive tracks.
    void draw(en3d* part);
    /// The 24-byte vertices of one ring, grouped by texture; answers the number of triangles written.
    struct Group {
        enResourceRef texture;
        uint32_t firstVertex = 0, triangles = 0;
    };
    struct Vertex {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    static uint32_t buildRing(const enTyreTrackRing& ring, int32_t clock, float fade, Vertex* out, std::vector<Group>& groups);

    const std::vector<enTyreTracks*>& tracks() const { return m_tracks; }
    void add(enTyreTracks* t) { m_tracks.push_back(t); }
    void remove(enTyreTracks* t);

private:
    enTyreTrackManager();
    void drawRing(const enTyreTrackRing& ring, int32_t clock, float fade);

    std::vector<enTyreTracks*> m_tracks;
    std::vector<Group> m_groups;
    enName m_material, m_qualityKey;
};

template <class Visit> void enTyreTrackRing::walk(Visit&& visit) const {
    const int32_t oldest = m_serial - m_capacity;
    for (const auto& [key, entry] : m_newest) {
        Link at = entry.second;
        int32_t steps = 0;
        while (at.slot >= 0 && at.serial > oldest && m_slotSerial[size_t(at.slot)] == at.serial && steps < m_used) {
            visit(entry.first, m_slots[size_t(at.slot)]);
            at = m_links[size_t(at.slot)];
            ++steps;
        }
    }
}
