// The road network behaviour on "RoadNetworkManager": builds the traffic lanes and their junctions from the
// scene's "LeftLane%d_%d" and "RightLane%d_%d" marker lists on its first update, then answers where a lane
// leads, where it ends and where a parallel lane lies.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enVector3.h"
#include "game/world/traffic/gaRoadLane.h"

class enMarkerList;

class gaRoadNetworkManager : public enAI {
public:
    static constexpr const char* kClassName = "gaRoadNetworkManager";
    static constexpr float kJoinDistance = 1.5f;      // lane ends nearer than this are joined
    static constexpr float kLoopDistance = 15.0f;     // first and last markers nearer than this close a loop
    static constexpr float kParallelBox = 40.0f;      // markers farther in x or z are not measured
    static constexpr float kParallelDistance = 30.0f;  // the farthest parallel marker answered

    gaRoadNetworkManager() : enAI(kClassName) {}

    enAI* create() const override { return new gaRoadNetworkManager(); }
    enXmlNode* writeProperties() const override;
    void update(enEgg* egg) override;

    /// The behaviour on the entity "RoadNetworkManager", found through the handle (looked up again when it is
    /// empty); null when the entity or the behaviour is missing.
    static gaRoadNetworkManager* find(enEggHandle& handle);
    /// The marker list of that name in the registry, or null.
    static const enMarkerList* markersOf(enName list);

    /// Builds the lanes and their junctions; always succeeds.
    bool build();
    bool isBuilt() const { return m_built; }

    const std::vector<gaRoadLane>& lanes() const { return m_lanes; }
    /// The lane of that marker list, or null.
    const gaRoadLane* findLane(enName lane) const;
    /// The junctions leaving the lane, or null when no lane has that name.
    const std::vector<gaRoadLink>* findLinks(enName lane) const;
    bool getLaneInfo(enName lane, int32_t& number, bool& rightHand) const;
    /// The marker of another lane nearest to this lane's first (end 0) or last (end 1) marker, when it lies
    /// nearer than 1.5 m.
    bool findNearestMarkerOnOtherLane(enName lane, int32_t end, enName& otherLane, int32_t& markerIndex) const;
    bool isLoopLane(enName lane) const;
    /// The junction of the lane at or after the marker, the nearest first; null when none lies ahead.
    const gaRoadLink* nextLink(enName lane, int32_t fromIndex) const;
    /// The nearest marker (ground plane, at most 30 m) of another lane with that number and hand; never one
    /// of a lane's last five. The index is -1 when nothing qualifies.
    bool findParallelMarker(enName lane, const enVector3& position, int32_t laneNumber, bool rightHand,
                            enName& otherLane, int32_t& markerIndex) const;

private:
    gaRoadLane* lane(enName name);

    std::vector<gaRoadLane> m_lanes;  // in creation order
    bool m_built = false;
};
