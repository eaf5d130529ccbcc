// The movie player: once per tick it follows the shared movie request, builds a graph for the requested
// movie (".wmv", ".avi" or ".mpg" from the video folder), copies its newest frame into a texture that the
// renderer draws full screen, applies the request's volume, loops or stops it and tells the listener.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sound/wsTextureRenderer.h"

class enMovieRequest;
class gfxDevice;
class gfxTexture;
class mediaMovieGraph;

class wsMoviePlayer {
public:
    enum State : int32_t { kIdle = 0, kPlaying = 2 };

    static wsMoviePlayer& instance();
    wsMoviePlayer();
    ~wsMoviePlayer();
    wsMoviePlayer(const wsMoviePlayer&) = delete;
    wsMoviePlayer& operator=(const wsMoviePlayer&) = delete;

    /// Once per tick from the main loop.
    void update();
    /// Stops and releases the graph and the texture; also used at display start-up.
    void release();
    /// The render device is going: releases the player and, when a movie was playing, sets the request
    /// back to 1 so that it starts again once the device is back. The device is forgotten.
    void suspend();
    /// The device the frame texture is made on (the device framework hands it over when it makes one).
    void setRenderDevice(gfxDevice* device) { m_device = device; }
    gfxDevice* renderDevice() const { return m_device; }

    /// What the renderer reads: the frame texture (null when none), the used fractions of it and the
    /// playing flag.
    gfxTexture* texture() const { return m_texture; }
    float uScale = 0.0f;
    float vScale = 0.0f;
    uint8_t playing = 0;

    uint32_t textureFormat = 0;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    size_t sourcePitch = 0;
    int32_t state = kIdle;
    std::string path;  // the movie file that plays
    bool windowsMedia = false;
    wsMovieFrames frames;

    mediaMovieGraph* graph() const { return m_graph.get(); }
    /// The first of the movie's ".wmv", ".avi" and ".mpg" files under the video folder that exists on disk.
    static bool findMovieFile(const char* movie, std::string& out, bool& windowsMedia);

private:
    bool build(enMovieRequest& request);
    /// False when the frames no longer fit the device's textures.
    bool makeTexture();
    void copyFrame();
    void endMovie(enMovieRequest& request);

    std::unique_ptr<mediaMovieGraph> m_graph;
    wsTextureRenderer m_renderer;
    gfxDevice* m_device = nullptr;
    gfxTexture* m_texture = nullptr;
};
