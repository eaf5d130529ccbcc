// The main menu (screen 5): quick race, the story mode, multiplayer, options and quit, with the mouse,
// and two typed cheat words.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenMainMenuAI : public enAI {
public:
    /// The buttons' ids in the scene.
    enum Button : int32_t { kQuickRace = 1, kSornfury = 2, kMultiplayer = 3, kOptions = 4, kQuit = 5 };
    static constexpr int32_t kCheatLength = 7;
    static constexpr int32_t kCheatBonusScore = 50000;
    /// The two cheat words: the first gives bonus points, the second opens every race.
    static constexpr const char* kBonusCheat = "bigbuck";
    static constexpr const char* kRacesCheat = "openall";

    gaFEScreenMainMenuAI() : enAI("gaFEScreenMainMenuAI") {}

    enAI* create() const override { return new gaFEScreenMainMenuAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The run's once-only steps (the player keys, the cursor) happen again; for a fresh run in tests.
    static void resetRun();

    const std::string& cheatBuffer() const { return m_cheat; }
    const gaFEScreenBase* base() const { return m_base.get(); }

private:
    void typeCheats();
    void apply(int32_t result);
    void quit();

    std::unique_ptr<gaFEScreenBase> m_base;
    bool m_firstTick = true;
    std::string m_cheat;
};
