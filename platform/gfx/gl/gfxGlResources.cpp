// The OpenGL back-end's device objects. Uploads and read-backs use texture unit 15 and the
// copy-write buffer target, so they never disturb what the device has bound for drawing.
#include "platform/gfx/gl/gfxGlResources.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// The fixed unit for every texture bind here; the bind stays in place afterwards, and so does the
// active unit, so drawing code must select its own unit before it binds.
constexpr GLenum kScratchUnit = GL_TEXTURE0 + 15;

/// Creates a texture object with `levels` levels of zeroed texels.
GLuint makeTexture(const gfxGlFunctions& gl, GLenum target, const gfxGlFormat& f, uint32_t width, uint32_t height, uint32_t levels) {
    GLuint t = 0;
    gl.GenTextures(1, &t);
    gl.ActiveTexture(kScratchUnit);
    gl.BindTexture(target, t);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // One buffer sized for level 0 serves every level and face, because no level is larger than
    // the first. Alignment 1 and row length 0 make GL read it as tightly packed.
    std::vector<uint8_t> zeros(size_t(width) * height * size_t(f.bytes), 0);
    const int faces = target == GL_TEXTURE_CUBE_MAP ? 6 : 1;
    for (int face = 0; face < faces; ++face) {
        const GLenum t2 = target == GL_TEXTURE_CUBE_MAP ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : target;
        for (uint32_t l = 0; l < levels; ++l) {
            GLsizei w = GLsizei(std::max(1u, width >> l)), h = GLsizei(std::max(1u, height >> l));
            gl.TexImage2D(t2, GLint(l), GLint(f.internalFormat), w, h, 0, f.format, f.type, zeros.data());
        }
    }
    gl.TexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    // GL treats a texture as incomplete under mipmapped filtering if levels up to the maximum are
    // missing, and the default maximum is far above what is allocated. Capping it at the last
    // level made here keeps short chains usable.
    gl.TexParameteri(target, GL_TEXTURE_MAX_LEVEL, GLint(levels - 1));
    // The swizzles change what shaders sample, not what is stored. The X formats keep their unused
    // bits but read alpha as 1; signed pairs read blue as 1; alpha-only texels sit in the red
    // channel and read back as (0, 0, 0, red).
    if (f.alphaOne) gl.TexParameteri(target, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    if (f.signedPair) gl.TexParameteri(target, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    if (f.alphaOnly) {
        gl.TexParameteri(target, GL_TEXTURE_SWIZZLE_R, GL_ZERO);
        gl.TexParameteri(target, GL_TEXTURE_SWIZZLE_G, GL_ZERO);
        gl.TexParameteri(target, GL_TEXTURE_SWIZZLE_B, GL_ZERO);
        gl.TexParameteri(target, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    return t;
}

// Cube faces are valid targets for image uploads and read-backs but not for BindTexture, which
// needs the whole cube. The six face enums are contiguous, so a range test is enough; other
// targets pass through unchanged.
GLenum bindingTarget(GLenum target) {
    return (target >= GL_TEXTURE_CUBE_MAP_POSITIVE_X && target <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z) ? GLenum(GL_TEXTURE_CUBE_MAP) : target;
}

}  // namespace

// Ids start at 1, which leaves 0 free to mean no object. GL may reuse the name of a deleted
// object, whereas these ids do not repeat until the 32-bit counter wraps, so they suit cache keys.
// The atomic counter allows calls from several threads.
uint32_t gfxGlNextObjectId() {
    static std::atomic<uint32_t> s_next{1};
    return s_next++;
}

// Resets `f` first, so on false it holds defaults rather than an earlier format. The packed _REV
// types match the 32-bit and 16-bit words with alpha on top: A8R8G8B8 0x80FF0000 is red at about
// half alpha. `bytes` is the texel size in client memory, from which pitches and offsets are
// computed.
bool gfxGlFormatOf(uint32_t format, gfxGlFormat& f) {
    f = gfxGlFormat{};
    switch (format) {
    case GFX_FMT_A8R8G8B8: f = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4}; return true;
    case GFX_FMT_X8R8G8B8: f = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4, true}; return true;
    case GFX_FMT_R8G8B8: f = {GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, 3}; return true;
    case GFX_FMT_R5G6B5: f = {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2}; return true;
    case GFX_FMT_X1R5G5B5: f = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2, true}; return true;
    case GFX_FMT_A1R5G5B5: f = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2}; return true;
    case GFX_FMT_A4R4G4B4: f = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2}; return true;
    case GFX_FMT_X4R4G4B4: f = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2, true}; return true;
    case GFX_FMT_A8: f = {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, false, true}; return true;
    case GFX_FMT_V8U8:
        f = {GL_RG8_SNORM, GL_RG, GL_BYTE, 2};
        f.signedPair = true;
        return true;
    case GFX_FMT_V16U16:
        f = {GL_RG16_SNORM, GL_RG, GL_SHORT, 4};
        f.signedPair = true;
        return true;
    // No GL format holds a 15-bit depth or a 4-bit stencil: these two stay unsupported.
    case GFX_FMT_D15S1: case GFX_FMT_D24X4S4: return false;
    case GFX_FMT_D16: case GFX_FMT_D16_LOCKABLE:
        f = {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, 2};
        f.depth = true;
        return true;
    case GFX_FMT_D24X8:
        f = {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4};
        f.depth = true;
        return true;
    case GFX_FMT_D24S8:
        f = {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4};
        f.depth = f.stencil = true;
        return true;
    case GFX_FMT_D32:
        f = {GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4};
        f.depth = true;
        return true;
    default: return false;
    }
}

