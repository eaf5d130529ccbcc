// wsDevOverlay: ImGui's draw lists expanded to pre-transformed triangles with the font texture,
// set through the device state caches and drawn from memory.
#include "app/wsDevOverlay.h"

#include <imgui.h>

#include <cstring>
#include <string>

#include "app/wsFileChooser.h"
#include "app/ui/wsMenuBuilder.h"
#include "app/ui/wsUIDialog.h"
#include "app/ui/wsUITreeView.h"
#include "tools/wsBrokerEditor.h"
#include "tools/wsAnimationMixer.h"
#include "app/ui/wsOutputWindow.h"
#include "app/ui/wsWindow.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "platform/window/wsPlatform.h"

namespace {
// One corner as the device reads it from memory: position already in pixels, so rhw stays 1 and no
// transform applies, then a packed colour and one texture coordinate pair. The field order must
// match kOverlayFvf.
struct OverlayVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
// Four floats, a 4-byte colour and two floats make 16 + 4 + 8 = 28 bytes. The same size is passed
// as the stride when drawing, so padding would shift every vertex after the first.
static_assert(sizeof(OverlayVertex) == 28);
constexpr uint32_t kOverlayFvf = GFX_FVF_XYZRHW | GFX_FVF_DIFFUSE | GFX_FVF_TEX1;

// Menu texts mark their access keys with "&"; the bar shows them without.
std::string shown(const std::string& text) {
    // An "&" followed by another character is dropped, so "&File" gives "File". In "A&&B" the
    // first "&" is kept and the second dropped, giving "A&B". A single "&" at the very end stays.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
        out += text[i];
    }
    return out;
}

// ImGui packs red in the low byte; the device takes alpha, red, green, blue from the top.
uint32_t toDevice(ImU32 c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, so 0xFF0000 becomes (1,
// 0, 0, 1). The top byte is ignored and the result is opaque.
ImVec4 colourOf(uint32_t rgb) {
    return ImVec4(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, 1.0f);
}
}  // namespace

// ImGui works on one global current context, so the overlay keeps its own and puts the previous
// one back before returning. The public entry points that touch ImGui state follow the same
// pattern.
wsDevOverlay::wsDevOverlay() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_context = ImGui::CreateContext();
    // Creating a context does not make it current when another one already is, so it is selected
    // explicitly before its settings are written.
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // playing never writes beside the program
    io.LogFilename = nullptr;
    ImGui::StyleColorsClassic();
    // The window messages' virtual-key codes index the key table.
    const int keys[][2] = {{ImGuiKey_Tab, int(WS_VK_TAB)},       {ImGuiKey_LeftArrow, int(WS_VK_LEFT)},
                           {ImGuiKey_RightArrow, int(WS_VK_RIGHT)}, {ImGuiKey_UpArrow, int(WS_VK_UP)},
                           {ImGuiKey_DownArrow, int(WS_VK_DOWN)}, {ImGuiKey_PageUp, int(WS_VK_PRIOR)},
                           {ImGuiKey_PageDown, int(WS_VK_NEXT)}, {ImGuiKey_Home, int(WS_VK_HOME)},
                           {ImGuiKey_End, int(WS_VK_END)},       {ImGuiKey_Insert, int(WS_VK_INSERT)},
                           {ImGuiKey_Delete, int(WS_VK_DELETE)}, {ImGuiKey_Backspace, int(WS_VK_BACK)},
                           {ImGuiKey_Space, int(WS_VK_SPACE)},   {ImGuiKey_Enter, int(WS_VK_RETURN)},
                           {ImGuiKey_Escape, int(WS_VK_ESCAPE)}, {ImGuiKey_A, 'A'},
                           {ImGuiKey_C, 'C'}, {ImGuiKey_V, 'V'}, {ImGuiKey_X, 'X'}, {ImGuiKey_Y, 'Y'}, {ImGuiKey_Z, 'Z'}};
    for (const auto& k : keys) io.KeyMap[k[0]] = k[1];
    ImGui::SetCurrentContext(previous);
}

