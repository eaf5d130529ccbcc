// The generated models and scene: regenerated and compared byte for byte with data/, and the track
// checked for what driving on it needs.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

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
        for (int32_t v = mesh.firstVertex + 1; v <= mesh.lastVertex; v += 3) {
            const float* p = &track.positions[size_t(v) * 3];
            if (p[0] > -390.0f && p[0] < 390.0f && std::fabs(p[2] + 220.0f) < 1.0f) {
                EXPECT_NEAR(p[1], 0.0f, 1e-3f) << "the start straight at x = " << p[0];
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
