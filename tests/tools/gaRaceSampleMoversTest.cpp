// The sample race's moving scenery as the scene file carries it: the balloon and the tractor with their
// behaviours, models and lists, neither hitable nor on the road.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/enAIRegistry.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enSceneXml.h"
#include "engine/data/enXmlTextReader.h"
#include "game/world/gaEntityFUNCarSpline.h"
#include "game/world/gaEntitySpline.h"

namespace {
std::unique_ptr<enXmlNode> sampleRace() {
    std::ifstream in(std::string(SF_SOURCE_DIR) + "/data/pc/scenes/samplerace.xml", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    return std::unique_ptr<enXmlNode>(enXmlTextReader().parse(text.data(), text.size()));
}

const enEggDescriptor* descriptor(const char* name) {
    for (const auto& slot : enEggListRegistry::instance().slots())
        if (slot.list)
            for (const auto& d : *slot.list)
                if (d->name == enName(name)) return d.get();
    return nullptr;
}

// The nearest horizontal distance from p to the centre line's segments (closed).
float toRoad(const enMarkerList& line, const enMarker& p) {
    float best = 1e30f;
    for (size_t i = 0; i < line.size(); ++i) {
        const enMarker& a = line.markers[i];
        const enMarker& b = line.markers[(i + 1) % line.size()];
        const float ux = b.x - a.x, uz = b.z - a.z, len2 = ux * ux + uz * uz;
        float t = len2 > 0 ? ((p.x - a.x) * ux + (p.z - a.z) * uz) / len2 : 0.0f;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        best = std::fmin(best, std::hypot(p.x - (a.x + ux * t), p.z - (a.z + uz * t)));
    }
    return best;
}
}  // namespace

TEST(gaRaceSampleMovers, TheBalloonAndTheTractorCarryTheirMoversAndKeepOffTheRoad) {
    enEggListRegistry::instance().clear();
    enMarkerListRegistry::instance().clear();
    // The scene reader keeps a behaviour's properties only for a registered class.
    enAIRegistry& registry = enAIRegistry::instance();
    if (!registry.findPrototype(enName("gaEntitySpline"))) registry.add(new gaEntitySpline());
    if (!registry.findPrototype(enName("gaEntityFUNCarSpline"))) registry.add(new gaEntityFUNCarSpline());
    auto tree = sampleRace();
    ASSERT_TRUE(tree);
    ASSERT_TRUE(enSceneXml::apply(tree.get()));
    const enMarkerList* road = enMarkerListRegistry::instance().find(enName("CentreLine"));
    ASSERT_TRUE(road);
    const struct {
        const char* egg;
        const char* behaviour;
        const char* model;
        const char* path;
        bool closed;
        float minHeight;  // above the road's level (0 on the start straight)
        float minToRoad;  // metres from the centre line, horizontally
    } cases[] = {
        {"Balloon", "gaEntitySpline", "misc\\balloon\\balloon", "BalloonLoop", true, 40.0f, 45.0f},
        {"Tractor", "gaEntityFUNCarSpline", "misc\\tractor\\tractor", "TractorPath", false, -1.0f, 20.0f},
    };
    for (const auto& c : cases) {
        const enEggDescriptor* d = descriptor(c.egg);
        ASSERT_TRUE(d) << c.egg;
        EXPECT_FALSE(d->entityFlags & EN_EGGD_HITABLE) << c.egg;
        EXPECT_TRUE(d->entityFlags & EN_EGGD_FREEZABLE) << c.egg << ": still while the game is paused";
        ASSERT_TRUE(d->model3d.getName()) << c.egg;
        EXPECT_EQ(std::string(d->model3d.getName()), c.model) << c.egg;
        EXPECT_EQ(d->behaviours[0].className, enName(c.behaviour)) << c.egg;
        ASSERT_TRUE(d->behaviours[0].properties) << c.egg;
        gaEntitySpline read;  // the shared property set reads the same for either mover
        read.readProperties(nullptr, d->behaviours[0].properties.get());
        EXPECT_EQ(read.props.markerList, enName(c.path)) << c.egg;
        EXPECT_EQ(read.props.closedLoop, c.closed) << c.egg;
        const enMarkerList* path = enMarkerListRegistry::instance().find(enName(c.path));
        ASSERT_TRUE(path) << c.path;
        EXPECT_GE(path->size(), 4u) << c.path;
        for (const enMarker& m : path->markers) {
            EXPECT_GT(m.y, c.minHeight) << c.path;
            EXPECT_GT(toRoad(*road, m), c.minToRoad) << c.path << " at " << m.x << ", " << m.z;
        }
    }
    gaEntityFUNCarSpline tractor;
    tractor.readProperties(nullptr, descriptor("Tractor")->behaviours[0].properties.get());
    const enMarkerList* field = enMarkerListRegistry::instance().find(tractor.props.activatorList);
    ASSERT_TRUE(field) << "the tractor's area";
    std::vector<float> area;
    ASSERT_TRUE(gaSplineMover::loadArea(tractor.props.activatorList, area));
    // The field lies across the start straight ahead of the grid: car 0 drives through it on its first lap.
    EXPECT_TRUE(gaSplineMover::insideArea(area, {315, 0, -220}));
}
