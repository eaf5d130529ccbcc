// gaGameHooks: the game side of the engine's lifecycle.
#include "game/gaGameHooks.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEngineRegistration.h"
#include "engine/core/enGame.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enFile.h"
#include "game/frontend/ads/gaAdClient.h"
#include "game/gaPrototypeLists.h"
#include "game/hud/gaAiVehicleTitle.h"
#include "game/hud/gaHudAiVoice.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceTextQueue.h"
#include "game/race/gaRaceVehicleTitles.h"
#include "game/ui/gaFrontendColourMultistateAI.h"
#include "game/world/applyCarPaintSets.h"
#include "game/world/gaViewDistanceSetting.h"

namespace {
// Connects the engine's lifecycle calls to the game: it registers classes, loads settings, picks
// and loads the first scene, and passes ticks and shutdown on to the advertising client. The two
// command-line tokens are shared state, so setStartTokens has to run before start. From there,
// applyStartOptions may write the start scene into the broker, loadSceneProfile may merge that
// scene's settings, and loadStartScene reads the broker key back and loads the scene. This key,
// "Scene/StartScene", is the only link between the option step and the loading step.
const enName kStartScene("Scene/StartScene");
// A fixed step rather than a measured time: 30 updates count as one second for the advertising
// client, however long they really took.
constexpr float kTickSeconds = 1.0f / 30.0f;

// Preloaded with the front end, so its first screens show without a load pause.
const char* const kFrontendResources[] = {
    "fonts/quagmire_11_bi/quagmire_11_bi",
    "fonts/quagmire_12_bi/quagmire_12_bi",
    "fonts/quagmire_14_bi/quagmire_14_bi",
    "fonts/quagmire_16_bi/quagmire_16_bi",
    "fonts/helveticaneue/helveticaneue_12",
    "fonts/helveticaneue/helveticaneue_14",
    "fonts/helveticaneue/helveticaneue_16",
    "fonts/helveticaneue/helveticaneue_22",
    "fonts/myriad/myriad_14",
    "fonts/title/titlefont_sf-Quartzite",
    "frontend/backgrounds/loading",
    "frontend/carselect/erabadgesreal",
};
}  // namespace

gaGameHooks& gaGameHooks::instance() {
    // Allocated once on first use and never deleted, so its destructor does not run at exit and
    // late callers still get a live object.
    static gaGameHooks* hooks = new gaGameHooks();
    return *hooks;
}

void gaGameHooks::shutdown() { shutdownAdEngine(); }

void gaGameHooks::registerBehaviours() {
    // Names compare without case but keep the spelling they were first given, and the car boot reads the
    // race's car entities back as "Car<n>": give them that spelling before a showroom's "car0" can.
    for (int i = 0; i < 16; ++i) {
        // The longest name, "Car15", takes six bytes with its terminator, so eight are enough for
        // all sixteen.
        char name[8];
        std::snprintf(name, sizeof name, "Car%d", i);
        // Constructing the name is the whole effect, as that is what fixes the spelling; the
        // variable itself is not used afterwards.
        enName spelling(name);
        (void)spelling;
    }
    // The painter, the text queue and the titles are handed over before the behaviour rows are
    // registered. The two install calls pass the addresses of objects that the HUD classes own,
    // not copies.
    gaFrontendColourMultistateAI::setPainter(applyCarPaintSets);
    gaRaceTextQueue::install(&gaHudAiVoice::raceTextQueue());
    gaRaceVehicleTitles::install(&gaAiVehicleTitle::raceTitles());
    registerBehaviourRows(gameBehaviourTable(), "gaGameHooks");
}

void gaGameHooks::registerDataRecords() { registerXmlDataRows(gameXmlDataTable(), "gaGameHooks"); }

// Builds the "LOADING..." text entity by hand instead of reading it from a scene: a 2D part
// carries the font and text, and the egg carries the name and draw priority. The egg pointer is
// not kept or deleted here, and the result is true on every path.
bool gaGameHooks::makeLoadingEntity() {
    enEgg* egg = new enEgg();
    en2d* part = new en2d();
    // The reset has to come before the settings below, or it could undo them.
    part->reset();
    part->setModel(enResourceRef::fromPath("fonts/arial/arial_16"));
    // Writes only the last matrix row, giving a zero offset with a fourth component of 1.
    part->transform.m[3][0] = part->transform.m[3][1] = part->transform.m[3][2] = 0.0f;
    part->transform.m[3][3] = 1.0f;
    part->colour[0] = part->colour[1] = part->colour[2] = part->colour[3] = 1.0f;
    part->drawMode = 1;
    part->settingsRevision += 2;
    part->setRecordColour(1, 1, 1, 1);
    part->setPosition(272, 240, 0);
    part->addText("LOADING...");
    egg->set2d(part);
    en3d* part3d = egg->part3d();
    // Named by counting from one: "second" goes to row index 1 and "fourth" to row index 3. Both
    // are rows of an identity matrix; rows 0 and 2 are not touched here.
    const float second[4] = {0, 1, 0, 0}, fourth[4] = {0, 0, 0, 1};
    std::copy(second, second + 4, part3d->transform.m[1]);
    std::copy(fourth, fourth + 4, part3d->transform.m[3]);
    // Sets the visible bit by OR, so flags the part already has are kept.
    part3d->flags3d |= EN3D_VISIBLE;
    egg->setName(enName("loading"));
    egg->setDrawPriority(1);
    return true;
}

