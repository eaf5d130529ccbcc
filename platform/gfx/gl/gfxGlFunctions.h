// The OpenGL 3.3 core entry points the graphics back-end calls, loaded through the context's
// own lookup (EGL's or SDL's), so nothing links against a particular OpenGL library.
#pragma once
#include <GL/glcorearb.h>

// One list of type and name pairs drives both the table of function pointers and its loading, so
// the two cannot drift apart. Each name is written without its gl prefix: X(PFNGLCLEARPROC, Clear)
// becomes a member called Clear, and load asks the lookup for "glClear". To use another entry
// point, add one pair here; it then becomes required, because load fails when any listed name is
// absent. The type must match the name, since load casts the looked-up address to it and the
// compiler cannot notice a wrong pairing. Every line but the last needs its trailing backslash.
#define GFX_GL_FUNCTIONS(X)                                                                                        \
    X(PFNGLGETSTRINGPROC, GetString) X(PFNGLGETSTRINGIPROC, GetStringi) X(PFNGLGETINTEGERVPROC, GetIntegerv)       \
    X(PFNGLGETFLOATVPROC, GetFloatv) X(PFNGLGETERRORPROC, GetError) X(PFNGLENABLEPROC, Enable)                     \
    X(PFNGLDISABLEPROC, Disable) X(PFNGLVIEWPORTPROC, Viewport) X(PFNGLSCISSORPROC, Scissor)                       \
    X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLCLEARDEPTHPROC, ClearDepth) X(PFNGLCLEARSTENCILPROC, ClearStencil)   \
    X(PFNGLCLEARPROC, Clear) X(PFNGLCOLORMASKPROC, ColorMask) X(PFNGLDEPTHMASKPROC, DepthMask)                     \
    X(PFNGLSTENCILMASKPROC, StencilMask) X(PFNGLDEPTHFUNCPROC, DepthFunc) X(PFNGLDEPTHRANGEPROC, DepthRange)       \
    X(PFNGLBLENDFUNCPROC, BlendFunc) X(PFNGLBLENDEQUATIONPROC, BlendEquation) X(PFNGLCULLFACEPROC, CullFace)       \
    X(PFNGLFRONTFACEPROC, FrontFace) X(PFNGLPOLYGONMODEPROC, PolygonMode) X(PFNGLPIXELSTOREIPROC, PixelStorei)     \
    X(PFNGLREADPIXELSPROC, ReadPixels) X(PFNGLFLUSHPROC, Flush) X(PFNGLFINISHPROC, Finish)                         \
    X(PFNGLGENTEXTURESPROC, GenTextures) X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                \
    X(PFNGLBINDTEXTUREPROC, BindTexture) X(PFNGLTEXIMAGE2DPROC, TexImage2D) X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D) \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri) X(PFNGLGETTEXIMAGEPROC, GetTexImage)                                  \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture) X(PFNGLGENSAMPLERSPROC, GenSamplers)                                  \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers) X(PFNGLBINDSAMPLERPROC, BindSampler)                                \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri) X(PFNGLSAMPLERPARAMETERFPROC, SamplerParameterf)              \
    X(PFNGLSAMPLERPARAMETERFVPROC, SamplerParameterfv) X(PFNGLGENBUFFERSPROC, GenBuffers)                          \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers) X(PFNGLBINDBUFFERPROC, BindBuffer) X(PFNGLBUFFERDATAPROC, BufferData) \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData) X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                          \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays) X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                                   \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                                                 \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                \
    X(PFNGLDRAWARRAYSPROC, DrawArrays) X(PFNGLDRAWELEMENTSBASEVERTEXPROC, DrawElementsBaseVertex)                  \
    X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource)                                  \
    X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLGETSHADERIVPROC, GetShaderiv)                                  \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLDELETESHADERPROC, DeleteShader)                          \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram) X(PFNGLATTACHSHADERPROC, AttachShader)                                \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation) X(PFNGLBINDFRAGDATALOCATIONPROC, BindFragDataLocation)      \
    X(PFNGLLINKPROGRAMPROC, LinkProgram) X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                    \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog) X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                      \
    X(PFNGLUSEPROGRAMPROC, UseProgram) X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                          \
    X(PFNGLUNIFORM1IPROC, Uniform1i) X(PFNGLUNIFORM1FPROC, Uniform1f) X(PFNGLUNIFORM2FPROC, Uniform2f) X(PFNGLUNIFORM3FPROC, Uniform3f) X(PFNGLUNIFORM4FPROC, Uniform4f) X(PFNGLUNIFORM4FVPROC, Uniform4fv)           \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv) X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                    \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers) X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                         \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus) X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)        \
    X(PFNGLDRAWBUFFERPROC, DrawBuffer) X(PFNGLREADBUFFERPROC, ReadBuffer) X(PFNGLGENQUERIESPROC, GenQueries)        \
    X(PFNGLDELETEQUERIESPROC, DeleteQueries) X(PFNGLBEGINQUERYPROC, BeginQuery) X(PFNGLENDQUERYPROC, EndQuery)     \
    X(PFNGLGETQUERYOBJECTUIVPROC, GetQueryObjectuiv) X(PFNGLFENCESYNCPROC, FenceSync)                              \
    X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync) X(PFNGLDELETESYNCPROC, DeleteSync)

// Entries start null, and calls through them are not checked, so load must have returned true
// before any is used. After a failed first load the table is partly filled: entries listed before
// the missing one are set, while that one and those after it are null. The lookup is a plain
// function pointer, so it cannot carry captured state, and it must not be null because load calls
// it directly. The missing argument may be null; otherwise it receives a string literal, which
// needs no freeing, and it is left untouched on success.
struct gfxGlFunctions {
#define GFX_GL_MEMBER(type, name) type name = nullptr;
    // Each pair expands to a member with its own initialiser and semicolon, for example
    // PFNGLCLEARPROC Clear = nullptr; which is why no semicolon follows this line. The members are
    // declared in list order. The helper macro is undefined straight afterwards so that it does
    // not reach files including this header, while the list macro stays defined because load
    // expands it again.
    GFX_GL_FUNCTIONS(GFX_GL_MEMBER)
#undef GFX_GL_MEMBER

    using Lookup = void* (*)(const char* name);
    /// Fills every entry; false (with the first missing name in `missing`) when one is absent.
    bool load(Lookup lookup, const char** missing);
};
