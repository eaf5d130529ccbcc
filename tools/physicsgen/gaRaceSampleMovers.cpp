// gaRaceSampleMovers: the sample race's moving scenery: a balloon circling over the east infield while car 0
// is near, and a tractor that crosses the field south of the start straight once car 0 drives into its area.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enSceneXml.h"
#include "game/world/gaEntityFUNCarSpline.h"
#include "game/world/gaEntitySpline.h"
#include "tools/modelgen/mdlGenSpelling.h"
#include "tools/physicsgen/gaPhysicsContent.h"

namespace {
// The balloon's loop: 12 markers on a 25 m circle 45 m up, rising and sinking by 2 m.
constexpr float kBalloonX = 380.0f, kBalloonZ = -60.0f, kBalloonRadius = 25.0f, kBalloonHeight = 45.0f;
// The tractor's way, 25 to 30 m south of the start straight (z -220) on flat ground, and the area round the
// road that sets it off.
constexpr float kTractorWay[5][2] = {{280, -250}, {305, -247}, {330, -250}, {355, -253}, {380, -250}};
constexpr float kFieldArea[4][2] = {{295, -236}, {335, -236}, {335, -204}, {295, -204}};

std::vector<enMarker> balloonLoop() {
    std::vector<enMarker> m;
    for (int k = 0; k < 12; ++k) {
        const float a = 6.2831853f * float(k) / 12.0f;
        m.push_back({kBalloonX + kBalloonRadius * std::cos(a), kBalloonHeight + 2.0f * std::sin(2.0f * a),
                     kBalloonZ + kBalloonRadius * std::sin(a), 0, 0, 1});
    }
    return m;
}

void appendList(enXmlNode* lists, const char* name, const std::vector<enMarker>& markers) {
    enMarkerList list;
    for (const enMarker& m : markers) list.append(m);
    lists->appendChild(enMarkerListXml::writeList(enName(name), list));
}

// A visible, non-hitable entity at p with the model, ticking after the physics (2) has moved car 0.
void addMover(enEggDescriptorList& eggs, const char* name, const char* model, const enMarker& p,
              const gaSplineMover& ai) {
    enEggDescriptor* d = enEggDescriptor::constructInList(eggs);
    d->name = mdlSpelledName(name);
    d->entityFlags = EN_EGGD_FREEZABLE;
    d->setTickPriority(1);
    d->flags3d = uint8_t(d->flags3d | EN_EGGD_VISIBLE | EN_EGGD_ZBUFFERED);
    d->model3d = enResourceRef::fromPath(model);
    d->transform3d.m[3][0] = p.x, d->transform3d.m[3][1] = p.y, d->transform3d.m[3][2] = p.z;
    d->behaviours[0].className = ai.className;
    d->behaviours[0].properties.reset(ai.writeProperties());
}
}  // namespace

void gaRaceSampleMoverEggs(enEggDescriptorList& eggs) {
    gaEntitySpline balloon;
    balloon.props.markerList = enName("BalloonLoop");
    balloon.props.speed = 4.0f;  // about 40 s round the loop
    addMover(eggs, "Balloon", "Misc\\balloon\\balloon", balloonLoop()[0], balloon);

    gaEntityFUNCarSpline tractor;
    tractor.props.markerList = enName("TractorPath");
    tractor.props.activatorList = enName("TractorField");
    tractor.props.closedLoop = false;
    tractor.props.triggerSystem = false;
    tractor.props.speed = 4.0f;  // 100 m in 25 s, then as long again at the far end
    addMover(eggs, "Tractor", "Misc\\tractor\\tractor", {kTractorWay[0][0], 0, kTractorWay[0][1], 0, 0, 1}, tractor);
}

void gaRaceSampleMoverMarkers(enXmlNode* markerLists) {
    appendList(markerLists, "BalloonLoop", balloonLoop());
    std::vector<enMarker> way, field;
    for (const auto& w : kTractorWay) way.push_back({w[0], 0, w[1], 0, 0, 1});
    for (const auto& c : kFieldArea) field.push_back({c[0], 0, c[1], 0, 0, 1});
    appendList(markerLists, "TractorPath", way);
    appendList(markerLists, "TractorField", field);
}
