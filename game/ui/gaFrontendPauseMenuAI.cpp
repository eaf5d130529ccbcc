// gaFrontendPauseMenuAI: the menu's states, its fade, the option entities, keyboard, pad and mouse input.
#include "game/ui/gaFrontendPauseMenuAI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/enDrawableImageBank.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUISound.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/ads/gaAdClient.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/network/gaNetworkSession.h"
#include "game/ui/gaFrontendStandardButtonAI.h"

namespace {
// Runs the pause menu as a state machine: 0 is closed, 1 shows the options, 2 asks for
// confirmation and 3 fades to black before leaving the race. The enabled flag in the broker opens
// and closes it; update moves the fade, follows that flag and passes on to handleInput, from where
// choose and back change the state. refresh then derives button visibility, broker flags and the
// freeze request from the state. The pointer position and the mouse records are static, so
// instances share them. start must come first, as it makes the input reader and the fade block.
const enName kEnabled("Race/PauseMenu/Enabled");
const enName kExternalDisable("Game/PauseMenu/ExternalDisable");
const enName kMenuEnabled("Game/PauseMenuEnabled");
const enName kNetworkPause("Game/Pause/NetworkPause");
const enName kSystemLink("Game/Pause/SystemLink");
const enName kNetworkControllerPause("Race/NetworkControllerPause/Enabled");
const enName kNetworkPauseMenu("Race/NetworkPauseMenu/Enabled");
const enName kXboxLive("Network/XboxLive/Enabled");
const enName kPauseOwner("Controller/PauseOwner");
const enName kExclusivePlayer("Controller/ExclusivePlayer");
const enName kPause("Controller/Pause");
const enName kQuitRace("Controller/QuitRace");
const enName kQuitting("Network/Quitting");
const enName kEditors("Editing/EditorsOpen");
const enName kWheelText("PauseMenu/Ps2WheelText");
const enName kBarOption[3] = {enName("PauseMenu/BarOption0"), enName("PauseMenu/BarOption1"),
                              enName("PauseMenu/BarOption2")};
const enName kHelpers[3] = {enName("Frontend/ScreenHelpers/ScreenHelperLeft/Enabled"),
                            enName("Frontend/ScreenHelpers/ScreenHelperMid/Enabled"),
                            enName("Frontend/ScreenHelpers/ScreenHelperRight/Enabled")};
const enName kUiActive("UI/Active");
const enName kExitType("Race/ExitType");
const enName kPositive("Frontend/ButtonPositive");
const enName kClick("Frontend/ButtonClick");
const enName kNegative("Frontend/ButtonNegative");
const char* const kOptionNames[7] = {"PauseMenuBarOption0", "PauseMenuBarOption1", "PauseMenuBarOption2",
                                     "PauseMenuBarOption3", "PauseMenuBarOption4", "PauseMenuBarOption5",
                                     "PauseMenuBarOption6"};
const char* const kConfirm0 = "PauseMenuBarConfirm0";
const char* const kConfirm1 = "PauseMenuBarConfirm1";
const char* const kBackground = "Background";
const char* const kMouseEntity = "MouseEntity";

constexpr int kTextGroup = 762;
constexpr int kTextContinue = 0, kTextQuit = 1, kTextLinkCable = 8, kTextLinkPaused = 9, kTextLive = 12,
              kTextLivePaused = 13, kTextRestart = 18;
constexpr float kOptionX = 175.0f, kOptionTop = 284.0f, kOptionStep = 60.0f;
// Steps per tick: the fade reaches the held 0.5 in 8 ticks, clears from there in 6, and needs 8
// more from 0.5 to black.
constexpr float kFadeUp = 0.06666667f, kFadeDown = 0.08866668f;
constexpr float kFadeHeld = 0.5f;  // the menu's darkness; only leaving the race goes on to black
constexpr float kFadeGone = 0.001f, kFadeBlack = 0.999f;
constexpr float kBlockScale = 50.0f;
constexpr float kCursorDx = 19.0f, kCursorDy = 47.0f;  // the pointer's tip within the cursor image
// Added to a selection of 1 or 2 in the confirm state, giving the button ids 8 and 9.
constexpr int32_t kConfirmIdBase = 7;
constexpr int kExitRestart = 4;

enBroker& broker() { return enBroker::instance(); }
enEgg* find(const char* name) { return enEggManager::instance().findByName(enName(name)); }
const char* text(int id) { return gaLocal::instance().text(kTextGroup, id); }
void sound(enName s) { enUISound::play(s); }
void setVisible(en2d* part, bool on) {
    if (!part) return;
    part->flags2d = on ? uint8_t(part->flags2d | EN2D_VISIBLE) : uint8_t(part->flags2d & ~EN2D_VISIBLE);
}
void showPart(const char* name, bool on) {
    enEgg* e = find(name);
    if (e) setVisible(e->part2d(), on);
}
// The button is expected in behaviour slot 2; an entity with another class there gives null.
gaFrontendStandardButtonAI* buttonOf(enEgg* e) {
    if (!e) return nullptr;
    enAI* b = e->behaviour(2);
    return b && b->className == enName("gaFrontendStandardButtonAI") ? static_cast<gaFrontendStandardButtonAI*>(b)
                                                                     : nullptr;
}
// A name with no entity or no standard button is passed over, so a scene may leave out options it
// does not use.
void setShown(const char* name, bool shown) {
    enEgg* e = find(name);
    gaFrontendStandardButtonAI* b = buttonOf(e);
    if (!b) return;
    b->shown = shown;
    if (en2d* part = e->part2d()) {
        part->drawMode = 2;
        ++part->settingsRevision;
    }
}
// Gives 0 by 0 when the part, its bank or the picture is missing. The strict comparisons in
// handleInput mean such a record cannot be hit.
void imageSize(en2d* part, int32_t& w, int32_t& h) {
    w = h = 0;
    if (!part) return;
    const enDrawableImageBank* bank = part->getImageObject();
    if (!bank) return;
    const int32_t picture = bank->pictureFor(0);
    if (picture < 0 || !bank->pictureSize(picture, w, h)) w = h = 0;
}
void placeConfirm(const char* name, uint16_t image, float x, float y, bool visible) {
    enEgg* e = find(name);
    en2d* part = e ? e->part2d() : nullptr;
    if (!part) return;
    // The old index goes first, as refresh calls this again and again and the images would
    // otherwise pile up.
    part->clearIndices();
    part->appendIndex(image);
    setVisible(part, visible);
    part->transform.m[3][0] = x;
    part->transform.m[3][1] = y;
}
// Zeroes four strengths for each of two cars, under keys such as ForceFeedback/Car0/Stiffness.
void setFeedbackOff() {
    static const char* const kKeys[4] = {"VibrationStrength", "Stiffness", "HorizontalPush", "SpringStrength"};
    char key[64];
    for (int car = 0; car < 2; ++car)
        for (const char* k : kKeys) {
            std::snprintf(key, sizeof key, "ForceFeedback/Car%d/%s", car, k);
            broker().setFloat(enName(key), 0.0f);
        }
}
}  // namespace

