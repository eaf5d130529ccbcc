// The game options (screen 43): speed units, difficulty, and each player's gearbox, name and driver, edited
// in working keys and copied into the settings on apply; a player's name is typed in place.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenGameOptionsAI : public enAI {
public:
    static constexpr int32_t kScreen = 43;
    enum Button : int32_t { kSpeed = 1, kPlayer1Name = 2, kPlayer2Name = 3, kDifficulty = 4, kBack = 5, kApply = 6 };
    static constexpr int32_t kMaxNameLength = 14;  // an edit appends only below this length
    static constexpr int32_t kCursorTicks = 20;

    gaFEScreenGameOptionsAI() : enAI("gaFEScreenGameOptionsAI") {}
    enAI* create() const override { return new gaFEScreenGameOptionsAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The working keys under "Frontend/GameOptions/" from the settings (scope 0); the difficulty setting
    /// 1..3 reads as 0..2.
    static void loadWorkingKeys();
    /// "Frontend/GameOptions/PlayerID": whose gearbox, name and driver the screen shows (0 or 1).
    static void setPlayerId(int32_t player);
    /// The working keys into the settings.
    static void apply();

    std::unique_ptr<gaFEScreenBase> base;
    int32_t player = 0;
    /// The player whose name is being typed, or -1.
    int32_t editing = -1;
    std::string edit, oldName;

private:
    void showPlayer();
    void showDifficulty();
    void beginEdit(int32_t who);
    void editName();
    void endEdit(bool keep);

    bool m_firstTick = true;
    int32_t m_cursorTick = 0;
    int32_t m_rememberedActive = 0;
    int32_t m_seenGearbox = 0, m_seenPlayer = 0;
};