// Unhooks first, and only if this overlay is the installed one, so that no later frame calls into
// a destroyed object and another overlay's installation is left alone. The font texture belongs to
// this class, and destroying the ImGui context would not release it.
wsDevOverlay::~wsDevOverlay() {
    if (enFrameOverlay::installed() == this) enFrameOverlay::install(nullptr);
    releaseDeviceObjects();
    ImGui::DestroyContext(m_context);
}

// Feeds the pointer position and left button directly, without a window message. ImGui acts on
// them at the next layout.
void wsDevOverlay::setMouse(float x, float y, bool down) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(x, y);
    io.MouseDown[0] = down;
    ImGui::SetCurrentContext(previous);
}

// Records the event in ImGui's input state whether or not the UI wants it, so a key or button
// release is seen even after the pointer or focus has moved away. The result tells whether the UI
// claims the event.
bool wsDevOverlay::handleInput(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    bool mouse = false, keyboard = false;
    switch (message) {
    case WS_MSG_MOUSEMOVE:
    case WS_MSG_LBUTTONDOWN:
    case WS_MSG_LBUTTONUP:
    case WS_MSG_RBUTTONDOWN:
    case WS_MSG_RBUTTONUP:
        io.MousePos = ImVec2(float(wsLParamLow(lParam)), float(wsLParamHigh(lParam)));
        if (message == WS_MSG_LBUTTONDOWN || message == WS_MSG_LBUTTONUP) io.MouseDown[0] = message == WS_MSG_LBUTTONDOWN;
        else if (message == WS_MSG_RBUTTONDOWN || message == WS_MSG_RBUTTONUP) io.MouseDown[1] = message == WS_MSG_RBUTTONDOWN;
        mouse = true;
        break;
    case WS_MSG_MOUSEWHEEL:
        // The wheel delta is the signed high word, 120 to a notch: 0xFF88 is -120 and gives -1.0.
        // It is added up because several messages can arrive before the next frame consumes them.
        io.MouseWheel += float(int16_t(uint16_t((wParam >> 16) & 0xFFFF))) / 120.0f;
        mouse = true;
        break;
    case WS_MSG_KEYDOWN:
    case WS_MSG_KEYUP: {
        const bool down = message == WS_MSG_KEYDOWN;
        // The code comes from the message, so it is checked against the size of the key array
        // before being used as an index.
        if (wParam < sizeof(io.KeysDown) / sizeof(io.KeysDown[0])) io.KeysDown[wParam] = down;
        if (wParam == WS_VK_SHIFT) io.KeyShift = down;
        else if (wParam == WS_VK_CONTROL) io.KeyCtrl = down;
        else if (wParam == WS_VK_MENU) io.KeyAlt = down;
        keyboard = true;
        break;
    }
    case WS_MSG_CHAR:
        // Code points past the basic plane and control characters are not text for the UI.
        if (wParam >= 0x20 && wParam < 0x10000 && wParam != 0x7F) io.AddInputCharacter(unsigned(wParam));
        keyboard = true;
        break;
    default: break;
    }
    // ImGui works out the two capture flags when a frame begins, so the answer reflects the last
    // layout, not the event just stored.
    const bool taken = (mouse && io.WantCaptureMouse) || (keyboard && io.WantCaptureKeyboard);
    ImGui::SetCurrentContext(previous);
    return taken;
}

// Swapping hands over the picked command ids and leaves the member empty, so each pick is
// delivered once, in the order it was made.
std::vector<int> wsDevOverlay::takePicked() {
    std::vector<int> out;
    out.swap(m_picked);
    return out;
}

// Clearing the remembered device along with the font makes the next drawOverlay see a mismatch and
// build the texture again. Calling it with no font is harmless.
void wsDevOverlay::releaseDeviceObjects() {
    if (m_font) m_font->release();
    m_font = nullptr;
    m_fontDevice = nullptr;
}

