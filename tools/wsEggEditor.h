// The EGG editor: the scene's EGG lists and their EGGs in four report lists, the list and EGG
// commands, snapping, hatching, and the 3D cursor that shows and moves the current list.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/wsUITreeView.h"
#include "engine/core/enEggDescriptor.h"
#include "tools/wsEditorCursor.h"
#include "tools/wsEditorFileList.h"
#include "tools/wsToolWindows.h"

/// The small modal dialogs of the EGG editor: "Edit Name" (template 1028) and "Editor Options" (1008).
class wsEggNameDialog : public wsMessageHandler {
public:
    // Control ids inside the dialog. kOk and kCancel are 1 and 2, the same numbers that WS_EGG_OK
    // and WS_EGG_CANCEL have in the EGG property dialogs.
    static constexpr int kEdit = 1100, kOk = 1, kCancel = 2;
    /// True with the entered name when accepted.
    bool run(const std::string& start, std::string& out);
    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    wsUIDialog& dialog() { return m_dialog; }

private:
    wsUIDialog m_dialog;
    std::string m_start, m_entered;
    bool m_accepted = false;
};

// The editor holds one of these by value, and wsEggOptionsDialog::run takes it by non-const
// reference, so accepted settings land in the caller's own copy. The defaults lock nothing and
// select no grid axis.
struct wsEggEditorOptions {
    bool lockToNormal = false;
    bool lockToTerrain = false;
    float heightOffset = 0.0f;
    float snapDistance = 0.0f;  // never below 0
    // The bits combine: 5 (binary 101) selects X and Z and leaves Y alone, and 0 selects no axis.
    uint32_t gridAxes = 0;      // bit 0 X, bit 1 Y, bit 2 Z
    float gridSpacing[3] = {0, 0, 0};
};

class wsEggOptionsDialog : public wsMessageHandler {
public:
    // The numbers leave room for one control per axis after kGridX (1104 to 1106, before kSnap at
    // 1107), so a new control must not take an id in between.
    static constexpr int kHeight = 1101, kTerrain = 1102, kNormal = 1103, kGridX = 1104, kSnap = 1107, kSpacingX = 1108;
    bool run(wsEggEditorOptions& options);
    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

private:
    wsUIDialog m_dialog;
    // Not owned. It is null until it is pointed at options that live elsewhere, and those must
    // outlive its use.
    wsEggEditorOptions* m_options = nullptr;
    bool m_accepted = false;
};

class wsEggEditor : public wsToolWindow {
public:
    // The values are written out because they serve as command ids. CAMERA_FIRST to CAMERA_LAST is
    // a range of six, 21 to 26, so 22 to 25 are taken although no name shows it.
    enum Command {
        FILE_CLOSE = 0, DEBUG_DUMP = 1, HELP_VIEW = 2, VIEW_REFRESH = 3, OPTIONS_GENERAL = 4, LIST_NEW = 5, LIST_EDIT = 6,
        LIST_COPY = 7, LIST_REMOVE = 8, EGG_NEW = 9, EGG_RENAME = 10, EGG_EDIT = 11, EGG_REMOVE = 12, EGG_CUT = 13,
        EGG_COPY = 14, EGG_PASTE = 15, EGG_HATCH = 16, EGG_UNHATCH = 17, SNAP_GRID = 18, SNAP_FLOOR = 19, SNAP_NEAR = 20,
        CAMERA_FIRST = 21, CAMERA_LAST = 26, METHOD_3D = 27, METHOD_2D = 28
    };
    // These ids start at 1 while list indexes start at 0. The order must stay in step with
    // listId(), which only adds one.
    enum ListId { LISTS = 1, EGGS = 2, EGG_VIEW = 3, SLOT_VIEW = 4 };

    wsEggEditor();
    ~wsEggEditor() override;
    bool open(wsWindowHandle parent) override;
    void close() override;

    int listCount() const override { return 4; }
    wsUIListView* list(int index) override;
    // Index 0 gives LISTS (1) and index 3 gives SLOT_VIEW (4). A fifth list would need a new
    // ListId as well as a larger listCount().
    int listId(int index) const override { return index + 1; }
    wsUIListView& lists() { return m_lists; }
    wsUIListView& eggs() { return m_eggs; }
    wsUIListView& eggView() { return m_eggView; }
    wsUIListView& slotView() { return m_slotView; }

    enName currentList() const { return m_currentList; }
    enName currentEgg() const { return m_currentEgg; }
    int32_t currentIndex() const { return m_currentIndex; }
    int32_t cameraDirection() const { return m_cameraDirection; }
    int32_t editMethod() const { return m_editMethod; }
    wsEggEditorOptions& options() { return m_options; }
    const std::vector<bool>& selection() const { return m_selection; }
    wsEggEditorCursor* cursor() const { return m_holder.cursor(); }
    // The index is not checked and must be 0 to 4, the size of m_files.
    const wsEditorFileList& fileList(int i) const { return m_files[i]; }
    bool started() const { return m_started; }
    enEgg* helpEntity() const { return m_helpEntity.get(); }
    /// The model folder the file lists scan (data root, "all\graphics\").
    static std::string modelFolder();

protected:
    bool createControls() override;
    void destroyControls() override;
    void buildMenu() override;
    void fill() override;
    void onCommand(int id) override;
    void onNotify(int control, int code) override;
    void onUser(int n, uintptr_t wParam, intptr_t lParam) override;
    void onSize(int width, int height) override;

private:
    void start();
    void stop();
    enEggDescriptorList* currentDescriptors() const;
    enEggDescriptor* descriptorAt(int32_t index) const;
    void fillLists();
    void fillEggs(bool keepSelection);
    void fillEggView();
    void updateTitle();
    void refreshAll();
    void selectList();
    void makeEggCurrent();
    void saveSelection();
    void cursorRebuild(bool refreshToo);
    std::vector<int32_t> selectedEggs() const;

    void newList();
    void editList();
    void copyList();
    void removeLists();
    void newEgg();
    void renameEgg();
    void editEggs();
    void removeEggs();
    void copyEggs();
    void pasteEggs();
    void hatchEggs(bool hatch);
    void snapGrid();
    void snapFloor();
    void snapNear();
    void newEggFromCursor();
    void stepEgg(int step);
    void stepModel(int step);
    void generalOptions();
    void buildHelpEntity();
    void publishWavList();

    // Being the first member, it is constructed before the other members and destroyed after them.
    wsEggCursorHolder m_holder;
    std::vector<bool> m_selection;
    enEggHandle m_helpEntity;
    int32_t m_editMethod = 0;
    bool m_started = false;
    wsUIListView m_lists, m_eggs, m_eggView, m_slotView;
    enName m_currentList, m_currentEgg;
    // All four start at -1, which is no valid row, so a value must be checked before it is used as
    // an index.
    int32_t m_listIndex = -1, m_currentIndex = -1, m_lastIndex = -1, m_otherIndex = -1;
    // The order is a contract with the property dialogs, which take a pointer to such an array and
    // index it by number: 0 for 3D models, 1 and 3 for .gxp graphics, 2 and 4 for .gxb graphics.
    wsEditorFileList m_files[5];  // .gxm, .gxp, .gxb, [gxp] .tga, [gxb] .tga
    int32_t m_cameraDirection = 2;
    wsEggEditorOptions m_options;
    // Owned by the editor alone and freed with it. Whether there is something to paste is kept
    // apart, in m_hasCopy, so the two must be changed together.
    std::unique_ptr<enEggDescriptorList> m_copyBuffer;
    bool m_hasCopy = false;
};
