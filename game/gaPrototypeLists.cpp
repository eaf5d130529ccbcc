// The game's prototype tables. A class is added at its place in the list when its subsystem lands.
#include "game/gaPrototypeLists.h"

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/enAI.h"
#include "engine/core/enXmlData.h"
#include "engine/sound/enAiSoundSource.h"
#include "game/camera/gaCameraDirectorAI.h"
#include "game/camera/gaCameraManagerAI.h"
#include "game/camera/gaCameraManagerParams.h"
#include "game/control/icont/gaIContAIManager.h"
#include "game/control/icont/gaIContDriverParams.h"
#include "game/frontend/gaFEScreenArcadeModeAI.h"
#include "game/frontend/gaFEScreenAudioOptionsAI.h"
#include "game/frontend/gaFEScreenBonusFMVAI.h"
#include "game/frontend/gaFEScreenCarSelectAI.h"
#include "game/frontend/gaFEScreenCareerModeAI.h"
#include "game/frontend/gaFEScreenCreditsAI.h"
#include "game/frontend/gaFEScreenDriverSelectAI.h"
#include "game/frontend/gaFEScreenDynamicRaceResultsAI.h"
#include "game/frontend/gaFEScreenEraSelectAI.h"
#include "game/frontend/gaFEScreenGameOptionsAI.h"
#include "game/frontend/gaFEScreenIntroMovieAI.h"
#include "game/frontend/gaFEScreenLoadingAI.h"
#include "game/frontend/gaFEScreenMainMenuAI.h"
#include "game/frontend/gaFEScreenMovieBrowser.h"
#include "game/frontend/gaFEScreenMultiplayerSelectAI.h"
#include "game/frontend/gaFEScreenNameAI.h"
#include "game/frontend/gaFEScreenNetworkGamesAI.h"
#include "game/frontend/gaFEScreenNetworkHostAI.h"
#include "game/frontend/gaFEScreenNetworkPreHostAI.h"
#include "game/frontend/gaFEScreenOptionsAI.h"
#include "game/frontend/gaFEScreenPCControllerOptionsAI.h"
#include "game/frontend/gaFEScreenPCControllerSetupAI.h"
#include "game/frontend/gaFEScreenPCGraphicsOptionsAI.h"
#include "game/frontend/gaFEScreenPCLoadSaveAI.h"
#include "game/frontend/gaFEScreenRaceOptionsAI.h"
#include "game/frontend/gaFEScreenRaceRetryAI.h"
#include "game/frontend/gaFEScreenSornfuryCarSelectAI.h"
#include "game/frontend/gaFEScreenSpecialModesAI.h"
#include "game/frontend/gaFEScreenSplitGameAI.h"
#include "game/frontend/gaFEScreenTitleScreenAI.h"
#include "game/frontend/gaFEScreenToolCarViewerAI.h"
#include "game/frontend/gaFEScreenToolMainMenuAI.h"
#include "game/frontend/gaFEScreenToolTrackSelectAI.h"
#include "game/frontend/gaFEScreenTrackSelectAI.h"
#include "game/frontend/gaFEScreenTrophyAI.h"
#include "game/frontend/gaFEScreenTrophyViewAI.h"
#include "game/frontend/gaFEScreenUnlockAI.h"
#include "game/frontend/gaFEScreenUpgradeInfoAI.h"
#include "game/frontend/gaFEScreenViewUpgradesAI.h"
#include "game/frontend/gaFrontendAI.h"
#include "game/frontend/ads/gaAdSurfaceAI.h"
#include "game/hud/gaHudAiAnalogNeedle.h"
#include "game/hud/gaHudAiArrow.h"
#include "game/hud/gaHudAiBlend.h"
#include "game/hud/gaHudAiBonus.h"
#include "game/hud/gaHudAiCarInfo.h"
#include "game/hud/gaHudAiCheckPoints.h"
#include "game/hud/gaHudAiDigitalGauge.h"
#include "game/hud/gaHudAiDigitalTacho.h"
#include "game/hud/gaHudAiLag.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/hud/gaHudAiMap.h"
#include "game/hud/gaHudAiMarker.h"
#include "game/hud/gaHudAiMessage.h"
#include "game/hud/gaHudAiOffCourse.h"
#include "game/hud/gaHudAiPolice.h"
#include "game/hud/gaHudAiPosition.h"
#include "game/hud/gaHudAiRaceGear.h"
#include "game/hud/gaHudAiRacePosition.h"
#include "game/hud/gaHudAiRaceSpeed.h"
#include "game/hud/gaHudAiRaceSpeedUnits.h"
#include "game/hud/gaHudAiRaceTimers.h"
#include "game/hud/gaHudAiRaceTransmission.h"
#include "game/hud/gaHudAiScore.h"
#include "game/hud/gaHudAiVoice.h"
#include "game/hud/gaHudLoader.h"
#include "game/hud/gaHudResetAi.h"
#include "game/network/gaAiNetworkManager.h"
#include "game/race/gaAttractModeAI.h"
#include "game/race/gaBootAICar.h"
#include "game/race/gaBootLandscapeAI.h"
#include "game/race/gaRaceStartCountdownAI.h"
#include "game/race/gaRaceBonusAI.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceCheckPointAI.h"
#include "game/race/gaRaceFinishAI.h"
#include "game/race/gaRaceFinishAreaAI.h"
#include "game/race/gaRaceStarterAI.h"
#include "game/race/gaGameController.h"
#include "game/race/gaRaceTimerAI.h"
#include "game/race/gaReplayPlaybackAI.h"
#include "game/race/gaVehicleResetManager.h"
#include "game/sound/gaAiRaceMusicPlayer.h"
#include "game/sound/gaAiRandomSound.h"
#include "game/sound/gaAiSoundManager.h"
#include "game/ui/gaFrontendArrowAI.h"
#include "game/ui/gaFrontendColourMultistateAI.h"
#include "game/ui/gaFrontendMenuButtonAI.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"
#include "game/ui/gaFrontendMultistateAI.h"
#include "game/ui/gaFrontendNetworkActivity.h"
#include "game/ui/gaFrontendPauseMenuAI.h"
#include "game/ui/gaFrontendPopupAI.h"
#include "game/ui/gaFrontendPositionerAI.h"
#include "game/ui/gaFrontendPulserAI.h"
#include "game/ui/gaFrontendStandardButtonAI.h"
#include "game/ui/gaFrontendTextButtonTiledAI.h"
#include "game/ui/gaFrontendCarMoverAI.h"
#include "game/ui/gaFrontendCarSpinnerAI.h"
#include "game/ui/gaFrontendCarViewCameraAI.h"
#include "game/ui/gaFrontendTitleAI.h"
#include "game/ui/gaFrontendCarXmlData.h"
#include "game/ui/gaFrontendDriverAI.h"
#include "game/ui/gaFrontendShowRoomCameraAI.h"
#include "game/ui/gaFrontendDriverXmlData.h"
#include "game/ui/gaFrontendTrackXmlData.h"
#include "game/world/gaAiSky.h"
#include "game/world/gaAiTunnelManager.h"
#include "game/world/gaCrowdBootAi.h"
#include "game/world/gaDriver.h"
#include "game/world/gaDriverPositions.h"
#include "game/world/gaEntityFUNCarSpline.h"
#include "game/world/gaEntitySpline.h"
#include "game/world/gaEntityUFOSpline.h"
#include "game/world/gaFunUFORay.h"
#include "game/world/gaFunWC.h"
#include "game/world/gaLensGlareAI.h"
#include "game/world/gaLimitsAI.h"
#include "game/world/gaParticleAI.h"
#include "game/world/gaPhysObjectCactusAI.h"
#include "game/world/gaPhysObjectSpawner.h"
#include "game/world/gaPhysicsImpact.h"
#include "game/world/gaPoliceManager.h"
#include "game/world/gaTestEn2dClippingAi.h"
#include "game/world/gaTestMaterialManipulatorAi.h"
#include "game/world/gaTestModelRenamerAi.h"
#include "game/world/gaTestOcclusionAi.h"
#include "game/world/gaTestParticleAI.h"
#include "game/world/gaTestReflectionSwitcherAi.h"
#include "game/world/gaTestSwitchesAi.h"
#include "game/world/gaTrain.h"
#include "game/world/gaVehicleParticleAI.h"
#include "game/world/traffic/gaRoadNetworkManager.h"
#include "game/world/traffic/gaTrafficManager.h"
#include "gaPhysicsManager/gaDefaultParamBrokerRegistration.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaPhysicsSwitchManager.h"
#include "gaPhysicsManager/gaProgressRaceXmlData.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"
#include "gaPhysicsManager/gaTyreDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleModificationsXml.h"
#include "gaPhysicsManager/gaVehicleSimple.h"

