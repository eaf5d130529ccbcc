// An open or save file chooser's settings (filters, initial folder, title) and its answer; shown by
// the UI back-end: the overlay's chooser over the data folders, or a test's script.
#pragma once
#include <string>
#include <utility>
#include <vector>

class wsWindow;

class wsFileDialog {
public:
    static constexpr size_t kBufferSize = 200;

    wsFileDialog() { reset(); }
    /// Empty filters, title and file, initial folder ".", not used.
    void reset();
    void clearFilters() { m_filters.clear(); }
    /// Appends the pair "description (pattern)" and pattern.
    void addFilter(const char* description, const char* pattern);
    void setInitialFolder(const char* path);
    void setTitle(const char* text) { m_title = text ? text : ""; }
    /// Shows the chooser owned by the window; true when a file was chosen, its path then in file(),
    /// with "\" between its folders.
    bool chooseOpen(wsWindow* owner) { return choose(owner, false); }
    bool chooseSave(wsWindow* owner) { return choose(owner, true); }

    const std::vector<std::pair<std::string, std::string>>& filters() const { return m_filters; }
    const std::string& initialFolder() const { return m_initialFolder; }
    const std::string& title() const { return m_title; }
    const std::string& file() const { return m_file; }
    bool used() const { return m_used; }

private:
    bool choose(wsWindow* owner, bool save);

    std::vector<std::pair<std::string, std::string>> m_filters;  // shown text, pattern
    std::string m_initialFolder;
    std::string m_title;
    std::string m_file;
    wsWindow* m_owner = nullptr;
    bool m_used = false;
};