// Walks one menu level and calls itself for each open submenu. Picked commands are only queued by
// id here and leave through takePicked, so no command runs while the menu tree is being walked.
void wsDevOverlay::drawMenu(const wsMenuItem& menu) {
    for (const auto& item : menu.children) {
        if (item->kind == wsMenuItem::SEPARATOR) {
            ImGui::Separator();
        } else if (item->kind == wsMenuItem::SUBMENU) {
            // The item's address serves as the ImGui id, which keeps two entries with the same
            // text apart.
            ImGui::PushID(item.get());
            if (ImGui::BeginMenu(shown(item->text).c_str(), item->enabled)) {
                drawMenu(*item);
                ImGui::EndMenu();
            }
            ImGui::PopID();
        } else {
            ImGui::PushID(item.get());
            if (ImGui::MenuItem(shown(item->text).c_str(), nullptr, item->checkable && item->checked, item->enabled))
                m_picked.push_back(item->id);
            ImGui::PopID();
        }
    }
}

// Hands over the queued closures and empties the queue, so an action that leads to new ones does
// not alter the list being run. The closures hold raw pointers to editors and tree items, which
// must still exist when they run.
std::vector<std::function<void()>> wsDevOverlay::takeEditorActions() {
    std::vector<std::function<void()>> out;
    out.swap(m_actions);
    return out;
}

// Like drawMenu, but each pick is bound to its editor: command ids mean something only to the
// window that owns the menu, so a bare id would not be enough.
void wsDevOverlay::drawEditorMenu(wsToolWindow& editor, const wsMenuItem& menu) {
    for (const auto& item : menu.children) {
        ImGui::PushID(item.get());
        if (item->kind == wsMenuItem::SEPARATOR) {
            ImGui::Separator();
        } else if (item->kind == wsMenuItem::SUBMENU) {
            if (ImGui::BeginMenu(shown(item->text).c_str(), item->enabled)) {
                drawEditorMenu(editor, *item);
                ImGui::EndMenu();
            }
        } else if (ImGui::MenuItem(shown(item->text).c_str(), nullptr, item->checkable && item->checked, item->enabled)) {
            const int id = item->id;
            wsToolWindow* e = &editor;
            m_actions.push_back([e, id] { e->command(id); });
        }
        ImGui::PopID();
    }
}

void wsDevOverlay::drawTree(wsToolWindow& editor, wsUITreeItem& item) {
    // Selection and clicks are handled only for the broker editor. For any other editor this is
    // null, and its tree can be opened and closed but not selected in.
    auto* broker = dynamic_cast<wsBrokerEditor*>(&editor);
    for (auto& child : item.children) {
        wsUITreeItem* c = child.get();
        ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow;
        // A leaf pushes nothing on ImGui's tree stack, so it must not be popped. The test on
        // hasChildren before TreePop mirrors this, and the two conditions have to stay in step.
        if (!c->hasChildren) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
        if (broker && broker->selected() == c) flags |= ImGuiTreeNodeFlags_Selected;
        if (c->parent && !c->parent->parent) flags |= ImGuiTreeNodeFlags_DefaultOpen;  // the root shows open
        // The node is identified by its address, so renaming it keeps it open. Its text goes
        // through "%s" so that a percent sign in it is not read as a format.
        const bool open = ImGui::TreeNodeEx(c, flags, "%s", c->text.c_str());
        if (broker && ImGui::IsItemClicked()) {
            const bool twice = ImGui::IsMouseDoubleClicked(0);
            // Selection comes before the notification so that the broker's handler finds the
            // clicked item selected. In a double click, the first press queues a click and the
            // second queues the double click.
            m_actions.push_back([broker, c, twice] {
                broker->select(c);
                broker->notify(wsBrokerEditor::kTreeId, twice ? WS_NM_DBLCLK : WS_NM_CLICK);
            });
        }
        if (open && c->hasChildren) {
            drawTree(editor, *c);
            ImGui::TreePop();
        }
    }
}

// Looks up where a control was drawn in the last layout, in overlay pixels. Returns false and
// leaves the four outputs untouched if the id was not drawn then.
bool wsDevOverlay::controlRect(int id, float& left, float& top, float& right, float& bottom) const {
    const auto it = m_controls.find(id);
    if (it == m_controls.end()) return false;
    left = it->second.left;
    top = it->second.top;
    right = it->second.right;
    bottom = it->second.bottom;
    return true;
}

