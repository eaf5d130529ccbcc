// A small stage for the mode, track and car screens: entities made by hand with 2D parts, the screen
// behaviour on its own entity, and ticks driven through the UI state's control and highlighted button.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enView.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenSplitGameAI.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/ui/gaFrontendMenuButtonAI.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"

class ScreenChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { clearAll(); }
    void TearDown() override { clearAll(); }

public:
    static void clearAll() {
        enEggManager::instance().clear();
        enBroker::instance().clear();
        enSoundManager::instance().requests.clear();
        frontendMouse() = gaFrontendMouseState();
        gaFEScreenSplitGameAI::subChoice() = gaFEScreenSplitGameAI::SubChoice();
        enViewSet::instance().view(0).showroomFlag = 0;
        enBroker::instance().setBool(enUIState::keyEnabled(), true);
    }
    /// A named entity with a visible 2D part (and a 3D part when asked).
    static enEgg* entity(const char* name, bool with3d = false) {
        auto* e = new enEgg();
        e->set2d(new en2d());
        e->part2d()->flags2d = uint8_t(e->part2d()->flags2d | EN2D_VISIBLE);
        if (with3d) e->set3d(new en3d());
        e->setName(enName(name));
        return e;
    }
    /// "ButtonManager" with its list, and menu rows of the names.
    static gaFrontendMenuButtonManagerAI* menu(std::initializer_list<const char*> rows) {
        auto* manager = new gaFrontendMenuButtonManagerAI();
        entity("ButtonManager")->setBehaviour(0, manager);
        for (const char* r : rows) entity(r)->setBehaviour(0, new gaFrontendMenuButtonAI());
        return manager;
    }
protected:
    /// The screen behaviour on its own entity, started.
    template <typename T> T* screen() {
        auto* ai = new T();
        host = entity("Screen");
        host->setBehaviour(0, ai);
        return ai;
    }
    /// One tick of the screen with the control code (0 nothing, 4 select, 5 back, 2 left, 3 right) and,
    /// when given, the highlighted button.
    void tick(int32_t control = 0, int32_t active = -100) {
        enUIState& ui = enUIState::instance();
        if (active != -100) ui.setActive(active);
        ui.setControl(control);
        host->behaviour(0)->update(host);
    }
    /// The first tick (no input, the screen becomes enabled), then the input.
    void press(int32_t control, int32_t active = -100) {
        tick();
        tick(control, active);
    }
public:
    static int32_t integer(const char* key) { return enBroker::instance().getInt(enName(key)); }
    static void setInt(const char* key, int32_t v) { enBroker::instance().setInt(enName(key), v); }
    /// The only image index the entity's 2D part shows, or -1.
    static int32_t frame(const char* name) {
        enEgg* e = enEggManager::instance().findByName(enName(name));
        int32_t out = -1;
        if (!e || !e->part2d() || !e->part2d()->lastIndex(out)) return -1;
        return out;
    }

protected:
    enEgg* host = nullptr;
};