namespace {
// Pairs class names with functions that create the classes, so that objects can be made from a
// name alone. Each make<Base, T> instance returns a new T as a Base pointer, which lets unrelated
// classes share one table; T therefore needs a complete definition, a default constructor and Base
// as an accessible base class. One table holds behaviours and the other XML data records. The two
// functions at the end expose them without their unused first row, and gaGameHooks passes the
// results to the engine's registration calls. Nothing here keeps or deletes the objects that are
// made.
template <typename Base, typename T> Base* make() { return new T(); }

// Kept as arrays with a leading unused row so that an empty list is still a valid array.
const enPrototypeRow<enAI> kBehaviours[] = {
    {0, nullptr, nullptr},
    {1, "gaDefaultParamBrokerRegistration", make<enAI, gaDefaultParamBrokerRegistration>},
    {2, "gaAiNetworkManager", make<enAI, gaAiNetworkManager>},
    {3, "gaAiSoundManager", make<enAI, gaAiSoundManager>},
    {4, "gaAiRandomSound", make<enAI, gaAiRandomSound>},
    {5, "gaAiRaceMusicPlayer", make<enAI, gaAiRaceMusicPlayer>},
    {6, "gaFrontendCarSpinnerAI", make<enAI, gaFrontendCarSpinnerAI>},
    {7, "gaFrontendAI", make<enAI, gaFrontendAI>},
    {8, "gaFrontendBackgroundFaderAI", make<enAI, gaFrontendBackgroundFaderAI>},
    {9, "gaFrontendStandardButtonAI", make<enAI, gaFrontendStandardButtonAI>},
    {10, "gaFrontendPositionerAI", make<enAI, gaFrontendPositionerAI>},
    {11, "gaFrontendCarMoverAI", make<enAI, gaFrontendCarMoverAI>},
    {12, "gaFrontendArrowAI", make<enAI, gaFrontendArrowAI>},
    {13, "gaFrontendMultistateAI", make<enAI, gaFrontendMultistateAI>},
    {14, "gaFrontendPopupAI", make<enAI, gaFrontendPopupAI>},
    {15, "gaFrontendPauseMenuAI", make<enAI, gaFrontendPauseMenuAI>},
    {16, "gaFrontendPulserAI", make<enAI, gaFrontendPulserAI>},
    {17, "gaFrontendTitleAI", make<enAI, gaFrontendTitleAI>},
    {18, "gaFrontendEnabledButtonAI", make<enAI, gaFrontendEnabledButtonAI>},
    {19, "gaFrontendButtonUnlockerAI", make<enAI, gaFrontendButtonUnlockerAI>},
    {20, "gaFrontendDisablerAI", make<enAI, gaFrontendDisablerAI>},
    {21, "gaFrontendCupSpinnerAI", make<enAI, gaFrontendCupSpinnerAI>},
    {22, "gaFrontendTextButtonTiledAI", make<enAI, gaFrontendTextButtonTiledAI>},
    {23, "gaFrontendStandardTileAI", make<enAI, gaFrontendStandardTileAI>},
    {24, "gaFrontendShowRoomCameraAI", make<enAI, gaFrontendShowRoomCameraAI>},
    {25, "gaFrontendCarViewCameraAI", make<enAI, gaFrontendCarViewCameraAI>},
    {26, "gaFrontendSimpleMultistateAI", make<enAI, gaFrontendSimpleMultistateAI>},
    {27, "gaFrontendColourMultistateAI", make<enAI, gaFrontendColourMultistateAI>},
    {28, "gaFrontendMenuButtonAI", make<enAI, gaFrontendMenuButtonAI>},
    {29, "gaFrontendMenuButtonManagerAI", make<enAI, gaFrontendMenuButtonManagerAI>},
    {30, "gaFrontendCarColourCloneAI", make<enAI, gaFrontendCarColourCloneAI>},
    {31, "gaFrontendDriverAI", make<enAI, gaFrontendDriverAI>},
    {32, "gaFrontendNetworkActivity", make<enAI, gaFrontendNetworkActivity>},
    {33, "gaFrontendUpgradeButtonAI", make<enAI, gaFrontendUpgradeButtonAI>},
    {34, "gaFrontendUpgradeButtonManagerAI", make<enAI, gaFrontendUpgradeButtonManagerAI>},
    {35, "gaFrontendReplayButtonAI", make<enAI, gaFrontendReplayButtonAI>},
    {36, "gaFEScreenMainMenuAI", make<enAI, gaFEScreenMainMenuAI>},
    {37, "gaFEScreenMovieBrowser", make<enAI, gaFEScreenMovieBrowser>},
    {38, "gaFEScreenArcadeModeAI", make<enAI, gaFEScreenArcadeModeAI>},
    {39, "gaFEScreenLoadingAI", make<enAI, gaFEScreenLoadingAI>},
    {40, "gaFEScreenCarSelectAI", make<enAI, gaFEScreenCarSelectAI>},
    {41, "gaFEScreenSornfuryCarSelectAI", make<enAI, gaFEScreenSornfuryCarSelectAI>},
    {42, "gaFEScreenTrackSelectAI", make<enAI, gaFEScreenTrackSelectAI>},
    {43, "gaFEScreenToolMainMenuAI", make<enAI, gaFEScreenToolMainMenuAI>},
    {44, "gaFEScreenToolCarViewerAI", make<enAI, gaFEScreenToolCarViewerAI>},
    {45, "gaFEScreenToolTrackSelectAI", make<enAI, gaFEScreenToolTrackSelectAI>},
    {46, "gaFEScreenMultiplayerSelectAI", make<enAI, gaFEScreenMultiplayerSelectAI>},
    {47, "gaFEScreenNetworkGamesAI", make<enAI, gaFEScreenNetworkGamesAI>},
    {48, "gaFEScreenNetworkHostAI", make<enAI, gaFEScreenNetworkHostAI>},
    {49, "gaFEScreenNetworkPreHostAI", make<enAI, gaFEScreenNetworkPreHostAI>},
    {50, "gaFEScreenSplitGameAI", make<enAI, gaFEScreenSplitGameAI>},
    {51, "gaFEScreenRaceRetryAI", make<enAI, gaFEScreenRaceRetryAI>},
    {52, "gaFEScreenDriverSelectAI", make<enAI, gaFEScreenDriverSelectAI>},
    {53, "gaFEScreenCareerModeAI", make<enAI, gaFEScreenCareerModeAI>},
    {54, "gaFEScreenDynamicRaceResultsAI", make<enAI, gaFEScreenDynamicRaceResultsAI>},
    {55, "gaFEScreenSpecialModesAI", make<enAI, gaFEScreenSpecialModesAI>},
    {56, "gaFEScreenOptionsAI", make<enAI, gaFEScreenOptionsAI>},
    {57, "gaFEScreenAudioOptionsAI", make<enAI, gaFEScreenAudioOptionsAI>},
    {58, "gaFEScreenNameAI", make<enAI, gaFEScreenNameAI>},
    {59, "gaFEScreenGameOptionsAI", make<enAI, gaFEScreenGameOptionsAI>},
    {60, "gaFEScreenTitleScreenAI", make<enAI, gaFEScreenTitleScreenAI>},
    {61, "gaFEScreenIntroMovieAI", make<enAI, gaFEScreenIntroMovieAI>},
    {62, "gaFEScreenEraSelectAI", make<enAI, gaFEScreenEraSelectAI>},
    {63, "gaFEScreenTrophyAI", make<enAI, gaFEScreenTrophyAI>},
    {64, "gaFEScreenTrophyViewAI", make<enAI, gaFEScreenTrophyViewAI>},
    {65, "gaFEScreenCreditsAI", make<enAI, gaFEScreenCreditsAI>},
    {66, "gaFEScreenUpgradeInfoAI", make<enAI, gaFEScreenUpgradeInfoAI>},
    {67, "gaFEScreenRaceOptionsAI", make<enAI, gaFEScreenRaceOptionsAI>},
    {68, "gaFEScreenUnlockAI", make<enAI, gaFEScreenUnlockAI>},
    {69, "gaFEScreenBonusFMVAI", make<enAI, gaFEScreenBonusFMVAI>},
    {70, "gaFEScreenViewUpgradesAI", make<enAI, gaFEScreenViewUpgradesAI>},
    {71, "gaFEScreenPCControllerOptionsAI", make<enAI, gaFEScreenPCControllerOptionsAI>},
    {72, "gaFEScreenPCControllerSetupAI", make<enAI, gaFEScreenPCControllerSetupAI>},
    {73, "gaFEScreenPCGraphicsOptionsAI", make<enAI, gaFEScreenPCGraphicsOptionsAI>},
    {74, "gaFEScreenPCLoadSaveAI", make<enAI, gaFEScreenPCLoadSaveAI>},
    {75, "AISimulateeTransform", make<enAI, AISimulateeTransform>},
    {76, "gaPhysicsImpact", make<enAI, gaPhysicsImpact>},
    {77, "gaRaceStarterAI", make<enAI, gaRaceStarterAI>},
    {78, "gaRaceTimerAI", make<enAI, gaRaceTimerAI>},
    {79, "gaRaceFinishAI", make<enAI, gaRaceFinishAI>},
    {80, "gaRaceFinishAreaAI", make<enAI, gaRaceFinishAreaAI>},
    {81, "gaRaceStartCountdownAI", make<enAI, gaRaceStartCountdownAI>},
    {82, "gaRaceCentreLineAI", make<enAI, gaRaceCentreLineAI>},
    {83, "gaRaceBonusAI", make<enAI, gaRaceBonusAI>},
    {84, "gaRaceCheckPointAI", make<enAI, gaRaceCheckPointAI>},
    {85, "gaPhysObjectCactusAI", make<enAI, gaPhysObjectCactusAI>},
    {86, "gaPhysObjectSpawner", make<enAI, gaPhysObjectSpawner>},
    {87, "gaDriver", make<enAI, gaDriver>},
    {88, "gaTrain", make<enAI, gaTrain>},
    {89, "gaLimitsAI", make<enAI, gaLimitsAI>},
    {90, "gaHudAiScore", make<enAI, gaHudAiScore>},
    {91, "gaHudAiBonus", make<enAI, gaHudAiBonus>},
    {92, "gaHudAiLag", make<enAI, gaHudAiLag>},
    {93, "gaHudAiCheckPoints", make<enAI, gaHudAiCheckPoints>},
    {94, "gaHudAiRacePosition", make<enAI, gaHudAiRacePosition>},
    {95, "gaHudAiRaceTimers", make<enAI, gaHudAiRaceTimers>},
    {96, "gaHudAiRaceGear", make<enAI, gaHudAiRaceGear>},
    {97, "gaHudAiRaceSpeed", make<enAI, gaHudAiRaceSpeed>},
    {98, "gaHudAiRaceSpeedUnits", make<enAI, gaHudAiRaceSpeedUnits>},
    {99, "gaHudAiRaceTransmission", make<enAI, gaHudAiRaceTransmission>},
    {100, "gaHudLoader", make<enAI, gaHudLoader>},
    {101, "gaHudAiLayout", make<enAI, gaHudAiLayout>},
    {102, "gaHudAiAnalogNeedle", make<enAI, gaHudAiAnalogNeedle>},
    {103, "gaHudAiDigitalGauge", make<enAI, gaHudAiDigitalGauge>},
    {104, "gaHudAiDigitalTacho", make<enAI, gaHudAiDigitalTacho>},
    {105, "gaHudAiCarInfo", make<enAI, gaHudAiCarInfo>},
    {106, "gaHudAiMessage", make<enAI, gaHudAiMessage>},
    {107, "gaHudAiOffCourse", make<enAI, gaHudAiOffCourse>},
    {108, "gaHudResetAi", make<enAI, gaHudResetAi>},
    {109, "gaHudAiMap", make<enAI, gaHudAiMap>},
    {110, "gaHudAiVoice", make<enAI, gaHudAiVoice>},
    {111, "gaHudAiMap", make<enAI, gaHudAiMap>},
    {112, "gaHudAiMarker", make<enAI, gaHudAiMarker>},
    {113, "gaHudAiPolice", make<enAI, gaHudAiPolice>},
    {114, "gaHudAiArrow", make<enAI, gaHudAiArrow>},
    {115, "gaHudAiBlend", make<enAI, gaHudAiBlend>},
    {116, "gaHudAiPosition", make<enAI, gaHudAiPosition>},
    {117, "gaReplayPlaybackAI", make<enAI, gaReplayPlaybackAI>},
    {118, "gaAiSky", make<enAI, gaAiSky>},
    {119, "gaCameraManagerAI", make<enAI, gaCameraManagerAI>},
    {120, "gaPhysicsManager", make<enAI, gaPhysicsManager>},
    {121, "gaPhysicsSwitchManager", make<enAI, gaPhysicsSwitchManager>},
    {122, "gaBootAICar", make<enAI, gaBootAICar>},
    {123, "gaBootLandscapeAI", make<enAI, gaBootLandscapeAI>},
    {124, "gaVehicleSimple", make<enAI, gaVehicleSimple>},
    {125, "gaSwitchableLODVehicle", make<enAI, gaSwitchableLODVehicle>},
    {126, "gaVehicleParticleAI", make<enAI, gaVehicleParticleAI>},
    {127, "gaGameController", make<enAI, gaGameController>},
    {128, "gaIContAIManager", make<enAI, gaIContAIManager>},
    {129, "gaRoadNetworkManager", make<enAI, gaRoadNetworkManager>},
    {130, "gaPoliceManager", make<enAI, gaPoliceManager>},
    {131, "enAiSoundSource", make<enAI, enAiSoundSource>},
    {132, "enAiSoundSource2d", make<enAI, enAiSoundSource2d>},
    {133, "gaVehicleResetManager", make<enAI, gaVehicleResetManager>},
    {134, "gaAttractModeAI", make<enAI, gaAttractModeAI>},
    {135, "gaTrafficManager", make<enAI, gaTrafficManager>},
    {136, "gaCrowdBootAi", make<enAI, gaCrowdBootAi>},
    {137, "gaEntitySpline", make<enAI, gaEntitySpline>},
    {138, "gaEntityUFOSpline", make<enAI, gaEntityUFOSpline>},
    {139, "gaEntityFUNCarSpline", make<enAI, gaEntityFUNCarSpline>},
    {140, "gaFunUFORay", make<enAI, gaFunUFORay>},
    {141, "gaFunWC", make<enAI, gaFunWC>},
    {142, "gaLensGlareAI", make<enAI, gaLensGlareAI>},
    {143, "gaParticleAI", make<enAI, gaParticleAI>},
    {144, "gaAiTunnel", make<enAI, gaAiTunnel>},
    {145, "gaAiTunnelManager", make<enAI, gaAiTunnelManager>},
    {146, "gaCameraDirectorAI", make<enAI, gaCameraDirectorAI>},
    {147, "gaTestSwitchesAi", make<enAI, gaTestSwitchesAi>},
    {148, "gaTestReflectionSwitcherAi", make<enAI, gaTestReflectionSwitcherAi>},
    {149, "gaTestModelRenamerAi", make<enAI, gaTestModelRenamerAi>},
    {150, "gaTestMaterialManipulatorAi", make<enAI, gaTestMaterialManipulatorAi>},
    {151, "gaTestParticleAI", make<enAI, gaTestParticleAI>},
    {152, "gaTestOcclusionAi", make<enAI, gaTestOcclusionAi>},
    {153, "gaTestEn2dClippingAi", make<enAI, gaTestEn2dClippingAi>},
    {154, "gaAdsBillboardAI", make<enAI, gaAdsBillboardAI>},
    {155, "gaAdsDecalAI", make<enAI, gaAdsDecalAI>},
    {156, "gaAds3DObjectAI", make<enAI, gaAds3DObjectAI>},
};
// The same layout as the behaviour table, but every creator returns an enXmlData pointer, so
// behaviours and data records cannot be mixed in one list. The number in each row equals its index
// in the array: gaDriverPositions has number 10 and sits at index 10. A new class needs its header
// included above, because make calls its constructor, and its row must come after the empty one,
// which is dropped before the table is handed out. The name is a plain string that the compiler
// does not check against the class beside it.
const enPrototypeRow<enXmlData> kXmlData[] = {
    {0, nullptr, nullptr},
    {1, "gaIContDriverParams", make<enXmlData, gaIContDriverParams>},
    {2, "gaCameraManagerParams", make<enXmlData, gaCameraManagerParams>},
    {3, "gaVehicleDescriptorXml", make<enXmlData, gaVehicleDescriptorXml>},
    {4, "gaTyreDescriptorXml", make<enXmlData, gaTyreDescriptorXml>},
    {5, "gaVehicleModificationsXml", make<enXmlData, gaVehicleModificationsXml>},
    {6, "gaFrontendCarXmlData", make<enXmlData, gaFrontendCarXmlData>},
    {7, "gaFrontendTrackXmlData", make<enXmlData, gaFrontendTrackXmlData>},
    {8, "gaProgressRaceXmlData", make<enXmlData, gaProgressRaceXmlData>},
    {9, "gaFrontendDriverXmlData", make<enXmlData, gaFrontendDriverXmlData>},
    {10, "gaDriverPositions", make<enXmlData, gaDriverPositions>},
};
}  // namespace

// Takes the row count from the array itself, so adding a row needs no change here. The array has
// 157 rows, numbered 0 to 156, and subspan(1) leaves 156. Positions in the result are therefore
// one less than the row numbers: element 0 is number 1, gaDefaultParamBrokerRegistration, and
// element 155 is number 156, gaAds3DObjectAI. If only the empty row were left, the result would be
// an empty span. Were that row removed, the first real class would be dropped instead. The span
// does not own the rows; it points into a static array that lasts as long as the program.
std::span<const enPrototypeRow<enAI>> gameBehaviourTable() { return std::span(kBehaviours).subspan(1); }

// Skips the empty row in the same way: 11 rows become 10, from gaIContDriverParams at element 0 to
// gaDriverPositions at element 9. The null name and null creator in the skipped row never reach
// registerDataRecords, so the registration loop is not handed a row without a class. Callers get a
// read-only view and must not expect a copy they can change.
std::span<const enPrototypeRow<enXmlData>> gameXmlDataTable() { return std::span(kXmlData).subspan(1); }
