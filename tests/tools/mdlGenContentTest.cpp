// The generated models and scene: regenerated and compared byte for byte with data/, and the track
// checked for what driving on it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/model/enModel.h"
#include "engine/model/enModelFileReader.h"
#include "engine/physics/enCollisionSet.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "tools/animgen/anmGenParts.h"
#include "tools/animgen/anmGenShowroom.h"
#include "tools/modelgen/mdlFileWriter.h"
#include "tools/modelgen/mdlGenCarVariants.h"
#include "tools/modelgen/mdlGenContent.h"

namespace {
std::string dataFile(const std::string& relative) {
    std::ifstream in(std::string(SF_SOURCE_DIR) + "/data/" + relative, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(mdlGenContent, RegeneratedFilesEqualTheCommittedOnes) {
    for (const mdlGenFile& f : mdlGenMakeContent()) {
        const std::string committed = dataFile(f.path);
        EXPECT_TRUE(committed == std::string(f.bytes.begin(), f.bytes.end())) << f.path << " differs; run sfmodelgen";
    }
}

// From a driver's eye (1.2 m over the body's centre) in every start slot, the line towards the race's sun
// crosses the hoarding's board.
TEST(mdlGenContent, TheHoardingStandsBetweenEveryStartSlotAndTheSun) {
    const double sun[3] = {-1928.0, 6207.0, -7761.0};
    for (int car = 0; car < 6; ++car) {
        float m[16];
        mdlGenStartTransform(car, m);
        const double eye[3] = {m[12], m[13] + 1.2, m[14]};
        // Where the line meets the board's near face (the plane z = centre + half), then inside its edges.
        const double t = (double(kMdlGenHoardingCentre[2]) + double(kMdlGenHoardingHalf[2]) - eye[2]) / sun[2];
        ASSERT_GT(t, 0.0) << car;
        for (int k : {0, 1}) {
            const double at = eye[k] + t * sun[k];
            EXPECT_LT(std::fabs(at - double(kMdlGenHoardingCentre[k])), double(kMdlGenHoardingHalf[k]) - 1.0)
                << "slot " << car << " axis " << k << " at " << at;
        }
    }
}

TEST(mdlGenContent, TheTracksRoadIsAClosedCircuitOfAboutTwoAndAHalfKilometres) {
    const enModelDescription track = mdlGenTrack();
    ASSERT_TRUE(track.hasLandscape);
    // The road stretches' centre vertices, in driving order, make the circuit.
    double length = 0.0;
    float first[3] = {0, 0, 0}, last[3] = {0, 0, 0};
    bool any = false;
    // The road's stretches, in driving order, are the tree's tarmac meshes in pre-order.
    std::vector<const enModelDescription::Mesh*> road;
    std::vector<const enModelDescription::Node*> stack{&track.root};
    while (!stack.empty()) {
        const enModelDescription::Node* n = stack.back();
        stack.pop_back();
        if (n->type == EN_NODE_MESH && n->mesh.material == "tarmac") road.push_back(&n->mesh);
        for (size_t i = n->children.size(); i-- > 0;) stack.push_back(&n->children[i]);
    }
    EXPECT_EQ(road.size(), 4u);
    for (const enModelDescription::Mesh* stretch : road) {
        const auto& mesh = *stretch;
        for (int32_t v = mesh.firstVertex + 1; v <= mesh.firstVertex + mesh.lastVertex; v += 3) {
            const float* p = &track.positions[size_t(v) * 3];
            if (p[0] > -390.0f && p[0] < 390.0f && std::fabs(p[2] + 220.0f) < 1.0f) {
                EXPECT_NEAR(p[1], 0.0f, 1e-3f) << "the start straight at x = " << p[0];
            }
            // The straight runs on z = -220 from end to end (the start grid stands 3 m either side).
            if (p[0] >= -400.0f && p[0] <= 400.0f && p[2] < -180.0f) {
                EXPECT_NEAR(p[2], -220.0f, 0.01f) << "the start straight at x = " << p[0];
            }
            if (any) length += std::hypot(double(p[0] - last[0]), double(p[2] - last[2]));
            else std::copy(p, p + 3, first);
            std::copy(p, p + 3, last);
            any = true;
        }
    }
    ASSERT_TRUE(any);
    EXPECT_NEAR(length, 2550.0, 150.0);
    EXPECT_LT(std::hypot(last[0] - first[0], last[2] - first[2]), 0.01f);
    // Every cell lists triangles that exist.
    for (const auto& cell : track.landscape.cells)
        for (int32_t t : cell) ASSERT_LT(size_t(t), track.landscape.triangles.size());
}

namespace {
std::unique_ptr<enModel> readModel(const enModelDescription& d) {
    const std::vector<uint8_t> bytes = mdlWriteModelFile(d);
    testing::internal::CaptureStdout();
    std::unique_ptr<enModel> m = enModelFileReader().readBytes(bytes.data(), bytes.size(), "data\\all\\graphics\\test.dx");
    testing::internal::GetCapturedStdout();
    return m;
}
}  // namespace

TEST(mdlGenContent, CollisionDataAnswersAsTheShapesAre) {
    // The ground's plane tree: solid below the landscape's surface, empty above it.
    std::unique_ptr<enModel> track = readModel(mdlGenTrack());
    ASSERT_TRUE(track && track->collision && track->collision->nodeTree && track->landscape);
    const enBspFileTree& tree = *track->collision->nodeTree;
    EXPECT_EQ(tree.biggestLeaf(), 1);
    const float probes[][2] = {{-300.0f, -220.0f}, {180.0f, 175.0f}, {-225.0f, 45.0f}, {400.0f, 250.0f}, {-500.0f, 290.0f}};
    for (const auto& p : probes) {
        const auto hits = track->landscape->verticalHits(p[0], p[1]);
        ASSERT_FALSE(hits.empty()) << p[0] << " " << p[1];
        float top = -1e9f;
        for (const enLandHit& h : hits) top = std::max(top, h.point[1]);
        const float below[3] = {p[0], top - 0.5f, p[1]}, above[3] = {p[0], top + 0.5f, p[1]};
        EXPECT_TRUE(tree.isInsideFrom(nullptr, below)) << p[0] << " " << p[1];
        EXPECT_FALSE(tree.isInsideFrom(nullptr, above)) << p[0] << " " << p[1];
    }
    // The car's hull holds its centre and not a point above its roof; the wall's and kerb's indexed
    // trees are solid inside them only.
    std::unique_ptr<enModel> car = readModel(mdlGenCar());
    ASSERT_TRUE(car && car->collision && car->collision->entityCollision);
    const float centre[3] = {0, 0, 0}, roof[3] = {0, 0.9f, 0}, bonnet[3] = {0, 0.1f, 2.0f};
    EXPECT_TRUE(car->collision->entityCollision->containsPoint(centre));
    EXPECT_TRUE(car->collision->entityCollision->containsPoint(bonnet));
    EXPECT_FALSE(car->collision->entityCollision->containsPoint(roof));
    EXPECT_EQ(car->collision->entityCollision->first()->vertices.size(), 12u);
    std::unique_ptr<enModel> wall = readModel(mdlGenWall());
    ASSERT_TRUE(wall && wall->collision && wall->collision->indexTree);
    const float inWall[3] = {0, 0.6f, 5.0f}, byWall[3] = {0.5f, 0.6f, 5.0f};
    EXPECT_EQ(wall->collision->indexTree->pointSide(inWall), 1);
    EXPECT_EQ(wall->collision->indexTree->pointSide(byWall), 2);
    std::unique_ptr<enModel> kerb = readModel(mdlGenKerb());
    ASSERT_TRUE(kerb && kerb->collision && kerb->collision->indexTree);
    const float inKerb[3] = {0.4f, 0.05f, 0}, overKerb[3] = {-0.4f, 0.05f, 0};
    EXPECT_EQ(kerb->collision->indexTree->pointSide(inKerb), 1);
    EXPECT_EQ(kerb->collision->indexTree->pointSide(overKerb), 2);
}

// The police cars the front end sends after the player carry the roof lamps their lamp switch flashes;
// the other front-end cars have none.
TEST(mdlGenContent, ThePoliceCarsAndOnlyThemHaveRoofLamps) {
    for (const mdlGenCarVariant& v : kMdlGenCarVariants) {
        const std::string path = std::string("all/graphics/vehicles/") + v.folder + "/car.dx";
        const std::string bytes = dataFile(path);
        testing::internal::CaptureStdout();
        std::unique_ptr<enModel> car = enModelFileReader().readBytes(bytes.data(), bytes.size(), path.c_str());
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(car) << path;
        std::vector<std::string> names;
        for (const enModelSwitchEntry& e : car->switchTable()->entries)
            if (e.choiceCount == 2) names.push_back(e.name.text());
        const bool police = std::string(v.name).rfind("CopCar", 0) == 0;
        for (const char* lamp : {"rcoplight", "bcoplight"})
            EXPECT_EQ(std::count(names.begin(), names.end(), lamp), police ? 1 : 0) << v.name << " " << lamp;
        EXPECT_EQ(std::count(names.begin(), names.end(), "blight"), 1) << v.name;
    }
}

// A texture a model names but the data lacks draws as the checkerboard: every generated model's
// textures are in data/, beside the model (".dxt" or ".dds"), and every texture slot a mesh draws with names
// one; the same holds for the animation generator's figures, the driver and its steering wheel.
TEST(mdlGenContent, EveryTextureAModelNamesIsInTheData) {
    auto path = [](std::string s) {
        for (char& c : s) c = (c == '\\') ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
        return std::string(SF_SOURCE_DIR) + "/data/" + s;
    };
    std::vector<mdlGenModel> models = mdlGenModels();
    models.push_back({"figures\\walker", "all/graphics/figures/walker.dx", anmGenWalker()});
    models.push_back({"drivers\\driver\\driver", "all/graphics/drivers/driver/driver.dx", anmGenWalker()});
    models.push_back({"drivers\\driver\\driver_static", "all/graphics/drivers/driver/driver_static.dx", anmGenSteeringWheel()});
    models.push_back({"sampledriver_frontend\\driver", "all/graphics/sampledriver_frontend/driver.dx", anmGenWalker()});
    for (const mdlGenModel& m : models) {
        size_t drawn = 0;
        const std::string folder = m.path.substr(0, m.path.find_last_of('/') + 1);
        std::vector<const enModelDescription::Node*> open{&m.model.root};
        while (!open.empty()) {
            const enModelDescription::Node* n = open.back();
            open.pop_back();
            for (const enModelDescription::Node& c : n->children) open.push_back(&c);
            if (n->type != EN_NODE_MESH) continue;
            for (const std::string& t : n->mesh.textures) {
                if (t.empty() || t[0] == '$') continue;
                const std::string base = path(folder + t);
                const bool present = std::ifstream(base + ".dxt").good() || std::ifstream(base + ".dds").good();
                EXPECT_TRUE(present) << m.path << " names the texture " << t << " that data/ lacks";
            }
            // A slot the mesh draws with but names nothing for draws the checkerboard too.
            const uint32_t slots[4] = {EN_MESH_TEXTURE0, EN_MESH_TEXTURE1, EN_MESH_TEXTURE2, EN_MESH_TEXTURE3};
            for (size_t k = 0; k < 4; ++k)
                if (n->mesh.meshFlags & slots[k]) {
                    EXPECT_TRUE(k < n->mesh.textures.size() && !n->mesh.textures[k].empty()) << m.path << " draws slot " << k << " naming nothing";
                    ++drawn;
                }
        }
        if (m.path.find("/figures/") != std::string::npos || m.path.find("driver") != std::string::npos) {
            EXPECT_GT(drawn, 0u) << m.path << " draws with no texture slot, so it shows the checkerboard";
        }
    }
}
