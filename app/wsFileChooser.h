// The developer UI's file chooser over the file system: a folder's subfolders and the files its
// filter lets through, a name field, open or save; drawn by the overlay, its state kept here.
#pragma once
#include <string>
#include <vector>

class wsFileDialog;

class wsFileChooser {
public:
    /// Starts at the dialog's initial folder (the current folder when that is not one), first filter.
    void open(const wsFileDialog& dialog, bool save);
    /// Reads the folder again: subfolders first (names ending in "/"), then matching files, each
    /// sorted; dot names are skipped.
    void refresh();
    /// Enters a subfolder, or ".." for the parent; false when it is not a folder.
    bool enter(const std::string& name);
    void selectFilter(int index);
    void setName(const std::string& name) { m_name = name; }
    /// Ends with the folder and name as the answer; false (still open) when no name is given, or
    /// for opening when no such file exists.
    bool accept();
    void cancel();

    /// Lays the chooser out as an ImGui window in the current context.
    void draw();

    bool isOpen() const { return m_open; }
    bool accepted() const { return m_accepted; }
    const std::string& path() const { return m_path; }
    const std::string& folder() const { return m_folder; }
    const std::vector<std::string>& entries() const { return m_entries; }

    /// True when the name matches a pattern of "*.ext" (any case), "*.*" or "*".
    static bool matches(const std::string& name, const std::string& pattern);

private:
    std::string m_title;
    std::vector<std::pair<std::string, std::string>> m_filters;
    int m_filter = 0;
    bool m_save = false;
    std::string m_folder;
    std::vector<std::string> m_entries;
    std::string m_name;
    std::string m_path;
    bool m_open = false;
    bool m_accepted = false;
};
