// The EGG property dialogs: one EGG on three tab pages, or several at once with every control able
// to leave its value alone; both edit behaviour parameters in the parameter window.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/wsUIDialog.h"
#include "engine/core/enBrokerValue.h"
#include "engine/core/enEggDescriptor.h"
#include "tools/wsEditParamsWindow.h"

class wsEditorFileList;

/// Control ids of templates 1009, 1010 and their pages.
enum wsEggDialogIds : int {
    WS_EGG_OK = 1, WS_EGG_CANCEL = 2,
    WS_EGG_POS_X = 1060, WS_EGG_ANGLE_PITCH = 1063, WS_EGG_FREEZABLE = 1066, WS_EGG_ZBUFFERED = 1067,
    WS_EGG_DRAW2D = 1068, WS_EGG_VISIBLE = 1069, WS_EGG_INTERPOLATED = 1070, WS_EGG_SLOT_NUMBER = 1071,
    WS_EGG_GLOBAL2D = 1071, WS_EGG_EDIT_SLOT = 1075, WS_EGG_SLOT_COMBO = 1079, WS_EGG_MODEL = 1083, WS_EGG_HITABLE = 1084,
    WS_EGG_DRAW_PRIORITY = 1085, WS_EGG_TICK_PRIORITY = 1086, WS_EGG_IMAGE_NO = 1190, WS_EGG_GXP = 1191,
    WS_EGG_GXB = 1192, WS_EGG_USE2D = 1193, WS_EGG_GROUP = 1194,
    WS_EGG_TAB = 1300,  // + page: the tab strip's selection (ours; a notice in the template)
};

/// The rule of the angle edits: all three 999 keep the rotation, else a 999 counts as 0.
void wsApplyEggAngles(const float angles[3], enMatrix44& transform);

class wsEggPropertiesDialog : public wsMessageHandler {
public:
    enum Page { EGG_PAGE = 0, EN3D_PAGE = 1, EN2D_PAGE = 2 };
    /// The five file lists of the EGG editor (.gxm, .gxp, .gxb, [gxp] .tga, [gxb] .tga).
    explicit wsEggPropertiesDialog(const wsEditorFileList* files);
    /// True when accepted; the working copy then holds the result.
    bool run(const enEggDescriptor& egg);
    /// The working copy replaces the EGG (its hatched entity kept), then the en3d angles apply.
    void apply(enEggDescriptor& egg) const;
    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    wsUIDialog& dialog() { return m_dialog; }
    const enEggDescriptor& working() const { return m_working; }
    int page() const { return m_page; }
    wsEditParamsWindow& paramsWindow() { return m_params; }

private:
    void showPage(int page);
    void readPage();
    void fillModels2d();
    void editSlot(int slot);
    void keepEnabling();

    const wsEditorFileList* m_files;
    enEggDescriptor m_working;
    float m_angles3d[3] = {999, 999, 999};
    float m_angles2d[3] = {0, 0, 0};
    wsUIDialog m_dialog;
    wsEditParamsWindow m_params;
    std::vector<enBrokerValue> m_values;
    int m_page = EGG_PAGE;
    int m_editingSlot = -1;
    bool m_editing = false;
    bool m_accepted = false;
};

class wsEggMultiEditor : public wsMessageHandler {
public:
    enum Mask : uint32_t { DRAW2D = 1, FREEZABLE = 2, INTERPOLATED = 4, VISIBLE = 8, ZBUFFERED = 16, HITABLE = 32 };
    explicit wsEggMultiEditor(const wsEditorFileList* files);
    bool run();
    /// Applies the read-back values to one EGG, in the dialog's order.
    void apply(enEggDescriptor& egg) const;
    void handleMessage(wsWindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    wsUIDialog& dialog() { return m_dialog; }

private:
    void readBack();
    void editSlot(int slot);

    const wsEditorFileList* m_files;
    enEggDescriptor m_working;
    std::string m_model;
    std::string m_slotNames[4];
    float m_offset[3] = {0, 0, 0};
    float m_angles[3] = {999, 999, 999};
    uint32_t m_mask = 0;
    bool m_drawGiven = false, m_tickGiven = false;
    wsUIDialog m_dialog;
    wsEditParamsWindow m_params;
    std::vector<enBrokerValue> m_values;
    int m_editingSlot = -1;
    bool m_editing = false;
    bool m_accepted = false;
};
