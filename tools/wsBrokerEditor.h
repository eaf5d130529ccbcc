// The broker editor: a tree of every broker key and value, its value and branch dialogs, and the
// commands that create, edit, copy, remove and flag values.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/wsUITreeView.h"
#include "engine/core/enBrokerValue.h"
#include "tools/wsEditParamsWindow.h"
#include "tools/wsToolWindows.h"

/// "Edit Broker Value" (template 1001): the working value and the controls that edit it.
class wsBrokerValueDialog : public wsMessageHandler {
public:
    static constexpr int kOk = 1198, kCancel = 1199, kEditXml = 3;
    static constexpr int kPersistent = 1180, kPlayerState = 1181, kOptions = 1182;
    static constexpr int kType = 500, kChoice = 501, kName = 502, kGroup = 503;
    static constexpr int kFirstValue = 600;  // 16 controls per type: 600 + 16 x type + i
    static constexpr int kSelectionChange = 1 << 16;  // a combo's selection change, in WM_COMMAND's high word

    wsBrokerValueDialog();
    /// The value the dialog starts from (copied); its key, type, payload, flags and group.
    void setValue(const enBrokerValue& value) { m_value.copyFrom(value); }
    enBrokerValue& value() { return m_value; }
    /// True when accepted.
    bool run();
    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    wsUIDialog& dialog() { return m_dialog; }
    wsEditParamsWindow& paramsWindow() { return m_params; }
    int32_t shownType() const { return m_shownType; }
    static int valueId(int32_t type, int i) { return kFirstValue + 16 * type + i; }

private:
    void open();
    void buildValueControls(int32_t type);
    void layout(int32_t type);
    void accept();
    void editXml();
    void keepChecks();
    int32_t chosenType();

    wsUIDialog m_dialog;
    enBrokerValue m_value;
    wsEditParamsWindow m_params;
    std::vector<enBrokerValue> m_fields;
    int32_t m_shownType = EN_BT_BOOL;
    bool m_editingRecord = false;
    bool m_accepted = false;
};

/// "Edit Broker Branch Properties" (template 1098): three save flags with a mask, and a group.
class wsBrokerBranchDialog : public wsMessageHandler {
public:
    static constexpr int kOk = 1198, kCancel = 1199, kGroup = 550;
    bool run();
    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    wsUIDialog& dialog() { return m_dialog; }
    bool persistent = false, playerState = false, options = false;
    uint8_t mask = 0;  // EN_BF_ bits the dialog applies
    enName group;

private:
    wsUIDialog m_dialog;
    bool m_accepted = false;
};

class wsBrokerEditor : public wsToolWindow {
public:
    enum Command { FILE_NEW = 0, FILE_CLOSE = 1, DEBUG_DUMP = 2, HELP_VIEW = 3, VIEW_REFRESH = 4, EDIT_NEW = 5,
                   EDIT_EDIT = 6, EDIT_COPY = 7, EDIT_REMOVE = 8, BRANCH_OPTIONS = 9, BRANCH_DELETE = 10 };
    static constexpr int kTreeId = 1;

    wsBrokerEditor();
    wsUITreeView* tree() override { return &m_tree; }

    /// The tree's selection (the overlay's click; null for none).
    void select(wsUITreeItem* item) { m_selected = item; }
    wsUITreeItem* selected() const { return m_selected; }
    /// The item of a key path below "Broker" ("Race/Car1" a branch, "Race/Car1/Lap" a leaf); null when absent.
    wsUITreeItem* findItem(const std::string& key);
    /// The key an item stands for: its text cut before " [", after its ancestors' texts and "/".
    static std::string keyOf(const wsUITreeItem* item);
    /// The leaf text of a value, or empty for a type that has none.
    static std::string leafText(const enBrokerValue& value);
    /// The value dialog of the last New, Edit or Copy (its answers are scripted in tests).
    wsBrokerValueDialog* lastValueDialog() { return m_valueDialog.get(); }
    static int32_t defaultNameCounter();

protected:
    bool createControls() override;
    void destroyControls() override;
    void buildMenu() override;
    void fill() override;
    void onCommand(int id) override;
    void onNotify(int control, int code) override;
    void onUser(int n, uintptr_t wParam, intptr_t lParam) override;

private:
    void addValue(const enBrokerValue& value);
    void removeLeaf(wsUITreeItem* leaf);
    void deleteBranch(wsUITreeItem* item);
    void editValue(bool copy);
    void applyDialog(bool removeOld, const enBrokerValue* original);
    void branchOptions();
    bool selectedIsBranch() const;
    static void detach(wsUITreeItem* item);

    wsUITreeView m_tree;
    wsUITreeItem* m_selected = nullptr;
    std::unique_ptr<wsBrokerValueDialog> m_valueDialog;
};