bool wsDevOverlay::rowRect(const wsToolWindow& editor, int listId, int32_t row, float& left, float& top, float& right,
                           float& bottom) const {
    // The key joins editor, list and row, so the same row number in two lists or two editors gives
    // separate entries.
    const auto it = m_rows.find(RowKey{&editor, listId, row});
    if (it == m_rows.end()) return false;
    left = it->second.left;
    top = it->second.top;
    right = it->second.right;
    bottom = it->second.bottom;
    return true;
}

// Reads the rectangle of the item ImGui handled last, so it has to be called before another item
// is submitted. Entries are keyed by id alone, and a repeated id overwrites the earlier one.
void wsDevOverlay::noteControl(int id) {
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    m_controls[id] = ControlRect{a.x, a.y, b.x, b.y};
}

// The mixer's controls: a combo, a weight slider and an Auto-Blend button a layer, then the two
// speed combos; each change goes to the mixer's own handlers after the frame.
void wsDevOverlay::drawMixer(wsAnimationMixer& mixer) {
    ImGui::Text("Model: %s", mixer.modelText().c_str());
    ImGui::Text("Animation: %s", mixer.animationText().c_str());
    wsAnimationMixer* m = &mixer;
    // One combo box: box 0..3 a layer, 4 "Anim Speed", 5 "Blend Speed"; `id` is what chooseEntry takes.
    auto combo = [this, m](int box, int id, const char* label, float width) {
        const wsUIComboBox& c = m->combo(box);
        char text[256] = "";
        int32_t length = 0;
        const int32_t selected = m->comboSelection(box);
        // When there is no text for the current selection, the closed box shows an empty caption.
        if (!c.getEntryText(selected, length, text, sizeof text)) text[0] = 0;
        ImGui::SetNextItemWidth(width);
        // The layer combos share the label "##layer"; pushing the control id is what makes them
        // distinct to ImGui.
        ImGui::PushID(id);
        if (ImGui::BeginCombo(label, text)) {
            for (int32_t e = 0; size_t(e) < c.count(); ++e) {
                if (!c.getEntryText(e, length, text, sizeof text)) continue;
                ImGui::PushID(e);
                if (ImGui::Selectable(text, e == selected)) m_actions.push_back([m, id, e] { m->chooseEntry(id, e); });
                ImGui::PopID();
            }
            ImGui::EndCombo();
        }
        noteControl(id);
        ImGui::PopID();
    };
    for (int i = 0; i < wsAnimationMixer::kLayers; ++i) {
        ImGui::Text("Layer %d", i + 1);
        combo(i, wsAnimationMixer::LAYER_COMBO + i, "##layer", 120.0f);
        ImGui::SameLine();
        // The slider edits this local copy. The mixer moves only when the queued action runs, and
        // the next layout reads the position back from it.
        int position = int(mixer.sliderPosition(i));
        ImGui::SetNextItemWidth(130.0f);
        ImGui::PushID(wsAnimationMixer::WEIGHT_SLIDER + i);
        if (ImGui::SliderInt("##weight", &position, 0, wsAnimationMixer::kSliderTop)) {
            const int32_t to = int32_t(position);
            m_actions.push_back([m, i, to] { m->moveSlider(i, to); });
        }
        noteControl(wsAnimationMixer::WEIGHT_SLIDER + i);
        ImGui::PopID();
        ImGui::SameLine();
        ImGui::PushID(wsAnimationMixer::AUTO_BLEND + i);
        if (ImGui::Button("Auto-Blend")) m_actions.push_back([m, i] { m->pressAutoBlend(i); });
        noteControl(wsAnimationMixer::AUTO_BLEND + i);
        ImGui::PopID();
    }
    ImGui::Separator();
    combo(4, wsAnimationMixer::SPEED_COMBO, "Anim Speed", 80.0f);
    combo(5, wsAnimationMixer::SPEED_COMBO + 1, "Blend Speed", 80.0f);
    // A right click in the window marks the next Auto-Blend to start its layer from the beginning.
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) && ImGui::IsMouseClicked(1))
        m_actions.push_back([m] { m->handleMessage(WS_NO_WINDOW, WS_MSG_RBUTTONDOWN, 0, 0); });
}

