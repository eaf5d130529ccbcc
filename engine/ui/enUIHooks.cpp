// enUIHooks: enters the widget behaviours into the core's registration list.
#include "engine/ui/enUIHooks.h"

#include "engine/core/enEngineRegistration.h"
#include "engine/ui/aiAttachToEntity.h"
#include "engine/ui/aiBasic2DCursor.h"
#include "engine/ui/aiCloneTransform.h"
#include "engine/ui/aiCycleCarColours.h"
#include "engine/ui/aiEn2dController.h"
#include "engine/ui/aiEn2dManipulator.h"
#include "engine/ui/aiRotator.h"
#include "engine/ui/aiShowRoomCamera.h"
#include "engine/ui/aiWind.h"
#include "engine/ui/enUIAtoBMover.h"
#include "engine/ui/enUIBrowser.h"
#include "engine/ui/enUIColourChanger.h"
#include "engine/ui/enUIController.h"
#include "engine/ui/enUIFollowAI.h"
#include "engine/ui/enUIFormattedTextAI.h"
#include "engine/ui/enUIGradientBoxAI.h"
#include "engine/ui/enUILoadScene.h"
#include "engine/ui/enUIMultiImageAI.h"
#include "engine/ui/enUIScaler.h"
#include "engine/ui/enUIScreenHelperAI.h"
#include "engine/ui/enUIScrollerAI.h"
#include "engine/ui/enUISelectable.h"
#include "engine/ui/enUISimpleSliderAI.h"
#include "engine/ui/enUISliderAI.h"
#include "engine/ui/enUIText.h"
#include "engine/ui/enUITextButtonAI.h"
#include "engine/ui/enUITileBox.h"
#include "engine/ui/enUIValue.h"

namespace {
// The makers share one signature, no arguments and an enAI* result, so that each can be passed as
// the last field of a row. Each call builds a new default-constructed object and keeps no pointer
// to it, so it belongs to the caller.
enAI* makeCycleCarColours() { return new aiCycleCarColours(); }
enAI* makeUIController() { return new enUIController(); }
enAI* makeUIText() { return new enUIText(); }
enAI* makeSlider() { return new enUISliderAI(); }
enAI* makeTextButton() { return new enUITextButtonAI(); }
enAI* makeFormattedText() { return new enUIFormattedTextAI(); }
enAI* makeFormattedText2() { return new enUIFormattedTextAI2(); }
// Serves the classes without a maker of their own. T must have a default constructor and derive
// from enAI, or the row that names it does not compile.
template <class T>
enAI* make() { return new T(); }
}  // namespace

// Hands over one row per behaviour: a number, the class name as text and the maker. The numbers 14
// to 47 are each used once. Nothing at compile time ties the text to the maker, so check both when
// adding or copying a row.
void enUIHooks::install() {
    // aiArray is not in the list: only the car boot makes one, by code.
    installEngineBehaviourRow({14, "aiRotator", make<aiRotator>});
    installEngineBehaviourRow({15, "aiBasic2DCursor", make<aiBasic2DCursor>});
    installEngineBehaviourRow({16, "aiEn2dController", make<aiEn2dController>});
    installEngineBehaviourRow({17, "aiAttachToEntity", make<aiAttachToEntity>});
    // The text equals the name this class passes to the enAI constructor. Change the two together.
    installEngineBehaviourRow({18, "enUIFormattedTextAI", makeFormattedText});
    // The second variant derives from the first but needs its own row and maker. Built as the base
    // class it would measure with the scale and lose the shortening to "Max. String Width".
    installEngineBehaviourRow({19, "enUIFormattedTextAI2", makeFormattedText2});
    installEngineBehaviourRow({20, "enUITextButtonAI", makeTextButton});
    installEngineBehaviourRow({21, "enUIBrowser", make<enUIBrowser>});
    installEngineBehaviourRow({22, "enUISelectable", make<enUISelectable>});
    installEngineBehaviourRow({23, "enUIController", makeUIController});
    // Number 26 is entered ahead of 24 and 25. The number is written in the row and does not
    // follow from its place in this list, so keep number and name together when moving a line.
    installEngineBehaviourRow({26, "enUIText", makeUIText});
    installEngineBehaviourRow({24, "enUIGradientBoxAI", make<enUIGradientBoxAI>});
    installEngineBehaviourRow({25, "enUILoadScene", make<enUILoadScene>});
    installEngineBehaviourRow({27, "enUITileBox", make<enUITileBox>});
    // There is no include named after this class, nor after enUIValue2d, enUIValue3d or
    // enUIScreenHelperMovementAI below; their declarations arrive through the other includes, so
    // removing one that looks unrelated can break these rows.
    installEngineBehaviourRow({28, "enUISimpleTileBox", make<enUISimpleTileBox>});
    installEngineBehaviourRow({29, "enUIValue", make<enUIValue>});
    installEngineBehaviourRow({30, "enUIValue2d", make<enUIValue2d>});
    installEngineBehaviourRow({31, "enUIValue3d", make<enUIValue3d>});
    installEngineBehaviourRow({32, "enUIMultiImageAI", make<enUIMultiImageAI>});
    installEngineBehaviourRow({33, "enUISliderAI", makeSlider});
    installEngineBehaviourRow({34, "enUISimpleSliderAI", make<enUISimpleSliderAI>});
    installEngineBehaviourRow({35, "enUIAtoBMover", make<enUIAtoBMover>});
    installEngineBehaviourRow({36, "enUIScaler", make<enUIScaler>});
    installEngineBehaviourRow({37, "enUIColourChanger", make<enUIColourChanger>});
    installEngineBehaviourRow({38, "enUIScreenHelperAI", make<enUIScreenHelperAI>});
    installEngineBehaviourRow({39, "enUIScreenHelperMovementAI", make<enUIScreenHelperMovementAI>});
    installEngineBehaviourRow({40, "enUIScrollerAI", make<enUIScrollerAI>});
    installEngineBehaviourRow({41, "enUIFollowAI", make<enUIFollowAI>});
    // Only the variants numbered 2 and 3 get a row; the list has none for the bare name of their
    // include.
    installEngineBehaviourRow({42, "aiShowRoomCamera2", make<aiShowRoomCamera2>});
    installEngineBehaviourRow({43, "aiShowRoomCamera3", make<aiShowRoomCamera3>});
    installEngineBehaviourRow({44, "aiCloneTransform", make<aiCloneTransform>});
    installEngineBehaviourRow({45, "aiCycleCarColours", makeCycleCarColours});
    installEngineBehaviourRow({46, "aiWind", make<aiWind>});
    // The highest number in this list. A further row needs a number that no row here already has.
    installEngineBehaviourRow({47, "aiEn2dManipulator", make<aiEn2dManipulator>});
}
