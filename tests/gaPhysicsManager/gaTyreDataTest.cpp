// The project's own tyre records in data/: the three C5A sets on the nine tyre surfaces, read through the
// settings loader into the broker and out again by the tyre library.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/enBroker.h"
#include "gaPhysicsManager/gaSurfaceTypeIds.h"
#include "gaPhysicsManager/gaTyreDescriptorXml.h"
#include "gaPhysicsManager/gaTyreLibrary.h"
#include "tests/support/gaVehicleScenario.h"

TEST(gaTyreData, ThreeSetsOnNineSurfacesLoadWhole) {
    ASSERT_TRUE(gaVehicleScenario::loadDataProfile("data/pc/config/tyres.xml", "tyres"));
    const char* sets[] = {"C5A_Normal", "C5A_DriftGrip", "C5A_DriftSim"};
    // Tarmac must stay first: its grip is stored in tarmacGrip on the first pass of each set, and
    // the other eight surfaces are compared with it.
    const char* surfaces[] = {"tarmac", "grass",          "gravel",        "harddirt", "harddirt2",
                              "mud",    "shortcut_grass", "shortcut_dirt", "sands"};
    float tarmacGrip = 0.0f;
    for (const char* set : sets) {
        for (const char* surface : surfaces) {
            gaTyreParams t{};
            ASSERT_TRUE(gaTyreDescriptorXml::fetch(set, surface, t)) << set << "/" << surface;
            // Reads the record as a plain array, which holds only while gaTyreParams begins with
            // kValueCount consecutive floats. A member of another type or size among them would
            // shift the values checked.
            const float* v = reinterpret_cast<const float*>(&t);
            for (int32_t i = 0; i < gaTyreDescriptorXml::kValueCount; ++i)
                EXPECT_TRUE(std::isfinite(v[i]) && v[i] >= 0.0f) << set << "/" << surface << " value " << i;
            EXPECT_GT(t.FrontPeakMu, 0.0f);
            EXPECT_GT(t.RearScaleFactor, 0.0f);
            EXPECT_GT(t.FrontInflationStiffness, 0.0f);
            if (std::string(surface) == "tarmac")
                tarmacGrip = t.FrontPeakMu;
            else
                EXPECT_LT(t.FrontPeakMu, tarmacGrip) << set << ": tarmac grips best";
        }
        // A surface without a record must make fetch return false, so that a caller can tell it
        // from a record of zeros.
        gaTyreParams none{};
        EXPECT_FALSE(gaTyreDescriptorXml::fetch(set, "rock", none)) << "rock has no record of its own";
    }
}

TEST(gaTyreData, TheDefaultCarTakesTheC5ASetForItsHandlingMode) {
    // The surface ids used below as indices into the tyre set need the surface table loaded first.
    gaVehicleScenario::loadSurfaceTable();
    ASSERT_TRUE(gaVehicleScenario::loadDataProfile("data/pc/config/tyres.xml", "tyres"));
    for (int32_t mode : {0, 2, 3}) {
        enBroker::instance().setInt(enName("Settings/Handling"), mode);
        // Released after the mode is set, so that the next instance() builds its sets for this
        // mode rather than keeping those of the previous pass.
        gaTyreLibrary::release();
        const gaTyreLibrary::TyreSet& set = gaTyreLibrary::instance().setFor(5, 0);
        char name[32];
        // Index and mode give the record name, and the record is then fetched directly. The set
        // handed out by the library must hold the same value, to the bit.
        gaTyreLibrary::setName(gaTyreLibrary::setIndexFor(5, 0), mode, name, sizeof name);
        gaTyreParams expected{};
        ASSERT_TRUE(gaTyreDescriptorXml::fetch(name, "grass", expected)) << name;
        EXPECT_EQ(set[gaSurfaceTypeIds::instance().grass].RearPeakMu, expected.RearPeakMu) << name;
        EXPECT_EQ(set[gaSurfaceTypeIds::instance().sands].SurfaceVelocityRetardation > 0.0f, true) << name;
    }
    // Leaves no library built for the last mode, 3, to whatever test runs next.
    gaTyreLibrary::release();
}
