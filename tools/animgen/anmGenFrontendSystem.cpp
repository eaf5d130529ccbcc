// anmGenFrontendSystem: the option and developer screens' scenes: selectors with arrows and value texts,
// the four saved-game slots with their popups in groups 2 to 11, the developer menu's rows, the tool track
// screen's lists, and the car viewer's turning car with its wheels and camera.
#include "tools/animgen/anmGenFrontendSystem.h"

#include <cstdio>
#include <string>

#include "engine/core/enEggDescriptor.h"
#include "tools/animgen/anmGenContent.h"
#include "tools/animgen/anmGenFrontendChoice.h"
#include "tools/animgen/anmGenParts.h"
#include "tools/animgen/anmGenWidgets.h"

using namespace anmFrontendChoice;
using namespace anmFrontendSystem;

namespace {
// Builds eight buttons: six option rows with ids 1 to 6 from the top, then BACK (7) and APPLY (8)
// along the bottom. The braces after a button's id give the ids reached by up, right, down and
// left, with 0 where no neighbour is given.
std::string graphicsOptionsScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenPCGraphicsOptionsAI", 7);
    const char* rows[6][2] = {{"BtAdapter", "ADAPTER"},      {"BtHW", "HARDWARE T&L"}, {"BtResolution", "RESOLUTION"},
                              {"BtColorDepth", "COLOUR DEPTH"}, {"BtFullScreen", "FULL SCREEN"}, {"BtSpecialFX", "EFFECTS"}};
    for (int k = 0; k < 6; ++k) {
        const int id = k + 1;
        // The rows stand 48 apart, from 400 for the first down to 160 for the sixth, which leaves
        // room for the bottom pair at 60.
        const float y = 400 - 48.0f * float(k);
        // Up from row 1 wraps to BACK (7), and id + 1 takes row 6 down to BACK as well, so the
        // last row needs no case of its own.
        button(eggs, rows[k][0], rows[k][1], id, {k == 0 ? 7 : id - 1, 0, id + 1, 0}, 40, y);
        // The arrows and the value text are named from the row's entity, as in
        // "BtAdapterLeftArrow" and "BtAdapterText", so renaming a row renames all three. The value
        // text starts empty.
        arrow(eggs, (std::string(rows[k][0]) + "LeftArrow").c_str(), 176, y + 8, false);
        arrow(eggs, (std::string(rows[k][0]) + "RightArrow").c_str(), 600, y + 8, true);
        text(eggs, (std::string(rows[k][0]) + "Text").c_str(), 200, y + 12, "");
    }
    button(eggs, "BtBack", "BACK", 7, {6, 8, 1, 0}, 100, 60);
    // No row's path leads to 8: APPLY is reached by going right from BACK, and left returns there.
    button(eggs, "BtApply", "APPLY", 8, {6, 0, 1, 7}, 420, 60);
    return anmGenSceneText(eggs);
}

