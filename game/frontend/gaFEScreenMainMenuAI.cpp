// gaFEScreenMainMenuAI: the player's "Sorn/" keys are saved with the options (group "options", scope 0);
// Quit writes them back and saves the options profile.
#include "game/frontend/gaFEScreenMainMenuAI.h"

#include "engine/core/enBroker.h"
#include "engine/core/enGame.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFrontendAI.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendMovie.h"
#include "game/ui/gaFrontendTables.h"

namespace {
constexpr int32_t kScreenId = 5;
constexpr int32_t kBackgroundMovie = 3;
constexpr int32_t kProfileModeOptions = 2;  // the values flagged saved with the options
const enName kInMultiplayer("Frontend/InMultiplayer");
const enName kCameFromIntro("Frontend/CameFromIntroMovie");
const enName kInfoText("Frontend/MainMenu/InfoText");
const enName kInfoDisabled("Frontend/MainMenu/InfoDisabled");
const enName kGameQuit("Game/Quit");
const enName kDifficulty("Sorn/Difficulty");
const enName kOptionsGroup("options");
const enName kSornNames[2] = {enName("Sorn/Player1Name"), enName("Sorn/Player2Name")};
const enName kSettingsNames[2] = {enName("Settings/Player1Name"), enName("Settings/Player2Name")};
const char* const kButtons[] = {"QuickRace", "Sornfury", "Multiplayer", "Options", "Quit"};

bool& playerKeysDone() {
    static bool done = false;
    return done;
}
bool& cursorMade() {
    static bool made = false;
    return made;
}

enBroker& broker() { return enBroker::instance(); }

/// "Sorn/<player 1's name>/<field>", appended so that no name is too long.
enName playerKey(const char* field) {
    enString key("Sorn/");
    const enString* name = broker().getString(kSettingsNames[0]);
    key.append(name && name->c_str() ? name->c_str() : "");
    key.append("/");
    key.append(field);
    return enName::fromString(key);
}

void keepWithOptions(enName key) {
    enBroker& b = broker();
    b.setScope(key, 0);
    b.setSaveWithOptions(key, true);
    b.setGroup(key, kOptionsGroup);
}

void createIntWithOptions(enName key, int32_t value) {
    if (broker().exists(key)) return;
    broker().setInt(key, value);
    keepWithOptions(key);
}
}  // namespace

void gaFEScreenMainMenuAI::resetRun() {
    playerKeysDone() = false;
    cursorMade() = false;
}

void gaFEScreenMainMenuAI::start(enEgg* egg) {
    (void)egg;
    enBroker& b = broker();
    b.setBool(kInMultiplayer, false);
    b.setScope(kInMultiplayer, 0);
    m_base = std::make_unique<gaFEScreenBase>(kScreenId);
    playFrontendMusic();
    b.setBool(kCameFromIntro, false);
    killEggByName("IntroFader");
    if (isOnlineInvitePending()) gaFrontendMovie::instance().play(kBackgroundMovie, true);
    if (enUIState::instance().active() == -1) enUIState::instance().setActive(1);
    gaRaceData::instance().setUsingTraffic(false);
    b.setString(kInfoText, gaLocal::instance().text(5, 16));
    b.setBool(kInfoDisabled, true);

    if (!playerKeysDone()) {
        playerKeysDone() = true;
        for (int i = 0; i < 2; ++i)
            if (b.exists(kSornNames[i])) {
                const enString* name = b.getString(kSornNames[i]);
                b.setString(kSettingsNames[i], name ? name->c_str() : "");
            }
        createIntWithOptions(playerKey("BonusScore"), 0);
        createIntWithOptions(playerKey("MaxRace"), 0);
        createIntWithOptions(kDifficulty, 1);
    }
    gaFrontendData::instance().setDifficulty(b.getInt(kDifficulty));
    m_firstTick = true;
    m_cheat.clear();
}

void gaFEScreenMainMenuAI::typeCheats() {
    enKeyboard* keyboard = enInputManager::instance().keyboard;
    for (int code = 97; code <= 255; ++code)
        if (keyboard->charPressed(char(code))) m_cheat.push_back(char(code));
    if (int32_t(m_cheat.size()) < kCheatLength) return;
    // Only the last seven letters count, so the buffer never holds more.
    m_cheat.erase(0, m_cheat.size() - size_t(kCheatLength));
    if (m_cheat == kBonusCheat) {
        gaFrontendTables::instance().setBonusScore(kCheatBonusScore);
        m_cheat.clear();
    } else if (m_cheat == kRacesCheat) {
        gaFrontendTables::instance().setMaxRace(gaFrontendTables::kTrackCount - 1);
        m_cheat.clear();
    }
}

void gaFEScreenMainMenuAI::quit() {
    enBroker& b = broker();
    b.setBool(kGameQuit, true);
    for (int i = 0; i < 2; ++i) {
        const enString* name = b.getString(kSettingsNames[i]);
        b.setString(kSornNames[i], name && name->c_str() ? name->c_str() : "");
        keepWithOptions(kSornNames[i]);
    }
    keepWithOptions(playerKey("BonusScore"));
    keepWithOptions(playerKey("MaxRace"));
    b.setInt(kDifficulty, gaFrontendData::instance().getDifficulty());
    keepWithOptions(kDifficulty);
    enGame::instance().saveParameterFile(kOptionsGroup, kProfileModeOptions, false);
}

void gaFEScreenMainMenuAI::apply(int32_t result) {
    gaFrontendData& fe = gaFrontendData::instance();
    switch (result) {
        case kQuickRace:
            fe.setMode(0);
            m_base->setNextScreen(7);
            break;
        case kSornfury:
            fe.setMode(3);
            m_base->setNextScreen(19);
            break;
        case kMultiplayer:
            broker().setBool(kInMultiplayer, true);
            m_base->setNextScreen(13);
            break;
        case kOptions: m_base->setNextScreen(31); break;
        case kQuit: quit(); break;
        default: break;
    }
}

void gaFEScreenMainMenuAI::update(enEgg* egg) {
    (void)egg;
    if (!m_base) return;
    if (!cursorMade()) {
        cursorMade() = true;
        createMouseCursor();
    }
    if (m_firstTick) {
        m_firstTick = false;
        killEggByName("InfoScroller");
        clearMouseTargets();
        for (const char* name : kButtons) addMouseButton(name);
        m_cheat.clear();
    }
    updateMouseCursor();
    const bool pending = m_base->hasNextScreen();
    m_base->applyPendingScreen();
    if (pending) return;
    typeCheats();
    int32_t result = m_base->readButtonInput(true);
    if (isOnlineInvitePending()) result = kMultiplayer;
    apply(result);
}