// ---- surfaces ----

gfxGlSurface::gfxGlSurface(gfxGlContextRef context, const gfxSurfaceDesc& desc, bool lockable)
    : m_context(std::move(context)), m_desc(desc), m_lockable(lockable), m_ownsTexture(true) {
    gfxGlFormatOf(desc.format, m_format);
    if (m_context->makeCurrent()) m_texture = makeTexture(m_context->gl(), GL_TEXTURE_2D, m_format, desc.width, desc.height, 1);
    if (m_format.depth) m_lockable = false;
}

// A surface for one level, or one cube face and level, of a texture that `owner` holds. It borrows
// the GL name, so the owner must create the texture before its surfaces.
gfxGlSurface::gfxGlSurface(gfxGlContextRef context, gfxGlBaseTexture* owner, const gfxSurfaceDesc& desc, GLuint texture, GLenum target,
                           uint32_t level)
    : m_context(std::move(context)), m_owner(owner), m_desc(desc), m_lockable(true), m_texture(texture), m_target(target), m_level(level) {
    gfxGlFormatOf(desc.format, m_format);
    if (m_format.depth) m_lockable = false;
}

// GL objects can only be deleted with their context current, so the name is left alone when that
// fails. Level surfaces are deleted by their container, whose base destructor then deletes the
// shared texture.
gfxGlSurface::~gfxGlSurface() {
    if (m_ownsTexture && m_texture && m_context && m_context->makeCurrent()) m_context->gl().DeleteTextures(1, &m_texture);
}

// A level surface has no lifetime of its own: its references count on the container. Holding one
// level therefore keeps the whole texture and its other levels alive, and releasing it may destroy
// them all.
uint32_t gfxGlSurface::addRef() { return m_owner ? m_owner->addRefContainer() : gfxSurface::addRef(); }
uint32_t gfxGlSurface::release() { return m_owner ? m_owner->releaseContainer() : gfxSurface::release(); }