// Ids written out here run on without a gap: 4 to 7 for the slots, then 8 to 19 for the popups. A
// button added in between shifts every id after it.
std::string loadSaveScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenPCLoadSaveAI", 1);
    menuRow(eggs, "Load", "LOAD");
    menuRow(eggs, "Save", "SAVE");
    menuRow(eggs, "Delete", "DELETE");
    text(eggs, "MessageText", 40, 440, "", "Frontend/PCLoadSave/MessageText");
    for (int n = 0; n < 4; ++n) {
        const std::string slot = "SavedGame" + std::to_string(n);
        // The percentage and the day and time are keyed under FileInfo/SavedGameData, but the
        // slot's name is keyed under Frontend/PCLoadSave, with no suffix.
        const std::string data = "FileInfo/SavedGameData/" + slot;
        // Slots stand at 330, 266, 202 and 138. A border is 48 high, so the step of 64 leaves 16
        // clear between two of them.
        const float y = kSlotTopY - kSlotStep * float(n);
        // Drawn before its texts (higher priorities draw first).
        anmAdd2d(eggs, slot.c_str(), 3, kSlotX, y, kBorderBank).d->setDrawPriority(4);
        text(eggs, (slot + "Name").c_str(), kSlotX, y, "", ("Frontend/PCLoadSave/" + slot).c_str());
        text(eggs, (slot + "Percentage").c_str(), kSlotX, y, "", (data + "Percentage").c_str());
        char label[16];
        // Entity names and keys count slots from 0, but the player reads 1 to 4: SavedGame0 is
        // labelled "SLOT 1". The slot's button below reuses the label.
        std::snprintf(label, sizeof label, "SLOT %d", n + 1);
        text(eggs, (slot + "Text").c_str(), kSlotX, y, label);
        text(eggs, (slot + "DayTime").c_str(), kSlotX, y, "", (data + "DayTime").c_str());
        // The slot's button beside its border: 4 to 7, stepping up and down the slots.
        button(eggs, ("Slot" + std::to_string(n)).c_str(), label, 4 + n, {n == 0 ? 7 : 3 + n, 0, n == 3 ? 4 : 5 + n, 0}, 160, y + 8);
    }
    // The popups: a line and its buttons, each popup an entity group of its own.
    const struct {
        int group;
        const char* line;
        // Null where the line is fixed text. The two save results have an empty line and a key
        // instead.
        const char* key;
        // A popup takes the ids from first to first + count - 1, and these must not overlap: group
        // 3 has 9 and 10, so group 4 starts at 11.
        int first, count;  // the popup's button ids
    } popups[] = {
        {2, "There is no saved game in this slot.", nullptr, 8, 1}, {3, "Overwrite this saved game?", nullptr, 9, 2},
        {4, "Load successful", nullptr, 11, 1},                      {5, "Error loading File.", nullptr, 12, 1},
        {6, "", "Frontend/PCLoadSave/SaveSuccessfulText", 13, 1},    {7, "", "Frontend/PCLoadSave/SaveFailedText", 14, 1},
        {8, "Delete this saved game?", nullptr, 15, 2},              {9, "Delete successful", nullptr, 17, 1},
        {10, "Error deleting File.", nullptr, 18, 1},                {11, "There is no saved game in this slot.", nullptr, 19, 1},
    };
    for (const auto& p : popups) {
        const std::string g = std::to_string(p.group);
        // The text and each button must be put in the popup's group one by one; an entity added
        // without setGroup would not belong to its popup.
        text(eggs, ("Popup" + g + "Text").c_str(), 200, 200, p.line, p.key).d->setGroup(p.group);
        if (p.count == 1) {
            button(eggs, ("Popup" + g + "Ok").c_str(), "OK", p.first, {0, 0, 0, 0}, 260, 140).d->setGroup(p.group);
        } else {
            // Any count other than 1 gives a YES and NO pair linked sideways: in group 3, right
            // from YES (9) goes to 10, and left from NO goes back to 9.
            button(eggs, ("Popup" + g + "Yes").c_str(), "YES", p.first, {0, p.first + 1, 0, 0}, 180, 140).d->setGroup(p.group);
            button(eggs, ("Popup" + g + "No").c_str(), "NO", p.first + 1, {0, 0, 0, p.first}, 340, 140).d->setGroup(p.group);
        }
    }
    return anmGenSceneText(eggs);
}

std::string toolMainMenuScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenToolMainMenuAI", 2);
    const char* rows[12][2] = {{"ArcadeMode", "ARCADE"},         {"QuickRace", "QUICK RACE"},    {"CareerMode", "CAREER"},
                               {"SpecialsMode", "SPECIALS"},     {"Multiplayer", "MULTIPLAYER"}, {"Options", "OPTIONS"},
                               {"LoadSave", "LOAD / SAVE"},       {"TrophyView", "TROPHIES"},     {"DebugCarViewer", "CAR VIEWER"},
                               {"DebugTrackSelect", "TOOL TRACK"}, {"DebugAttractTest", "ATTRACT TEST"}, {"Quit", "QUIT"}};
    // menuRow is given neither an id nor a place, so treat the order of the table as part of the
    // layout.
    for (const auto& r : rows) menuRow(eggs, r[0], r[1]);
    return anmGenSceneText(eggs);
}

