// The prototype lists: registered classes stand in the lists' order, engine first, and a name held twice
// finds its first prototype.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enEngineRegistration.h"
#include "engine/core/enGame.h"
#include "engine/core/enXmlData.h"
#include "engine/core/enXmlDataRegistry.h"
#include "game/gaGameHooks.h"
#include "game/gaPrototypeLists.h"

namespace {
// The full lists, in registration order; the tables hold the classes written so far.
const std::vector<std::string> kEngineBehaviours = {
    "aiCameraZoom", "aiCameraGeometryIntersector", "aiCameraAccelerator", "aiTestCamera", "aiStaticCamera",
    "aiFixedCamera", "aiFollowCamera", "aiRotateCamera", "aiOrbitCamera", "aiTrackLineCamera",
    "aiMarkerListCamera", "aiShadowBoot", "aiTrackBoot", "aiRotator", "aiBasic2DCursor", "aiEn2dController",
    "aiAttachToEntity", "enUIFormattedTextAI", "enUIFormattedTextAI2", "enUITextButtonAI", "enUIBrowser",
    "enUISelectable", "enUIController", "enUIGradientBoxAI", "enUILoadScene", "enUIText", "enUITileBox",
    "enUISimpleTileBox", "enUIValue", "enUIValue2d", "enUIValue3d", "enUIMultiImageAI", "enUISliderAI",
    "enUISimpleSliderAI", "enUIAtoBMover", "enUIScaler", "enUIColourChanger", "enUIScreenHelperAI",
    "enUIScreenHelperMovementAI", "enUIScrollerAI", "enUIFollowAI", "aiShowRoomCamera2", "aiShowRoomCamera3",
    "aiCloneTransform", "aiCycleCarColours", "aiWind", "aiEn2dManipulator"};

// Positions in the tables count from 1, so "ControllerCarParams" is position 1 and
// "enSurfaceTypeParser" position 6. An entry put in the middle shifts the position of all that
// follow.
const std::vector<std::string> kEngineXmlData = {"ControllerCarParams", "ControllerCarBrokerAccess", "ControllerMap",
                                                 "ControllerMapPS2", "ControllerMapXbox", "enSurfaceTypeParser"};

// "gaHudAiMap" stands here twice on purpose of the order, at positions 109 and 111. Taking one out
// as a duplicate would move every later class down by one and break the match with the table's
// positions.
const std::vector<std::string> kGameBehaviours = {
    "gaDefaultParamBrokerRegistration", "gaAiNetworkManager", "gaAiSoundManager", "gaAiRandomSound",
    "gaAiRaceMusicPlayer", "gaFrontendCarSpinnerAI", "gaFrontendAI", "gaFrontendBackgroundFaderAI",
    "gaFrontendStandardButtonAI", "gaFrontendPositionerAI", "gaFrontendCarMoverAI", "gaFrontendArrowAI",
    "gaFrontendMultistateAI", "gaFrontendPopupAI", "gaFrontendPauseMenuAI", "gaFrontendPulserAI",
    "gaFrontendTitleAI", "gaFrontendEnabledButtonAI", "gaFrontendButtonUnlockerAI", "gaFrontendDisablerAI",
    "gaFrontendCupSpinnerAI", "gaFrontendTextButtonTiledAI", "gaFrontendStandardTileAI",
    "gaFrontendShowRoomCameraAI", "gaFrontendCarViewCameraAI", "gaFrontendSimpleMultistateAI",
    "gaFrontendColourMultistateAI", "gaFrontendMenuButtonAI", "gaFrontendMenuButtonManagerAI",
    "gaFrontendCarColourCloneAI", "gaFrontendDriverAI", "gaFrontendNetworkActivity", "gaFrontendUpgradeButtonAI",
    "gaFrontendUpgradeButtonManagerAI", "gaFrontendReplayButtonAI", "gaFEScreenMainMenuAI",
    "gaFEScreenMovieBrowser", "gaFEScreenArcadeModeAI", "gaFEScreenLoadingAI", "gaFEScreenCarSelectAI",
    "gaFEScreenSornfuryCarSelectAI", "gaFEScreenTrackSelectAI", "gaFEScreenToolMainMenuAI",
    "gaFEScreenToolCarViewerAI", "gaFEScreenToolTrackSelectAI", "gaFEScreenMultiplayerSelectAI",
    "gaFEScreenNetworkGamesAI", "gaFEScreenNetworkHostAI", "gaFEScreenNetworkPreHostAI", "gaFEScreenSplitGameAI",
    "gaFEScreenRaceRetryAI", "gaFEScreenDriverSelectAI", "gaFEScreenCareerModeAI", "gaFEScreenDynamicRaceResultsAI",
    "gaFEScreenSpecialModesAI", "gaFEScreenOptionsAI", "gaFEScreenAudioOptionsAI", "gaFEScreenNameAI",
    "gaFEScreenGameOptionsAI", "gaFEScreenTitleScreenAI", "gaFEScreenIntroMovieAI", "gaFEScreenEraSelectAI",
    "gaFEScreenTrophyAI", "gaFEScreenTrophyViewAI", "gaFEScreenCreditsAI", "gaFEScreenUpgradeInfoAI",
    "gaFEScreenRaceOptionsAI", "gaFEScreenUnlockAI", "gaFEScreenBonusFMVAI", "gaFEScreenViewUpgradesAI",
    "gaFEScreenPCControllerOptionsAI", "gaFEScreenPCControllerSetupAI", "gaFEScreenPCGraphicsOptionsAI",
    "gaFEScreenPCLoadSaveAI", "AISimulateeTransform", "gaPhysicsImpact", "gaRaceStarterAI", "gaRaceTimerAI",
    "gaRaceFinishAI", "gaRaceFinishAreaAI", "gaRaceStartCountdownAI", "gaRaceCentreLineAI", "gaRaceBonusAI",
    "gaRaceCheckPointAI", "gaPhysObjectCactusAI", "gaPhysObjectSpawner", "gaDriver", "gaTrain", "gaLimitsAI",
    "gaHudAiScore", "gaHudAiBonus", "gaHudAiLag", "gaHudAiCheckPoints", "gaHudAiRacePosition", "gaHudAiRaceTimers",
    "gaHudAiRaceGear", "gaHudAiRaceSpeed", "gaHudAiRaceSpeedUnits", "gaHudAiRaceTransmission", "gaHudLoader",
    "gaHudAiLayout", "gaHudAiAnalogNeedle", "gaHudAiDigitalGauge", "gaHudAiDigitalTacho", "gaHudAiCarInfo",
    "gaHudAiMessage", "gaHudAiOffCourse", "gaHudResetAi", "gaHudAiMap", "gaHudAiVoice", "gaHudAiMap",
    "gaHudAiMarker", "gaHudAiPolice", "gaHudAiArrow", "gaHudAiBlend", "gaHudAiPosition", "gaReplayPlaybackAI",
    "gaAiSky", "gaCameraManagerAI", "gaPhysicsManager", "gaPhysicsSwitchManager", "gaBootAICar",
    "gaBootLandscapeAI", "gaVehicleSimple", "gaSwitchableLODVehicle", "gaVehicleParticleAI", "gaGameController",
    "gaIContAIManager", "gaRoadNetworkManager", "gaPoliceManager", "enAiSoundSource", "enAiSoundSource2d",
    "gaVehicleResetManager", "gaAttractModeAI", "gaTrafficManager", "gaCrowdBootAi", "gaEntitySpline",
    "gaEntityUFOSpline", "gaEntityFUNCarSpline", "gaFunUFORay", "gaFunWC", "gaLensGlareAI", "gaParticleAI",
    "gaAiTunnel", "gaAiTunnelManager", "gaCameraDirectorAI", "gaTestSwitchesAi", "gaTestReflectionSwitcherAi",
    "gaTestModelRenamerAi", "gaTestMaterialManipulatorAi", "gaTestParticleAI", "gaTestOcclusionAi",
    "gaTestEn2dClippingAi", "gaAdsBillboardAI", "gaAdsDecalAI", "gaAds3DObjectAI"};

const std::vector<std::string> kGameXmlData = {
    "gaIContDriverParams", "gaCameraManagerParams", "gaVehicleDescriptorXml", "gaTyreDescriptorXml",
    "gaVehicleModificationsXml", "gaFrontendCarXmlData", "gaFrontendTrackXmlData", "gaProgressRaceXmlData",
    "gaFrontendDriverXmlData", "gaDriverPositions"};

// Each row must name the class at its position, and positions must rise.
template <typename T> void expectRowsFollowTheList(std::span<const enPrototypeRow<T>> rows, const std::vector<std::string>& list) {
    // Starts below the lowest allowed position, so the first row passes the rising check whatever
    // its position.
    int32_t last = 0;
    for (const enPrototypeRow<T>& row : rows) {
        // Both bounds are ASSERTs because the list is indexed with the position further down. They
        // leave this helper at the first bad row; the calling test goes on with its next table.
        ASSERT_GE(row.position, 1);
        ASSERT_LE(size_t(row.position), list.size());
        // Strictly rising: two rows cannot share a position, but gaps are fine, since a table need
        // not hold every class of its list.
        EXPECT_GT(row.position, last) << row.className;
        // Position 1 is index 0 of the list.
        EXPECT_EQ(list[size_t(row.position) - 1], row.className);
        last = row.position;
    }
}

// The registered names, in registry order.
std::vector<std::string> registeredBehaviours() {
    // The names come from the prototypes themselves rather than from the table rows, so the result
    // shows what was really registered.
    std::vector<std::string> out;
    for (const auto& p : enAIRegistry::instance().prototypes()) out.push_back(p->className.text());
    return out;
}
std::vector<std::string> registeredXmlData() {
    std::vector<std::string> out;
    for (const auto& p : enXmlDataRegistry::instance().prototypes()) out.push_back(p->typeName.text());
    return out;
}

// True when `got` is `full` with entries left out (relative order kept).
bool isSubsequence(const std::vector<std::string>& got, const std::vector<std::string>& full) {
    // Counts the entries of got matched so far, in one pass over full. For got {A, C} and full {A,
    // B, C} it goes to 1 at A, stays at B and reaches 2 at C. For {C, A} it stops at 1, because A
    // has already gone by when C is found.
    size_t i = 0;
    for (const std::string& name : full)
        if (i < got.size() && got[i] == name) ++i;
    // True when all of got was used up, so an empty got passes too. The tests compare the sizes
    // separately for that reason.
    return i == got.size();
}

// A behaviour that answers to any class name given to it. The id tells apart two prototypes that
// share a name.
struct Named : enAI {
    explicit Named(const char* name, int id = 0) : enAI(name), id(id) {}
    // The id is not passed on, so a created object has id 0 while its prototype keeps its own.
    enAI* create() const override { return new Named(className.text()); }
    int id;
};
}  // namespace

