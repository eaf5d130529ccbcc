// One tick of each engine camera behaviour. The follow camera, the accelerator and the geometry
// intersector run on the sample track read from data/ (the intersector's segments and twelve probes
// against the track's plane tree, the probes in one batch); the others on a car moving in the open.
// Goals: follow, accelerator and intersector at most 40 us a tick; every other camera at most 2 us.
#include <benchmark/benchmark.h>


#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/aiCameraAccelerator.h"
#include "engine/camera/aiCameraGeometryIntersector.h"
#include "engine/camera/aiCameraSmoother.h"
#include "engine/camera/aiCameraZoom.h"
#include "engine/camera/aiFixedCamera.h"
#include "engine/camera/aiFollowCamera.h"
#include "engine/camera/aiRotateCamera.h"
#include "engine/camera/aiStaticCamera.h"
#include "engine/core/en3d.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enView.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelFileReader.h"
#include "engine/physics/enBspFileTree.h"
#include "engine/physics/enCollisionSet.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "engine/physics/enSegmentQuery.h"
#include "tests/support/quietStdout.h"

namespace {
std::string graphics(const char* file) { return std::string(SF_SOURCE_DIR) + "/data/all/graphics/" + file; }

std::unique_ptr<enModel> readQuietly(const std::string& path) { return sfTest::readModelQuietly(path); }

// The track's plane tree behind both collision interfaces, as the collision manager asks it: one walk to
// the subtree round a batch, then each segment from there.
class TrackQuery : public enEntitySegmentTester, public enSceneQuery {
public:
    explicit TrackQuery(enBspFileTree& tree) : m_tree(tree) {}
    void begin() override { m_record.clearHit(); }
    void testSegment(const enVector3& a, const enVector3& b, enEgg* e) override {
        (void)e;
        m_record.clearHit();
        m_tree.firstHit(nullptr, true, &a.x, &b.x, m_record);
    }
    bool hasHit() override { return m_record.hit; }
    void copyHitPoint(enVector3& out) override { out = {m_record.hitPoint[0], m_record.hitPoint[1], m_record.hitPoint[2]}; }
    void copyHitNormal(enVector3& out) override {
        out = {m_record.hitNormal[0], m_record.hitNormal[1], m_record.hitNormal[2]};
    }
    void firstHits(std::vector<enSegmentQuery>& records, enEgg* e) override {
        (void)e;
        float centre[3] = {0, 0, 0};
        for (const enSegmentQuery& r : records)
            for (int i = 0; i < 3; ++i) centre[i] += (r.first[i] + r.last[i]) / float(2 * records.size());
        float largest = 0.0f;
        for (const enSegmentQuery& r : records)
            for (const float* p : {r.first, r.last}) {
                const float dx = p[0] - centre[0], dy = p[1] - centre[1], dz = p[2] - centre[2];
                largest = std::fmax(largest, dx * dx + dy * dy + dz * dz);
            }
        const enBspNode* near = m_tree.findNodeNearFrom(centre, std::sqrt(largest));
        for (enSegmentQuery& r : records) {
            const enSegmentQuery s = r;
            if (!m_tree.firstHit(near, true, s.first, s.last, r)) r.clearHit();
        }
    }

private:
    enBspFileTree& m_tree;
    enSegmentQuery m_record;
};

struct Track {
    std::unique_ptr<enModel> model = readQuietly(graphics("course/sampletrack/sampletrack.dx"));
    std::unique_ptr<TrackQuery> query;
    std::vector<enVector3> path;  // the ground under a drive along the start straight, 0.5 m a tick
    enEgg* landscape = nullptr;
    enEgg* car = nullptr;
    size_t at = 0;
    bool ok = false;