// Static, so the pointer comes back where it was left at the last pause; the first time it is at
// the centre of the 640 by 480 screen.
float& gaFrontendPauseMenuAI::cursorX() {
    static float x = 320.0f;
    return x;
}
float& gaFrontendPauseMenuAI::cursorY() {
    static float y = 240.0f;
    return y;
}
std::vector<gaFrontendPauseMenuAI::OptionRecord>& gaFrontendPauseMenuAI::records() {
    static std::vector<OptionRecord> r;
    return r;
}

gaFrontendPauseMenuAI::gaFrontendPauseMenuAI() : enAI("gaFrontendPauseMenuAI") {}

// Resumes without touching other entities: a scene unload destroys them alongside this one.
gaFrontendPauseMenuAI::~gaFrontendPauseMenuAI() {
    // start makes the input reader, so an instance that was never started leaves the shared state
    // alone.
    if (!m_input) return;
    setAdsPaused(true);
    records().clear();
    broker().setBool(kPause, false);
    broker().setBool(kEnabled, false);
    broker().setBool(kMenuEnabled, false);
    // Without this the freeze would outlast the menu that asked for it.
    if (m_state != 0) enEggManager::instance().frozenRequest = 0;
}

enXmlNode* gaFrontendPauseMenuAI::writeProperties() const { return new enXmlNode(className); }

