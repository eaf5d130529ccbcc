// anmGenFrontendControls: the controller options scene (the players' layout choices with their arrows,
// the force-feedback slider, the two set-up buttons, back and apply) and the set-up scene (a row and a
// binding text per action, the defaults button, a controller's type choice, back and apply).
#include "tools/animgen/anmGenFrontendControls.h"

#include <string>

#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "tools/animgen/anmGenContent.h"
#include "tools/animgen/anmGenParts.h"
#include "tools/animgen/anmGenFrontendChoice.h"
#include "tools/animgen/anmGenWidgets.h"

namespace anmFrontendControls {
// Builds the two controller scenes as data: each scene function fills its own descriptor list and
// returns it as text, and anmGenAddFrontendControls appends both texts to the output after the
// rows' texture and bank. The entities of a scene are tied together by button ids, which the
// paths, the slider and the type choice refer to, and by string keys, which the texts display. An
// id or key therefore has to change in all its uses at once. The header's extern declaration gives
// this const array external linkage, so code elsewhere can link to it.
const uint32_t kRowColours[4] = {0xFF2060A0, 0xFFE09000, 0xFF606060, 0xFF909090};
}  // namespace anmFrontendControls

using namespace anmFrontendControls;
using namespace anmFrontendChoice;

namespace {
/// A line of text in the large font, showing the value of the key.
anmEgg largeText(enEggDescriptorList& eggs, const char* name, float x, float y, const char* key) {
    anmEgg e = anmAdd2d(eggs, name, 3, x, y);
    // Slot 0 holds the text. setupScene puts a second behaviour in slot 1 of the returned entity,
    // so the slots must stay distinct.
    enPropertyList p = e.behaviour(0, "enUIText");
    p.writeInt("FontNo", anmWidgets::kLargeFont);
    // The literal stays empty because the words come from the key in "Text*" below.
    p.writeText("Text", "");
    p.writeInt("TextNo", 0);
    p.writeText("Text*", key);
    const float white[3] = {1, 1, 1};
    p.writeVec3("Colour", white);
    p.writeFloat("JustifyX", 0);
    p.writeFloat("JustifyY", 0);
    p.writeFloat("Scale", 1);
    p.writeBool("Eol at space?", false);
    p.writeInt("Eol Space No", 1);
    p.writeText("Display Hotkey", "");
    return e;
}

// The highlight starts on 6, the back button. Ids 1 to 3 form a column, then 4 and 5 and then 6
// and 7 stand side by side; down from either of the last two wraps to 1, while up from 1 goes to
// 6.
std::string optionsScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenPCControllerOptionsAI", 6);
    button(eggs, "Player1", "PLAYER 1", 1, {6, 0, 2, 0}, 100, 380);
    arrow(eggs, "Player1LeftArrow", 236, 384, false);
    largeText(eggs, "Player1Text", 260, 392, "Frontend/PCControllerOptions/Player1Text");
    arrow(eggs, "Player1RightArrow", 500, 384, true);
    button(eggs, "Player2", "PLAYER 2", 2, {1, 0, 3, 0}, 100, 330);
    arrow(eggs, "Player2LeftArrow", 236, 334, false);
    largeText(eggs, "Player2Text", 260, 342, "Frontend/PCControllerOptions/Player2Text");
    arrow(eggs, "Player2RightArrow", 500, 334, true);
    button(eggs, "ForceFeedbackButton", "FEEDBACK", 3, {2, 0, 4, 0}, 100, 280);
    // The track starts 8 left of the knob's lowest place: 360 - 8 = 352.
    anmAdd2d(eggs, "ForceFeedbackTrack", 3, float(kSliderMin) - 8, float(kSliderY), anmWidgets::kTrackBank);
    anmEgg knob = anmAdd2d(eggs, "ForceFeedbackSlider", 3, float(kSliderMin), float(kSliderY), anmWidgets::kKnobBank);
    {
        enPropertyList p = knob.behaviour(0, "enUISliderAI");
        // Has to equal the id of the FEEDBACK button above, which is what ties the slider to that
        // button's highlight.
        p.writeInt("Button ID", 3);
        p.writeText("Slider Value*", "Controller/ForceFeedback/Strength");
        p.writeInt("Step Size", 5);
        p.writeInt("Min Coord", kSliderMin);
        p.writeInt("Max Coord", kSliderMax);
        p.writeInt("X Offset", 0);
        p.writeInt("Y Offset", 0);
        p.writeText("Min Value*", "Null");
        p.writeText("Max Value*", "Null");
        p.writeText("Real Value*", "Null");
    }
    text(eggs, "ForceFeedbackText", 580, 286, "", "Controller/ForceFeedback/StrengthText");
    // The path reads up, right, down, left: up to 3, right to 5, down to 6. No button has id 0, so
    // left leads nowhere.
    button(eggs, "DefinePlayer1", "SET UP 1", 4, {3, 5, 6, 0}, 100, 220);
    button(eggs, "DefinePlayer2", "SET UP 2", 5, {3, 0, 7, 4}, 260, 220);
    text(eggs, "ControllerLabel0", 40, 160, "", "Frontend/ControllerOptions/ControllerLabel0");
    text(eggs, "ControllerLabel1", 40, 144, "", "Frontend/ControllerOptions/ControllerLabel1");
    button(eggs, "BtBack", "BACK", 6, {4, 7, 1, 0}, 100, 60);
    button(eggs, "BtApply", "APPLY", 7, {5, 0, 1, 6}, 420, 60);
    return anmGenSceneText(eggs);
}

