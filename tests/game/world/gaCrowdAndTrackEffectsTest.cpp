// The crowd boot and updater (colours left out or taken, one updater shared by two crowds of a host,
// a missing host keeping the boot alive) and the car's tyre-track effect (nothing without the
// triangle count, points while the car is visible and the wheel slides, ends of trail otherwise).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enCrowdBatch.h"
#include "engine/render/enDrawableModel.h"
#include "engine/render/enResourceLookups.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enTyreTracks.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/world/gaCrowdBootAi.h"
#include "game/world/gaSFXTyreTracks.h"

namespace {

/// A crowd that keeps what it is given.
struct KeptCrowd : enCrowdBatch {
    // Colours are stored and the other two calls only counted, so no crowd is really built. The
    // figures, animations and phase count land in the base class's own fields, where the tests
    // read them.
    void addColour(float r, float g, float b, float a) override { colours.push_back({r, g, b, a}); }
    void buildIfNeeded(en3d*) override { ++builds; }
    void update() override { ++updates; }
    int builds = 0, updates = 0;
};

/// A draw interface whose one host model holds crowds by name.
struct CrowdDraw : enGraphicsInterface {
    enCrowdBatch* findCrowdBatch(en3d* part, enName key) override {
        // A crowd is found only through the host's own part, so a boot that asked with its own
        // entity's part would get nothing.
        if (part != host) return nullptr;
        for (auto& [name, crowd] : crowds)
            if (name == key) return crowd;
        return nullptr;
    }
    en3d* host = nullptr;
    std::vector<std::pair<enName, enCrowdBatch*>> crowds;
};

// Sets up one host, "Terrace", with the crowds "North" and "South". A boot finds the host by
// entity name and then the crowd by key, so either name can be wrong on its own.
class CrowdBoot : public ::testing::Test {
protected:
    void SetUp() override {
        enEggManager::instance().clear();
        // The draw hook is shared by the whole program, so the old one is kept and put back in
        // TearDown, before this fixture's draw object is destroyed.
        saved = enGraphicsHooks::instance().draw;
        enGraphicsHooks::instance().draw = &draw;
        host = new enEgg();
        host->setName(enName("Terrace"));
        draw.host = host->part3d();
        draw.crowds = {{enName("North"), &north}, {enName("South"), &south}};
        enEggManager::instance().update();
    }
    void TearDown() override {
        enGraphicsHooks::instance().draw = saved;
        enEggManager::instance().clear();
    }
    /// A boot entity with its properties read from an element built by the test.
    enEgg* boot(const char* crowd, const char* hostName, const std::vector<std::array<float, 4>>& cloths) {
        enXmlNode element(enName("gaCrowdBootAi"));
        enPropertyList p(&element);
        p.writeName("Crowd name", enName(crowd));
        p.writeName("Crowd host entity", enName(hostName));
        p.writeName("Character 0", enName("figures\\walker"));
        p.writeName("Animation 0 filename", enName("figures\\walker"));
        p.writeName("Animation 0 name", enName("walk"));
        p.writeFloat("Animation 0 playback speed", 0.5f);
        p.writeName("Animation 1 name", enName("wave"));  // no file: left out
        p.writeInt("Number of animation phases", 3);
        // Only the given cloths are written. The remaining slots are missing from the element and
        // so keep the boot's defaults.
        for (size_t i = 0; i < cloths.size(); ++i) p.writeVec4(("Magic Cloth " + std::to_string(i) + " RGBA").c_str(), cloths[i].data());
        p.writeBool("Characters can be flipped left-right", true);
        enEgg* e = new enEgg();
        auto* b = new gaCrowdBootAi();
        // The properties must be read before the behaviour is attached, because attaching is what
        // fills the crowd.
        b->readProperties(e, &element);
        e->setBehaviour(0, b);
        return e;
    }

