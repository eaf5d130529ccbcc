// wsFileChooser: folder listing through the platform's file system, filtering and the ImGui window.
#include "app/wsFileChooser.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "app/ui/wsFileDialog.h"
#include "platform/fs/fsFileSystem.h"

namespace {
// Only A to Z are folded, by plain arithmetic, so the result does not depend on the C locale;
// bytes outside that range come back unchanged.
char lowered(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Puts exactly one slash between the parts when the folder has none at its end. The root "/"
// already ends in one, so "/" and "a.wav" give "/a.wav".
std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}
}  // namespace

// Not a general wildcard matcher: one leading star is understood and the rest is compared as a
// literal ending. With "*.wav", "HIT.WAV" passes because both sides are lowered. A pattern without
// the star must equal the name exactly, case included.
bool wsFileChooser::matches(const std::string& name, const std::string& pattern) {
    if (pattern == "*" || pattern == "*.*" || pattern.empty()) return true;
    if (pattern.size() < 2 || pattern[0] != '*') return name == pattern;
    const std::string tail = pattern.substr(1);
    if (name.size() <= tail.size()) return false;  // a bare extension is no file name
    for (size_t i = 0; i < tail.size(); ++i)
        if (lowered(name[name.size() - tail.size() + i]) != lowered(tail[i])) return false;
    return true;
}

// Sets every field again, so nothing of an earlier choice survives. The folder and filter index
// must be in place before the closing refresh, which reads both.
void wsFileChooser::open(const wsFileDialog& dialog, bool save) {
    m_title = dialog.title().empty() ? (save ? "Save As" : "Open") : dialog.title();
    m_filters = dialog.filters();
    m_filter = 0;
    m_save = save;
    m_folder = fsNativePath(dialog.initialFolder().c_str());
    // Trailing slashes are dropped so that enter("..") cuts off a real folder name; the size test
    // keeps the root "/" whole.
    if (m_folder.empty() || !fsIsFolder(m_folder.c_str())) m_folder = fsCurrentFolder();
    while (m_folder.size() > 1 && m_folder.back() == '/') m_folder.pop_back();
    m_name.clear();
    m_path.clear();
    m_open = true;
    m_accepted = false;
    refresh();
}

void wsFileChooser::refresh() {
    // Cleared before the listing is tried, so a folder that cannot be read shows an empty list and
    // not the previous folder's entries.
    m_entries.clear();
    std::vector<std::string> names;
    if (!fsListFolder(m_folder.c_str(), names)) return;
    // Without filters the index 0 is already out of range, and the pattern falls back to "*",
    // which lets every file through.
    const std::string pattern = m_filter < int(m_filters.size()) ? m_filters[size_t(m_filter)].second : "*";
    std::vector<std::string> folders, files;
    for (const std::string& n : names) {
        if (n.empty() || n[0] == '.') continue;
        const std::string full = joined(m_folder, n);
        // The slash added here is the only mark of a folder in m_entries: draw tests for it and
        // enter strips it. Folders skip the filter.
        if (fsIsFolder(full.c_str())) folders.push_back(n + "/");
        else if (matches(n, pattern)) files.push_back(n);
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    m_entries = folders;
    m_entries.insert(m_entries.end(), files.begin(), files.end());
}

bool wsFileChooser::enter(const std::string& name) {
    if (name == "..") {
        const size_t slash = m_folder.find_last_of('/');
        if (slash == std::string::npos) return false;
        // From "/data/audio" the parent is "/data"; from "/data" the slash is at 0, so the root is
        // written out, as an empty string would not name it. At the root ".." stays there and
        // still returns true.
        m_folder = slash == 0 ? "/" : m_folder.substr(0, slash);
        refresh();
        return true;
    }
    std::string n = name;
    if (!n.empty() && n.back() == '/') n.pop_back();
    const std::string full = joined(m_folder, n);
    // m_folder changes only after this test, so a failed call leaves both folder and entries as
    // they were.
    if (n.empty() || !fsIsFolder(full.c_str())) return false;
    m_folder = full;
    refresh();
    return true;
}

void wsFileChooser::selectFilter(int index) {
    // A bad index is ignored, which keeps m_filter valid for the indexing in draw.
    if (index < 0 || index >= int(m_filters.size())) return;
    m_filter = index;
    refresh();
}

bool wsFileChooser::accept() {
    if (m_name.empty()) return false;
    const std::string full = joined(m_folder, m_name);
    // Only opening needs an existing file; saving takes any name that is not empty, without asking
    // about a file already there.
    if (!m_save && !fsIsFile(full.c_str())) return false;
    m_path = full;
    m_accepted = true;
    m_open = false;
    return true;
}

// The path is left alone, so callers should look at accepted() and not at path() to learn how the
// chooser ended.
void wsFileChooser::cancel() {
    m_accepted = false;
    m_open = false;
}

void wsFileChooser::draw() {
    if (!m_open) return;
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(size.x * 0.1f, size.y * 0.1f), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(size.x * 0.8f, size.y * 0.8f), ImGuiCond_Appearing);
    ImGui::SetNextWindowFocus();
    bool stay = true;
    // ImGui takes the window's identity from the text after "###", so "Open" and "Save As" share
    // one window and its state.
    if (ImGui::Begin((m_title + "###chooser").c_str(), &stay, ImGuiWindowFlags_NoCollapse)) {
        ImGui::TextUnformatted(m_folder.c_str());
        if (!m_filters.empty()) {
            ImGui::SameLine();
            const char* current = m_filters[size_t(m_filter)].first.c_str();
            if (ImGui::BeginCombo("##filter", current)) {
                for (int i = 0; i < int(m_filters.size()); ++i)
                    if (ImGui::Selectable(m_filters[size_t(i)].first.c_str(), i == m_filter)) selectFilter(i);
                ImGui::EndCombo();
            }
        }
        const float footer = ImGui::GetFrameHeightWithSpacing() * 2.0f;
        // The click is only remembered inside the loop: enter calls refresh, which rebuilds
        // m_entries while the loop would still be walking it.
        std::string entered;
        if (ImGui::BeginChild("##entries", ImVec2(0.0f, -footer), true)) {
            if (ImGui::Selectable("../")) entered = "..";
            for (const std::string& e : m_entries) {
                const bool isFolder = !e.empty() && e.back() == '/';
                if (ImGui::Selectable(e.c_str(), !isFolder && e == m_name, ImGuiSelectableFlags_AllowDoubleClick)) {
                    if (isFolder) entered = e;
                    else {
                        m_name = e;
                        if (ImGui::IsMouseDoubleClicked(0)) accept();
                    }
                }
            }
        }
        // ImGui wants EndChild, like End below, called whatever the matching Begin returned;
        // EndCombo is called only after a true BeginCombo.
        ImGui::EndChild();
        if (!entered.empty()) enter(entered);
        char buffer[wsFileDialog::kBufferSize];
        std::snprintf(buffer, sizeof buffer, "%s", m_name.c_str());
        // With this flag the call returns true only on Enter, so the other branch has to copy the
        // text back each frame or typing would be lost.
        if (ImGui::InputText("File name", buffer, sizeof buffer, ImGuiInputTextFlags_EnterReturnsTrue)) {
            m_name = buffer;
            accept();
        } else {
            m_name = buffer;
        }
        if (ImGui::Button(m_save ? "Save" : "Open")) accept();
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) cancel();
    }
    ImGui::End();
    // ImGui clears stay when the window's close box is clicked, which counts as Cancel.
    if (!stay) cancel();
}