void gaFrontendPauseMenuAI::start(enEgg* egg) {
    enBroker& b = broker();
    b.setString(kWheelText, "");
    m_extended = b.getBool(kXboxLive);
    const bool session = gaNetworkSession::instance().active != 0;
    // Seven options with the extended menu, two in a session without it, where refresh also hides
    // the third. Otherwise the count keeps its initial value.
    if (m_extended) m_optionCount = 7;
    if (session && !m_extended) m_optionCount = 2;

    m_input = std::make_unique<enMenuInput>(0);
    // Cleared so that a flag left set earlier does not open the menu on the first update.
    b.setBool(kEnabled, false);
    b.setBool(kMenuEnabled, false);
    b.setBool(kExternalDisable, false);
    if (egg) egg->tickPriority = 0;

    placeOptions();

    b.setString(kBarOption[0], text(kTextContinue));
    // Options 2 and 3 swap meaning with the session: outside one, 2 restarts and 3 quits; inside,
    // 2 quits and 3 restarts. confirmed uses the same pairing, so both must change together.
    b.setString(kBarOption[1], text(session ? kTextQuit : kTextRestart));
    b.setString(kBarOption[2], text(session ? kTextRestart : kTextQuit));

    b.setBool(kQuitting, false);
    b.setBool(kNetworkPauseMenu, false);
    enEgg* block = new enEgg();
    block->setDrawPriority(10);
    // The block must keep fading while refresh has asked for a freeze.
    block->flags = uint8_t(block->flags & ~EN_EGG_FREEZABLE);
    en2d* part = new en2d();
    block->set2d(part);
    setVisible(part, false);
    part->drawMode = 2;
    part->setModel(enResourceRef::fromPath("misc/fade/block32"));
    part->appendIndex(0);
    enMatrix44 placement = enMatrix44::identity();
    enMatrix44::scaled(enMatrix44::identity(), kBlockScale, placement);
    // The translation is written after scaled has filled the matrix, which would otherwise
    // overwrite it.
    placement.m[3][0] = placement.m[3][1] = -32.0f;
    placement.m[3][2] = 0.0f;
    part->transform = placement;
    m_fadeBlock = block->handle();

    m_selection = 1;
    b.setInt(kUiActive, 1);
    // Taken once here, whereas refresh and confirmed ask the session anew on each call.
    m_networked = session;
    m_state = 0;
    refresh();
    enEgg* hud = find("HudManager");
    enAI* layout = hud ? hud->behaviour(0) : nullptr;
    m_hud = layout && layout->className == enName("gaHudAiLayout") ? static_cast<gaHudAiLayout*>(layout) : nullptr;
    for (const enName& k : kHelpers) b.setBool(k, true);
    m_shownLatch = false;
}

// Only options that exist take a place, so a missing one leaves no gap: heights run 284, 224, 164
// and so on. This must happen before refresh copies the positions into the mouse records.
void gaFrontendPauseMenuAI::placeOptions() {
    int k = 0;
    for (const char* name : kOptionNames) {
        enEgg* e = find(name);
        if (!e || !e->part2d()) continue;
        e->part2d()->transform.m[3][0] = kOptionX;
        e->part2d()->transform.m[3][1] = kOptionTop - kOptionStep * float(k);
        ++k;
    }
}

