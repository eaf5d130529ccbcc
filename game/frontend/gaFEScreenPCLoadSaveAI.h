// The load and save screen (screen 52): four saved-game slots with name, completion and date; loads, saves
// and deletes the player's files and shows popups that follow how each file operation really went.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enFileOutcome.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenPCLoadSaveAI : public enAI {
public:
    static constexpr int32_t kScreen = 52;
    static constexpr int32_t kSlots = 4;
    enum Operation : int32_t { kNone = 0, kLoad = 1, kSave = 2, kDelete = 3 };
    /// The popups by entity group.
    enum Popup : int32_t {
        kNoPopup = 0,
        kLoadEmpty = 2,
        kOverwrite = 3,
        kLoadDone = 4,
        kLoadFailed = 5,
        kSaveDone = 6,
        kSaveFailed = 7,
        kDeleteAsk = 8,
        kDeleteDone = 9,
        kDeleteFailed = 10,
        kDeleteEmpty = 11,
    };

    gaFEScreenPCLoadSaveAI() : enAI("gaFEScreenPCLoadSaveAI") {}
    ~gaFEScreenPCLoadSaveAI() override;
    enAI* create() const override { return new gaFEScreenPCLoadSaveAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The completion as the slot shows it: "%d%%" for a whole number, else "%.1f%%".
    static std::string percentageText(float percent);
    /// Each slot's key "Frontend/PCLoadSave/SavedGame0".."3" and, when its entities exist, the border image
    /// and the places of its texts; false while some slot's entities do not exist yet.
    static bool refreshSlots();

    /// True while file requests of a save or delete wait in the queue (no input is taken meanwhile).
    bool busy() const { return !m_steps.empty(); }

    std::unique_ptr<gaFEScreenBase> base;
    bool firstTick = true;
    bool slotsPlaced = false;
    bool operationChosen = false;
    int32_t operation = kNone;
    int32_t slot = 0;
    int32_t popup = kNoPopup;

private:
    // The slot's saved-game keys and the current slot, kept to undo a save or delete that fails.
    struct Kept {
        int32_t current = 0;
        bool valid = false;
        std::string name, percentage, dayTime;
    };
    enum Step : int32_t { kStateFile, kOptionsFile, kFileInfo };

    void showPopup(int32_t group, int32_t highlight);
    void hidePopup();
    void tickPopup(int32_t result);
    void tickChoice(int32_t result);
    void load();
    void askSave();
    void save();
    void askDelete();
    void remove();
    void submitNextStep();
    void followSteps();
    Kept keep() const;
    void restore(const Kept& kept) const;

    std::vector<Step> m_steps;
    enFileOutcomePtr m_outcome;
    Kept m_kept;
};
