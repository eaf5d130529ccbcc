// gaFEScreenPCLoadSaveAI: the operation and slot chosen, the popups, and the saves and deletes that go
// through the file queue one file after the other ("PlayerFileInfo" last), undone when one fails.
#include "game/frontend/gaFEScreenPCLoadSaveAI.h"

#include <cmath>
#include <cstdio>

#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enString.h"
#include "engine/render/enDrawableImageBank.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/ui/enDateTime.h"
#include "engine/ui/enUIFormattedTextAI.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/enUIText.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaProgress.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"
#include "game/ui/gaPlayerFileHelper.h"

using namespace gaFEScreenHelpers;

namespace {
// Leads the player from an operation to a slot, through a popup where one is needed, and on to the
// file work. tickChoice takes the operation and slot, tickPopup answers the popups, and save or
// remove fills m_steps, which submitNextStep and followSteps work through over as many ticks as
// the files need; a load is finished within one call. The slot's values are changed in memory
// before any file is written, so keep must run first, and restore puts them back on failure. While
// files are pending update reads no input, which holds slot and operation steady until the result
// popup.
const enName kMessage("Frontend/PCLoadSave/MessageText");
const enName kSuccessText("Frontend/PCLoadSave/SaveSuccessfulText");
const enName kFailedText("Frontend/PCLoadSave/SaveFailedText");
const enName kMusicVolume("Sound/Music/Volume");
constexpr int32_t kMainMenu = 5;
// Slot n has button 4 + n, so the ids of the three operations must stay below 4 for a result to be
// told apart.
constexpr int32_t kFirstSlotButton = 4;
// The popup constants double as entity group numbers; a popup outside this range would be neither
// hidden on the first tick nor killed with the screen.
constexpr int32_t kFirstPopup = 2, kLastPopup = 11;

enBroker& broker() { return enBroker::instance(); }
const char* text51(int32_t id) { return gaLocal::instance().text(51, id); }
void message(const char* text) { broker().setString(kMessage, text); }

// Slot 2 with "Name" gives "FileInfo/SavedGameData/SavedGame2Name".
enName savedKey(int32_t slot, const char* field) {
    return enName::fromString(enString(("FileInfo/SavedGameData/SavedGame" + std::to_string(slot) + field).c_str()));
}
// Returns a copy, with an empty string for a missing key, so what keep stores does not change when
// the key is overwritten.
std::string stringOf(enName key) {
    const enString* s = broker().getString(key);
    return s && s->c_str() ? s->c_str() : "";
}
std::string slotEntity(int32_t slot, const char* suffix) { return "SavedGame" + std::to_string(slot) + suffix; }

/// Moves a text entity, and the start place its text widget pins it to.
void placeText(const char* name, float x, float y) {
    enEgg* e = liveEntity(name);
    if (!e || !e->part2d()) return;
    // Row 3 of the matrix holds the translation. The widget's own start place is set below too,
    // because it pins the entity there and would undo a move of the transform alone.
    e->part2d()->transform.m[3][0] = x;
    e->part2d()->transform.m[3][1] = y;
    for (int32_t s = 0; s < 4; ++s) {
        enAI* ai = e->behaviour(s);
        if (!ai) continue;
        if (ai->className == enName("enUIText")) {
            auto* t = static_cast<enUIText*>(ai);
            t->startPosition[0] = x;
            t->startPosition[1] = y;
            return;
        }
        if (ai->className == enName("enUIFormattedTextAI") || ai->className == enName("enUIFormattedTextAI2")) {
            static_cast<enUIFormattedTextAI*>(ai)->setPosition(x, y);
            return;
        }
    }
}
}  // namespace

// Whole values lose the decimal: 50 gives "50%" and 33.333 gives "33.3%". The test comes before
// rounding, so 99.96 is printed as "100.0%".
std::string gaFEScreenPCLoadSaveAI::percentageText(float percent) {
    char text[32];
    if (std::floor(percent) == percent) std::snprintf(text, sizeof text, "%d%%", int(percent));
    else std::snprintf(text, sizeof text, "%.1f%%", double(percent));
    return text;
}

