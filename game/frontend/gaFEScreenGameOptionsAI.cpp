// gaFEScreenGameOptionsAI: the lists the widgets show, the working keys and their apply, and the in-place
// name edit from the keyboard and the last typed character.
#include "game/frontend/gaFEScreenGameOptionsAI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/race/gaFrontendData.h"

namespace {
// Edits the options in broker keys that stand between the widgets and the settings, so leaving
// without apply changes no setting. start fills the lists the widgets show; the first update loads
// the working keys and registers the mouse targets. Later updates carry widget changes into the
// shown player's keys, then act on the button read. While a name is being typed, editName takes
// over the tick and the other input waits. Only apply copies the working keys back into
// gaFrontendData and the speed unit key.
enBroker& broker() { return enBroker::instance(); }
enName key(const char* field) {
    char text[80];
    std::snprintf(text, sizeof text, "Frontend/GameOptions/%s", field);
    return enName(text);
}
// Players count from 0 in the code and from 1 in the keys: player 0 with "Gearbox%d" gives
// "Frontend/GameOptions/Gearbox1".
enName playerKey(const char* format, int32_t player) {
    char field[40];
    std::snprintf(field, sizeof field, format, int(player + 1));
    return key(field);
}
const enName kSornSpeedUnits("Sorn/SpeedUnits");
const enName kWmChar("Controller/Win32/WM_CHAR");
const enName kOptionsGroup("options");
constexpr int32_t kOptionsScreen = 31;
constexpr int32_t kDriverTextGroup = 315;
constexpr const char* kMph = "MPH";
constexpr const char* kKmh = "KM/H";

void setKeptString(enName k, const char* text) {
    broker().setString(k, text);
    broker().setScope(k, 0);
}
void setKeptInt(enName k, int32_t v) {
    broker().setInt(k, v);
    broker().setScope(k, 0);
}
// A missing or null string reads as "", so callers can compare and copy without a null test.
std::string stringOf(enName k) {
    const enString* s = broker().getString(k);
    return s && s->c_str() ? s->c_str() : "";
}
enStringList* textList(std::initializer_list<std::pair<int, int>> texts) {
    auto* list = new enStringList();
    for (auto [group, id] : texts) list->push_back(enString(gaLocal::instance().text(group, id)));
    return list;
}
void setKeptList(enName k, enStringList* list) {
    broker().setStringList(k, list);
    broker().setScope(k, 0);
}
/// The characters a typed name takes: letters of either case and six marks.
bool nameCharacter(int32_t c) {
    // Digits and spaces are refused, and so is -1, the value that stands for no character waiting.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return c == '[' || c == ']' || c == ';' || c == '\'' || c == ',' || c == '/';
}
/// A key went down this tick that may have typed a character.
bool characterKeyPressed(enKeyboard* k) {
    bool any = false;
    // Every key is asked, so that each one's pressed memory is spent this tick.
    for (char c = 'a'; c <= 'z'; ++c) any = k->charPressed(c) || any;
    // The query stands left of the ||, because on the right it would be skipped as soon as one key
    // had been found pressed.
    for (char c = '0'; c <= '9'; ++c) any = k->charPressed(c) || any;
    return any;
}
}  // namespace

void gaFEScreenGameOptionsAI::setPlayerId(int32_t who) { setKeptInt(key("PlayerID"), who == 1 ? 1 : 0); }

void gaFEScreenGameOptionsAI::loadWorkingKeys() {
    gaFrontendData& fe = gaFrontendData::instance();
    setKeptInt(key("SpeedUnits"), fe.getSpeedUnits());
    // The clamp also pulls in a setting outside 1..3: a stored 5 becomes 4, then 2, and apply
    // would write it back as 3.
    setKeptInt(key("Difficulty"), std::clamp(fe.getDifficulty() - 1, 0, 2));
    for (int32_t p = 0; p < 2; ++p) {
        setKeptInt(playerKey("Gearbox%d", p), fe.getGearbox(p));
        setKeptString(playerKey("Player%dName", p), fe.getPlayerName(p).c_str() ? fe.getPlayerName(p).c_str() : "");
        setKeptString(playerKey("Driver%dName", p), fe.getDriverName(p).c_str() ? fe.getDriverName(p).c_str() : "");
        setKeptInt(playerKey("Driver%dID", p), fe.getDriverID(p));
    }
}