// Brings buttons, broker flags and the freeze in line with m_state, so set the state before
// calling it. The cursor and the mouse records are made on the first call in state 1 and kept
// until resume drops them.
void gaFrontendPauseMenuAI::refresh() {
    enBroker& b = broker();
    const bool session = gaNetworkSession::instance().active != 0;
    const bool live = b.getBool(kXboxLive);
    if (m_state == 1 && !m_recordsMade) {
        enEgg* cursor = new enEgg();
        cursor->setName(enName(kMouseEntity));
        en2d* part = new en2d();
        cursor->set2d(part);
        part->setModel(enResourceRef::fromPath("frontend/cursor/cursor"));
        part->appendIndex(0);
        part->transform.m[3][0] = cursorX() - kCursorDx;
        part->transform.m[3][1] = cursorY() - kCursorDy;
        part->transform.m[3][2] = 1.0f;
        part->drawMode = 2;
        cursor->setDrawPriority(0);
        cursor->group = 1;
        struct Wanted {
            const char* name;
            bool active;
            int32_t id;
            bool present;
        };
        // Ids 1 to 3 are the options, 8 and 9 the confirm buttons. The third option is left out
        // where it is hidden, so the mouse cannot pick it.
        const Wanted wanted[] = {{kOptionNames[0], true, 1, true},
                                 {kOptionNames[1], true, 2, true},
                                 {kOptionNames[2], true, 3, !session || live},
                                 {kConfirm0, false, 8, true},
                                 {kConfirm1, false, 9, true}};
        records().clear();
        for (const Wanted& w : wanted) {
            enEgg* e = find(w.name);
            // Skipped entries make a record's position differ from its id: m_hovered holds the
            // position, the selection comes from the id.
            if (!w.present || !e) continue;
            OptionRecord r;
            r.egg = e->handle();
            if (en2d* p = e->part2d()) {
                // Position and size are copied once, so a button moved while the menu is open
                // would keep its old mouse area.
                r.x = p->transform.m[3][0];
                r.y = p->transform.m[3][1];
                imageSize(p, r.width, r.height);
            }
            r.active = w.active;
            r.id = w.id;
            records().push_back(r);
        }
        m_recordsMade = true;
        m_hovered = -1;
    }

    // The first two options stay shown behind the confirm question, while the extended ones from
    // the fourth on go away.
    const bool menu = (m_state == 1 && !m_justOpened) || m_state == 2;
    const bool confirming = m_state == 2;
    const bool wide = menu && m_extended;
    setShown(kOptionNames[0], menu);
    setShown(kOptionNames[1], menu);
    setShown(kOptionNames[2], live ? wide && !confirming : menu && !session);
    for (int i = 3; i < 7; ++i) setShown(kOptionNames[i], wide && !confirming);
    setShown(kConfirm0, confirming);
    setShown(kConfirm1, confirming);
    placeConfirm(kConfirm0, 1, 270.0f, 100.0f, confirming);
    placeConfirm(kConfirm1, 0, 255.0f, 40.0f, confirming);

    b.setBool(kEnabled, m_state != 0);
    // In a networked game a pause that is only this player's own must not freeze the race, so the
    // menu opens without the freeze.
    const bool paused = m_state != 0 && !(m_networked && m_ownPause);
    b.setBool(kMenuEnabled, paused);
    if (paused) {
        // Both buttons count as already held, so a press must be released before it acts on the
        // new state.
        m_lastSelect = m_lastBack = true;
        setFeedbackOff();
    } else {
        // update stores the owner plus one, so 0 stands for no exclusive player.
        b.setInt(kExclusivePlayer, 0);
        b.setString(kWheelText, "");
    }
    enEggManager::instance().frozenRequest = paused ? 1 : 0;
}

void gaFrontendPauseMenuAI::setHudLayers(bool on) {
    if (m_hud) {
        m_hud->setCommonLayerActive(on);
        m_hud->setPlayerLayersActive(on);
        m_hud->setOverlayLayersActive(on);
    }
    // Recorded even when there is no HUD, because update uses it to tell whether the switch has
    // been made.
    m_hudLayersActive = on;
}

