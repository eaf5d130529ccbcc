// The command objects the main menu runs (music, sound, video, dumps, model viewing, the animation
// tools and the viewer) and the history that keeps every one run until the program ends.
#pragma once
#include <memory>
#include <string>
#include <vector>

class wsMainCmd {
public:
    explicit wsMainCmd(const char* name) : m_name(name) {}
    virtual ~wsMainCmd() = default;
    virtual void execute() = 0;
    const char* name() const { return m_name; }

private:
    const char* m_name;
};

class wsMainCmdHistory {
public:
    static wsMainCmdHistory& instance();
    /// Keeps the command (owned), counts it and executes it at once.
    void run(wsMainCmd* command);
    int count() const { return m_count; }
    const std::vector<std::unique_ptr<wsMainCmd>>& commands() const { return m_commands; }

private:
    int m_count = 0;
    std::vector<std::unique_ptr<wsMainCmd>> m_commands;
};

class wsMainCmdMusic : public wsMainCmd {
public:
    explicit wsMainCmdMusic(int kind) : wsMainCmd("wsMainCmdMusic"), kind(kind) {}
    void execute() override;
    int kind;
};

class wsMainCmdAudio : public wsMainCmd {
public:
    explicit wsMainCmdAudio(int kind) : wsMainCmd("wsMainCmdAudio"), kind(kind) {}
    void execute() override;
    int kind;  // 1 play a sound, 2 buffer statistics, 3 debug lines, 4 sound on/off, 5 cache statistics
};

class wsMainCmdVideo : public wsMainCmd {
public:
    explicit wsMainCmdVideo(int kind) : wsMainCmd("wsMainCmdVideo"), kind(kind) {}
    void execute() override;
    int kind;
};

class wsMainCmdDump : public wsMainCmd {
public:
    explicit wsMainCmdDump(int kind) : wsMainCmd("wsMainCmdDump"), kind(kind) {}
    void execute() override;
    int kind;  // 2 name pool, 4 input devices
};

/// Commands whose tools are not built here: they say so and change nothing.
class wsMainCmdNotBuilt : public wsMainCmd {
public:
    explicit wsMainCmdNotBuilt(const char* name) : wsMainCmd(name) {}
    void execute() override;
};

/// The part of a chosen path after the first `folder`, cut at the last occurrence of the first of
/// the extensions it contains (in the order given); false when the folder is not in the path.
bool wsMediaName(const char* path, const char* folder, const std::vector<const char*>& extensions, std::string& out);