// Writes the slot names and lays out the texts. It returns false if a slot lacks one of its
// entities, so that update tries again next tick; the name keys are set even then.
bool gaFEScreenPCLoadSaveAI::refreshSlots() {
    gaFrontendData& fe = gaFrontendData::instance();
    bool placed = true;
    for (int32_t n = 0; n < kSlots; ++n) {
        const enName key = enName::fromString(enString(("Frontend/PCLoadSave/SavedGame" + std::to_string(n)).c_str()));
        if (fe.getSavedGameValid(n)) broker().setStringFrom(key, fe.getSavedGameName(n));
        else broker().setString(key, text51(22));
        enEgg* border = liveEntity(slotEntity(n, "").c_str());
        const char* parts[4] = {"Name", "Percentage", "Text", "DayTime"};
        // A slot is laid out once its border and its four texts all exist; until then none of its
        // texts is moved.
        bool all = border && border->part2d();
        for (const char* p : parts) all = all && liveEntity(slotEntity(n, p).c_str());
        if (!all) {
            placed = false;
            continue;
        }
        en2d* part = border->part2d();
        // The model is set before the image is asked for, since the picture size below comes from
        // it.
        part->setModel(enResourceRef::fromPath("frontend/tiles/FileBorder"));
        // Without a usable picture the size stays 0 by 0, and the texts gather around the border's
        // own place.
        int32_t w = 0, h = 0;
        if (const enDrawableImageBank* bank = part->getImageObject()) {
            const int32_t picture = bank->pictureFor(0);
            if (picture < 0 || !bank->pictureSize(picture, w, h)) w = h = 0;
        }
        // The image stands up and right from the border's place.
        const float cx = part->transform.m[3][0] + float(w) / 2, cy = part->transform.m[3][1] + float(h) / 2;
        // A 300 by 80 picture with its border at (100, 200) has its centre at (250, 240): the name
        // goes to (250, 255), the percentage to (390, 238), the text to (110, 238) and the date to
        // (250, 222).
        placeText(slotEntity(n, "Name").c_str(), cx, cy + 15);
        placeText(slotEntity(n, "Percentage").c_str(), cx + float(w) / 2 - 10, cy - 2);
        placeText(slotEntity(n, "Text").c_str(), cx - float(w) / 2 + 10, cy - 2);
        placeText(slotEntity(n, "DayTime").c_str(), cx, cy - 18);
    }
    return placed;
}

gaFEScreenPCLoadSaveAI::~gaFEScreenPCLoadSaveAI() {
    // base is made in start, so an instance that was never started leaves the popup groups alone.
    if (!base) return;
    for (int32_t g = kFirstPopup; g <= kLastPopup; ++g) enEggManager::instance().killGroup(g);
}

void gaFEScreenPCLoadSaveAI::start(enEgg* egg) {
    base = std::make_unique<gaFEScreenBase>(kScreen);
    enUIState::instance().setActive(1);
    message("");
    if (gaFrontendMenuButtonManagerAI* manager = buttonManager()) {
        for (const char* name : {"Load", "Save", "Delete"}) manager->addButton(enName(name), true);
        manager->setRowOffset(-140, 0, 0);
    }
    // A failed read is reported and the screen goes on, with the slots showing the values already
    // in memory.
    if (!gaPlayerFileHelper().loadPlayerFileInfo())
        std::printf("gaFEScreenPCLoadSaveAI: no saved-game list could be read; the slots show what is known\n");
    if (egg) egg->tickPriority = 5;
}

// Does not hide a popup that is already open, so callers must come with none showing; tickPopup
// hides the old one before it starts a save or a delete.
void gaFEScreenPCLoadSaveAI::showPopup(int32_t group, int32_t highlight) {
    popup = group;
    enEggManager::instance().setGroupVisibility(group, 1, 1);
    enUIState::instance().setActive(highlight);
}

void gaFEScreenPCLoadSaveAI::hidePopup() {
    if (popup != kNoPopup) enEggManager::instance().setGroupVisibility(popup, 0, 0);
    popup = kNoPopup;
}

void gaFEScreenPCLoadSaveAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    if (firstTick) {
        firstTick = false;
        // The popups must be hidden here, as a group is meant to be visible only between showPopup
        // and hidePopup.
        for (int32_t g = kFirstPopup; g <= kLastPopup; ++g) enEggManager::instance().setGroupVisibility(g, 0, 0);
        slotsPlaced = refreshSlots();
    } else if (!slotsPlaced) {
        // Entities listed after the screen hatch after its first tick: the slots are placed once they exist.
        slotsPlaced = refreshSlots();
    }
    // Input is not read while files are under way: restore and the result popup rely on slot and
    // operation still being those of the submitted work.
    if (busy()) {
        followSteps();
        return;
    }
    const int32_t result = base->readButtonInput(true);
    if (result == gaFEScreenBase::kNothing) return;
    if (popup != kNoPopup) tickPopup(result);
    else tickChoice(result);
}

void gaFEScreenPCLoadSaveAI::tickPopup(int32_t result) {
    const bool back = result == gaFEScreenBase::kBack;
    const int32_t shown = popup;
    // With clearOperation the player is back at choosing an operation; without it operation and
    // operationChosen are left as they are, so after a declined overwrite another slot can be
    // picked at once.
    const auto close = [&](int32_t highlight, bool clearOperation) {
        hidePopup();
        enUIState::instance().setActive(highlight);
        if (clearOperation) operationChosen = false, operation = kNone;
    };
    switch (shown) {
        case kLoadEmpty:
            if (result == 8 || back) close(slot + kFirstSlotButton, false);
            break;
        case kOverwrite:
            if (result == 10 || back) close(slot + kFirstSlotButton, false);
            else if (result == 9) {
                // The question is hidden and the message set before save, because save can fail at
                // once and show its own popup; hiding afterwards would close that one, and the
                // message would outlast the work.
                hidePopup();
                message(text51(16));
                save();
            }
            break;
        case kDeleteAsk:
            if (result == 16 || back) close(slot + kFirstSlotButton, false);
            else if (result == 15) {
                // Same order as for overwriting: remove may already clear the message and open a
                // result popup before it returns.
                hidePopup();
                message(text51(13));
                remove();
            }
            break;
        case kLoadDone:
            if (result == 11 || back) close(kLoad, false);
            break;
        case kLoadFailed:
            if (result == 12 || back) close(kLoad, true);
            break;
        case kSaveDone:
            // Nothing is left to clear here, because followSteps reset the operation before it
            // opened this popup.
            if (result == 13 || back) close(kSave, false);
            break;
        case kSaveFailed:
            if (result == 14 || back) close(kSave, true);
            break;
        case kDeleteDone:
            if (result == 17 || back) close(kDelete, false);
            break;
        case kDeleteFailed:
            if (result == 18 || back) close(kDelete, true);
            break;
        case kDeleteEmpty:
            // An empty slot ends the delete operation, unlike an empty slot on load, which returns
            // to the slot choice.
            if (result == 19 || back) close(kDelete, true);
            break;
        default:
            break;
    }
}

// Works in two stages told apart by operationChosen: first an operation or leaving the screen,
// then a slot or one step back.
void gaFEScreenPCLoadSaveAI::tickChoice(int32_t result) {
    if (!operationChosen) {
        // Indexed by the result itself, so the operation ids must stay inside these four entries.
        static const int32_t kPrompts[4] = {0, 7, 4, 11};
        if (result >= kLoad && result <= kDelete) {
            operationChosen = true;
            operation = result;
            message(text51(kPrompts[result]));
            enUIState::instance().setActive(kFirstSlotButton);
        } else if (result == gaFEScreenBase::kBack) {
            base->setNextScreen(kMainMenu);
        }
        return;
    }
    if (result >= kFirstSlotButton && result < kFirstSlotButton + kSlots) {
        // Result 6 is slot 2.
        slot = result - kFirstSlotButton;
        if (operation == kLoad) load();
        else if (operation == kSave) askSave();
        else if (operation == kDelete) askDelete();
    } else if (result == gaFEScreenBase::kBack) {
        // Highlights the button of the operation being left, so it has to come before operation is
        // cleared.
        enUIState::instance().setActive(operation);
        operationChosen = false;
        operation = kNone;
        message("");
    }
}