// The fade runs first and in every state. After it, state 3 and a closed menu return early, so the
// labels, the opening and the input are reached only while the menu is wanted.
void gaFrontendPauseMenuAI::update(enEgg* egg) {
    (void)egg;
    enBroker& b = broker();
    if (b.getInt(kEditors) > 0) return;
    const bool wanted = b.getBool(kEnabled) && !b.getBool(kExternalDisable);
    m_fade += wanted ? kFadeUp : -kFadeDown;
    // State 3 is exempt from the cap, which is what lets the fade go on from 0.5 to black.
    if (m_state != 3) m_fade = std::min(m_fade, kFadeHeld);
    m_fade = std::clamp(m_fade, 0.0f, 1.0f);

    // The HUD flag makes this run once after closing, not on every tick the menu stays closed.
    if (!wanted && !m_hudLayersActive) {
        setHudLayers(true);
        for (int i = 0; i < 3; ++i) showPart(kOptionNames[i], false);
        showPart(kBackground, false);
        m_shownLatch = false;
    }

    // The block is reached through a handle and may be gone, in which case the fade value still
    // runs but nothing is drawn.
    if (enEgg* block = m_fadeBlock.get()) {
        en2d* part = block->part2d();
        if (m_fade < kFadeGone) {
            if (m_fadeBlockVisible) setVisible(part, false);
            m_fadeBlockVisible = false;
            m_fade = 0.0f;
        } else if (part) {
            setVisible(part, true);
            m_fadeBlockVisible = true;
            part->setColour(0, 0, 0, m_fade);
            ++part->settingsRevision;
        }
    }

    if (m_state == 3) {
        // The race is left only once the screen is black. Until then the menu takes no more input,
        // and the freeze is lifted together with the quit flag.
        if (m_fade >= kFadeBlack) {
            b.setBool(kQuitRace, true);
            b.setBool(kPause, false);
            enEggManager::instance().frozenRequest = 0;
        }
        return;
    }
    b.setBool(kMenuEnabled, wanted);
    if (!wanted) {
        if (m_state != 0) {
            // Reached when the menu is closed from outside. refresh then clears the enabled flag
            // too, so the end of an external disable does not reopen this menu.
            m_state = 0;
            refresh();
        }
        b.setBool(kNetworkPauseMenu, false);
        b.setBool(kNetworkControllerPause, false);
        return;
    }
    // Shows the parts once per opening; the closing branch above resets the latch.
    if (!m_shownLatch) {
        m_shownLatch = true;
        for (int i = 0; i < 3; ++i) showPart(kOptionNames[i], true);
        showPart(kBackground, true);
    }
    // Copies the selection to the broker each tick, which is why previousOption and nextOption
    // change only m_selection. Selection 2 gives 2 among the options and 9 in the confirm state.
    b.setInt(kUiActive, m_selection + (m_state == 2 ? kConfirmIdBase : 0));

    // Stays true in a networked game. Outside one it is false while a network or link pause flag
    // is set, and then neither the first option nor back can resume.
    m_ownPause = m_networked;
    if (b.getBool(kNetworkPause)) {
        b.setString(kBarOption[0], text(m_extended ? kTextLivePaused : kTextLinkPaused));
    } else if (b.getBool(kSystemLink)) {
        b.setString(kBarOption[0], text(m_extended ? kTextLive : kTextLinkCable));
    } else {
        b.setString(kBarOption[0], text(kTextContinue));
        m_ownPause = true;
    }
    if (!(m_networked && m_ownPause)) b.setInt(kExclusivePlayer, b.getInt(kPauseOwner) + 1);
    // Only a networked game needs this, since the freeze in refresh depends on the own pause there
    // alone.
    if (m_ownPause != m_lastOwnPause && m_networked) refresh();
    m_lastOwnPause = m_ownPause;

    if (gaFrontendStandardButtonAI* first = buttonOf(find(kOptionNames[0]))) {
        if (m_ownPause) {
            first->enabled = true;
        } else {
            ++m_blinkCount;
            first->enabled = (m_blinkCount & 8) != 0;  // eight ticks on, eight off
        }
    }
    // Runs on the tick after the opening, not on the opening tick itself.
    if (m_justOpened && m_state == 1) {
        m_justOpened = false;
        setAdsPaused(false);
    }
    if (m_hudLayersActive) setHudLayers(false);
    if (m_state == 0) {
        sound(kPositive);
        m_state = 1;
        m_justOpened = true;
        refresh();
        // refresh does this only when it freezes the game, so an own pause in a networked game
        // needs it here.
        m_lastSelect = m_lastBack = true;  // a press still down from before does not act
    }
    handleInput();
}

