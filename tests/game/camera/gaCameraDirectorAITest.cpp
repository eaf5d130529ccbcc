// The camera director: the view check, the choice of manager, the tick priority, the editors' hold and
// bad camera ids.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "game/camera/gaAttractCameraManager.h"
#include "game/camera/gaCameraDirectorAI.h"
#include "game/camera/gaRaceCameraManager.h"
#include "game/camera/gaReplayCameraManager.h"
#include "tests/support/cameraScene.h"

using sfTest::CameraScene;

namespace {
// Runs the whole load path the way a level would: write "Camera ID" into a node, name the entity,
// read the properties, then attach. The name has to be set before the attach because a refusal
// prints it. When this returns, the director has already chosen its manager or marked its entity
// dead, so broker keys must be set beforehand.
gaCameraDirectorAI* director(int32_t id, enEgg*& egg) {
    auto* d = new gaCameraDirectorAI();
    enXmlNode props(enName("gaCameraDirectorAI"));
    enPropertyList(&props).writeInt("Camera ID", id);
    egg = new enEgg();
    egg->setName(enName("CameraDirector"));
    d->readProperties(egg, &props);
    egg->setBehaviour(0, d);
    return d;
}
}  // namespace

TEST(gaCameraDirectorAI, ADirectorOfAViewThatDoesNotExistRemovesItself) {
    CameraScene scene;
    scene.addCar(0, {0, 0, 0});
    // Ids -1 and 4 lie outside 0..3, while 1 and 3 lie inside it and still die, so the check is
    // against the views in use and not just the range that gets printed.
    const struct {
        int32_t id;
        bool dies;
    } cases[] = {{0, false}, {1, true}, {-1, true}, {4, true}, {3, true}};
    for (const auto& k : cases) {
        enEgg* egg = nullptr;
        gaCameraDirectorAI* d = director(k.id, egg);
        EXPECT_EQ(egg->tickPriority, 0) << k.id;
        EXPECT_EQ(egg->isDead(), k.dies) << k.id;
        EXPECT_EQ(d->manager() == nullptr, k.dies) << k.id;
    }
}

TEST(gaCameraDirectorAI, ABadCameraIdIsNamedInOneLine) {
    CameraScene scene;
    // Capture starts before the director is built, as the message comes out during the attach.
    testing::internal::CaptureStdout();
    enEgg* egg = nullptr;
    director(-1, egg);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "gaCameraDirectorAI: CameraDirector has Camera ID -1, outside 0..3; removed\n");
    EXPECT_TRUE(egg->isDead());
}

TEST(gaCameraDirectorAI, TheModeKeysChooseTheManager) {
    // Attract mode wins over playback when both are set, and the camera cheat on its own is enough
    // to get the replay manager.
    const struct {
        bool attract, playback, cheat;
        int kind;  // 0 race, 1 replay, 2 attract
    } cases[] = {
        {false, false, false, 0}, {true, true, false, 2}, {true, false, false, 2},
        {false, true, false, 1},  {false, false, true, 1},
    };
    for (const auto& k : cases) {
        CameraScene scene;
        scene.addCar(0, {0, 0, 0});
        enBroker& b = enBroker::instance();
        b.setBool(enName("Race/AttractMode"), k.attract);
        b.setBool(enName("Race/PlaybackReplay"), k.playback);
        b.setBool(enName("Progress/Cheats/CameraCheat"), k.cheat);
        enEgg* egg = nullptr;
        gaCameraDirectorAI* d = director(0, egg);
        gaCameraManager* m = d->manager();
        const bool replay = dynamic_cast<gaReplayCameraManager*>(m) != nullptr;
        // The replay manager is ruled out first, so the row for it still holds if its class can
        // also be cast to the attract one.
        const bool attract = !replay && dynamic_cast<gaAttractCameraManager*>(m) != nullptr;
        const bool race = dynamic_cast<gaRaceCameraManager*>(m) != nullptr;
        EXPECT_EQ(race, k.kind == 0);
        EXPECT_EQ(replay, k.kind == 1);
        EXPECT_EQ(attract, k.kind == 2);
        EXPECT_EQ(egg->isFreezable(), k.kind == 0) << "the television managers run while paused";
    }
}

TEST(gaCameraDirectorAI, AnOpenEditorLeavesTheViewAlone) {
    CameraScene scene;
    scene.addCar(0, {0, 0, 0});
    enEgg* egg = nullptr;
    gaCameraDirectorAI* d = director(0, egg);
    enView& view = enViewSet::instance().view(0);
    // Just a positive count holds the view: 0 and -1 both let the director write.
    const struct {
        int32_t editors;
        bool written;
    } cases[] = {{1, false}, {0, true}, {-1, true}};
    for (const auto& k : cases) {
        // The car stands at the origin, so no camera following it puts 123 here; the value
        // survives only if update() writes nothing.
        view.transform.m[3][2] = 123.0f;
        enBroker::instance().setInt(enName("Editing/EditorsOpen"), k.editors);
        d->update(egg);
        EXPECT_EQ(view.transform.m[3][2] != 123.0f, k.written) << k.editors;
    }
    std::unique_ptr<enXmlNode> written(d->writeProperties());
    // Starts at -1 so that the 0 checked below can only come from the written property.
    int32_t id = -1;
    EXPECT_TRUE(enPropertyList(written.get()).readInt("Camera ID", id));
    EXPECT_EQ(id, 0);
}
