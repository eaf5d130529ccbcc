// The marker editor: the scene's marker lists, their markers and the "C" column of markers sharing
// the selected one's place, with list and marker commands, snaps and the 3D cursor "enCursor".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/wsUITreeView.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enMarker.h"
#include "tools/wsEditorCursor.h"
#include "tools/wsEditorFileList.h"
#include "tools/wsEggEditor.h"
#include "tools/wsToolWindows.h"

/// "Marker Editor" (template 1002): name box, type combo and the position of one marker.
class wsMarkerDialog : public wsMessageHandler {
public:
    // The position ids are not in axis order: y is 1019, z is 1020 and x is 1021. Name each
    // control by its constant; counting up from kX would go from x to the name box at 1022.
    static constexpr int kName = 1022, kType = 1023, kX = 1021, kY = 1019, kZ = 1020, kOk = 1, kCancel = 2;
    explicit wsMarkerDialog(const wsEditorFileList& types) : m_types(types) {}
    /// Edits the six words in place when accepted; `extra` are the three further values (999.0).
    bool run(enMarker& marker, const float extra[3]);
    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

private:
    // Held by reference, so the list passed to the constructor must outlive the dialog object. The
    // reference member also means a dialog cannot be assigned to another.
    const wsEditorFileList& m_types;
    wsUIDialog m_dialog;
    enMarker* m_marker = nullptr;
    bool m_accepted = false;
};

/// "Edit Multiple Markers" (template 1005): a type combo and a position offset.
class wsMultiMarkerDialog : public wsMessageHandler {
public:
    // Here the three offsets do run in axis order, 1028 to 1030, unlike the ids in wsMarkerDialog,
    // so code for one dialog cannot be carried over to the other by shifting the ids.
    static constexpr int kType = 1027, kX = 1028, kY = 1029, kZ = 1030, kOk = 1, kCancel = 2;
    explicit wsMultiMarkerDialog(const wsEditorFileList& types) : m_types(types) {}
    bool run(enVector3& offset);
    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

private:
    const wsEditorFileList& m_types;
    wsUIDialog m_dialog;
    enVector3* m_offset = nullptr;
    bool m_accepted = false;
};

class wsMarkerEditor : public wsToolWindow {
public:
    // The values are menu command ids, and their order is not the menu order: 18 has no name, and
    // MARKER_REVERSE comes after HELP_VIEW. The camera span 19 to 25 and the view span 26 to 32
    // hold seven ids each and touch, so widening the first would run into the second.
    enum Command {
        FILE_CLOSE = 0, DEBUG_DUMP = 1, VIEW_REFRESH = 2, OPTIONS_GENERAL = 3, LIST_NEW = 4, LIST_EDIT = 5, LIST_COPY = 6,
        LIST_REMOVE = 7, MARKER_NEW = 8, MARKER_EDIT = 9, MARKER_REMOVE = 10, MARKER_CUT = 11, MARKER_COPY = 12,
        MARKER_PASTE = 13, SNAP_GRID = 14, SNAP_FLOOR = 15, SNAP_NEAR = 16, SNAP_CEILING = 17, CAMERA_FIRST = 19,
        CAMERA_LAST = 25, VIEW_FIRST = 26, VIEW_LAST = 32, HELP_VIEW = 33, MARKER_REVERSE = 34
    };
    // These ids must stay equal to listId(), which returns the index plus one: indices 0, 1 and 2
    // give 1, 2 and 3. Adding a list means changing listCount() as well.
    enum ListId { LISTS = 1, SAME = 2, MARKERS = 3 };
    static constexpr const char* kCopyBuffer = "MarkerViewCopyBufferName";

    wsMarkerEditor();
    ~wsMarkerEditor() override;
    void close() override;

    int listCount() const override { return 3; }
    wsUIListView* list(int index) override;
    // The ids start at 1 while the indices start at 0, so a ListId value must be lowered by one
    // before it is used as an index.
    int listId(int index) const override { return index + 1; }
    wsUIListView& lists() { return m_lists; }
    wsUIListView& same() { return m_same; }
    wsUIListView& markers() { return m_markers; }
    /// Refills the marker rows (keeping the selection) and the "C" column.
    void refillMarkers() { fillMarkers(true); }

    // Returned by value, so the caller's copy does not follow later changes of the current list.
    enName currentList() const { return m_currentList; }
    int32_t currentMarker() const { return m_currentMarker; }
    int32_t cameraMode() const { return m_cameraMode; }
    int32_t viewMode() const { return m_viewMode; }
    bool copyFilled() const { return m_copyFilled; }
    wsEggEditorOptions& options() { return m_options; }
    wsMarkerEditorCursor* cursor() const { return m_holder.cursor(); }
    enEgg* viewEntity() const { return m_view.get(); }
    const wsEditorFileList& modelList() const { return m_models; }
    bool started() const { return m_started; }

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
    enMarkerList* currentMarkers() const;
    std::vector<int32_t> selectedRows() const;
    void fillLists();
    void fillMarkers(bool keepSelection);
    void fillSame();
    void updateTitle();
    void selectList();
    void takeSelection();
    void selectOnly(int32_t row);
    void afterEdit();
    void step(int by);

    void newList();
    void editList();
    void copyList();
    void removeLists();
    void newMarker();
    void editMarkers();
    void removeMarkers();
    void copyMarkers();
    void pasteMarkers();
    void reverseMarkers();
    void snapFloor();
    void snapGrid();
    void snapNear();
    void setCamera(int32_t mode);
    void setView(int32_t mode);

    wsMarkerCursorHolder m_holder;
    enEggHandle m_view;
    wsUIListView m_lists, m_same, m_markers;
    // The current list is remembered by name, not by pointer, so this member cannot dangle when a
    // list is removed or moved.
    enName m_currentList;
    // Both start at -1, which is no valid row, so test for a negative value before indexing with
    // either.
    int32_t m_listRow = -1, m_currentMarker = -1;
    std::vector<bool> m_selection;
    int32_t m_cameraMode = 2, m_viewMode = 1;
    bool m_copyFilled = false;
    bool m_started = false;
    wsEditorFileList m_models;
    wsEggEditorOptions m_options;
    int m_width = 600, m_height = 400;
};
