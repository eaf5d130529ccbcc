// The command objects the main menu runs (music, sound, video, dumps, model viewing, the animation
// tools and the viewer) and the history that keeps every one run until the program ends.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enPartObjects.h"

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

/// Resets the engine and shows one model at the origin under an orbit camera (false) or a fly
/// camera (true).
class wsMainCmdViewModel : public wsMainCmd {
public:
    explicit wsMainCmdViewModel(bool fly) : wsMainCmd("wsMainCmdViewModel"), fly(fly) {}
    void execute() override;
    /// The model name of a chosen path: after the first "graphics\", up to the last ".gxm" (or, for
    /// the built models this program reads, up to a closing ".dx"); false without the folder or either.
    static bool modelName(const char* path, std::string& out);
    /// The orbit camera's distance and zoom step for a model of that bounding radius (none: 5).
    static void orbitFor(bool hasRadius, float radius, float& distance, float& zoomStep);
    bool fly;
};

/// Resets the engine and builds the animation mixer's figure entity.
class wsMainCmdAnimation : public wsMainCmd {
public:
    wsMainCmdAnimation() : wsMainCmd("wsMainCmdAnimation") {}
    void execute() override;
    /// The figure the mixer poses: the skinned walker of the sample data.
    static constexpr const char* kDriverFigure = "figures\\walker";
};

/// Resets the engine and builds the viewer's entity.
class wsMainCmdViewer : public wsMainCmd {
public:
    wsMainCmdViewer() : wsMainCmd("wsMainCmdViewer") {}
    void execute() override;
};

/// The draw record the model viewer leaves on its entity's 3D part: the model shown and a value.
struct wsModelViewRecord : enPartObject {
    wsModelViewRecord(enName model, float value) : model(model), value(value) {}
    enName model;
    float value;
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