    Track() {
        if (!model || !model->collision || !model->collision->nodeTree || !model->landscape) return;
        for (float x = -300.0f; x < 300.0f; x += 0.5f) {
            const auto hits = model->landscape->verticalHits(x, -220.0f);
            if (!hits.empty()) path.push_back({x, hits[0].point[1], -220.0f});
        }
        if (path.size() < 2) return;
        query = std::make_unique<TrackQuery>(*model->collision->nodeTree);
        enCollisionQuery::instance().segmentTester = query.get();
        enCollisionQuery::instance().sceneQuery = query.get();
        landscape = new enEgg();
        landscape->setName(enName("landscape"));
        landscape->part3d()->setModel(enResourceRef::fromPath("course\\sampletrack\\sampletrack.dx"));
        car = new enEgg();
        ok = true;
    }
    /// The car one step on along the path, facing +x, 0.5 m above the ground.
    void step() {
        const enVector3& p = path[at++ % path.size()];
        enMatrix44& t = car->part3d()->transform;
        t = enMatrix44::identity();
        t.m[0][0] = 0, t.m[0][2] = -1, t.m[2][0] = 1, t.m[2][2] = 0;
        t.m[3][0] = p.x, t.m[3][1] = p.y + 0.5f, t.m[3][2] = p.z;
    }
};

Track& track() {
    static Track t;
    return t;
}

template <typename Modifier> void modified(benchmark::State& state, float distUp) {
    Track& t = track();
    if (!t.ok) return state.SkipWithError("the sample track did not read");
    aiFollowCamera follow;
    follow.distUp = distUp;  // below zero the eye is driven into the ground for the intersector
    Modifier m;
    t.step();
    follow.start(t.car);
    m.start(t.car);
    size_t above = 0;
    for (auto _ : state) {
        t.step();
        follow.update(t.car);
        m.update(t.car);
        const enVector3 e = enViewSet::instance().view(0).transform.row(3);
        const auto hits = t.model->landscape->verticalHits(e.x, e.z);
        above += !hits.empty() && e.y > hits[0].point[1];
    }
    // The share of ticks whose eye ended above the ground under it.
    state.counters["eyeAbove"] = double(above) / double(state.iterations());
}

struct Nothing : enAI {
    enAI* create() const override { return new Nothing(); }
};
}  // namespace

static void BM_FollowOnTrack(benchmark::State& state) { modified<Nothing>(state, 2.0f); }
BENCHMARK(BM_FollowOnTrack)->Unit(benchmark::kMicrosecond);

static void BM_FollowAndAcceleratorOnTrack(benchmark::State& state) { modified<aiCameraAccelerator>(state, 2.0f); }
BENCHMARK(BM_FollowAndAcceleratorOnTrack)->Unit(benchmark::kMicrosecond);

static void BM_FollowAndIntersectorOnTrack(benchmark::State& state) {
    modified<aiCameraGeometryIntersector>(state, 2.0f);
}
BENCHMARK(BM_FollowAndIntersectorOnTrack)->Unit(benchmark::kMicrosecond);

static void BM_FollowAndIntersectorEyeInGround(benchmark::State& state) {
    modified<aiCameraGeometryIntersector>(state, -3.0f);
}
BENCHMARK(BM_FollowAndIntersectorEyeInGround)->Unit(benchmark::kMicrosecond);

namespace {
// A car circling in the open for the cameras that meet no geometry.
template <typename Camera, typename Setup> void open(benchmark::State& state, Setup setup) {
    enEggManager::instance().clear();
    auto* list = new enMarkerList();
    for (int i = 0; i < 6; ++i) list->append({30.0f * std::cos(float(i)), 3, 30.0f * std::sin(float(i)), 0, 0, 1});
    enMarkerListRegistry::instance().set(enName("CameraList"), list);
    enEgg* car = new enEgg();
    Camera cam;
    setup(cam);
    float a = 0.0f;
    auto place = [&] {
        a += 0.01f;
        enMatrix44& t = car->part3d()->transform;
        t.m[3][0] = 20.0f * std::cos(a), t.m[3][2] = 20.0f * std::sin(a);
    };
    place();
    cam.start(car);
    for (auto _ : state) {
        place();
        cam.update(car);
        enFrameCounters::instance().advanceAll();
        benchmark::DoNotOptimize(enViewSet::instance().view(0).transform.m[3][1]);
    }
}
auto none = [](auto&) {};
}  // namespace

static void BM_Fixed(benchmark::State& s) { open<aiFixedCamera>(s, none); }
BENCHMARK(BM_Fixed)->Unit(benchmark::kNanosecond);
static void BM_Zoom(benchmark::State& s) { open<aiCameraZoom>(s, [](aiCameraZoom& z) { z.zoomContinual = true; }); }
BENCHMARK(BM_Zoom)->Unit(benchmark::kNanosecond);
static void BM_Static(benchmark::State& s) { open<aiStaticCamera>(s, none); }
BENCHMARK(BM_Static)->Unit(benchmark::kNanosecond);
static void BM_MarkerList(benchmark::State& s) { open<aiMarkerListCamera>(s, none); }
BENCHMARK(BM_MarkerList)->Unit(benchmark::kNanosecond);
static void BM_TrackLine(benchmark::State& s) { open<aiTrackLineCamera>(s, none); }
BENCHMARK(BM_TrackLine)->Unit(benchmark::kNanosecond);
static void BM_Rotate(benchmark::State& s) { open<aiRotateCamera>(s, none); }
BENCHMARK(BM_Rotate)->Unit(benchmark::kNanosecond);
static void BM_Orbit(benchmark::State& s) { open<aiOrbitCamera>(s, none); }
BENCHMARK(BM_Orbit)->Unit(benchmark::kNanosecond);
static void BM_Smoother(benchmark::State& s) { open<aiCameraSmoother>(s, none); }
BENCHMARK(BM_Smoother)->Unit(benchmark::kNanosecond);
