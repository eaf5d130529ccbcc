// The debug dumps: nothing for an empty world or an empty marker list, the entity line without a
// line break, and the marker list copy.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "tools/wsEditorDumps.h"

namespace {

// Captures standard output around the entity and marker list dumps and compares the text, then
// checks the marker list copy. The empty case runs first, since entities join the shared manager
// as soon as they are constructed. Both registries are cleared at the start and the end.
TEST(wsEditorDumps, EntityAndMarkerDumps) {
    enEggManager::instance().clear();
    enMarkerListRegistry::instance().clear();
    testing::internal::CaptureStdout();
    dumpEntities();
    // A list that exists but holds no markers must print nothing, not even a blank line.
    enMarkerListRegistry::instance().create(enName("NoMarkers"));
    dumpMarkerLists();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    enEgg* a = new enEgg();
    a->setName(enName("First"));
    a->part3d()->transform = enMatrix44::identity();
    // Positions are cut towards zero in the entity line: 2.9 prints as 2 and -1.5 as -1.
    a->part3d()->transform.m[3][0] = 2.9f;
    a->part3d()->transform.m[3][1] = -1.5f;
    a->group = 4;
    enEgg* b = new enEgg();
    b->setName(enName("Second"));
    enMarkerListRegistry::instance().create(enName("Two"))->append({1.0f, 2.5f, -3.25f, 0, 0, 0});
    testing::internal::CaptureStdout();
    dumpEntities();
    const std::string entities = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    dumpMarkerLists();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "enMarker(Pos [1.00 2.50 -3.25])\n");
    // The expected text stops after 0x because the digits that follow differ between runs.
    EXPECT_NE(entities.find("Name [First] Model [Null] Group [4] Pos [2 -1 0] Animation [No - 0.00][0x"), std::string::npos) << entities;
    EXPECT_EQ(entities.find('\n'), std::string::npos);
    EXPECT_NE(entities.find("Name [Second]"), std::string::npos);

    auto copy = copyMarkerList(enMarkerListRegistry::instance().find(enName("Two")));
    ASSERT_EQ(copy->size(), 1u);
    EXPECT_EQ((*copy)[0].z, -3.25f);
    // A null source gives an empty list, not a null pointer.
    EXPECT_TRUE(copyMarkerList(nullptr)->empty());
    enEggManager::instance().clear();
    enMarkerListRegistry::instance().clear();
}

}  // namespace