void wsDevOverlay::drawEditor(wsToolWindow& editor) {
    const wsRect& r = editor.placement().rect();
    // Position and size apply only the first time the window is used; after that ImGui keeps
    // whatever the user has dragged it to. The top is 24 pixels below the editor's own placement.
    ImGui::SetNextWindowPos(ImVec2(float(r.left), float(r.top + 24)), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(float(r.width), float(r.height)), ImGuiCond_FirstUseEver);
    bool open = true;
    // ImGui takes the window's identity from "###" onwards, so the visible title can change while
    // the window keeps its position and size under the base title.
    const std::string title = editor.title() + "###" + editor.baseTitle();
    if (ImGui::Begin(title.c_str(), &open, ImGuiWindowFlags_MenuBar)) {
        if (const wsMenuItem* bar = editor.frame().menu(); bar && ImGui::BeginMenuBar()) {
            drawEditorMenu(editor, *bar);
            ImGui::EndMenuBar();
        }
        if (wsUITreeView* tree = editor.tree()) drawTree(editor, tree->root());
        if (auto* mixer = dynamic_cast<wsAnimationMixer*>(&editor)) drawMixer(*mixer);
        for (int i = 0; i < editor.listCount(); ++i) {
            wsUIListView* l = editor.list(i);
            if (!l) continue;
            if (i > 0) ImGui::SameLine();
            const float widths[4] = {150, 200, 300, 150};
            // The lists stand side by side, with widths repeating after the fourth (list 4 uses
            // 150 again). A height of 0 takes what is left of the window, and the list's address
            // gives each pane its own id.
            ImGui::BeginChild(ImGui::GetID(l), ImVec2(widths[i & 3], 0), true);
            char b[256];
            const int id = editor.listId(i);
            for (int32_t row = 0; row < l->itemCount(); ++row) {
                l->getItemText(row, 0, b, sizeof b);
                std::string line = b;
                // Appends columns 1 and 2 after two spaces each and leaves out empty ones, so "a",
                // "", "c" becomes "a  c".
                for (int32_t sub = 1; sub < 3; ++sub)
                    if (l->getItemText(row, sub, b, sizeof b) && b[0]) line += std::string("  ") + b;
                ImGui::PushID(row);
                // A click (Ctrl adds or toggles) or a double click goes to the editor's own handlers.
                if (ImGui::Selectable(line.c_str(), l->isItemSelected(row), ImGuiSelectableFlags_AllowDoubleClick)) {
                    const bool twice = ImGui::IsMouseDoubleClicked(0);
                    // Ctrl is sampled now, since the key may have been released by the time the
                    // action runs.
                    const bool add = ImGui::GetIO().KeyCtrl;
                    wsToolWindow* e = &editor;
                    m_actions.push_back([e, id, row, twice, add] {
                        if (twice) e->notify(id, WS_NM_DBLCLK);
                        else e->clickRow(id, row, add);
                    });
                }
                const ImVec2 a = ImGui::GetItemRectMin(), z = ImGui::GetItemRectMax();
                // Noted for each row on each layout, so rowRect can find a row by number while its
                // list is being drawn.
                m_rows[RowKey{&editor, id, row}] = ControlRect{a.x, a.y, z.x, z.y};
                ImGui::PopID();
            }
            ImGui::EndChild();
        }
    }
    ImGui::End();
    // The close box only queues a close command for the editor's own handler. Whether the window
    // is drawn next time still depends on the editor's isOpen.
    if (!open) {
        wsToolWindow* e = &editor;
        m_actions.push_back([e] { e->handleMessage(WS_NO_WINDOW, WS_MSG_SYSCOMMAND, WS_SC_CLOSE, 0); });
    }
    if (editor.helpOpen()) {
        bool helpOpen = true;
        ImGui::SetNextWindowSize(ImVec2(420, 300), ImGuiCond_FirstUseEver);
        if (ImGui::Begin(editor.helpTitle().c_str(), &helpOpen)) ImGui::TextUnformatted(editor.helpText().c_str());
        ImGui::End();
        if (!helpOpen) editor.closeHelp();
    }
}