std::string setupScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenPCControllerSetupAI", 1);
    largeText(eggs, "CS_Subtitle", kSubtitleX, kSubtitleY, "Frontend/ControllerSetup/Subtitle");
    // The rows stand where the screen lays them out on its first tick; the paths run down the list.
    struct Row {
        // Suffix of three strings: "Accel" gives the entity "CS_Accel", its text "CS_AccelText"
        // and the key "Frontend/ControllerSetup/Text/Accel".
        const char* action;
        const char* label;
        int id;
        // Ids skip from 5 to 9 and from 12 to 14, so neighbours are spelled out and not counted:
        // Brake goes down to 9 and Change View goes up to 5.
        Paths to;
    } rows[] = {
        {"Accel", "ACCELERATE", 1, {21, 0, 2, 0}},   {"Reverse", "REVERSE", 2, {1, 0, 3, 0}},
        {"TurnLeft", "STEER LEFT", 3, {2, 0, 4, 0}}, {"TurnRight", "STEER RIGHT", 4, {3, 0, 5, 0}},
        {"Brake", "BRAKE", 5, {4, 0, 9, 0}},         {"ChangeView", "CHANGE VIEW", 9, {5, 0, 10, 0}},
        {"LookBack", "LOOK BACK", 10, {9, 0, 11, 0}}, {"Reset", "RESET CAR", 11, {10, 0, 12, 0}},
        {"Pause", "PAUSE", 12, {11, 0, 14, 0}},
    };
    for (const Row& r : rows) {
        const std::string name = std::string("CS_") + r.action;
        // The button is made with the shared writer, then its picture is replaced by the wide row
        // bank. All rows start at the same place, 100 by 300, until the screen spreads them.
        button(eggs, name.c_str(), r.label, r.id, r.to, 100, 300).d->model2d = enResourceRef::fromPath(kRowBank);
        const std::string key = std::string("Frontend/ControllerSetup/Text/") + r.action;
        largeText(eggs, (name + "Text").c_str(), 420, 300, key.c_str());
    }
    button(eggs, "CS_Defaults", "DEFAULTS", 14, {12, 0, 20, 0}, 100, 76);
    // Stands in the same place and has the same paths as the defaults button; the paths of Pause,
    // Back and Apply name 14.
    button(eggs, "CS_TypeText", "TYPE", 13, {12, 0, 20, 0}, 100, 76);
    anmEgg type = largeText(eggs, "CS_TypeValue", 240, 84, "Frontend/ControllerSetup/TypeText");
    {
        enPropertyList m = type.behaviour(1, "gaFrontendSimpleMultistateAI");
        m.writeInt("Button ID", 13);
        m.writeBool("Left-Right Multistate", true);
        m.writeText("StringList*", "Frontend/ControllerSetup/TypeList");
        m.writeText("Value*", "Frontend/ControllerSetup/Type");
        // The same key largeText was given, so the text in slot 0 shows the current text of this
        // choice.
        m.writeText("CurrentText*", "Frontend/ControllerSetup/TypeText");
        m.writeBool("Carousel", false);
    }
    // The text and the choice are behaviours of one entity, so the group covers both.
    type.d->setGroup(2);
    text(eggs, "CS_GearText", 420, 84, "", "Frontend/ControllerSetup/GearUpHackText");
    button(eggs, "BtBack", "BACK", 20, {14, 21, 1, 0}, 100, 24);
    button(eggs, "BtApply", "APPLY", 21, {14, 0, 1, 20}, 420, 24);
    return anmGenSceneText(eggs);
}
}  // namespace

void anmGenAddFrontendControls(std::vector<anmGenFile>& out) {
    std::vector<uint32_t> colours(kRowColours, kRowColours + 4);
    out.push_back({"all/graphics/frontend/controls/row_tex.dxt", texGenWriteStream(anmGenCellTexture(colours))});
    std::vector<anmBankPart> parts;
    // Each part is one of the four cells of a single texture, in the order of kRowColours. The
    // name "row_tex" has to match the texture file written above.
    for (int i = 0; i < 4; ++i) parts.push_back(anmGenCellPart("row_tex", i, 4, 0, -kRowH, kRowW, kRowH));
    out.push_back({"all/graphics/frontend/controls/row.dxb", anmWriteBankFile(anmGenNumbered(parts))});
    const auto scene = [&](const char* name, const std::string& s) {
        out.push_back({std::string("pc/scenes/FrontendScreens/") + name + ".xml", std::vector<uint8_t>(s.begin(), s.end())});
    };
    scene("PCControllerOptions", optionsScene());
    scene("PCControllerSetup", setupScene());
}