// Seven setting rows with ids 1 to 7, and RACE as 8, close one vertical ring: up from 1 and down
// from 7 both reach RACE, whose own paths lead to 7 and 1.
std::string toolTrackScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenToolTrackSelectAI", 1);
    const char* rows[7][2] = {{"Track", "TRACK"},         {"Config", "LAYOUT"},        {"Opponents", "CARS"},
                              {"NumLaps", "LAPS"},         {"FinishType", "FINISH"},     {"TrackModelType", "TRACK MODEL"},
                              {"CarModelType", "CAR MODEL"}};
    for (int k = 0; k < 7; ++k) {
        const int id = k + 1;
        const float y = 410 - 46.0f * float(k);
        // One row name yields the button, the value widget and three keys: "Track" gives
        // "BtTrack", "TrackValue" and the keys ending in Track, TrackList and TrackText.
        const std::string base = std::string("Frontend/ToolTrackSelect/") + rows[k][0];
        button(eggs, (std::string("Bt") + rows[k][0]).c_str(), rows[k][1], id, {k == 0 ? 8 : id - 1, 0, id + 1, 0}, 40, y);
        // The value widget takes the same id as its row's button, so the two must stay in step.
        screenMultistate(eggs, (std::string(rows[k][0]) + "Value").c_str(), id, (base + "List").c_str(), base.c_str(),
                         (base + "Text").c_str(), 200, y + 8);
    }
    button(eggs, "BtRace", "RACE", 8, {7, 0, 1, 0}, 420, 60);
    return anmGenSceneText(eggs);
}

std::string carViewerScene() {
    enEggDescriptorList eggs;
    addFrame(eggs, "gaFEScreenToolCarViewerAI", 1);
    // The car first: it turns before the screen places the wheels around it.
    anmEgg car = showroomCar(eggs, "Car0", false);
    {
        // The spinner and the camera take behaviour slots 1 and 2, leaving slot 0 as showroomCar
        // set it.
        car.behaviour(1, "gaFrontendCarSpinnerAI");
        enPropertyList c = car.behaviour(2, "gaFrontendCarViewCameraAI");
        c.writeFloat("Speed", 0.03f);
        const float rotation[3] = {0.35f, 0.0f, 0.0f};
        c.writeVec3("Rotation", rotation);
        c.writeFloat("Distance", 7.0f);
        c.writeFloat("Zoom speed", 0.1f);
        c.writeFloat("FOV", 0.9f);
        c.writeInt("Cam index", 0);
        const float offset[3] = {0.0f, 1.2f, -7.0f};
        c.writeVec3("Offset", offset);
        c.writeBool("Disable Input", false);
    }
    showroomWheels(eggs);
    anmAdd2d(eggs, "CarName", 3, kCarNameX, kCarNameY, kCarNameBank);
    text(eggs, "Hint", 40, 40, "LEFT / RIGHT: CAR   ESC: BACK");
    return anmGenSceneText(eggs);
}
}  // namespace

// Appends the border's texture and bank, then five scenes, and leaves the entries already in the
// list alone.
void anmGenAddFrontendSystem(std::vector<anmGenFile>& out) {
    out.push_back({"all/graphics/frontend/tiles/fileborder_tex.dxt", texGenWriteStream(anmGenCellTexture({kBorderColour}))});
    // The part names the texture by the leaf of the path above, so the two must change together.
    // It begins kBorderH above the pen, which puts the pen at its lower left corner: slot 0's
    // border covers x 300 to 540 and y 330 to 378.
    out.push_back({"all/graphics/frontend/tiles/fileborder.dxb",
                   anmWriteBankFile(anmGenNumbered({anmGenCellPart("fileborder_tex", 0, 1, 0, -kBorderH, kBorderW, kBorderH)}))});
    const auto scene = [&](const char* name, const std::string& s) {
        // The name may hold a folder: "Tool/MainMenu" becomes
        // pc/scenes/FrontendScreens/Tool/MainMenu.xml.
        out.push_back({std::string("pc/scenes/FrontendScreens/") + name + ".xml", std::vector<uint8_t>(s.begin(), s.end())});
    };
    scene("PCGraphicsOptions", graphicsOptionsScene());
    scene("PCLoadSave", loadSaveScene());
    // The Tool folder keeps this menu apart from the front end's own MainMenu.xml, which would
    // otherwise have the same path.
    scene("Tool/MainMenu", toolMainMenuScene());
    scene("Tool/TrackSelect", toolTrackScene());
    scene("Tool/CarViewer", carViewerScene());
}