// Mouse first, then keyboard and pad. Moving the pointer changes the selection, and a click or the
// select button then acts on it through choose.
void gaFrontendPauseMenuAI::handleInput() {
    enBroker& b = broker();
    enMouse* mouse = enInputManager::instance().mouse;
    if (mouse) {
        const float dx = mouse->x(), dy = mouse->y();
        float& x = cursorX();
        float& y = cursorY();
        const float ox = x, oy = y;
        x = std::clamp(x + dx, 0.0f, 640.0f);
        // The vertical movement is subtracted because screen heights grow upwards here, as the
        // falling option heights show.
        y = std::clamp(y - dy, 0.0f, 480.0f);
        // The hover is tested only when the pointer moved, so a resting mouse does not take the
        // selection back from the keys.
        if (x != ox || y != oy) {
            if (enEgg* cursor = find(kMouseEntity); cursor && cursor->part2d()) {
                cursor->part2d()->transform.m[3][0] = x - kCursorDx;
                cursor->part2d()->transform.m[3][1] = y - kCursorDy;
            }
            const std::vector<OptionRecord>& r = records();
            for (size_t i = 0; i < r.size(); ++i) {
                if (!r[i].active) continue;
                // The stored position is the low corner of the rectangle, and points exactly on an
                // edge are outside.
                if (!(x > r[i].x && x < r[i].x + float(r[i].width) && y > r[i].y && y < r[i].y + float(r[i].height)))
                    continue;
                // The sound and the new selection come on entering another record, not on each
                // movement within it.
                if (int32_t(i) != m_hovered) {
                    m_hovered = int32_t(i);
                    // Record id 9 in the confirm state becomes selection 2, while the broker gets
                    // the full id.
                    m_selection = m_state == 2 ? r[i].id - kConfirmIdBase : r[i].id;
                    b.setInt(kUiActive, r[i].id);
                    sound(kClick);
                }
                break;
            }
        }
        if (mouse->buttonPressed(0) && m_hovered >= 0) choose();
    }
    if (!m_input) return;
    // Both repeaters are fed on every call, pressed or not, so that they notice a release.
    const bool up = m_upRepeat.update(m_input->up != 0);
    const bool down = m_downRepeat.update(m_input->down != 0);
    const bool select = m_input->select && !m_lastSelect;
    const bool backPress = m_input->back && !m_lastBack;
    // Stored before the actions below, because refresh may set both to true during choose or back
    // and that must last until the next tick.
    m_lastSelect = m_input->select != 0;
    m_lastBack = m_input->back != 0;
    if (up) previousOption();
    if (down) nextOption();
    if (select) choose();
    if (backPress) back();
}

// Wraps from the first entry to the last: 1 goes to 2 in the confirm state, or to m_optionCount
// among the options. Blocked while the controller pause is on.
void gaFrontendPauseMenuAI::previousOption() {
    if (broker().getBool(kNetworkControllerPause)) return;
    sound(kClick);
    const int32_t count = m_state == 2 ? 2 : m_optionCount;
    m_selection = m_selection <= 1 ? count : m_selection - 1;
}