void gaFEScreenPCLoadSaveAI::load() {
    gaFrontendData& fe = gaFrontendData::instance();
    if (!fe.getSavedGameValid(slot)) {
        showPopup(kLoadEmpty, 8);
        return;
    }
    message(text51(9));
    const int32_t previous = fe.getCurrentSavedGame();
    // The file calls below take no slot, so the current saved game is switched first; the previous
    // number is kept for the failure path.
    fe.setCurrentSavedGame(slot);
    const gaPlayerFileHelper files;
    // Each file is read at once; the first that fails ends the load (the files are only read).
    const bool loaded = files.loadPlayerState() && files.loadPlayerOptions() && files.loadPlayerFileInfo();
    message("");
    if (!loaded) {
        fe.setCurrentSavedGame(previous);
        std::printf("gaFEScreenPCLoadSaveAI: the saved game of slot %d could not be loaded\n", int(slot));
        showPopup(kLoadFailed, 12);
        return;
    }
    // What follows runs for a successful load alone: the loaded options are carried over to the
    // display settings, the video mode and the music volume.
    showPopup(kLoadDone, 11);
    if (enRenderSystem* rs = enRenderSystem::existing()) {
        // The settings are read again before setVideoMode, so that the mode is set from the loaded
        // values.
        if (rs->displayModes) rs->displayModes->readSettings();
        rs->setVideoMode();
    }
    enMusicRequest::instance().volume = broker().getFloat(kMusicVolume);
}

// Sets the texts of the result popups before any saving starts, since the outcome may come within
// the same call. A used slot asks first, with 10 (decline) highlighted; an empty one is saved at
// once.
void gaFEScreenPCLoadSaveAI::askSave() {
    if (gaFrontendData::instance().getSavedGameValid(slot)) {
        broker().setString(kSuccessText, text51(17));
        broker().setString(kFailedText, text51(32));
        showPopup(kOverwrite, 10);
        return;
    }
    message(text51(5));
    broker().setString(kSuccessText, text51(6));
    broker().setString(kFailedText, text51(24));
    save();
}

// Has to run before save or remove touches the slot, or restore would put back the new values.
gaFEScreenPCLoadSaveAI::Kept gaFEScreenPCLoadSaveAI::keep() const {
    const gaFrontendData& fe = gaFrontendData::instance();
    Kept k;
    k.current = fe.getCurrentSavedGame();
    k.valid = fe.getSavedGameValid(slot);
    k.name = stringOf(savedKey(slot, "Name"));
    k.percentage = stringOf(savedKey(slot, "Percentage"));
    k.dayTime = stringOf(savedKey(slot, "DayTime"));
    return k;
}

/// The slot's keys belong to "PlayerFileInfo", which saves the persistent saved-game keys.
static void keepInFileInfo(int32_t slot) {
    for (const char* field : {"Valid", "Name", "Percentage", "DayTime"}) broker().setPersistent(savedKey(slot, field), true);
}

// Acts on the member slot, which must still be the one keep read. It resets the values in memory
// and writes no file.
void gaFEScreenPCLoadSaveAI::restore(const Kept& k) const {
    gaFrontendData& fe = gaFrontendData::instance();
    fe.setCurrentSavedGame(k.current);
    fe.setSavedGameValid(slot, k.valid);
    fe.setSavedGameName(slot, enString(k.name.c_str()));
    fe.setSavedGamePercentage(slot, enString(k.percentage.c_str()));
    fe.setSavedGameDayTime(slot, enString(k.dayTime.c_str()));
}