TEST(gaPrototypeLists, TableRowsStandAtTheirPlacesInTheLists) {
    expectRowsFollowTheList(engineBehaviourTable(), kEngineBehaviours);
    expectRowsFollowTheList(engineXmlDataTable(), kEngineXmlData);
    expectRowsFollowTheList(gameBehaviourTable(), kGameBehaviours);
    expectRowsFollowTheList(gameXmlDataTable(), kGameXmlData);
    // These checks guard the lists above rather than the tables: an entry lost or added by a slip
    // changes the size or moves one of the two "gaHudAiMap" entries from index 108 or 110.
    EXPECT_EQ(kEngineBehaviours.size(), 47u);
    EXPECT_EQ(kGameBehaviours.size(), 156u);
    EXPECT_EQ(kGameBehaviours[108], "gaHudAiMap");
    EXPECT_EQ(kGameBehaviours[110], "gaHudAiMap");
}

TEST(gaPrototypeLists, FullResetRegistersEngineThenGameClassesInListOrder) {
    // The hooks have to be set before reset(), because the game's classes are registered through
    // them; with none set the registry could not hold the game rows that are counted below.
    enGame::setHooks(&gaGameHooks::instance());
    enGame::instance().reset();
    // The engine's list followed by the game's. One check over the joined list covers both the
    // order inside each part and the engine coming first.
    std::vector<std::string> expected = kEngineBehaviours;
    expected.insert(expected.end(), kGameBehaviours.begin(), kGameBehaviours.end());
    std::vector<std::string> got = registeredBehaviours();
    // The order check allows for missing entries, so the size is what shows that every table row
    // was registered and none was rejected.
    EXPECT_EQ(got.size(), engineBehaviourTable().size() + gameBehaviourTable().size());
    EXPECT_TRUE(isSubsequence(got, expected));
    std::vector<std::string> expectedXml = kEngineXmlData;
    expectedXml.insert(expectedXml.end(), kGameXmlData.begin(), kGameXmlData.end());
    EXPECT_EQ(registeredXmlData().size(), engineXmlDataTable().size() + gameXmlDataTable().size());
    EXPECT_TRUE(isSubsequence(registeredXmlData(), expectedXml));

    // A name the game list holds twice finds the first of them.
    const auto& all = enAIRegistry::instance().prototypes();
    for (size_t i = 0; i < all.size(); ++i) {
        // Only the first prototype of that name is compared, then the loop ends. If the table does
        // not hold the class, nothing is compared here.
        if (all[i]->className == enName("gaHudAiMap")) {
            EXPECT_EQ(enAIRegistry::instance().findPrototype(enName("gaHudAiMap")), all[i].get());
            break;
        }
    }
    // The hooks and both registries are process-wide, so they are emptied again for the tests that
    // follow.
    enGame::setHooks(nullptr);
    enAIRegistry::instance().clear();
    enXmlDataRegistry::instance().clear();
}

