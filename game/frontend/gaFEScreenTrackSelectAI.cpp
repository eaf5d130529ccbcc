// gaFEScreenTrackSelectAI: the track and opponents choice, the keys it keeps and the ways on by mode.
#include "game/frontend/gaFEScreenTrackSelectAI.h"

#include <algorithm>

#include "engine/core/enBroker.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/frontend/gaRaceLaunch.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTables.h"
#include "game/ui/gaNetworkCountdown.h"

using namespace gaFEScreenHelpers;

namespace {
// Picks a track and, outside network and split-screen games, the number of opponents. start reads
// the game mode to choose where the first track comes from and whether the opponents row is shown;
// update then steps the choices and leads on by that same mode. Each change of track goes through
// showTrack, which keeps the TrackNo key up to date for the split-screen set-up to read. The
// network countdown holds a raw pointer to this screen's base, so the destructor has to release
// it.
const enName kLastCourse("Frontend/LastUsedCourseID");
const enName kLastOpponents("Frontend/LastUsedOpponentsNum");
const enName kTrackNo("TrackNo");
const enName kSplitCourse("Frontend/SplitGame/SelectedCourseID");
const enName kSplitApply("Frontend/SplitGame/ApplyChoose");
const enName kNetworkApply("Frontend/NetWork/ApplyChoose");
constexpr int32_t kQuickRace = 0, kCareer = 3, kNetwork = 10, kSplitScreen = 11;
constexpr int32_t kBackButton = 1, kNextButton = 2, kPrevTrack = 3, kNextTrack = 4, kOpponents = 5;
// The opponents choice is an index from 0 to 2; its text id is the index plus 1 and the value
// given to the race is the index plus 2.
constexpr int32_t kChoices = 3;
constexpr int32_t kMainMenu = 5, kCareerMode = 19, kNetworkHost = 15, kSplitGame = 57, kCarSelect = 8;

/// Tracks from other screens' keys: anything outside the table reads track 0.
int32_t inTable(int32_t track, int32_t count) { return track >= 0 && track < count ? track : 0; }
}  // namespace

// The countdown outlives every screen: a screen it still held would be told to change after its end.
gaFEScreenTrackSelectAI::~gaFEScreenTrackSelectAI() {
    gaNetworkCountdown& countdown = gaNetworkCountdown::instance();
    // The pointer is compared first, so a screen that has attached itself since then keeps the
    // countdown. base is null if start never ran.
    if (base && countdown.owningScreen == base.get()) countdown.owningScreen = nullptr;
}

void gaFEScreenTrackSelectAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    trackCount = gaFrontendTables::kTrackCount;
    const int32_t mode = gaFrontendData::instance().getMode();
    gaRaceData& race = gaRaceData::instance();
    const int32_t last = intKey(kLastCourse, 0);
    const int32_t lastOpponents = intKey(kLastOpponents, 2);
    if (mode == kNetwork || mode == kSplitScreen) {
        // The two modes keep their track in different places: race data for a network game, a
        // broker key for split screen. A default of -1 becomes track 0.
        track = inTable(mode == kNetwork ? race.getNetworkSelectedCourse() : intKey(kSplitCourse, -1), trackCount);
        setShown("Oponents", false);
        setShown("OponentsCount", false);
        // Without the opponents row the track arrows lead straight to the two buttons below.
        setPaths("BtBackRace", 0, 0, kBackButton, 0);
        setPaths("BtNextRace", 0, 0, kNextButton, 0);
        // The way back up: BtBack leads to the previous-track arrow and BtNext to the next-track
        // arrow, and the two buttons lead to each other.
        setPaths("BtBack", kPrevTrack, kNextButton, 0, 0);
        setPaths("BtNext", kNextTrack, 0, 0, kBackButton);
    } else {
        // Only a quick race moves the highlight to Next at once, ready to go on with the
        // remembered track.
        if (mode == kQuickRace) enUIState::instance().setActive(kNextButton);
        // A finished series stores 7: it shows the last track.
        track = last < 0 ? 0 : std::min(last, trackCount - 1);
        // The stored index is clamped because it picks a text and later the number of opponents: a
        // stored 5 would become 2.
        opponents = std::clamp(lastOpponents, 0, kChoices - 1);
        setText("OponentsCount", gaLocal::instance().text(600, opponents + 1));
    }
    // Comes after both branches, as it shows and stores whichever track they chose.
    showTrack();
    race.setNetworkSelectedScreen(2);
    gaNetworkCountdown::instance().attach(base.get(), false);
    setProfileBarsAlpha(1.0f);
    clearMouseTargets();
}

