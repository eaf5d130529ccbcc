// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#pragma once
#include <string>

namespace sfTest {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    /// path() + "/" + relative; the relative part may use "/" or "\".
    std::string at(const std::string& relative) const;
    /// Writes a file, creating its folders.
    bool write(const std::string& relative, const std::string& text) const;

private:
    std::string m_path;
};

/// Makes a folder current for the scope and goes back afterwards.
class CurrentFolderScope {
public:
    explicit CurrentFolderScope(const std::string& path);
    ~CurrentFolderScope();

private:
    std::string m_previous;
};

}  // namespace sfTest