// Draws one dialog from its control table. Unlike the editors' actions, changes are written to the
// controls and press is called during the layout itself.
void wsDevOverlay::drawDialog(wsUIDialog& dialog, int depth) {
    ImGui::SetNextWindowSize(ImVec2(float(dialog.width() > 0 ? dialog.width() : 400), float(dialog.height() > 0 ? dialog.height() : 300)),
                             ImGuiCond_Appearing);
    // Dialogs are drawn from the bottom of the stack up and each takes the focus, so the one
    // opened last ends up in front.
    ImGui::SetNextWindowFocus();
    // The identity comes from the depth, as in "###dialog0", so dialogs with equal titles stay
    // separate windows.
    const std::string title = dialog.title() + "###dialog" + std::to_string(depth);
    if (ImGui::Begin(title.c_str(), nullptr, ImGuiWindowFlags_NoCollapse)) {
        const ImVec2 origin = ImGui::GetCursorPos();
        for (const auto& [id, c] : dialog.items()) {
            if (!c.visible) continue;
            wsUIControlState* control = dialog.item(id);
            // Control rectangles are relative to the window's content area, so the starting cursor
            // position is added to each.
            ImGui::SetCursorPos(ImVec2(origin.x + float(c.rect.left), origin.y + float(c.rect.top)));
            ImGui::PushID(id);
            ImGui::BeginDisabled(!c.enabled);
            const float w = float(c.rect.width > 0 ? c.rect.width : 80);
            switch (c.kind) {
            case WS_UI_LABEL: ImGui::TextUnformatted(c.text.c_str()); break;
            case WS_UI_BUTTON:
                if (ImGui::Button(c.text.c_str(), ImVec2(w, 0))) dialog.press(id);
                break;
            case WS_UI_CHECK:
            case WS_UI_RADIO: {
                bool on = c.check == 1;
                if (ImGui::Checkbox(c.text.c_str(), &on)) {
                    // The new state is stored before press, so the dialog's handler reads the
                    // value the user has just chosen. Radio buttons take this path too and look
                    // like check boxes.
                    control->check = on ? 1 : 0;
                    dialog.press(id);
                }
                break;
            }
            case WS_UI_TRISTATE: {
                const char* marks[3] = {"[ ] ", "[x] ", "[-] "};
                const std::string label = std::string(marks[c.check >= 0 && c.check < 3 ? c.check : 0]) + c.text;
                // Each click steps through off, on and mixed: 0 to 1, 1 to 2, 2 back to 0. The
                // change is stored without a press.
                if (ImGui::Selectable(label.c_str(), false, 0, ImVec2(w, 0))) control->check = (c.check + 1) % 3;
                break;
            }
            case WS_UI_COMBO: {
                ImGui::SetNextItemWidth(w);
                if (ImGui::BeginCombo("##combo", c.text.c_str())) {
                    for (const std::string& e : c.entries)
                        if (ImGui::Selectable(e.c_str(), e == c.text)) {
                            control->text = e;
                            // The control id stays in the low word and the notification code 1
                            // goes in the high word, so id 5 is sent as 65541.
                            dialog.press(id | (1 << 16));  // a selection change
                        }
                    ImGui::EndCombo();
                }
                break;
            }
            // Every kind not named above becomes a text field. The buffer holds 259 characters and
            // a terminator, and the control's text is replaced only when the user edits the field.
            default: {
                char buffer[260];
                std::snprintf(buffer, sizeof buffer, "%s", c.text.c_str());
                ImGui::SetNextItemWidth(w);
                if (ImGui::InputText("##edit", buffer, sizeof buffer)) control->text = buffer;
                break;
            }
            }
            ImGui::EndDisabled();
            ImGui::PopID();
        }
    }
    ImGui::End();
}

