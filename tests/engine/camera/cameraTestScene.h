// A clean engine state for the engine camera tests: no entities, keys, markers or installed sources,
// four fresh views; and entities placed by position and forward axis.
#pragma once
#include <map>

#include "engine/camera/enCameraModelBox.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enView.h"

namespace camTest {

/// Boxes by entity.
class Boxes : public enCameraModelBoxSource {
public:
    bool box(enEgg* egg, enCameraModelBox& out) const override {
        auto at = boxes.find(egg);
        if (at == boxes.end()) return false;
        out = at->second;
        return true;
    }
    std::map<const enEgg*, enCameraModelBox> boxes;
};

inline void clean() {
    enEggManager::instance().clear();
    enBroker::instance().clear();
    enMarkerListRegistry::instance().clear();
    enViewSet::instance().resetAll();
    enViewSet::instance().activeViews = 1;
    enCollisionQuery::instance().resetToDefaults();
    enInputManager::instance().setKeyboard(nullptr);
    enCameraModelBoxSource::install(nullptr);
}

struct Scene {
    Scene() {
        clean();
        enCameraModelBoxSource::install(&boxes);
    }
    ~Scene() { clean(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// An upright entity at p whose forward axis is the unit horizontal f.
    static enEgg* entity(const enVector3& p, const enVector3& f = {0, 0, 1}) {
        enEgg* e = new enEgg();
        place(e, p, f);
        return e;
    }
    static void place(enEgg* e, const enVector3& p, const enVector3& f = {0, 0, 1}) {
        enMatrix44& t = e->part3d()->transform;
        t = enMatrix44::identity();
        const float r[3] = {f.z, 0, -f.x};  // up x forward
        for (int i = 0; i < 3; ++i) {
            t.m[0][i] = r[i];
            t.m[2][i] = (&f.x)[i];
            t.m[3][i] = (&p.x)[i];
        }
        t.m[1][0] = 0, t.m[1][1] = 1, t.m[1][2] = 0;
    }
    static enView& view(int i) { return enViewSet::instance().view(i); }
    static void editors(int32_t open) { enBroker::instance().setInt(enName("Editing/EditorsOpen"), open); }
    static void tick() { enFrameCounters::instance().advanceAll(); }

    Boxes boxes;
};

}  // namespace camTest