void gaFEScreenPCLoadSaveAI::save() {
    gaFrontendData& fe = gaFrontendData::instance();
    // Taken before the first setter, while the slot still holds its old values.
    m_kept = keep();
    fe.setCurrentSavedGame(slot);
    fe.setSavedGameValid(slot, true);
    // The slot is named after player 0.
    fe.setSavedGameName(slot, fe.getPlayerName(0));
    fe.setSavedGamePercentage(slot, enString(percentageText(gaProgress::instance().getCompletionPercentage()).c_str()));
    enDateTime now;
    enDateTime::fillFromLocalTime(now);
    const std::string stamp = std::string(now.dateText()) + " " + now.timeText();
    fe.setSavedGameDayTime(slot, enString(stamp.c_str()));
    keepInFileInfo(slot);
    // The saved-game list goes last, so the slot's new entry is written only after the state and
    // options files have succeeded.
    m_steps = {kStateFile, kOptionsFile, kFileInfo};
    submitNextStep();
}

void gaFEScreenPCLoadSaveAI::askDelete() {
    if (!gaFrontendData::instance().getSavedGameValid(slot)) {
        showPopup(kDeleteEmpty, 19);
        message("");
        return;
    }
    showPopup(kDeleteAsk, 16);
}

// Marks the slot as unused and blanks its texts. The list file is the single step, so the slot's
// state and options files are not touched here.
void gaFEScreenPCLoadSaveAI::remove() {
    gaFrontendData& fe = gaFrontendData::instance();
    m_kept = keep();
    fe.setSavedGameValid(slot, false);
    fe.setSavedGameName(slot, enString(""));
    fe.setSavedGamePercentage(slot, enString(""));
    fe.setSavedGameDayTime(slot, enString(""));
    keepInFileInfo(slot);
    m_steps = {kFileInfo};
    submitNextStep();
}

// Needs at least one entry in m_steps. The entry stays at the front until followSteps sees it
// succeed.
void gaFEScreenPCLoadSaveAI::submitNextStep() {
    const gaPlayerFileHelper files;
    // Drops the previous file's outcome, which would otherwise be taken for this one's.
    m_outcome.reset();
    bool queued = false;
    switch (m_steps.front()) {
        case kStateFile: queued = files.savePlayerState(m_outcome); break;
        case kOptionsFile: queued = files.savePlayerOptions(m_outcome); break;
        case kFileInfo: queued = files.savePlayerFileInfo(m_outcome); break;
    }
    // A request that was refused without an outcome gets a failed one; with a null outcome
    // followSteps would return on every tick and the work would never end.
    if (!queued && !m_outcome) m_outcome = std::make_shared<enFileOutcome>(enFileOutcome{enFileOutcome::kFailed});
    // Handles an outcome that is already settled without waiting a tick. The two methods may call
    // each other, but each round removes a step, so a save goes at most three deep.
    followSteps();
}

void gaFEScreenPCLoadSaveAI::followSteps() {
    if (m_steps.empty() || !m_outcome || m_outcome->pending()) return;
    // Read now because operation is cleared before the popup is chosen.
    const bool saving = operation == kSave;
    if (m_outcome->failed()) {
        // The remaining steps are dropped, so no later file is written after a failure. The old
        // values are restored before refreshSlots, which then shows them again.
        m_steps.clear();
        m_outcome.reset();
        restore(m_kept);
        std::printf("gaFEScreenPCLoadSaveAI: the %s of slot %d failed; the saved games are as they were\n",
                    saving ? "save" : "delete", int(slot));
        message("");
        operationChosen = false;
        operation = kNone;
        refreshSlots();
        if (saving) showPopup(kSaveFailed, 14);
        else showPopup(kDeleteFailed, 18);
        return;
    }
    // A save goes from three steps to two, one and none as the files succeed; an empty list means
    // that the whole operation is done.
    m_steps.erase(m_steps.begin());
    if (!m_steps.empty()) {
        submitNextStep();
        return;
    }
    m_outcome.reset();
    message("");
    operationChosen = false;
    operation = kNone;
    // Shows the slot's new name, or the text for an empty slot after a delete, behind the result
    // popup.
    refreshSlots();
    if (saving) showPopup(kSaveDone, 13);
    else showPopup(kDeleteDone, 17);
}
