// The in-game model viewer: a text menu over the 3D view that adds, selects and removes models,
// flips their switch nodes, spins or flies the camera and keeps three set-ups in files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enMatrix44.h"

class aiViewerShell : public enAI {
public:
    enum Command : int {
        MODELS = 0, ADD = 1, ADD_FIRST = 3, REMOVE = 23, REMOVE_FIRST = 24, SELECT = 44, SELECT_FIRST = 45,
        SWITCHES = 65, SWITCH_FIRST = 66, FLAGS = 86, TOGGLE_VISIBILITY_LOCK = 87, TOGGLE_REFLECTOR = 88,
        TEXTURES = 90, TEXTURE_FIRST = 91, CAMERA = 111, AUTOSPIN = 112, CONTROL_AUTOSPIN = 113, FREECAM = 114,
        CONFIG = 115, LOAD_SLOT_1 = 116, SAVE_SLOT_1 = 121, MISC = 126, RELOAD_FILE_LIST = 127, RELOAD_MODELS = 128
    };
    static constexpr int kListLength = 20;  // entries of one list shown at once
    static constexpr int kTextLines = 35;
    static constexpr int kVersion = 2;

    struct MenuEntry {
        int level = 0;  // 0 top heading, 1 item or sub-heading, 2 leaf
        std::string text;
        std::string display;
        int id = 0;
        int parent = -1;
    };
    struct Model {
        std::string path;     // the resource path and the EGG's name
        std::string display;  // the menu's text
        bool visibilityLocked = false;
        bool reflector = false;
        bool course = false;
        enEggHandle egg;
    };

    aiViewerShell() : enAI("aiViewerShell", -1) {}
    ~aiViewerShell() override;
    enAI* create() const override { return new aiViewerShell(); }
    /// Camera, lists and text lines as at the viewer's start; reads "model.cfg" and builds the menu.
    void start(enEgg* egg) override;
    /// Input, camera, menu and text lines of one tick.
    void update(enEgg* egg) override;

    /// Runs a menu command as if chosen.
    void choose(int id);
    /// The display text of a menu entry: upper case, "\" as "/", "_" as "-".
    static std::string displayText(const std::string& text);
    /// The model list of a "model.cfg" text: lines ending at CR (the next starting two bytes on),
    /// blanks skipped, lower case with "\", cut after "graphics\" and from ".gxm" on.
    static std::vector<std::string> parseModelList(const char* bytes, size_t size);
    /// The set-up of a slot as bytes; and those bytes read back into this viewer (false with one line
    /// naming `file` and nothing changed when they are not a whole set-up of this version).
    std::vector<uint8_t> setupBytes() const;
    bool applySetup(const uint8_t* bytes, size_t size, const char* file);
    /// "viewcfg%d.DAT" of slot 1..3 under the data root.
    static std::string slotPath(int slot);

    // What tests and the overlay read.
    const std::vector<MenuEntry>& menu() const { return m_menu; }
    const std::vector<std::string>& modelList() const { return m_modelList; }
    const std::vector<Model>& models() const { return m_models; }
    int selected() const { return m_selected; }
    int cameraMode() const { return m_cameraMode; }
    int cameraSpeed() const { return m_cameraSpeed; }
    float distance() const { return m_distance; }
    float spin() const { return m_spin; }
    const std::string& message() const { return m_message; }
    int messageTicks() const { return m_messageTicks; }
    bool menuOpen() const { return m_menuOpen; }
    /// The lines shown now (header lines first) and which of them is highlighted (-1 none).
    const std::vector<std::string>& lines() const { return m_lines; }
    int highlightedLine() const { return m_highlightLine; }
    int highlighted() const { return m_highlight; }
    bool maxMenuError() const { return m_messageTicks > 0 && m_message == "MAX MENU ERROR"; }
    /// The text EGGs (null once gone).
    enEgg* textEgg(int i) const { return i >= 0 && i < int(m_text.size()) ? m_text[size_t(i)].get() : nullptr; }
    /// The switch labels of the selected model, as the menu shows them.
    const std::vector<std::string>& switchLabels() const { return m_switchLabels; }
    /// The texture names the selected model's meshes use (the TEXTURES list; choosing one does nothing).
    const std::vector<std::string>& textures() const { return m_textures; }
    void setMessage(const char* text, int ticks = 40);
    /// Opens or closes the menu; opens an entry (its parent must be open) with its children shown.
    void setMenuOpen(bool open) { m_menuOpen = open; }
    void openEntry(int id);

private:
    void readModelList();
    void buildMenu();
    void addEntry(int level, const std::string& text, int id, int parent);
    void refreshVisibility();
    void rebuildSwitches();
    void addModel(size_t listIndex);
    void selectModel(size_t index);
    void removeModel(size_t index);
    void toggleSwitch(size_t index);
    void saveSlot(int slot);
    void loadSlot(int slot);
    enEgg* makeModelEgg(const std::string& path);
    void killModels();
    void steerCamera();
    void spinModels();
    void runMenuInput();
    std::vector<int> shownEntries() const;
    void drawLines();

    std::vector<MenuEntry> m_menu;
    std::vector<std::string> m_modelList;
    std::vector<Model> m_models;
    std::vector<std::string> m_switchLabels;
    std::vector<std::string> m_textures;
    std::vector<enEggHandle> m_text;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_drawn;  // what each text EGG holds, so unchanged lines are left alone
    std::vector<int> m_drawnHighlight;
    std::vector<int> m_open;  // the opened entries, outermost first
    int m_selected = -1;
    int m_cameraMode = 0;
    int m_cameraSpeed = 0;
    float m_distance = 1.0f;
    float m_spin = 0.0f;
    float m_spinAngles[2] = {0, 0};
    float m_spinRates[2] = {0, 0};
    int m_scroll[3] = {0, 0, 0};  // model, switch and texture lists
    int m_removeScroll = 0;
    std::string m_message;
    int m_messageTicks = 0;
    int m_highlight = 0;  // among the shown entries
    int m_highlightLine = -1;
    bool m_menuOpen = false;
    int m_repeat = 0;  // ticks an arrow has been held, for the key repeat
};
