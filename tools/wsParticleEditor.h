// The particle editor: the particle record table in one list, its record commands, the copy
// buffer, and the tabbed "Edit Particle Record" dialog.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/wsUITreeView.h"
#include "engine/render/enParticleRecord.h"
#include "tools/wsEditorFileList.h"
#include "tools/wsToolWindows.h"

/// "Edit Particle Record": eleven tab pages over a copy of one record. Every field is a control of
/// its own id; a text that reads as no number keeps the field.
class wsParticleRecordDialog : public wsMessageHandler {
public:
    enum : int {
        kOk = 1, kCancel = 2, kRadioModel = 1500, kRadioTexture = 1501, kPrimitive = 1502, kFaceCamera = 1503,
        kRenderMode = 1504, kVisualType = 1505, kSpawnClass1 = 1510, kSpawnClass2 = 1511, kFirstTab = 1900
    };
    static constexpr int kTabs = 11;
    static const char* const kTabNames[kTabs];
    static const char* const kRenderModes[4];
    /// The control of field `index` on tab `tab` (in the order of the tab's labels), and of its flag.
    static int fieldId(int tab, int index) { return 2000 + tab * 100 + index; }
    static int flagId(int tab) { return 2000 + tab * 100 + 90; }

    wsParticleRecordDialog(const wsEditorFileList& models, const wsEditorFileList& images) : m_models(models), m_images(images) {}
    /// Edits the record in place; true when confirmed with OK.
    bool run(enParticleRecord& record);
    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    int shownTab() const { return m_tab; }
    /// The content's scroll position, 0..1000 (shown as fractions of 0.001).
    int scroll() const { return m_scroll; }
    wsUIDialog& dialog() { return m_dialog; }
    /// The render mode of a combo text: its index among the four names without regard to case, else 0.
    static int32_t renderModeOf(const char* text);

private:
    void fillPrimitive(bool model);
    void showTab(int tab);
    void readBack(int tab);

    const wsEditorFileList& m_models;
    const wsEditorFileList& m_images;
    wsUIDialog m_dialog;
    enParticleRecord* m_record = nullptr;
    int m_tab = 0;
    int m_scroll = 0;
    bool m_primitiveIsModel = true;
    bool m_accepted = false;
};

class wsParticleEditor : public wsToolWindow {
public:
    enum Command {
        FILE_CLOSE = 0, VIEW_REFRESH = 1, PARTICLE_NEW = 2, PARTICLE_RENAME = 3, PARTICLE_EDIT = 4, PARTICLE_REMOVE = 5,
        PARTICLE_CUT = 6, PARTICLE_COPY = 7, PARTICLE_PASTE = 8, HELP_VIEW = 9
    };
    enum ListId { RECORDS = 1 };

    wsParticleEditor();
    ~wsParticleEditor() override;
    void close() override;

    int listCount() const override { return 1; }
    wsUIListView* list(int index) override { return index == 0 ? &m_records : nullptr; }
    int listId(int index) const override { return index + 1; }
    wsUIListView& records() { return m_records; }
    /// A click on a record's row (the one list).
    void clickRow(int32_t row, bool add = false) { wsToolWindow::clickRow(RECORDS, row, add); }
    using wsToolWindow::clickRow;

    enName currentName() const { return m_currentName; }
    int32_t currentRow() const { return m_currentRow; }
    bool copyFilled() const { return m_copyFilled; }
    const std::vector<enParticleRecord>& copyBuffer() const { return m_buffer; }
    const wsEditorFileList& fileList(int i) const { return m_files[i]; }

protected:
    bool createControls() override;
    void destroyControls() override;
    void buildMenu() override;
    void fill() override;
    void onCommand(int id) override;
    void onNotify(int control, int code) override;

private:
    void start();
    void stop();
    std::vector<int32_t> selectedRows() const;
    void updateTitle();
    void select();
    void newRecord();
    void renameRecord();
    void editRecord();
    void removeRecords();
    void copyRecords();
    void pasteRecords();

    wsUIListView m_records;
    enName m_currentName;
    int32_t m_currentRow = -1;
    std::vector<enParticleRecord> m_buffer;
    bool m_copyFilled = false;
    bool m_started = false;
    wsEditorFileList m_files[3];  // models .gxm, textures .gxi, [gxi] source images .tga
};