void gaFEScreenGameOptionsAI::apply() {
    gaFrontendData& fe = gaFrontendData::instance();
    // The unit is decided by the displayed text, the one value the left and right buttons change;
    // any text other than "KM/H" stores 0.
    broker().setInt(kSornSpeedUnits, stringOf(key("SpeedDisplay")) == kKmh ? 1 : 0);
    fe.setDifficulty(broker().getInt(key("Difficulty")) + 1);
    for (int32_t p = 0; p < 2; ++p) {
        fe.setGearbox(p, broker().getInt(playerKey("Gearbox%d", p)));
        fe.setPlayerName(p, enString(stringOf(playerKey("Player%dName", p)).c_str()));
        fe.setDriverName(p, enString(stringOf(playerKey("Driver%dName", p)).c_str()));
        fe.setDriverID(p, broker().getInt(playerKey("Driver%dID", p)));
    }
}

void gaFEScreenGameOptionsAI::start(enEgg* egg) {
    (void)egg;
    enBroker& b = broker();
    base = std::make_unique<gaFEScreenBase>(kScreen);
    player = b.getInt(key("PlayerID")) == 1 ? 1 : 0;
    if (enUIState::instance().active() == -1) enUIState::instance().setActive(1);
    // Created only when missing, so a unit that was already chosen is not reset to 0 each time the
    // screen opens.
    if (!b.exists(kSornSpeedUnits)) {
        b.setInt(kSornSpeedUnits, 0);
        b.setScope(kSornSpeedUnits, 0);
        b.setSaveWithOptions(kSornSpeedUnits, true);
        b.setGroup(kSornSpeedUnits, kOptionsGroup);
    }
    setKeptList(key("SpeedUnitsList"), textList({{43, 2}, {43, 3}}));
    setKeptList(key("DifficultyList"), textList({{43, 17}, {43, 18}, {43, 19}}));
    setKeptList(key("PlayerList"), textList({{113, 3}, {113, 4}}));
    setKeptList(key("GearboxList"), textList({{43, 5}, {43, 6}}));
    setKeptInt(key("Player"), player);
    showPlayer();
    // Only a stand-by text until the first update, which rewrites it from the speed unit key.
    if (stringOf(key("SpeedDisplay")).empty()) setKeptString(key("SpeedDisplay"), kMph);
    editing = -1;
    m_firstTick = true;
}

// Copies one player's working keys into the shared keys the widgets show. It also records the
// gearbox and player as seen, so that update does not take these writes for a change made by the
// user.
void gaFEScreenGameOptionsAI::showPlayer() {
    enBroker& b = broker();
    setKeptInt(key("Gearbox"), b.getInt(playerKey("Gearbox%d", player)));
    setKeptString(key("PlayerName"), stringOf(playerKey("Player%dName", player)).c_str());
    // The driver's ID serves directly as the text number within the driver text group.
    setKeptString(key("DisplayedDriverName"), gaLocal::instance().text(kDriverTextGroup, b.getInt(playerKey("Driver%dID", player))));
    m_seenGearbox = b.getInt(key("Gearbox"));
    m_seenPlayer = player;
}

void gaFEScreenGameOptionsAI::showDifficulty() {
    const int32_t d = std::clamp(broker().getInt(key("Difficulty")), 0, 2);
    setKeptString(key("DifficultyLevelText"), gaLocal::instance().text(43, 17 + d));
}

void gaFEScreenGameOptionsAI::beginEdit(int32_t who) {
    editing = who;
    oldName = stringOf(playerKey("Player%dName", who));
    edit = oldName;
    // From here on editName overwrites the player's name key with the text and its cursor, so the
    // name before the edit is held here and in oldName.
    setKeptString(playerKey("PlayerName%dTemp", who), oldName.c_str());
    showMouseCursor(false);
    // Drops a character left over from before the edit, which editName would otherwise append on
    // its first tick.
    broker().setInt(kWmChar, -1);
    // Must be read before the next line sets the active button to 0; endEdit puts this value back.
    m_rememberedActive = enUIState::instance().active();
    enUIState::instance().setActive(0);
    m_cursorTick = 0;
}

void gaFEScreenGameOptionsAI::endEdit(bool keep) {
    // Return on an emptied field restores the old name just as escape does, so an edit never
    // leaves a player with an empty name that was not empty before.
    const std::string name = keep && !edit.empty() ? edit : oldName;
    // This write also removes the cursor character that editName left in the key; without it,
    // apply would store the name with a trailing "l" or blank.
    setKeptString(playerKey("Player%dName", editing), name.c_str());
    if (editing == player) setKeptString(key("PlayerName"), name.c_str());
    editing = -1;
    enUIState::instance().setActive(m_rememberedActive);
    showMouseCursor(true);
}

