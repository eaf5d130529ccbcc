// The path builder: 25 points along the centre line, shifted by lane and ideal-line offsets.
#include "game/control/icont/gaIContPathBuilder.h"

#include "engine/core/enMarkerList.h"
#include "game/control/icont/gaIContDriver.h"
#include "game/control/icont/gaIContTrafficGrid.h"
#include "game/control/icont/gaTrackPathModel.h"
#include "game/race/gaRaceCentreLineAI.h"

namespace {
// Lays out the path a driver follows: marker by marker along the centre line, each point moved
// along the marker's normal by the car's traffic offset plus the track model's ideal offset. build
// starts at the car's last marker, wraps round the end of the lap and stops once the wanted length
// is covered. Without usable marker lists the path stays empty.
int32_t wrap(int32_t i, int32_t n) {
    const int32_t r = i % n;
    return r < 0 ? r + n : r;
}
// Bounds the loop whatever the spacing and length; with the starting point a path has at most 51
// points.
constexpr int32_t kMaxPoints = 50;
}  // namespace

void gaIContPathBuilder::build(gaIContDriver& driver) const {
    driver.path.clear();
    enMarkerListRegistry& reg = enMarkerListRegistry::instance();
    static const enName centreName("CentreLine"), normalsName("CentreLineNormals");
    const enMarkerList* centre = reg.find(centreName);
    const enMarkerList* normals = reg.find(normalsName);
    if (!centre || centre->size() == 0 || !normals || normals->size() < centre->size()) return;
    const int32_t n = int32_t(centre->size());
    const float lat = gaIContTrafficGrid::exists() ? gaIContTrafficGrid::instance().smoothedOffset(driver.car) : 0.0f;
    const gaCarProgress* p = driver.progressRecord();
    // Steps back one marker when inFront is set; at marker 0 this gives -1, which wrap turns into
    // the last one.
    int32_t m = p ? p->lastMarker - (p->inFront ? 1 : 0) : 0;
    m = wrap(m, n);
    const gaTrackPathModel* model = gaTrackPathModel::exists() ? &gaTrackPathModel::instance() : nullptr;
    // A model made from this centre line has its count; only another count needs the model's own wrap.
    const bool sameCount = model && model->count() == n;

    auto append = [&](int32_t marker, bool limit) {
        const gaTrackPathPoint* pt = sameCount ? &model->pointAt(marker) : model ? model->point(marker) : nullptr;
        float o = lat + (pt ? pt->ideal : 0.0f);
        if (limit && pt) {
            // Offsets within half a unit of the centre are left alone, even past an edge; an
            // offset of 2.0 with a right edge of 1.5 becomes 1.5.
            if (o > 0.5f && o > pt->right) o = pt->right;
            if (o < -0.5f && o < pt->left) o = pt->left;
        }
        const enMarker& c = centre->markers[size_t(marker)];
        const enMarker& nm = normals->markers[size_t(marker)];
        driver.path.push_back(enVector3{c.x + o * nm.x, c.y + o * nm.y, c.z + o * nm.z});
    };
    append(m, false);  // the first point is never held inside the edges
    float travelled = 0.0f;
    for (int32_t k = 0; k < kMaxPoints; ++k) {
        m = m + 1 == n ? 0 : m + 1;
        append(m, true);
        travelled += spacing;
        if (travelled >= length) break;
    }
}