void gaGameHooks::loadSettings() {
    enGame& game = enGame::instance();
    game.loadParameterFile(enName("Game"), true, true, false);
    game.loadParameterFile(enName("options"), false, true, false);
    // The player's progress: the data folder's defaults, or what the player saved over them.
    game.loadParameterFile(enName("playerstate"), false, true, false);
    // Load runs before apply, so what gets applied is the setting just loaded.
    gaViewDistanceSetting& viewDistance = gaViewDistanceSetting::instance();
    viewDistance.load();
    viewDistance.apply();
}

// The order matters: the option step writes the start scene key, the profile step puts the scene's
// settings in place, and only then does the scene load. The advertising engine comes last and its
// answer is the result, so a false return does not mean that the scene was skipped.
bool gaGameHooks::start() {
    enGraphicsInterface* draw = enGraphicsHooks::instance().draw;
    // With no current environment nothing is set. Otherwise a copy is changed and handed back, so
    // every field except carried3 keeps its value.
    if (const enEnvironment* current = draw->environment()) {
        enEnvironment env = *current;
        env.carried3 = 0;
        draw->setEnvironment(env);
    }
    applyStartOptions();
    loadSceneProfile();
    loadStartScene();
    return createAdEngine();
}

void gaGameHooks::update() { updateAdEngine(kTickSeconds); }

void gaGameHooks::setStartTokens(const char* first, const char* second) {
    // A null token becomes an empty string, because assigning a null pointer to std::string is
    // undefined. The text is copied, so the caller's buffers need not outlive the call.
    m_firstToken = first ? first : "";
    m_secondToken = second ? second : "";
}

void gaGameHooks::applyStartOptions() {
    // Compared byte for byte: "-HOST" is not an option.
    const std::string& t = m_firstToken;
    // For example, "-host" stores "Frontend", while "-loadscene" with "Desert" stores "Desert".
    // Any other first token leaves the key as the settings left it. "-loadscene" without a name
    // stores an empty text, which loadStartScene treats as no scene named.
    if (t == "-host" || t == "-client" || t == "-name") enBroker::instance().setString(kStartScene, "Frontend");
    else if (t == "-loadscene") enBroker::instance().setString(kStartScene, m_secondToken.c_str());
}

void gaGameHooks::loadSceneProfile() {
    // Without a scene name on the command line nothing is touched, not even the race defaults.
    if (m_firstToken != "-loadscene" || m_secondToken.empty()) return;
    // The race table's defaults first: written after the profile they would wipe its race keys.
    gaRaceData::instance().writeDefaults();
    enGame& game = enGame::instance();
    const enName profile(m_secondToken.c_str());
    const enName path = game.findParameterFile(profile);
    enFile probe;
    // The tests run left to right, so a null or empty path never reaches the file check. Returning
    // here still leaves the race defaults written above in force.
    if (!path.text() || !*path.text() || !probe.exists(path.text())) return;  // a scene without a profile of its own
    game.loadParameterFile(profile, false, true, false);
}

void gaGameHooks::loadStartScene() {
    enBroker& broker = enBroker::instance();
    // The front end is the fallback. It stays chosen when the key is missing, when its string is
    // null, or when the name made from it is null or empty.
    enName scene("frontend");
    if (broker.exists(kStartScene)) {
        const enString* text = broker.getString(kStartScene);
        enName named = enName::fromString(text ? *text : enString());
        if (!named.isNull() && named.text() && *named.text()) scene = named;
    }
    // Names compare without case, so the "Frontend" stored by applyStartOptions matches too. The
    // preload and the resource group push happen only for the front end, and before the scene load
    // below; any other scene goes straight to loadScene.
    if (scene == enName("frontend")) {
        std::vector<enResourceRef> refs;
        for (const char* path : kFrontendResources) refs.push_back(enResourceRef::fromPath(path));
        // Receives the address of a local list that is destroyed when this block ends.
        enGraphicsHooks::instance().draw->reserved23(&refs, 1);
        enResourceGroupStack::instance().push(enName("frontend"), true);
    }
    enSceneManager::instance().loadScene(scene, true, true, 1);
}
