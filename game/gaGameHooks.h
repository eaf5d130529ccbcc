// The game layer's implementation of the game interface: title, settings, start scene, prototype lists.
#pragma once
#include <string>

#include "engine/core/enGameHooks.h"

class gaGameHooks : public enGameHooks {
public:
    static gaGameHooks& instance();

    void shutdown() override;
    const char* title() override { return "Sornfury"; }
    bool init() override { return true; }
    void registerBehaviours() override;
    void registerDataRecords() override;
    bool makeLoadingEntity() override;
    void loadSettings() override;
    bool start() override;
    void update() override;

    /// The first two command-line tokens after the program path (empty when absent), read by start.
    void setStartTokens(const char* first, const char* second);
    /// "-host", "-client" and "-name" start the front end; "-loadscene NAME" starts that scene.
    void applyStartOptions();
    /// Under "-loadscene NAME", in place of the front end's race launch: the race table's defaults, then the
    /// settings profile NAME merged in when the configuration folder holds one.
    void loadSceneProfile();
    /// Loads "Scene/StartScene", or the front end (after preloading its fonts) when none is named.
    void loadStartScene();

private:
    std::string m_firstToken;
    std::string m_secondToken;
};