    enGraphicsInterface* saved = nullptr;
    CrowdDraw draw;
    KeptCrowd north, south;
    enEgg* host = nullptr;
};

// The nine colours come from ten cloth slots: slot 0 as given, slot 1 dropped for its negative
// green, and eight defaults. A dropped slot leaves no gap, so the second colour in the crowd is
// already slot 2's white.
TEST_F(CrowdBoot, FillsTheHostsCrowdLeavesOutNegativeClothsAndTakesTheWhiteDefaults) {
    enEgg* e = boot("North", "Terrace", {{0.5f, 0.2f, 0.1f, 1.0f}, {1.0f, -0.1f, 1.0f, 1.0f}});
    EXPECT_TRUE(e->isDead()) << "the boot kills its own entity";
    EXPECT_EQ(north.figureModels.size(), 1u);
    ASSERT_EQ(north.animations.size(), 1u) << "an animation needs its file and its name";
    EXPECT_EQ(north.animations[0].name, enName("walk"));
    EXPECT_FLOAT_EQ(north.animations[0].speed, 0.5f);
    EXPECT_EQ(north.phaseCount, 3);
    // The flag for left-right flipping arrives in the batch as the number 1.
    EXPECT_EQ(north.mirroredVariants, 1);
    // The first cloth, not the second (a negative green), then the eight unset ones in white.
    ASSERT_EQ(north.colours.size(), 9u);
    EXPECT_EQ(north.colours[0], (std::array<float, 4>{0.5f, 0.2f, 0.1f, 1.0f}));
    EXPECT_EQ(north.colours[1], (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(north.builds, 1);
}

// The first boot puts an updater on the host, and the second finds it there and adds its crowd's
// name. A second updater would take another behaviour slot.
TEST_F(CrowdBoot, TwoBootsOfOneHostShareOneUpdaterThatTicksBothCrowds) {
    boot("North", "Terrace", {});
    boot("South", "Terrace", {});
    auto* updater = dynamic_cast<gaCrowdAi*>(host->behaviour(0));
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(host->behaviour(1), nullptr) << "one updater";
    EXPECT_EQ(updater->crowds, (std::vector<enName>{enName("North"), enName("South")}));
    // The updater holds names, not pointers, and looks each crowd up when it ticks, so a name that
    // no longer leads to a crowd must do no harm.
    updater->crowds.push_back(enName("Gone"));  // a name without a crowd is skipped
    updater->update(host);
    EXPECT_EQ(north.updates, 1);
    EXPECT_EQ(south.updates, 1);
}

// Covers an unknown host, an unknown crowd and an empty name for each. The boot's entity stays
// alive in these cases, and the host must not be given an updater for a crowd that was never
// filled.
TEST_F(CrowdBoot, AMissingHostOrCrowdChangesNothingAndKeepsTheBoot) {
    const struct {
        const char* crowd;
        const char* host;
    } cases[] = {{"North", "Nobody"}, {"Nobody", "Terrace"}, {"", "Terrace"}, {"North", ""}};
    for (const auto& c : cases) {
        enEgg* e = boot(c.crowd, c.host, {});
        EXPECT_FALSE(e->isDead()) << c.crowd << " on " << c.host;
        EXPECT_EQ(host->behaviour(0), nullptr);
    }
    EXPECT_TRUE(north.figureModels.empty());
}

/// Models found for every reference.
struct AnyModel : enModelLookup {
    // An empty reference still gives null, so only parts that were given a model path have a
    // model.
    enDrawableModel* findModel(const enResourceRef& ref) override { return ref.isEmpty() ? nullptr : &model; }
    enDrawableModel model;
};
struct Services : enResourceServices {};

// A car with four wheels tied together by names: the output record is in the broker under the
// car's name, and each wheel record names the entity that carries its track. The tests change the
// record and then look at the tracks directly.
class TrackEffect : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        enEggManager::instance().clear();
        services.setModels(&models);
        // The fixture's own services object replaces the shared one for the test, and
        // install(nullptr) takes it out again.
        enResourceServices::install(&services);
        car = new enEgg();
        car->setName(enName("Car0"));
        car->part3d()->flags3d |= EN3D_VISIBLE;
        auto* out = new gaVehicleOutputData();
        out->block.transform = enMatrix44::identity();  // heading +z: the side is (0.1, 0, 0)
        for (int w = 0; w < 4; ++w) {
            const std::string name = "Car0/Wheel" + std::to_string(w);
            out->wheels[size_t(w)].wheelEntityName = enName(name.c_str());
            // The x coordinate is the wheel's index, so a point that ended up on the wrong wheel's
            // track would show.
            out->wheels[size_t(w)].contactPoint = {float(w), 0.0f, 0.0f};
            out->wheels[size_t(w)].effectIntensity = 2.0f;  // a strength of 0.5
            enEgg* wheel = new enEgg();
            wheel->setName(enName(name.c_str()));
            wheel->part3d()->setModel(enResourceRef::fromPath("vehicles\\samplecar\\wheel"));
            // The pointer is kept so that the tests can read the track's counter and last point
            // without going through the effect.
            tracks[size_t(w)] = static_cast<enTyreTracks*>(wheel->part3d()->setTrackSettings(enTyreTracks::create()));
        }
        output = out;
        enBroker::instance().setObject(enName("Car0"), out);
        enEggManager::instance().update();
    }
    void TearDown() override {
        // The entities go first, while the model lookup is still installed; only then are the
        // services and the broker records taken away.
        enEggManager::instance().clear();
        enResourceServices::install(nullptr);
        enBroker::instance().clear();
    }

    Services services;
    AnyModel models;
    enEgg* car = nullptr;
    gaVehicleOutputData* output = nullptr;
    std::array<enTyreTracks*, 4> tracks{};
    gaSFXTyreTracks effect;
};

// The counter goes up for an end of trail as well as for a real point, so it tells whether the
// effect did anything at all, and hasLast tells which of the two it was.
TEST_F(TrackEffect, PointsWhileVisibleAndSlidingEndsOtherwiseAndNothingWithoutTheTriangleCount) {
    const enName triangles("DirectX/TyreTracks/NumberOfTriangles");
    effect.update(car);
    EXPECT_EQ(tracks[0]->pointCounter, 0) << "no triangle count: no track";
    enBroker::instance().setInt(triangles, 0);
    effect.update(car);
    EXPECT_EQ(tracks[0]->pointCounter, 0) << "a count of 0: no track";
    enBroker::instance().setInt(triangles, 200);
    // Wheel 1 fails only the ground condition and wheel 2 only the sliding one, so each reason for
    // ending a trail is tested by itself. Wheels 0 and 3 meet both.
    output->wheels[1].compression = -0.1f;  // off the ground: a clearance of 0.1
    output->wheels[2].effectIntensity = 0.0f;
    effect.update(car);
    // All four tracks were served once. The two earlier updates left no trace, because they
    // stopped at the triangle count.
    for (int w = 0; w < 4; ++w) EXPECT_EQ(tracks[size_t(w)]->pointCounter, 1) << w;
    EXPECT_TRUE(tracks[0]->hasLast) << "sliding on the ground: a point";
    EXPECT_FLOAT_EQ(tracks[0]->last.strength, 0.5f);
    EXPECT_FLOAT_EQ(tracks[0]->last.side.x, 0.1f);
    EXPECT_FLOAT_EQ(tracks[3]->last.position.x, 3.0f);
    EXPECT_FALSE(tracks[1]->hasLast) << "in the air: the trail ends";
    EXPECT_FALSE(tracks[2]->hasLast) << "not sliding: the trail ends";
    // The complement is computed as an int, so it is cast back to the width of the flags.
    car->part3d()->flags3d &= uint8_t(~EN3D_VISIBLE);
    effect.update(car);
    for (int w = 0; w < 4; ++w) EXPECT_FALSE(tracks[size_t(w)]->hasLast) << "a hidden car breaks every trail";
    enBroker::instance().setObject(enName("Car0"), nullptr);
    effect.update(car);
    // The 2 is made up of one point while sliding and one end when the car was hidden. This last
    // update adds nothing, so a missing record is not treated like a hidden car.
    EXPECT_EQ(tracks[0]->pointCounter, 2) << "no output record: nothing";
}

}  // namespace
