// enCollisionQuery: the do-nothing objects let tools and tests run without a renderer or collision data.
#include "engine/core/enCollisionQuery.h"

namespace {
const enVector3 kZero{0, 0, 0};
}

const enVector3* enEntitySegmentTester::hitPoint() { return &kZero; }
const enVector3* enEntitySegmentTester::hitNormal() { return &kZero; }

enCollisionQuery::enCollisionQuery()
    : defaultSegmentTester(new enEntitySegmentTester()),
      defaultSceneQuery(new enSceneQuery()),
      defaultThirdQuery(new enThirdQuery()) {
    resetToDefaults();
}

enCollisionQuery& enCollisionQuery::instance() {
    static enCollisionQuery* holder = new enCollisionQuery();
    return *holder;
}

void enCollisionQuery::resetToDefaults() {
    segmentTester = defaultSegmentTester;
    sceneQuery = defaultSceneQuery;
    thirdQuery = defaultThirdQuery;
}