// Builds one whole UI frame, from NewFrame to Render, in the context that is current; drawOverlay
// selects it beforehand. Nothing reaches the device until submit.
void wsDevOverlay::layout(float width, float height) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(width, height);
    // UI time advances by a fixed 1/30 s per drawn frame, not by the clock, so timed behaviour
    // such as double clicks depends on the frame rate.
    io.DeltaTime = 1.0f / 30.0f;
    // Both maps are rebuilt on each layout, so a control or row that is no longer drawn cannot be
    // found at its old place.
    m_controls.clear();
    m_rows.clear();
    ImGui::NewFrame();
    // The menu window's current menu takes precedence; the directly set menu is used only when
    // there is no such window.
    const wsMenuItem* bar = m_menuWindow ? m_menuWindow->menu() : m_menu;
    if (bar && ImGui::BeginMainMenuBar()) {
        drawMenu(*bar);
        ImGui::EndMainMenuBar();
    }
    if (m_output && m_output->tabCount() > 0) {
        ImGui::SetNextWindowPos(ImVec2(width * 0.25f, height * 0.08f), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(ImVec2(width * 0.7f, height * 0.8f), ImGuiCond_FirstUseEver);
        if (ImGui::Begin("Debug")) {
            if (ImGui::BeginTabBar("tabs")) {
                for (int i = 0; i < m_output->tabCount(); ++i) {
                    if (!ImGui::BeginTabItem(m_output->tab(i).title.c_str())) continue;
                    // BeginTabItem is true only for the tab on show, so the output window's
                    // current tab follows the one picked here before its lines are fetched.
                    if (m_output->currentTab() != i) m_output->selectTab(i);
                    const float line = ImGui::GetTextLineHeightWithSpacing();
                    // The space measured here lies below the tab bar, so the bar's height is added
                    // back to give the client height visibleLines is passed. The line height is
                    // held to at least 1 pixel.
                    const int client = int(ImGui::GetContentRegionAvail().y) + wsOutputWindow::kTabBarHeight;
                    for (const std::string& text : m_output->visibleLines(client, int(line > 1.0f ? line : 1.0f))) {
                        const uint32_t c = wsOutputWindow::lineColour(text.data(), text.size());
                        // Plain lines take the theme's text colour: the window is dark, not the light grey it was.
                        if (c) ImGui::TextColored(colourOf(c), "%s", text.c_str());
                        else ImGui::TextUnformatted(text.c_str());
                    }
                    ImGui::EndTabItem();
                }
                ImGui::EndTabBar();
            }
        }
        ImGui::End();
    }
    // While a modal dialog is open the tool editors are not drawn at all, so they take no clicks
    // and have no entries in the row map.
    const auto& modal = wsUIDialog::modalStack();
    if (modal.empty()) {
        for (wsToolWindow* e : m_editors)
            if (e && e->isOpen()) drawEditor(*e);
    } else {
        for (size_t i = 0; i < modal.size(); ++i) drawDialog(*modal[i], int(i));
    }
    if (m_chooser) m_chooser->draw();
    ImGui::Render();
    m_wantsText = io.WantTextInput;
}

// Per-frame entry: makes sure the font texture belongs to the current device, then lays the UI out
// and submits it. Without a device or its state cache the frame is skipped.
void wsDevOverlay::drawOverlay() {
    enRenderSystem& rs = enRenderSystem::instance();
    gfxDevice* device = rs.device();
    if (!device || !rs.deviceState) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    if (m_fontDevice != device) {
        releaseDeviceObjects();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        if (device->createTexture(uint32_t(w), uint32_t(h), 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &m_font) == GFX_OK) {
            gfxLockedRect lr;
            if (m_font->lockRect(0, lr, nullptr, 0) == GFX_OK) {
                for (int y = 0; y < h; ++y) {
                    // The locked rows are stepped by the texture's pitch, which can exceed w * 4,
                    // while ImGui's source rows are tightly packed.
                    uint8_t* row = static_cast<uint8_t*>(lr.bits) + size_t(y) * size_t(lr.pitch);
                    const uint8_t* src = pixels + size_t(y) * size_t(w) * 4;
                    for (int x = 0; x < w; ++x) {
                        // ImGui supplies bytes as R, G, B, A, but this format lies in memory as B,
                        // G, R, A, so the first and third bytes change places.
                        row[x * 4 + 0] = src[x * 4 + 2];
                        row[x * 4 + 1] = src[x * 4 + 1];
                        row[x * 4 + 2] = src[x * 4 + 0];
                        row[x * 4 + 3] = src[x * 4 + 3];
                    }
                }
                m_font->unlockRect(0);
            }
            // Set only once the texture exists. After a failed creation the device stays unset, so
            // the next frame tries again.
            m_fontDevice = device;
        } else {
            m_font = nullptr;
        }
        io.Fonts->SetTexID(m_font);
    }
    const gfxViewport& vp = rs.deviceState->bindings().viewport();
    // A zero viewport dimension falls back to 640 by 480, each side on its own, so ImGui is not
    // given an empty display.
    layout(vp.width ? float(vp.width) : 640.0f, vp.height ? float(vp.height) : 480.0f);
    submit();
    ImGui::SetCurrentContext(previous);
}