void gaFEScreenGameOptionsAI::editName() {
    enKeyboard* k = enInputManager::instance().keyboard;
    if (k->escapePressed()) return endEdit(false);
    if (k->returnPressed()) return endEdit(true);
    if (k->backspacePressed()) {
        if (!edit.empty()) edit.pop_back();
    } else if (characterKeyPressed(k) || broker().getInt(kWmChar) != -1) {
        // A character that arrived counts as its key's press: the marks have no key query of their own.
        const int32_t c = broker().getInt(kWmChar);
        // At 13 characters one more is taken, making 14; at 14 it is dropped. An old name that is
        // longer stays whole and can only be shortened.
        if (nameCharacter(c) && int32_t(edit.size()) < kMaxNameLength) edit.push_back(char(c));
        // Spent: a later key that types nothing (shift) does not repeat it.
        broker().setInt(kWmChar, -1);
    }
    // The cursor: a blank for 20 ticks, then "l" for 20.
    const bool bar = (m_cursorTick / kCursorTicks) % 2 == 1;
    ++m_cursorTick;
    const std::string shown = edit + (bar ? "l" : " ");
    setKeptString(playerKey("Player%dName", editing), shown.c_str());
}

void gaFEScreenGameOptionsAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    enBroker& b = broker();
    if (m_firstTick) {
        m_firstTick = false;
        // The speed unit key must be read here, as loadWorkingKeys does not set the displayed text
        // that apply later relies on.
        setKeptString(key("SpeedDisplay"), b.getInt(kSornSpeedUnits) != 0 ? kKmh : kMph);
        loadWorkingKeys();
        showPlayer();
        showDifficulty();
        clearMouseTargets();
        addMouseArrowButton("SpeedDisplay", "SpeedDisplayLeftArrow", "SpeedDisplayRightArrow");
        addMouseButton("Player1Name");
        addMouseButton("Player2Name");
        addMouseArrowButton("DifficultyLevel", "DifficultyLevelLeftArrow", "DifficultyLevelRightArrow");
        addMouseButton("BtBack");
        addMouseButton("BtApply");
    }
    updateMouseCursor();
    base->applyPendingScreen();
    // Once a next screen is set, input is ignored, so a second press cannot change the destination
    // or apply twice.
    if (base->hasNextScreen()) return;
    // Returning here also keeps apply from running during an edit, while the name key still holds
    // the cursor.
    if (editing >= 0) {
        editName();
        return;
    }
    // Tested before the player change: if both change in one tick, the gearbox is stored for the
    // old player first, since showPlayer then overwrites the shared key.
    if (b.getInt(key("Gearbox")) != m_seenGearbox) {
        m_seenGearbox = b.getInt(key("Gearbox"));
        setKeptInt(playerKey("Gearbox%d", player), m_seenGearbox);
    }
    if (b.getInt(key("Player")) != m_seenPlayer) {
        player = b.getInt(key("Player")) == 1 ? 1 : 0;
        setPlayerId(player);
        showPlayer();
    }
    const int32_t result = base->readButtonInput(true);
    const int32_t active = enUIState::instance().active();
    switch (result) {
        case kPlayer1Name: beginEdit(0); break;
        case kPlayer2Name: beginEdit(1); break;
        case kApply:
            apply();
            base->setNextScreen(kOptionsScreen);
            break;
        // Both ways back skip apply. The edited working keys stay in the broker, but the first
        // update of the next visit reloads them from the settings.
        case kBack:
        case gaFEScreenBase::kBack: base->setNextScreen(kOptionsScreen); break;
        case gaFEScreenBase::kLeft:
        case gaFEScreenBase::kRight: {
            const bool left = result == gaFEScreenBase::kLeft;
            if (active == kSpeed) {
                // The two units do not wrap round: left only turns MPH into KM/H, and right only
                // turns KM/H into MPH.
                const bool mph = stringOf(key("SpeedDisplay")) == kMph;
                if (left && mph) setKeptString(key("SpeedDisplay"), kKmh);
                if (!left && !mph) setKeptString(key("SpeedDisplay"), kMph);
            } else if (active == kDifficulty) {
                // Stops at the ends: right at 2 gives 3, clamped back to 2.
                const int32_t d = std::clamp(b.getInt(key("Difficulty")) + (left ? -1 : 1), 0, 2);
                setKeptInt(key("Difficulty"), d);
                showDifficulty();
            }
            break;
        }
        default: break;
    }
}