// Hands out a pointer into `m_memory`, a tightly packed copy of the whole level, even when only a
// rectangle is locked. Only one lock may be open at a time. Right and bottom are exclusive, and
// empty or out-of-range rectangles are refused.
gfxResult gfxGlSurface::lockRect(gfxLockedRect& out, const gfxRect* rect, uint32_t flags) {
    if (!m_lockable || m_locked || m_format.bytes == 0) return GFX_ERR_INVALIDCALL;
    gfxRect r{0, 0, int32_t(m_desc.width), int32_t(m_desc.height)};
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > int32_t(m_desc.width) || rect->bottom > int32_t(m_desc.height) ||
            rect->left >= rect->right || rect->top >= rect->bottom)
            return GFX_ERR_INVALIDCALL;
        r = *rect;
    }
    const size_t pitch = size_t(m_desc.width) * size_t(m_format.bytes);
    if (m_memory.empty()) m_memory.assign(pitch * m_desc.height, 0);
    if ((!m_memoryValid || m_rendered) && m_context->makeCurrent()) {
        // The texture is the truth until a lock has made the copy; rendering makes it the truth again.
        const gfxGlFunctions& gl = m_context->gl();
        gl.ActiveTexture(kScratchUnit);
        gl.BindTexture(bindingTarget(m_target), m_texture);
        // Rows in `m_memory` have no padding. With GL's default alignment of 4, a 5-texel row of a
        // 3-byte format would take 16 bytes instead of 15, skewing the image and overrunning the
        // copy.
        gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
        gl.GetTexImage(m_target, GLint(m_level), m_format.format, m_format.type, m_memory.data());
        m_memoryValid = true;
        m_rendered = false;
    }
    m_lockRect = r;
    m_lockFlags = flags;
    m_locked = true;
    out.pitch = int32_t(pitch);
    // On a 256-wide 2-byte format the pitch is 512, so a rectangle starting at left 10, top 4
    // begins at byte 4 * 512 + 10 * 2 = 2068. The caller steps rows by the full pitch, not by the
    // rectangle's width.
    out.bits = m_memory.data() + size_t(r.top) * pitch + size_t(r.left) * size_t(m_format.bytes);
    return GFX_OK;
}

gfxResult gfxGlSurface::unlockRect() {
    if (!m_locked) return GFX_ERR_INVALIDCALL;
    m_locked = false;
    if (!(m_lockFlags & GFX_LOCK_READONLY)) upload(nullptr);
    return GFX_OK;
}

