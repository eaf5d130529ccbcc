// The road network: lanes from the marker-list registry, joined where their ends meet another lane.
#include "game/world/traffic/gaRoadNetworkManager.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enXmlNode.h"

namespace {

// Turns named marker lists into a graph of lanes and junctions on the first update, then answers
// queries by searching the lanes linearly. build() collects the lanes before it joins them,
// because the join search runs over the finished lane vector. A lane keeps its list's name, so
// marker positions are looked up in the registry on each query, while the junctions stay as built.
// Pointers handed out to lanes and links hold until build() runs again.
float distance3d(const enMarker& m, const enMarker& p) {
    const float dx = m.x - p.x, dy = m.y - p.y, dz = m.z - p.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// compare() clamps the length to the string's end, so a name shorter than the prefix is simply
// unequal.
bool beginsWith(const std::string& s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

}  // namespace

const enMarkerList* gaRoadLane::markers() const { return enMarkerListRegistry::instance().find(markerList); }

int32_t gaRoadLane::markerCount() const {
    const enMarkerList* list = markers();
    return list ? int32_t(list->size()) : 0;
}

enXmlNode* gaRoadNetworkManager::writeProperties() const { return new enXmlNode(className); }

void gaRoadNetworkManager::update(enEgg* egg) {
    (void)egg;
    if (!m_built) build();
}

gaRoadNetworkManager* gaRoadNetworkManager::find(enEggHandle& handle) {
    enEgg* egg = handle.get();
    // A dead entity counts as an empty handle. The handle is rewritten even when the name lookup
    // fails, so a later call tries again.
    if (!egg || egg->isDead()) {
        static const enName kEntity("RoadNetworkManager");
        egg = enEggManager::instance().findByName(kEntity);
        handle = egg ? egg->handle() : enEggHandle();
    }
    if (!egg || egg->isDead()) return nullptr;
    static const enName kClass(kClassName);
    // The class name is matched before the cast, which has no check of its own; the first matching
    // slot wins.
    for (int32_t slot = 0; slot < 4; ++slot)
        if (enAI* ai = egg->behaviour(slot); ai && ai->className == kClass) return static_cast<gaRoadNetworkManager*>(ai);
    return nullptr;
}

const enMarkerList* gaRoadNetworkManager::markersOf(enName list) { return enMarkerListRegistry::instance().find(list); }

bool gaRoadNetworkManager::build() {
    m_lanes.clear();
    for (const auto& slot : enMarkerListRegistry::instance().slots()) {
        if (!slot.list || !slot.name.text()) continue;
        std::string upper = slot.name.text();
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        if (beginsWith(upper, "LEFTLANE") || beginsWith(upper, "RIGHTLANE")) {
            gaRoadLane lane;
            lane.markerList = slot.name;
            m_lanes.push_back(lane);
        }
    }
    for (size_t i = 0; i < m_lanes.size(); ++i) {
        const enName name = m_lanes[i].markerList;
        // The scan is case-sensitive, unlike the prefix test above: "rightlane0_0" is lane 0, left-hand.
        const char* text = name.text();
        int32_t first = 0, second = 0;
        // One scanned number is enough, so LeftLane2 and LeftLane2_7 both give lane 2; a name that
        // does not scan keeps number 0 and left-hand.
        if (text[0] == 'L' && std::sscanf(text, "LeftLane%d_%d", &first, &second) >= 1) {
            m_lanes[i].number = first;
            m_lanes[i].rightHand = false;
        } else if (text[0] == 'R' && std::sscanf(text, "RightLane%d_%d", &first, &second) >= 1) {
            m_lanes[i].number = first;
            m_lanes[i].rightHand = true;
        }
        // An empty list gives -1 here, but no junction is stored with it: the loop test and both
        // end searches refuse such a list.
        const int32_t last = m_lanes[i].markerCount() - 1;
        if (isLoopLane(name)) m_lanes[i].links.push_back({name, name, last, 0});
        enName other;
        int32_t j = 0;
        // A marker of another lane near this lane's start is a way in, so the junction belongs to
        // that other lane. Where one lane's end meets another's start, the same junction can be
        // stored from both sides; nextLink() keeps the first of equals.
        if (findNearestMarkerOnOtherLane(name, 0, other, j))
            if (gaRoadLane* o = lane(other)) o->links.push_back({other, name, j, 0});
        if (findNearestMarkerOnOtherLane(name, 1, other, j)) m_lanes[i].links.push_back({name, other, last, j});
    }
    m_built = true;
    return true;
}

gaRoadLane* gaRoadNetworkManager::lane(enName name) {
    for (gaRoadLane& l : m_lanes)
        if (l.markerList == name) return &l;
    return nullptr;
}

const gaRoadLane* gaRoadNetworkManager::findLane(enName name) const {
    for (const gaRoadLane& l : m_lanes)
        if (l.markerList == name) return &l;
    return nullptr;
}

const std::vector<gaRoadLink>* gaRoadNetworkManager::findLinks(enName name) const {
    const gaRoadLane* l = findLane(name);
    return l ? &l->links : nullptr;
}

bool gaRoadNetworkManager::getLaneInfo(enName name, int32_t& number, bool& rightHand) const {
    const gaRoadLane* l = findLane(name);
    if (!l) return false;
    number = l->number;
    rightHand = l->rightHand;
    return true;
}

// Each closer candidate overwrites the outputs, so they may change even when the answer is false:
// a marker 4 m off is stored, then refused by the join limit.
bool gaRoadNetworkManager::findNearestMarkerOnOtherLane(enName name, int32_t end, enName& otherLane,
                                                        int32_t& markerIndex) const {
    const enMarkerList* own = markersOf(name);
    if (!own || own->size() == 0) return false;
    const enMarker& p = end == 0 ? own->markers.front() : own->markers.back();
    float best = 1000.0f;
    bool found = false;
    for (const gaRoadLane& l : m_lanes) {
        const enMarkerList* list = l.markers();
        if (!list || list == own) continue;
        for (size_t m = 0; m < list->size(); ++m) {
            const float d = distance3d(list->markers[m], p);
            if (d < best) {
                best = d;
                otherLane = l.markerList;
                markerIndex = int32_t(m);
                found = true;
            }
        }
    }
    return found && best < kJoinDistance;
}

// Needs at least six markers, so a short lane whose ends merely lie close together does not count
// as a loop.
bool gaRoadNetworkManager::isLoopLane(enName name) const {
    const enMarkerList* list = markersOf(name);
    if (!list || list->size() <= 5) return false;
    return distance3d(list->markers.front(), list->markers.back()) < kLoopDistance;
}

const gaRoadLink* gaRoadNetworkManager::nextLink(enName name, int32_t a) const {
    const gaRoadLane* l = findLane(name);
    if (!l) return nullptr;
    const gaRoadLink* best = nullptr;
    int32_t bestDifference = 1000;  // a junction this far ahead is never answered
    for (const gaRoadLink& link : l->links) {
        // A junction at the marker itself counts. From marker 10, junctions at 4, 12 and 30 give
        // the one at 12; equal distances keep the one appended first.
        if (link.fromMarker < a) continue;
        const int32_t difference = link.fromMarker - a;
        if (difference < bestDifference) {
            bestDifference = difference;
            best = &link;
        }
    }
    return best;
}

bool gaRoadNetworkManager::findParallelMarker(enName name, const enVector3& p, int32_t laneNumber, bool rightHand,
                                              enName& otherLane, int32_t& markerIndex) const {
    markerIndex = -1;
    float best = 100000.0f;
    for (const gaRoadLane& l : m_lanes) {
        if (l.number != laneNumber || l.rightHand != rightHand || l.markerList == name) continue;
        const enMarkerList* list = l.markers();
        if (!list) continue;
        // Markers 0 to count - 6: a car never changes into one of a lane's last five markers.
        for (int32_t m = 0; m <= int32_t(list->size()) - 6; ++m) {
            const enMarker& k = list->markers[size_t(m)];
            // The box is wider than the 30 m limit, so this cheap test before the square root
            // never drops a marker that could qualify.
            if (std::fabs(k.x - p.x) > kParallelBox || std::fabs(k.z - p.z) > kParallelBox) continue;
            const float dx = k.x - p.x, dz = k.z - p.z;
            const float d = std::sqrt(dx * dx + dz * dz);
            if (d < best) {
                best = d;
                otherLane = l.markerList;
                markerIndex = m;
            }
        }
    }
    if (markerIndex >= 0 && best <= kParallelDistance) return true;
    // The nearest marker may lie inside the box yet beyond the limit, as at 25 m in both x and z,
    // about 35 m away. otherLane can still name that refused lane, so callers must go by the
    // return value.
    markerIndex = -1;
    return false;
}
