// An OpenGL 3.3 core context: off screen on EGL's surfaceless Mesa platform (no display needed),
// or on an SDL window. Shared by a device and every object it made, so objects may outlive it.
#pragma once
#include "platform/gfx/gl/gfxGlFunctions.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

class gfxGlContext {
public:
    /// Null, with the reason in `why`, when EGL or its surfaceless platform cannot give a context.
    static std::shared_ptr<gfxGlContext> createOffscreen(std::string& why);
    /// A context on a window made for OpenGL; null with the reason in `why`.
    static std::shared_ptr<gfxGlContext> createForWindow(SDL_Window* window, std::string& why);
    ~gfxGlContext();
    gfxGlContext(const gfxGlContext&) = delete;
    gfxGlContext& operator=(const gfxGlContext&) = delete;

    /// Cheap when already current on this thread.
    bool makeCurrent();
    /// Shows the window's back buffer (on screen only).
    void swap();
    /// 0 presents at once, 1 waits for the vertical blank.
    void setSwapInterval(int interval);
    bool onScreen() const { return m_window != nullptr; }
    SDL_Window* window() const { return m_window; }
    /// Size of the window's drawable in pixels; 0 off screen.
    void drawableSize(int& width, int& height) const;
    const gfxGlFunctions& gl() const { return m_gl; }
    /// "renderer (version)", as the driver names itself.
    const std::string& description() const { return m_description; }
    bool hasExtension(const char* name) const;
    /// Told by a buffer as it deletes its GL name: the device's bind caches forget the name, so a
    /// recycled name is bound again. One listener; an empty function removes it.
    void setBufferDeletedListener(std::function<void(GLuint)> listener) { m_bufferDeleted = std::move(listener); }
    void bufferDeleted(GLuint name) {
        if (m_bufferDeleted) m_bufferDeleted(name);
    }

private:
    gfxGlContext() = default;
    bool finish(std::string& why);

    void* m_eglContext = nullptr;  // EGLContext
    void* m_sdlContext = nullptr;  // SDL_GLContext
    SDL_Window* m_window = nullptr;
    gfxGlFunctions m_gl;
    std::string m_description;
    std::function<void(GLuint)> m_bufferDeleted;
};