void gaFrontendPauseMenuAI::nextOption() {
    if (broker().getBool(kNetworkControllerPause)) return;
    sound(kClick);
    const int32_t count = m_state == 2 ? 2 : m_optionCount;
    // The last entry, or a selection beyond the present count, goes to 1.
    m_selection = m_selection >= count ? 1 : m_selection + 1;
}

// Makes either the options or the confirm buttons answer to the mouse, never both; ids below 8 are
// options.
void gaFrontendPauseMenuAI::setRecordsActive(bool options) {
    for (OptionRecord& r : records()) r.active = r.id < 8 ? options : !options;
}

// Acts on m_selection by state. The sound comes first, so it is heard even when the choice is then
// refused.
void gaFrontendPauseMenuAI::choose() {
    enBroker& b = broker();
    sound(kPositive);
    // The first option cannot resume a pause that is not this player's own.
    if (m_state == 1 && m_selection == 1 && !m_ownPause) return;
    if (m_state == 2) {
        if (m_selection == 2) {
            confirmed();
            return;
        }
        // The first confirm button goes back to the option that raised the question, kept in
        // m_remembered.
        if (m_selection == 1) {
            m_selection = m_remembered;
            b.setInt(kUiActive, m_remembered);
            m_state = 1;
            refresh();
            setRecordsActive(true);
        }
        return;
    }
    // With the live flag set, options 3 to 7 do nothing beyond the sound.
    if (b.getBool(kXboxLive) && m_selection >= 3 && m_selection <= 7) return;
    if (m_selection == 2 || m_selection == 3) {
        m_remembered = m_selection;
        // The question starts on its first button, which goes back, so pressing select twice does
        // not leave the race.
        m_selection = 1;
        m_state = 2;
        refresh();
        // Selection 1 plus the base of 7.
        b.setInt(kUiActive, 8);
        setRecordsActive(false);
        return;
    }
    b.setInt(kUiActive, 1);
    resume();
}

void gaFrontendPauseMenuAI::confirmed() {
    const bool session = gaNetworkSession::instance().active != 0;
    // Mirrors the labels set in start: restart is option 3 in a session and option 2 outside. A
    // quit leaves the exit type as it is.
    const bool restart = session ? m_remembered == 3 : m_remembered == 2;
    if (restart) broker().setInt(kExitType, kExitRestart);
    enSoundManager::instance().silenced = 1;
    broker().setBool(kQuitting, true);
    // Leaving only begins here; update finishes the fade and raises the quit flag. refresh keeps
    // the enabled flag set in state 3, and the fade needs that to go on rising.
    m_state = 3;
    if (enEgg* block = m_fadeBlock.get()) block->setDrawPriority(0);
    refresh();
}

void gaFrontendPauseMenuAI::back() {
    enBroker& b = broker();
    // The confirm question can be left at any time, but the menu itself only when the pause is
    // this player's own.
    if (m_state != 2 && !m_ownPause) return;
    if (m_ownPause) b.setString(kBarOption[0], text(kTextContinue));
    sound(kNegative);
    if (m_state == 2) {
        // Back from the question lands on option 2, whichever option raised it, unlike the first
        // confirm button, which restores m_remembered.
        m_selection = 2;
        b.setInt(kUiActive, 2);
        m_state = 1;
        refresh();
    } else {
        m_state = 0;
        resume();
        b.setInt(kUiActive, 1);
    }
    setRecordsActive(true);
}

// The common way out for choose and back. With the state at 0, refresh clears the enabled flag and
// the freeze; the next update finds the menu unwanted, brings the HUD back and lets the fade run
// down.
void gaFrontendPauseMenuAI::resume() {
    setAdsPaused(true);
    if (enEgg* cursor = find(kMouseEntity)) cursor->kill();
    // Cleared along with the cursor and the records, so that the next opening makes them again at
    // the kept pointer position.
    m_recordsMade = false;
    records().clear();
    m_state = 0;
    broker().setBool(kPause, false);
    refresh();
    m_selection = 1;
}
