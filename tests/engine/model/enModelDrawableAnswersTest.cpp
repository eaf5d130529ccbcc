// What a file-loaded model answers the renderer's shadow passes: its landscape grid, its box and the
// number of choices of each switch, read from the shipped sample track and car.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/enModel.h"
#include "engine/model/enModelFileReader.h"
#include "engine/physics/enLandTriangleGrid.h"

namespace {
// Reads a file from the source tree and gives nullptr when it is missing or empty, so tests assert
// the result first. What the reader prints is captured and dropped.
std::unique_ptr<enModel> readShipped(const char* relative) {
    const std::string path = std::string(SF_SOURCE_DIR) + "/data/all/graphics/" + relative;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) return nullptr;
    testing::internal::CaptureStdout();
    std::unique_ptr<enModel> m = enModelFileReader().readBytes(bytes.data(), bytes.size(), path.c_str());
    testing::internal::GetCapturedStdout();
    return m;
}

// The returned pointer points into the model's own switch table, so the model must outlive it. A
// name that is not in the table gives nullptr.
const enModelSwitchEntry* entry(const enModel& m, const char* name) {
    for (const enModelSwitchEntry& e : m.switchTable()->entries)
        if (e.name == enName(name)) return &e;
    return nullptr;
}

TEST(enModelDrawableAnswers, TheSampleTrackGivesItsGridABoxAroundItAndTwoRootChoices) {
    std::unique_ptr<enModel> track = readShipped("course/sampletrack/sampletrack.dx");
    ASSERT_NE(track, nullptr);
    enLandTriangleGrid* grid = track->landscapeGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_GT(grid->triangleCount(), 0);
    float box[6];
    // The box is laid out as the lowest x, y, z followed by the highest x, y, z, so the extent
    // along axis a is box[3 + a] - box[a].
    ASSERT_TRUE(track->boundingBox(box));
    for (int a = 0; a < 3; ++a) EXPECT_LE(box[a], box[3 + a]) << "axis " << a;
    // The ground runs 1008 m by 600 m from (-504, -300); the grid lies inside the box.
    EXPECT_GT(box[3] - box[0], 900.0f);
    EXPECT_GT(box[5] - box[2], 500.0f);
    // The small allowance covers float rounding where the grid's origin and the box share an edge.
    EXPECT_LE(box[0], grid->origin()[0] + 0.01f);
    EXPECT_LE(box[2], grid->origin()[2] + 0.01f);
    const enModelSwitchEntry* root = entry(*track, "rootswitch");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->choiceCount, 2);
}

TEST(enModelDrawableAnswers, TheCarHasNoGridASmallBoxAndThreeLodCases) {
    std::unique_ptr<enModel> car = readShipped("vehicles/samplecar/car.dx");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->landscapeGrid(), nullptr);
    float box[6];
    ASSERT_TRUE(car->boundingBox(box));
    for (int a = 0; a < 3; ++a) {
        // Strictly less, unlike the track's check: a car must have some size along each axis,
        // while flat ground may have none in height.
        EXPECT_LT(box[a], box[3 + a]) << "axis " << a;
        EXPECT_LT(box[3 + a] - box[a], 10.0f) << "a car-sized box on axis " << a;
    }
    const enModelSwitchEntry* lod = entry(*car, "LOD");
    ASSERT_NE(lod, nullptr);
    EXPECT_EQ(lod->choiceCount, 3);
}

// Goes through the sources of the box by priority: an empty model has none and the call fails,
// positions alone give their extremes, and a bounds record is preferred over the positions once it
// is there.
TEST(enModelDrawableAnswers, WithoutABoundsChunkTheBoxComesFromThePositionsAndWithNeitherThereIsNone) {
    enModel empty;
    float box[6] = {};
    EXPECT_FALSE(empty.boundingBox(box));
    EXPECT_EQ(empty.landscapeGrid(), nullptr);
    EXPECT_TRUE(empty.switchTable()->entries.empty());

    enModel m;
    m.geometryRecord = std::make_unique<enModelGeometry>();
    m.geometryRecord->positions = {1, -2, 3, -4, 5, 0, 2, 0, -6};
    ASSERT_TRUE(m.boundingBox(box));
    // The positions are (1, -2, 3), (-4, 5, 0) and (2, 0, -6). Along x the extremes of 1, -4 and 2
    // are -4 and 2; the other axes work the same way.
    const float want[6] = {-4, -2, -6, 2, 5, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], want[i]) << i;

    // A bounds chunk wins, its corners taken in either order.
    m.bounds = std::make_unique<enModel::Bounds>();
    const float c0[3] = {7, -1, 2}, c1[3] = {-3, 4, -5};
    for (int a = 0; a < 3; ++a) m.bounds->corner0[a] = c0[a], m.bounds->corner1[a] = c1[a];
    ASSERT_TRUE(m.boundingBox(box));
    // Neither corner is the lowest on every axis. Along x, 7 and -3 are swapped to give -3 to 7,
    // while along y, -1 and 4 are already in order.
    const float fromBounds[6] = {-3, -1, -5, 7, 4, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], fromBounds[i]) << i;
}
}  // namespace
