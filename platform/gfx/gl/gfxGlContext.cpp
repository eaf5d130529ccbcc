// OpenGL contexts through EGL (surfaceless Mesa) or SDL, and which one is current.
#include "platform/gfx/gl/gfxGlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

// Creates OpenGL 3.3 core contexts, through EGL without a surface or through SDL on a window, and
// switches between them. Both factories take the same path: make the native context, make it
// current, load the entry points, then let finish check the version. A step that fails fills `why`
// and drops the object, whose destructor frees the native context. g_current is a non-owning
// pointer to the context last made current; it spares repeated switches and tells which API has to
// be left before the other is entered.
gfxGlContext* g_current = nullptr;

void* eglLookup(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }
void* sdlLookup(const char* name) { return SDL_GL_GetProcAddress(name); }

/// The process's one surfaceless display, initialised on first use and kept.
EGLDisplay surfacelessDisplay(std::string& why) {
    static EGLDisplay s_display = EGL_NO_DISPLAY;
    static bool s_tried = false;
    static std::string s_why;
    // The first outcome is kept, failure included: later calls get the same display or the same
    // reason, and EGL is not asked again.
    if (s_tried) {
        why = s_why;
        return s_display;
    }
    s_tried = true;
    // Asked without a display, EGL lists its client extensions. It may answer null instead, so the
    // pointer is tested before the search.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        s_why = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
    } else {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay d = getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
        EGLint major = 0, minor = 0;
        if (d == EGL_NO_DISPLAY) {
            s_why = "EGL gave no surfaceless display";
        } else if (!eglInitialize(d, &major, &minor)) {
            char text[64];
            std::snprintf(text, sizeof text, "eglInitialize failed (error 0x%x)", unsigned(eglGetError()));
            s_why = text;
        } else {
            s_display = d;
        }
    }
    why = s_why;
    return s_display;
}

}  // namespace

std::shared_ptr<gfxGlContext> gfxGlContext::createOffscreen(std::string& why) {
    EGLDisplay display = surfacelessDisplay(why);
    if (display == EGL_NO_DISPLAY) return nullptr;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        why = "EGL cannot bind the desktop OpenGL API";
        return nullptr;
    }
    // A surface type of 0 asks for no kind of surface. Left out, EGL would default to configs that
    // support windows, which a surfaceless display need not offer.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &configs) || configs == 0) config = nullptr;  // EGL_KHR_no_config_context
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        char text[80];
        std::snprintf(text, sizeof text, "eglCreateContext for OpenGL 3.3 core failed (error 0x%x)", unsigned(eglGetError()));
        why = text;
        return nullptr;
    }
    std::shared_ptr<gfxGlContext> c(new gfxGlContext());
    c->m_eglContext = context;
    // Loading the entry points and the queries in finish both need a current context, so this
    // comes before them.
    if (!c->makeCurrent()) {
        why = "eglMakeCurrent without a surface failed";
        return nullptr;
    }
    const char* missing = nullptr;
    if (!c->m_gl.load(eglLookup, &missing)) {
        why = std::string("the driver lacks ") + (missing ? missing : "an entry point");
        return nullptr;
    }
    if (!c->finish(why)) return nullptr;
    return c;
}

std::shared_ptr<gfxGlContext> gfxGlContext::createForWindow(SDL_Window* window, std::string& why) {
    if (!window) {
        why = "no window";
        return nullptr;
    }
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
        why = "the window was not made for OpenGL";
        return nullptr;
    }
    // SDL is about to make its own context current, so an EGL one is let go first and g_current no
    // longer names it.
    if (g_current && !g_current->onScreen()) {
        eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        g_current = nullptr;
    }
    // SDL reads these attributes when it creates a context, so they have to be set before the call
    // below.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        why = std::string("SDL_GL_CreateContext failed: ") + SDL_GetError();
        return nullptr;
    }
    std::shared_ptr<gfxGlContext> c(new gfxGlContext());
    c->m_sdlContext = context;
    c->m_window = window;
    // SDL_GL_CreateContext has already made the new context current, so whatever g_current named
    // has been displaced.
    g_current = nullptr;
    if (!c->makeCurrent()) {
        why = std::string("SDL_GL_MakeCurrent failed: ") + SDL_GetError();
        return nullptr;
    }
    const char* missing = nullptr;
    if (!c->m_gl.load(sdlLookup, &missing)) {
        why = std::string("the driver lacks ") + (missing ? missing : "an entry point");
        return nullptr;
    }
    if (!c->finish(why)) return nullptr;
    return c;
}

bool gfxGlContext::finish(std::string& why) {
    GLint major = 0, minor = 0;
    m_gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    m_gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    // Folds the version into one number: 3.2 gives 32 and is refused, 3.3 gives 33 and 4.1 gives
    // 41, which both pass.
    if (major * 10 + minor < 33) {
        char text[64];
        std::snprintf(text, sizeof text, "the context is OpenGL %d.%d, not 3.3", major, minor);
        why = text;
        return false;
    }
    const char* renderer = reinterpret_cast<const char*>(m_gl.GetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(m_gl.GetString(GL_VERSION));
    m_description = std::string(renderer ? renderer : "OpenGL") + " (" + (version ? version : "?") + ")";
    return true;
}

// Leaves the context if it is the current one, then deletes it through the API that made it. The
// EGL display itself stays initialised for later contexts.
gfxGlContext::~gfxGlContext() {
    if (g_current == this) {
        if (m_sdlContext) SDL_GL_MakeCurrent(m_window, nullptr);
        else eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        g_current = nullptr;
    }
    if (m_sdlContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_sdlContext));
    if (m_eglContext) {
        std::string why;
        eglDestroyContext(surfacelessDisplay(why), static_cast<EGLContext>(m_eglContext));
    }
}

// Returns at once when g_current is already this context. Otherwise it leaves a context of the
// other API, then enters its own; the EGL branch binds no surface, so drawing there needs a
// framebuffer object.
bool gfxGlContext::makeCurrent() {
    if (g_current == this) return true;
    // EGL and the window's context are separate APIs: leave the other one first.
    if (g_current && g_current->onScreen() != onScreen()) {
        if (g_current->onScreen()) SDL_GL_MakeCurrent(g_current->m_window, nullptr);
        else eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    bool ok;
    if (m_sdlContext) {
        ok = SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_sdlContext)) == 0;
    } else {
        std::string why;
        ok = eglMakeCurrent(surfacelessDisplay(why), EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(m_eglContext)) == EGL_TRUE;
    }
    // After a failure nothing counts as current, so the next call tries again rather than trusting
    // a stale pointer.
    g_current = ok ? this : nullptr;
    return ok;
}

void gfxGlContext::swap() {
    if (m_window && makeCurrent()) SDL_GL_SwapWindow(m_window);
}

void gfxGlContext::setSwapInterval(int interval) {
    if (m_window && makeCurrent()) SDL_GL_SetSwapInterval(interval);
}

void gfxGlContext::drawableSize(int& width, int& height) const {
    width = height = 0;
    if (m_window) SDL_GL_GetDrawableSize(m_window, &width, &height);
}

// Walks the indexed extension list, since the core profile has no single extension string. Whole
// names are compared, so a name that merely begins another does not match. The context must be
// current.
bool gfxGlContext::hasExtension(const char* name) const {
    GLint count = 0;
    m_gl.GetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* e = reinterpret_cast<const char*>(m_gl.GetStringi(GL_EXTENSIONS, GLuint(i)));
        if (e && std::strcmp(e, name) == 0) return true;
    }
    return false;
}
