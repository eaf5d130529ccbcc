// The OpenGL back-end's device objects: textures and their levels, render targets and depth
// surfaces (all GL textures), buffers with a memory copy that locks write into, declarations,
// programs and queries. Internal to the back-end.
#pragma once
#include "platform/gfx/gfxDevice.h"
#include "platform/gfx/gl/gfxGlContext.h"

#include <memory>
#include <string>
#include <vector>

/// How a device format is stored and uploaded; `alphaOne` formats read alpha as 1 (X8R8G8B8).
struct gfxGlFormat {
    GLenum internalFormat = 0, format = 0, type = 0;
    int bytes = 0;
    bool alphaOne = false;
    bool alphaOnly = false;  // A8: red channel read as alpha
    bool signedPair = false; // V8U8, V16U16: u and v in red and green, blue read as 1
    bool depth = false, stencil = false;
};
/// False for formats the back-end does not store.
bool gfxGlFormatOf(uint32_t format, gfxGlFormat& out);

using gfxGlContextRef = std::shared_ptr<gfxGlContext>;

class gfxGlBaseTexture;

/// A surface: one level (and face) of a texture, or a render target or depth surface of its own.
class gfxGlSurface : public gfxSurface {
public:
    /// A standalone surface with its own GL texture (render target or depth surface).
    gfxGlSurface(gfxGlContextRef context, const gfxSurfaceDesc& desc, bool lockable);
    /// A level of `owner`: shares its texture's reference count.
    gfxGlSurface(gfxGlContextRef context, gfxGlBaseTexture* owner, const gfxSurfaceDesc& desc, GLuint texture, GLenum target, uint32_t level);
    ~gfxGlSurface() override;

    uint32_t addRef() override;
    uint32_t release() override;
    gfxSurfaceDesc desc() const override { return m_desc; }
    gfxResult lockRect(gfxLockedRect& out, const gfxRect* rect, uint32_t flags) override;
    gfxResult unlockRect() override;

    GLuint texture() const { return m_texture; }
    GLenum target() const { return m_target; }  // GL_TEXTURE_2D or a cube face
    uint32_t level() const { return m_level; }
    const gfxGlFormat& format() const { return m_format; }
    /// Makes the surface's memory copy current from the texture (render targets change on the GPU).
    void markRendered() { m_rendered = true; }
    /// Uploads the whole memory copy (texture creation with initial data).
    void upload(const void* bits);

private:
    gfxGlContextRef m_context;
    gfxGlBaseTexture* m_owner = nullptr;
    gfxSurfaceDesc m_desc;
    gfxGlFormat m_format;
    bool m_lockable;
    GLuint m_texture = 0;
    GLenum m_target = GL_TEXTURE_2D;
    uint32_t m_level = 0;
    bool m_ownsTexture = false;
    std::vector<uint8_t> m_memory;
    bool m_memoryValid = false;
    bool m_rendered = false;
    bool m_locked = false;
    uint32_t m_lockFlags = 0;
    gfxRect m_lockRect;
};

/// The part textures and cube textures share: the GL texture, its format, and its level surfaces.
class gfxGlBaseTexture {
public:
    /// Deletes the texture (the levels are gone by then).
    virtual ~gfxGlBaseTexture();
    virtual uint32_t addRefContainer() = 0;
    virtual uint32_t releaseContainer() = 0;
    GLuint glTexture() const { return m_texture; }
    virtual GLenum glTarget() const = 0;
    const gfxGlFormat& glFormat() const { return m_format; }
    /// Marks every level's memory copy as stale after rendering into one of them.
    virtual void levelRendered() = 0;

protected:
    gfxGlBaseTexture(gfxGlContextRef context, uint32_t format);

    gfxGlContextRef m_context;
    GLuint m_texture = 0;
    gfxGlFormat m_format;
};

class gfxGlTexture : public gfxTexture, public gfxGlBaseTexture {
public:
    gfxGlTexture(gfxGlContextRef context, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool);
    ~gfxGlTexture() override;
    uint32_t levelCount() const override { return uint32_t(m_levels.size()); }
    gfxResult levelDesc(uint32_t level, gfxSurfaceDesc& out) const override;
    gfxResult surfaceLevel(uint32_t level, gfxSurface** out) override;
    gfxResult lockRect(uint32_t level, gfxLockedRect& out, const gfxRect* rect, uint32_t flags) override;
    gfxResult unlockRect(uint32_t level) override;

    uint32_t addRefContainer() override { return gfxTexture::addRef(); }
    uint32_t releaseContainer() override { return gfxTexture::release(); }
    GLenum glTarget() const override { return GL_TEXTURE_2D; }
    void levelRendered() override;

private:
    std::vector<gfxGlSurface*> m_levels;  // owned
};

class gfxGlCubeTexture : public gfxCubeTexture, public gfxGlBaseTexture {
public:
    gfxGlCubeTexture(gfxGlContextRef context, uint32_t edge, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool);
    ~gfxGlCubeTexture() override;
    uint32_t levelCount() const override { return m_levelCount; }
    gfxResult levelDesc(uint32_t level, gfxSurfaceDesc& out) const override;
    gfxResult lockRect(uint32_t face, uint32_t level, gfxLockedRect& out, const gfxRect* rect, uint32_t flags) override;
    gfxResult unlockRect(uint32_t face, uint32_t level) override;
    gfxResult faceSurface(uint32_t face, uint32_t level, gfxSurface** out) override;