void gaFEScreenTrackSelectAI::showTrack() {
    showFrame("RaceList", track);
    // Written on each step, not just on Next, so TrackNo matches the picture at all times.
    setIntKept(kTrackNo, track);
}

void gaFEScreenTrackSelectAI::stepTrack(int32_t by) {
    track += by;
    // Steps are by one, so passing an end jumps to the other: from track 0 a step of -1 gives
    // trackCount - 1.
    if (track < 0) track = trackCount - 1;
    if (track >= trackCount) track = 0;
    showTrack();
}

void gaFEScreenTrackSelectAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    // The mouse targets are added on the first update, after start has cleared the earlier ones.
    if (firstTick) {
        firstTick = false;
        for (const char* name : {"BtBack", "BtNext", "BtBackRace", "BtNextRace"}) addMouseButton(name);
        addMouseArrowButton("Oponents", "OponentsLeftArrow", "OponentsRightArrow");
    }
    updateMouseCursor();
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    gaFrontendData& fe = gaFrontendData::instance();
    gaRaceData& race = gaRaceData::instance();
    const int32_t mode = fe.getMode();
    const int32_t active = enUIState::instance().active();
    const int32_t result = base->readButtonInput(true);
    const auto stepOpponents = [&](int32_t by) {
        // Adding kChoices keeps the sum from going negative: from 0, a step of -1 gives (0 - 1 +
        // 3) % 3 = 2.
        opponents = (opponents + by + kChoices) % kChoices;
        setText("OponentsCount", gaLocal::instance().text(600, opponents + 1));
    };
    switch (result) {
        case kBackButton:
            base->setNextScreen(mode == kNetwork ? kNetworkHost : mode == kSplitScreen ? kSplitGame : kMainMenu);
            break;
        case kNextButton:
            if (mode == kNetwork) {
                setBoolKept(kNetworkApply, true);
                // The host screen gets the track through the race data, and the last-used keys
                // stay untouched.
                race.setNetworkSelectedCourse(track);
                base->setNextScreen(kNetworkHost);
            } else if (mode == kSplitScreen) {
                // The flag alone is enough here: the split-screen start sees it and reads the
                // track from TrackNo, which showTrack has already stored.
                setBoolKept(kSplitApply, true);
                base->setNextScreen(kSplitGame);
            } else {
                // Index 0 passes 2 and index 2 passes 4, while the key below keeps the plain index
                // that start clamps.
                fe.setQuickRaceNumOpponents(false, opponents + 2);
                setIntKept(kLastCourse, track);
                setIntKept(kLastOpponents, opponents);
                // This way skips the race options: the race takes the quick race's stored lap entry.
                if (mode == kQuickRace) race.setNumLaps(quickRaceLapsOfEntry(fe.getQuickRaceNumLaps()));
                base->setNextScreen(kCarSelect);
            }
            break;
        case kPrevTrack:
            stepTrack(-1);
            break;
        case kNextTrack:
            stepTrack(1);
            break;
        case gaFEScreenBase::kLeft:
            // Left steps the track only on the previous-track arrow, and right only on the
            // next-track arrow; on the opponents row both directions work.
            if (active == kPrevTrack) stepTrack(-1);
            if (active == kOpponents) stepOpponents(-1);
            break;
        case gaFEScreenBase::kRight:
            if (active == kNextTrack) stepTrack(1);
            if (active == kOpponents) stepOpponents(1);
            break;
        case gaFEScreenBase::kBack:
            if (mode == kQuickRace) base->setNextScreen(kMainMenu);
            if (mode == kCareer) base->setNextScreen(kCareerMode);
            if (mode == kNetwork) base->setNextScreen(kNetworkHost);
            if (mode == kSplitScreen) base->setNextScreen(kSplitGame);
            break;
        default:
            break;
    }
}