// With `bits`, replaces the whole level from tightly packed rows; with null, as unlockRect calls
// it, sends only the last locked rectangle from `m_memory`. Either way the CPU copy is what goes
// to GL.
void gfxGlSurface::upload(const void* bits) {
    if (bits) {
        const size_t size = size_t(m_desc.width) * m_desc.height * size_t(m_format.bytes);
        m_memory.assign(static_cast<const uint8_t*>(bits), static_cast<const uint8_t*>(bits) + size);
        m_memoryValid = true;
        m_lockRect = {0, 0, int32_t(m_desc.width), int32_t(m_desc.height)};
    }
    if (m_memory.empty()) return;
    if (!m_context->makeCurrent()) return;
    const gfxGlFunctions& gl = m_context->gl();
    const gfxRect& r = m_lockRect;
    const size_t pitch = size_t(m_desc.width) * size_t(m_format.bytes);
    gl.ActiveTexture(kScratchUnit);
    gl.BindTexture(bindingTarget(m_target), m_texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The source is a rectangle inside a full-width image, so GL must step by the level's width
    // between rows. It goes back to 0 afterwards so that later uploads of tightly packed data are
    // not skewed.
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, GLint(m_desc.width));
    gl.TexSubImage2D(m_target, GLint(m_level), r.left, r.top, r.right - r.left, r.bottom - r.top, m_format.format, m_format.type,
                     m_memory.data() + size_t(r.top) * pitch + size_t(r.left) * size_t(m_format.bytes));
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// ---- textures ----

gfxGlBaseTexture::gfxGlBaseTexture(gfxGlContextRef context, uint32_t format) : m_context(std::move(context)) { gfxGlFormatOf(format, m_format); }

gfxGlBaseTexture::~gfxGlBaseTexture() {
    if (m_texture && m_context->makeCurrent()) m_context->gl().DeleteTextures(1, &m_texture);
}

gfxGlTexture::gfxGlTexture(gfxGlContextRef context, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool)
    : gfxGlBaseTexture(std::move(context), format) {
    // The resolved count replaces the requested one, so the GL storage and the surfaces below
    // agree on the number of levels.
    levels = gfxMipLevels(width, height, levels);
    if (m_context->makeCurrent()) m_texture = makeTexture(m_context->gl(), GL_TEXTURE_2D, m_format, width, height, levels);
    for (uint32_t l = 0; l < levels; ++l) {
        gfxSurfaceDesc d;
        d.format = format;
        d.usage = usage;
        d.pool = pool;
        // Each side halves per level but stops at 1: at level 7 a 256x64 texture is 2x1, since 64
        // >> 7 is 0.
        d.width = std::max(1u, width >> l);
        d.height = std::max(1u, height >> l);
        auto* s = new gfxGlSurface(m_context, this, d, m_texture, GL_TEXTURE_2D, l);
        m_levels.push_back(s);
    }
}

// Runs before the base destructor, so the surfaces are gone before the texture they borrow is
// deleted. They are deleted directly, as their own release would only count on this object.
gfxGlTexture::~gfxGlTexture() {
    for (gfxGlSurface* s : m_levels) delete s;
}

gfxResult gfxGlTexture::levelDesc(uint32_t level, gfxSurfaceDesc& out) const {
    if (level >= m_levels.size()) return GFX_ERR_INVALIDCALL;
    out = m_levels[level]->desc();
    return GFX_OK;
}

// The caller receives a reference it must release; it lands on this texture through the surface's
// forwarding.
gfxResult gfxGlTexture::surfaceLevel(uint32_t level, gfxSurface** out) {
    if (!out || level >= m_levels.size()) return GFX_ERR_INVALIDCALL;
    m_levels[level]->addRef();
    *out = m_levels[level];
    return GFX_OK;
}

gfxResult gfxGlTexture::lockRect(uint32_t level, gfxLockedRect& out, const gfxRect* rect, uint32_t flags) {
    if (level >= m_levels.size()) return GFX_ERR_INVALIDCALL;
    return m_levels[level]->lockRect(out, rect, flags);
}

gfxResult gfxGlTexture::unlockRect(uint32_t level) {
    if (level >= m_levels.size()) return GFX_ERR_INVALIDCALL;
    return m_levels[level]->unlockRect();
}

// Marks every level, not just one, so the next lock of any of them reads its texels back from GL
// instead of trusting the CPU copy.
void gfxGlTexture::levelRendered() {
    for (gfxGlSurface* s : m_levels) s->markRendered();
}

gfxGlCubeTexture::gfxGlCubeTexture(gfxGlContextRef context, uint32_t edge, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool)
    : gfxGlBaseTexture(std::move(context), format) {
    levels = gfxMipLevels(edge, edge, levels);
    m_levelCount = levels;
    if (m_context->makeCurrent()) m_texture = makeTexture(m_context->gl(), GL_TEXTURE_CUBE_MAP, m_format, edge, edge, levels);
    for (uint32_t f = 0; f < 6; ++f) {
        for (uint32_t l = 0; l < levels; ++l) {
            gfxSurfaceDesc d;
            d.format = format;
            d.usage = usage;
            d.pool = pool;
            d.width = d.height = std::max(1u, edge >> l);
            // Faces are numbered in GL's enum order: +X, -X, +Y, -Y, +Z, -Z. Index 3, for example,
            // becomes the negative Y target.
            m_faces[f].push_back(new gfxGlSurface(m_context, this, d, m_texture, GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, l));
        }
    }
}

gfxGlCubeTexture::~gfxGlCubeTexture() {
    for (auto& face : m_faces)
        for (gfxGlSurface* s : face) delete s;
}

gfxResult gfxGlCubeTexture::levelDesc(uint32_t level, gfxSurfaceDesc& out) const {
    if (level >= m_levelCount) return GFX_ERR_INVALIDCALL;
    // All six faces share the same size and format at a given level, so face 0 answers for them.
    out = m_faces[0][level]->desc();
    return GFX_OK;
}

gfxResult gfxGlCubeTexture::lockRect(uint32_t face, uint32_t level, gfxLockedRect& out, const gfxRect* rect, uint32_t flags) {
    if (face >= 6 || level >= m_levelCount) return GFX_ERR_INVALIDCALL;
    return m_faces[face][level]->lockRect(out, rect, flags);
}

gfxResult gfxGlCubeTexture::unlockRect(uint32_t face, uint32_t level) {
    if (face >= 6 || level >= m_levelCount) return GFX_ERR_INVALIDCALL;
    return m_faces[face][level]->unlockRect();
}

gfxResult gfxGlCubeTexture::faceSurface(uint32_t face, uint32_t level, gfxSurface** out) {
    if (!out || face >= 6 || level >= m_levelCount) return GFX_ERR_INVALIDCALL;
    m_faces[face][level]->addRef();
    *out = m_faces[face][level];
    return GFX_OK;
}

void gfxGlCubeTexture::levelRendered() {
    for (auto& face : m_faces)
        for (gfxGlSurface* s : face) s->markRendered();
}

// Gives null for a null pointer and for a texture that is not of this back-end's type, so callers
// need to check the result.
gfxGlBaseTexture* gfxGlTextureOf(gfxBaseTexture* texture) { return dynamic_cast<gfxGlBaseTexture*>(texture); }

// ---- buffers ----

gfxGlBufferStore::gfxGlBufferStore(gfxGlContextRef context, GLenum target, uint32_t size, uint32_t usage)
    : m_context(std::move(context)), m_target(target), m_memory(size, 0) {
    if (!m_context->makeCurrent()) return;
    const gfxGlFunctions& gl = m_context->gl();
    gl.GenBuffers(1, &m_name);
    gl.BindBuffer(GL_COPY_WRITE_BUFFER, m_name);
    gl.BufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(size), m_memory.data(), (usage & GFX_USAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
}

gfxGlBufferStore::~gfxGlBufferStore() {
    if (m_name && m_context->makeCurrent()) {
        m_context->gl().DeleteBuffers(1, &m_name);
        // GL may give a deleted name to a later buffer, so the context is told that this one no
        // longer stands for the old buffer.
        m_context->bufferDeleted(m_name);
    }
}

// A size of 0 means up to the end: offset 600 in a 1000-byte buffer locks 400 bytes, while offset
// 1000 leaves nothing and is refused. The range is summed in 64 bits because a large offset plus
// size could wrap in 32 and pass the check.
gfxResult gfxGlBufferStore::lock(uint32_t offset, uint32_t size, void** out, uint32_t flags) {
    if (!out || m_locked) return GFX_ERR_INVALIDCALL;
    *out = nullptr;
    const uint64_t total = m_memory.size();
    if (size == 0 && offset <= total) size = uint32_t(total - offset);
    if (uint64_t(offset) + size > total || size == 0) return GFX_ERR_INVALIDCALL;
    m_locked = true;
    m_lockOffset = offset;
    m_lockSize = size;
    m_lockFlags = flags;
    *out = m_memory.data() + offset;
    return GFX_OK;
}

gfxResult gfxGlBufferStore::unlock() {
    if (!m_locked) return GFX_ERR_INVALIDCALL;
    m_locked = false;
    if ((m_lockFlags & GFX_LOCK_READONLY) || !m_name || !m_context->makeCurrent()) return GFX_OK;
    const gfxGlFunctions& gl = m_context->gl();
    gl.BindBuffer(GL_COPY_WRITE_BUFFER, m_name);
    if (m_lockFlags & GFX_LOCK_DISCARD) {
        // A discard lets the driver give the buffer new storage instead of waiting for draws.
        gl.BufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(m_memory.size()), nullptr, GL_DYNAMIC_DRAW);
        // New storage has undefined contents, so the entire copy is sent, not just the locked
        // range. Bytes outside the lock thus keep their values.
        gl.BufferSubData(GL_COPY_WRITE_BUFFER, 0, GLsizeiptr(m_memory.size()), m_memory.data());
    } else {
        gl.BufferSubData(GL_COPY_WRITE_BUFFER, GLintptr(m_lockOffset), GLsizeiptr(m_lockSize), m_memory.data() + m_lockOffset);
    }
    return GFX_OK;
}

// ---- declarations, programs, queries ----

gfxGlDeclaration::gfxGlDeclaration(const gfxVertexElement* e) : m_id(gfxGlNextObjectId()) {
    // The array must end with an element whose stream is 0xFF, which is not stored; without it the
    // loop would run past the end. One POSITIONT element marks the whole declaration as
    // pretransformed.
    for (; e->stream != 0xFF; ++e) {
        m_elements.push_back(*e);
        if (e->usage == GFX_DECLUSAGE_POSITIONT) m_pretransformed = true;
    }
}

gfxGlShader::gfxGlShader(gfxGlContextRef context, GLuint shader, uint32_t version, std::string source)
    : m_context(std::move(context)), m_shader(shader), m_version(version), m_id(gfxGlNextObjectId()), m_source(std::move(source)) {}

// Takes care of both the shader passed in and its fogged variant. GL keeps a deleted shader alive
// while it is attached to a program, so programs linked from it go on working.
gfxGlShader::~gfxGlShader() {
    if (m_context->makeCurrent()) {
        if (m_shader) m_context->gl().DeleteShader(m_shader);
        if (m_fogged) m_context->gl().DeleteShader(m_fogged);
    }
}

// Only occlusion queries need a GL query object; the other types work with a fence made at each
// issue.
gfxGlQuery::gfxGlQuery(gfxGlContextRef context, uint32_t type) : m_context(std::move(context)), m_type(type) {
    if (m_type == GFX_QUERYTYPE_OCCLUSION && m_context->makeCurrent()) m_context->gl().GenQueries(1, &m_query);
}

gfxGlQuery::~gfxGlQuery() {
    if (!m_context->makeCurrent()) return;
    const gfxGlFunctions& gl = m_context->gl();
    if (m_begun) gl.EndQuery(GL_SAMPLES_PASSED);
    if (m_query) gl.DeleteQueries(1, &m_query);
    if (m_fence) gl.DeleteSync(m_fence);
}

// Occlusion queries go from begin to end, and only the end makes a result available to getData.
// Other types have no begin: each end places a new fence behind the commands sent so far,
// replacing the previous one.
gfxResult gfxGlQuery::issue(uint32_t flags) {
    if (!m_context->makeCurrent()) return GFX_ERR_DEVICELOST;
    const gfxGlFunctions& gl = m_context->gl();
    if (m_type == GFX_QUERYTYPE_OCCLUSION) {
        if (flags & GFX_ISSUE_BEGIN) {
            if (m_begun) gl.EndQuery(GL_SAMPLES_PASSED);
            if (m_issued) {
                // A begin starts a new count. Some drivers (Mesa's software one) add to a count
                // still in flight instead, so the old answer is taken first.
                GLuint discarded = 0;
                gl.GetQueryObjectuiv(m_query, GL_QUERY_RESULT, &discarded);
            }
            gl.BeginQuery(GL_SAMPLES_PASSED, m_query);
            m_begun = true;
            m_issued = false;
        } else if (flags & GFX_ISSUE_END) {
            if (!m_begun) return GFX_ERR_INVALIDCALL;
            gl.EndQuery(GL_SAMPLES_PASSED);
            m_begun = false;
            m_issued = true;
        }
        return GFX_OK;
    }
    if (!(flags & GFX_ISSUE_END)) return GFX_ERR_INVALIDCALL;
    if (m_fence) gl.DeleteSync(m_fence);
    m_fence = gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    m_issued = true;
    return GFX_OK;
}

// Polls without waiting: GFX_FALSE means not ready yet, and the caller should ask again. The
// answer is the number of samples that passed for occlusion queries, and 1 for a fence that has
// been reached.
gfxResult gfxGlQuery::getData(void* data, uint32_t size, uint32_t flags) {
    if (!m_issued) return GFX_ERR_INVALIDCALL;
    if (!m_context->makeCurrent()) return GFX_ERR_DEVICELOST;
    const gfxGlFunctions& gl = m_context->gl();
    uint32_t answer = 0;
    if (m_type == GFX_QUERYTYPE_OCCLUSION) {
        GLuint available = 0;
        gl.GetQueryObjectuiv(m_query, GL_QUERY_RESULT_AVAILABLE, &available);
        // Asking for the result itself would block until the GPU is done, hence the availability
        // test first. The flush makes sure the commands are on their way, so repeated polling can
        // succeed.
        if (!available) {
            if (flags & GFX_GETDATA_FLUSH) gl.Flush();
            return GFX_FALSE;
        }
        gl.GetQueryObjectuiv(m_query, GL_QUERY_RESULT, &answer);
    } else {
        // A timeout of 0 turns the wait into a status check. Without the flush bit, a fence still
        // sitting in the command queue might not signal however often it is polled.
        GLenum r = gl.ClientWaitSync(m_fence, (flags & GFX_GETDATA_FLUSH) ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, 0);
        if (r != GL_ALREADY_SIGNALED && r != GL_CONDITION_SATISFIED) return GFX_FALSE;
        answer = 1;
    }
    // Copies at most 4 bytes, fewer if the caller's buffer is smaller. Null data or size 0 just
    // tests for completion.
    if (data && size) std::memcpy(data, &answer, std::min<uint32_t>(size, sizeof answer));
    return GFX_OK;
}
