// Builds the track path model from the scene's marker lists.
#include "game/control/icont/gaTrackPathModel.h"

#include <cmath>
#include <memory>

#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "game/control/icont/gaIContGeometry.h"

namespace {
// Turns the scene's marker lists into one record per centre-line marker and keeps them in this
// pointer until destroy is called. The build picks a centre line, drops it onto the landscape,
// derives smoothed sideways normals and then measures along each normal to the edge lines. Records
// follow the centre line's order and are looked up as a closed loop. Without a usable centre line
// the model exists but stays empty, and point returns null.
std::unique_ptr<gaTrackPathModel>& holder() {
    static std::unique_ptr<gaTrackPathModel> model;
    return model;
}

// The % operator keeps the sign of i, so a negative remainder is moved up by n: for n = 10, -1
// becomes 9 and 10 becomes 0. n must not be 0.
int32_t wrapIndex(int32_t i, int32_t n) {
    const int32_t r = i % n;
    return r < 0 ? r + n : r;
}

enVector3 at(const enMarkerList& l, int32_t i) {
    const enMarker& m = l.markers[size_t(wrapIndex(i, int32_t(l.size())))];
    return enVector3{m.x, m.y, m.z};
}

void store(enMarker& m, const enVector3& v) {
    m.x = v.x;
    m.y = v.y;
    m.z = v.z;
}

constexpr float kDropHeight = 100.0f;   // the centre line may lie up to 100 m off the ground
constexpr int32_t kSmoothPasses = 30;
constexpr float kDefaultEdge = 7.0f;
// Serves both as the reach of the edge search and as the mark for "nothing found yet".
constexpr float kNoEdge = 1000.0f;
}  // namespace

gaTrackPathModel& gaTrackPathModel::instance() {
    std::unique_ptr<gaTrackPathModel>& m = holder();
    if (!m) {
        m = std::make_unique<gaTrackPathModel>();
        m->build();
    }
    return *m;
}

void gaTrackPathModel::destroy() { holder().reset(); }

bool gaTrackPathModel::exists() { return holder() != nullptr; }

const gaTrackPathPoint* gaTrackPathModel::point(int32_t index) const {
    if (m_points.empty()) return nullptr;
    return &m_points[size_t(wrapIndex(index, int32_t(m_points.size())))];
}

void gaTrackPathModel::build() {
    m_points.clear();
    enMarkerListRegistry& reg = enMarkerListRegistry::instance();
    const enMarkerList* left = reg.find(enName("AILeftLine"));
    const enMarkerList* right = reg.find(enName("AIRightLine"));
    enMarkerList* centre = reg.find(enName("CentreLine"));
    const enMarkerList* race = reg.find(enName("RaceLine"));
    const enMarkerList* speed = reg.find(enName("AISpeedLine"));
    if (centre && centre->size() == 0) centre = nullptr;  // an empty centre line counts as none
    if (!centre) {
        // The race line stands in as centre line; it is looked up again because dropToGround needs
        // a list it can write to.
        centre = race && race->size() > 0 ? reg.find(enName("RaceLine")) : nullptr;
        race = nullptr;
    }
    if (!centre) return;
    const int32_t count = int32_t(centre->size());

    dropToGround(*centre);

    auto* normals = new enMarkerList();
    normals->markers.assign(size_t(count), enMarker{1, 0, 0, 0, 0, 0});
    reg.set(enName("CentreLineNormals"), normals);
    computeNormals(*centre, *normals);

    m_points.reserve(size_t(count));
    // A marker whose normal meets no edge takes the previous marker's distance. If marker 0 finds
    // none it gets -7; if marker 1 finds -5.2 and marker 2 none, marker 2 also gets -5.2.
    float lastLeft = -kDefaultEdge, lastRight = kDefaultEdge;
    for (int32_t i = 0; i < count; ++i) {
        const enVector3 p = at(*centre, i);
        const enVector3 n = icontNormalise(at(*normals, i));
        gaTrackPathPoint pt;
        if (!left) {
            pt.left = -kDefaultEdge;
        } else {
            const float d = edgeDistance(*left, p, n, -kNoEdge);
            pt.left = d != 0.0f ? d : lastLeft;
        }
        if (!right) {
            pt.right = kDefaultEdge;
        } else {
            const float d = edgeDistance(*right, p, n, kNoEdge);
            pt.right = d != 0.0f ? d : lastRight;
        }
        lastLeft = pt.left;
        lastRight = pt.right;
        pt.ideal = race ? 0.0f : 1.0f;
        pt.speed = 1.0f;
        // The speed list may be shorter than the centre line; markers beyond its end, and values
        // that are zero, negative or not finite, keep the factor 1.
        if (speed && size_t(i) < speed->size()) {
            const float s = speed->markers[size_t(i)].x;
            if (s > 0.0f && std::isfinite(s)) pt.speed = s;
        }
        pt.flag = 0;
        m_points.push_back(pt);
    }
}

