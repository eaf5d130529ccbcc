// The scene rig's frames as the picture tests take them: 640x480 whatever happens, kept as a PNG under
// test-output/ when named, and a test failure when the back buffer could not be read or kept.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/sceneRig.h"

namespace sfTest {

inline std::string testOutputPath(const char* picture) {
    if (!picture) return "";
    return std::string(::testing::UnitTest::GetInstance()->original_working_dir()) + "/test-output/" + picture;
}

inline std::vector<uint32_t> keptFrame(std::vector<uint32_t> px) {
    EXPECT_EQ(px.size(), size_t(640 * 480)) << "the frame was read back and kept";
    px.resize(640 * 480);
    return px;
}

/// One frame through the display window, read back (0xRRGGBB a pixel, top row first).
inline std::vector<uint32_t> drawnPicture(const char* picture) { return keptFrame(sfSceneRig::drawFrame(testOutputPath(picture))); }

/// The back buffer as the test's own drawing left it.
inline std::vector<uint32_t> backBufferPicture(const char* picture) { return keptFrame(sfSceneRig::readFrame(testOutputPath(picture))); }

}  // namespace sfTest
