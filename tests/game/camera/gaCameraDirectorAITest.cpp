// The camera director as it stands in at the race start: a director of a missing view removes itself,
// the others end their view's start camera sequence.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "game/camera/gaCameraDirectorAI.h"
#include "game/race/gaRaceData.h"
#include "tests/support/raceStartScene.h"

TEST(gaCameraDirectorAI, ADirectorOfAMissingViewRemovesItselfTheOthersEndTheStartCamera) {
    sfTest::resetRaceStart();
    gaRaceData& race = gaRaceData::instance();
    race.setStartCameraState(0, true);
    race.setStartCameraState(1, true);
    enEgg* eggs[2];
    for (int id = 0; id < 2; ++id) {
        auto* director = new gaCameraDirectorAI();
        enXmlNode props(enName("gaCameraDirectorAI"));
        enPropertyList(&props).writeInt("Camera ID", id);
        eggs[id] = new enEgg();
        director->readProperties(eggs[id], &props);
        eggs[id]->setBehaviour(0, director);
        EXPECT_EQ(eggs[id]->tickPriority, 0);
    }
    EXPECT_FALSE(eggs[0]->isDead());
    EXPECT_TRUE(eggs[1]->isDead()) << "one active view: camera 1 has none";
    enEggManager::instance().update();
    EXPECT_FALSE(race.getStartCameraState(0));
    EXPECT_TRUE(race.getStartCameraState(1)) << "the dead director clears nothing";
    std::unique_ptr<enXmlNode> written(eggs[0]->behaviour(0)->writeProperties());
    int32_t id = -1;
    EXPECT_TRUE(enPropertyList(written.get()).readInt("Camera ID", id));
    EXPECT_EQ(id, 0);
    sfTest::resetRaceStart();
}
