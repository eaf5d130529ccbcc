// enUIHooks: enters the widget behaviours into the core's registration list.
#include "engine/ui/enUIHooks.h"

#include "engine/core/enEngineRegistration.h"
#include "engine/ui/aiCycleCarColours.h"
#include "engine/ui/aiShowRoomCamera.h"
#include "engine/ui/enUIAtoBMover.h"
#include "engine/ui/enUIColourChanger.h"
#include "engine/ui/enUIController.h"
#include "engine/ui/enUIFollowAI.h"
#include "engine/ui/enUIFormattedTextAI.h"
#include "engine/ui/enUIGradientBoxAI.h"
#include "engine/ui/enUIMultiImageAI.h"
#include "engine/ui/enUIScaler.h"
#include "engine/ui/enUISliderAI.h"
#include "engine/ui/enUIText.h"
#include "engine/ui/enUITextButtonAI.h"
#include "engine/ui/enUITileBox.h"
#include "engine/ui/enUIValue.h"

namespace {
enAI* makeCycleCarColours() { return new aiCycleCarColours(); }
enAI* makeUIController() { return new enUIController(); }
enAI* makeUIText() { return new enUIText(); }
enAI* makeSlider() { return new enUISliderAI(); }
enAI* makeTextButton() { return new enUITextButtonAI(); }
enAI* makeFormattedText() { return new enUIFormattedTextAI(); }
enAI* makeFormattedText2() { return new enUIFormattedTextAI2(); }
template <class T>
enAI* make() { return new T(); }
}  // namespace

void enUIHooks::install() {
    // aiArray is not in the list: only the car boot makes one, by code.
    installEngineBehaviourRow({18, "enUIFormattedTextAI", makeFormattedText});
    installEngineBehaviourRow({19, "enUIFormattedTextAI2", makeFormattedText2});
    installEngineBehaviourRow({20, "enUITextButtonAI", makeTextButton});
    installEngineBehaviourRow({23, "enUIController", makeUIController});
    installEngineBehaviourRow({26, "enUIText", makeUIText});
    installEngineBehaviourRow({24, "enUIGradientBoxAI", make<enUIGradientBoxAI>});
    installEngineBehaviourRow({27, "enUITileBox", make<enUITileBox>});
    installEngineBehaviourRow({28, "enUISimpleTileBox", make<enUISimpleTileBox>});
    installEngineBehaviourRow({29, "enUIValue", make<enUIValue>});
    installEngineBehaviourRow({30, "enUIValue2d", make<enUIValue2d>});
    installEngineBehaviourRow({31, "enUIValue3d", make<enUIValue3d>});
    installEngineBehaviourRow({32, "enUIMultiImageAI", make<enUIMultiImageAI>});
    installEngineBehaviourRow({33, "enUISliderAI", makeSlider});
    installEngineBehaviourRow({35, "enUIAtoBMover", make<enUIAtoBMover>});
    installEngineBehaviourRow({36, "enUIScaler", make<enUIScaler>});
    installEngineBehaviourRow({37, "enUIColourChanger", make<enUIColourChanger>});
    installEngineBehaviourRow({41, "enUIFollowAI", make<enUIFollowAI>});
    installEngineBehaviourRow({42, "aiShowRoomCamera2", make<aiShowRoomCamera2>});
    installEngineBehaviourRow({43, "aiShowRoomCamera3", make<aiShowRoomCamera3>});
    installEngineBehaviourRow({45, "aiCycleCarColours", makeCycleCarColours});
}