TEST(gaPrototypeLists, ANameRegisteredTwiceIsFoundAtItsFirstPlace) {
    // Each id repeats the row's position, which lets the test see which of the two rows was found.
    // The lambdas cast to enAI* because they must convert to a plain function that returns that
    // type.
    static const enPrototypeRow<enAI> rows[] = {
        {110, "gaHudAiVoice", [] { return static_cast<enAI*>(new Named("gaHudAiVoice")); }},
        {109, "gaHudAiMap", [] { return static_cast<enAI*>(new Named("gaHudAiMap", 109)); }},
        {111, "gaHudAiMap", [] { return static_cast<enAI*>(new Named("gaHudAiMap", 111)); }},
    };
    // Starts from an empty registry, so that no "gaHudAiMap" from elsewhere can be found first.
    enAIRegistry::instance().clear();
    registerBehaviourRows(std::span(rows), "test");
    // The cast holds because all the prototypes registered here are Named objects.
    auto* found = static_cast<Named*>(enAIRegistry::instance().findPrototype(enName("gaHudAiMap")));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, 109);
    // create() returns a new object that belongs to the caller, hence the delete below. The
    // prototype stays with the registry.
    enAI* fresh = enAIRegistry::instance().create(enName("gaHudAiMap"));
    EXPECT_NE(fresh, found);
    delete fresh;
    EXPECT_EQ(enAIRegistry::instance().create(enName("gaNoSuchClass")), nullptr);
    // This destroys the prototypes as well, so found must not be used from here on.
    enAIRegistry::instance().clear();
    EXPECT_EQ(enAIRegistry::instance().findPrototype(enName("gaHudAiMap")), nullptr);
}

// A row carries its class name twice, once in the table and once in the prototype it makes. When
// the two differ, the row is left out of the registry and a line is printed.
TEST(gaPrototypeLists, RowWhosePrototypeAnswersAnotherClassIsRejected) {
    static const enPrototypeRow<enAI> rows[] = {
        {1, "gaRightName", [] { return static_cast<enAI*>(new Named("gaWrongName")); }},
    };
    enAIRegistry::instance().clear();
    // The message goes to standard output, so the capture has to start before the registration and
    // end before the checks that read it.
    testing::internal::CaptureStdout();
    registerBehaviourRows(std::span(rows), "gaGameHooks");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(enAIRegistry::instance().prototypes().empty());
    // rfind() with position 0 can match only at the start, so this asks whether the output begins
    // with the label given to registerBehaviourRows().
    EXPECT_EQ(out.rfind("gaGameHooks: ", 0), 0u) << out;
}