void gaTrackPathModel::dropToGround(enMarkerList& centre) {
    enEgg* landscape = enEggManager::instance().findByName(enName("landscape"));
    if (!landscape || landscape->collisionMask == 0) return;
    enEntitySegmentTester* tester = enCollisionQuery::instance().segmentTester;
    for (enMarker& m : centre.markers) {
        const enVector3 p{m.x, m.y, m.z};
        tester->begin();
        // A marker at height 20 is tested from 120 down to -80; without a hit it keeps its height.
        tester->testSegment(p + enVector3{0, kDropHeight, 0}, p - enVector3{0, kDropHeight, 0}, landscape);
        if (tester->hasHit()) store(m, *tester->hitPoint());
    }
}

void gaTrackPathModel::computeNormals(const enMarkerList& centre, enMarkerList& normals) {
    const int32_t n = int32_t(centre.size());
    for (int32_t k = 0; k < n; ++k) {
        // The chord between both neighbours, turned a quarter in the x-z plane: heading along +x
        // gives the normal (0, 0, 1).
        const enVector3 a = at(centre, k - 1), b = at(centre, k + 1);
        store(normals.markers[size_t(k)], icontNormalise(enVector3{-(b.z - a.z), 0.0f, b.x - a.x}));
    }
    for (int32_t pass = 0; pass < kSmoothPasses; ++pass) {
        for (int32_t k = 0; k < n; ++k) {
            const enVector3 a = at(normals, k - 1), b = at(normals, k), c = at(normals, k + 1);
            const float sa = b.z * a.x - b.x * a.z;
            const float sc = b.z * c.x - b.x * c.z;
            // For unit vectors sa and sc are sines of the angles to the neighbours, so the normal
            // turns towards them by a fifth of their sum. With both neighbours 10 degrees to one
            // side that is 0.2 * 0.347 = 0.069 rad, about 4 degrees; neighbours equally far to
            // either side cancel out. The update is in place, so k - 1 already holds this pass's
            // value.
            const float u = -0.2f * (sa + sc);
            const float cu = std::cos(u), su = std::sin(u);
            const enVector3 turned{b.x * cu - b.z * su, b.y, b.x * su + b.z * cu};
            store(normals.markers[size_t(k)], icontNormalise(turned));
        }
    }
}

float gaTrackPathModel::edgeDistance(const enMarkerList& list, const enVector3& p, const enVector3& n, float reach) {
    const size_t count = list.size();
    if (count < 2) return 0.0f;
    const float ex = p.x + reach * n.x, ez = p.z + reach * n.z;
    float kept = kNoEdge;
    for (size_t i = 0; i < count; ++i) {
        const enMarker& a = list.markers[i];
        const enMarker& b = list.markers[(i + 1) % count];
        float x = 0.0f, z = 0.0f;
        if (!segmentIntersection(p.x, p.z, ex, ez, a.x, a.z, b.x, b.z, x, z)) continue;
        const float d = std::sqrt((x - p.x) * (x - p.x) + (z - p.z) * (z - p.z));
        if (d <= kept) kept = d;  // a later crossing at the same distance wins
    }
    if (kept == kNoEdge) return 0.0f;
    // The sign comes from the reach alone: with n = (1, 0, 0) and reach -1000, edges 6 and 40 away
    // on the negative side give -6.
    return reach < 0.0f ? -kept : kept;
}