    uint32_t addRefContainer() override { return gfxCubeTexture::addRef(); }
    uint32_t releaseContainer() override { return gfxCubeTexture::release(); }
    GLenum glTarget() const override { return GL_TEXTURE_CUBE_MAP; }
    void levelRendered() override;

private:
    uint32_t m_levelCount = 0;
    std::vector<gfxGlSurface*> m_faces[6];  // owned
};

/// The GL side of a texture handed to setTexture; null for objects of other back-ends.
gfxGlBaseTexture* gfxGlTextureOf(gfxBaseTexture* texture);

/// A vertex or index buffer: locks write into a memory copy that unlock uploads.
class gfxGlBufferStore {
public:
    gfxGlBufferStore(gfxGlContextRef context, GLenum target, uint32_t size, uint32_t usage);
    ~gfxGlBufferStore();
    gfxResult lock(uint32_t offset, uint32_t size, void** out, uint32_t flags);
    gfxResult unlock();
    GLuint name() const { return m_name; }
    /// Bytes written since creation, for reads of the copy.
    const uint8_t* bytes() const { return m_memory.data(); }

private:
    gfxGlContextRef m_context;
    GLenum m_target;
    GLuint m_name = 0;
    std::vector<uint8_t> m_memory;
    bool m_locked = false;
    uint32_t m_lockOffset = 0, m_lockSize = 0, m_lockFlags = 0;
};

/// A vertex buffer (`Base` gfxVertexBuffer, GL_ARRAY_BUFFER) or an index buffer.
template <class Base, GLenum kTarget>
class gfxGlBuffer : public Base {
public:
    gfxGlBuffer(gfxGlContextRef context, const gfxBufferDesc& desc) : m_desc(desc), m_store(std::move(context), kTarget, desc.size, desc.usage) {}
    gfxBufferDesc desc() const override { return m_desc; }
    gfxResult lock(uint32_t offset, uint32_t size, void** out, uint32_t flags) override { return m_store.lock(offset, size, out, flags); }
    gfxResult unlock() override { return m_store.unlock(); }
    GLuint name() const { return m_store.name(); }
    /// The bytes as last written (draws check indices against the vertex stream).
    const uint8_t* bytes() const { return m_store.bytes(); }

private:
    gfxBufferDesc m_desc;
    gfxGlBufferStore m_store;
};

using gfxGlVertexBuffer = gfxGlBuffer<gfxVertexBuffer, GL_ARRAY_BUFFER>;
using gfxGlIndexBuffer = gfxGlBuffer<gfxIndexBuffer, GL_ELEMENT_ARRAY_BUFFER>;

class gfxGlDeclaration : public gfxVertexDeclaration {
public:
    explicit gfxGlDeclaration(const gfxVertexElement* elements);
    const gfxVertexElement* elements(uint32_t& count) const override {
        count = uint32_t(m_elements.size());
        return m_elements.data();
    }
    bool pretransformed() const { return m_pretransformed; }
    uint32_t id() const { return m_id; }

private:
    std::vector<gfxVertexElement> m_elements;
    bool m_pretransformed = false;
    uint32_t m_id;
};

/// A compiled vertex or pixel program (GL shader object).
class gfxGlShader {
public:
    gfxGlShader(gfxGlContextRef context, GLuint shader, uint32_t version, std::string source = {});
    ~gfxGlShader();
    GLuint shader() const { return m_shader; }
    /// The program's own text, without the device's prelude.
    const std::string& source() const { return m_source; }
    /// A pixel program's variant that fogs its colour (made on first use, kept with the program).
    GLuint fogged() const { return m_fogged; }
    void setFogged(GLuint shader) { m_fogged = shader; }
    uint32_t id() const { return m_id; }
    uint32_t versionToken() const { return m_version; }

private:
    gfxGlContextRef m_context;
    GLuint m_shader;
    uint32_t m_version;
    uint32_t m_id;
    std::string m_source;
    GLuint m_fogged = 0;
};

class gfxGlVertexShader : public gfxVertexShader, public gfxGlShader {
public:
    using gfxGlShader::gfxGlShader;
    uint32_t version() const override { return versionToken(); }
};

class gfxGlPixelShader : public gfxPixelShader, public gfxGlShader {
public:
    using gfxGlShader::gfxGlShader;
    uint32_t version() const override { return versionToken(); }
};

class gfxGlQuery : public gfxQuery {
public:
    gfxGlQuery(gfxGlContextRef context, uint32_t type);
    ~gfxGlQuery() override;
    uint32_t type() const override { return m_type; }
    gfxResult issue(uint32_t flags) override;
    gfxResult getData(void* data, uint32_t size, uint32_t flags) override;

private:
    gfxGlContextRef m_context;
    uint32_t m_type;
    GLuint m_query = 0;
    GLsync m_fence = nullptr;
    bool m_begun = false, m_issued = false;
};

/// Numbers that stay unique for the life of the process (program cache keys of objects).
uint32_t gfxGlNextObjectId();