void wsDevOverlay::submit() {
    // Cleared ahead of the early return, so a frame with nothing to draw reports zero triangles.
    m_triangles = 0;
    ImDrawData* data = ImGui::GetDrawData();
    enDeviceState& s = *enRenderSystem::instance().deviceState;
    if (!data || data->TotalVtxCount == 0) return;
    s.resetAll();
    enRenderStateCache& r = s.renderStates();
    // The UI is blended over the finished picture in drawing order, without depth test or depth
    // writes, and triangles of either winding are kept.
    r.set(GFX_RS_ALPHABLENDENABLE, 1);
    r.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
    r.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
    r.set(GFX_RS_ZENABLE, GFX_ZB_FALSE);
    r.set(GFX_RS_ZWRITEENABLE, 0);
    r.set(GFX_RS_CULLMODE, GFX_CULL_NONE);
    enTextureStageCache& ts = s.stageStates();
    // Texel times vertex colour serves text and filled shapes alike, because ImGui points solid
    // shapes at a white texel in the font texture.
    ts.set(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
    ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
    ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
    ts.set(0, GFX_TSS_ALPHAOP, GFX_TOP_MODULATE);
    ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
    ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
    ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
    ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
    s.textures().set(0, m_font);
    // With no shaders bound the device uses its fixed pipeline, which takes the pre-transformed
    // vertices as they are.
    s.bindings().setVertexShader(nullptr);
    s.bindings().setPixelShader(nullptr);
    s.bindings().setFVF(kOverlayFvf);
    // The draws below go straight to the device, so the cached settings have to be applied before
    // the first of them.
    s.applyChanges();
    std::vector<OverlayVertex> triangles;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ClipRect.z <= cmd.ClipRect.x || cmd.ClipRect.w <= cmd.ClipRect.y) continue;
            triangles.clear();
            for (unsigned int i = 0; i < cmd.ElemCount; ++i) {
                // The command's indices are expanded into plain corners: with an IdxOffset of 6,
                // the third corner (i = 2) reads index 8, and VtxOffset is then added to the value
                // found there. An index outside either buffer ends the command.
                const size_t index = size_t(cmd.IdxOffset) + i;
                if (index >= size_t(list->IdxBuffer.Size)) break;
                const size_t vi = size_t(cmd.VtxOffset) + list->IdxBuffer[int(index)];
                if (vi >= size_t(list->VtxBuffer.Size)) break;
                const ImDrawVert& v = list->VtxBuffer[int(vi)];
                // Pixel centres are at whole coordinates on the device, half a pixel from ImGui's.
                triangles.push_back({v.pos.x - 0.5f, v.pos.y - 0.5f, 0.0f, 1.0f, toDevice(v.col), v.uv.x, v.uv.y});
            }
            // Only whole triangles count, so 7 corners left by an early break would draw 2
            // triangles and ignore the last corner.
            const uint32_t count = uint32_t(triangles.size() / 3);
            if (count == 0) continue;
            // The device has finished with the caller's memory when this call returns, so the same
            // vector can be refilled for the next command.
            s.device()->drawPrimitiveUP(GFX_PT_TRIANGLELIST, count, triangles.data(), sizeof(OverlayVertex));
            m_triangles += count;
        }
    }
}
