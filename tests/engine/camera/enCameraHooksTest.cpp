// The engine camera rows: each class at its place in the engine's list, created by name with its defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/camera/aiFollowCamera.h"
#include "engine/camera/enCameraHooks.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enEngineRegistration.h"

// Installing twice must not add rows, which the count of 1 per position proves. Rows are found by
// their position field, and each object made belongs to the caller, so unique_ptr deletes it.
TEST(enCameraHooks, EveryCameraStandsAtItsPlaceInTheEngineList) {
    enCameraHooks::install();
    enCameraHooks::install();  // twice changes nothing
    const struct {
        int32_t position;
        const char* name;
    } rows[] = {{1, "aiCameraZoom"},    {2, "aiCameraGeometryIntersector"}, {3, "aiCameraAccelerator"},
                {4, "aiTestCamera"},    {5, "aiStaticCamera"},              {6, "aiFixedCamera"},
                {7, "aiFollowCamera"},  {8, "aiRotateCamera"},              {9, "aiOrbitCamera"},
                {10, "aiTrackLineCamera"}, {11, "aiMarkerListCamera"}};
    const auto table = engineBehaviourTable();
    for (const auto& r : rows) {
        const enPrototypeRow<enAI>* found = nullptr;
        int count = 0;
        for (const auto& row : table) {
            if (row.position == r.position) found = &row, ++count;
        }
        // An assertion that ends the test, because found is dereferenced right after it.
        ASSERT_NE(found, nullptr) << r.name;
        EXPECT_EQ(count, 1) << r.name;
        EXPECT_STREQ(found->className, r.name);
        std::unique_ptr<enAI> made(found->make());
        EXPECT_STREQ(made->className.text(), r.name);
        EXPECT_EQ(made->editorSlot, -1);
        EXPECT_EQ(made->flag, 1);
    }
    // Here the row is taken by index: positions count from 1, so index 6 has to hold position 7.
    // The static_cast depends on that order. No properties are read, so 12 is the constructed
    // default.
    std::unique_ptr<enAI> follow(table[6].make());
    EXPECT_FLOAT_EQ(static_cast<aiFollowCamera*>(follow.get())->distFront, 12.0f);
}
