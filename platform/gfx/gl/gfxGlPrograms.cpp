// Generated fixed-function GLSL and the program cache of the OpenGL back-end.
#include "platform/gfx/gl/gfxGlPrograms.h"

#include "platform/gfx/gfxTypes.h"

#include <cstdio>
#include <vector>

namespace {

constexpr uint64_t kUserBit = 1ull << 63;

// Attribute locations by usage, shared by the generated and the device's own vertex programs.
const char* const kVertexPrelude =
    "#version 330 core\n"
    "layout(location = 0) in vec4 aPosition;\n"
    "layout(location = 1) in vec4 aBlendWeight;\n"
    "layout(location = 2) in vec4 aBlendIndices;\n"
    "layout(location = 3) in vec4 aNormal;\n"
    "layout(location = 4) in vec4 aPointSize;\n"
    "layout(location = 5) in vec4 aDiffuse;\n"
    "layout(location = 6) in vec4 aSpecular;\n"
    "layout(location = 7) in vec4 aTex0;\n"
    "layout(location = 8) in vec4 aTex1;\n"
    "layout(location = 9) in vec4 aTex2;\n"
    "layout(location = 10) in vec4 aTex3;\n"
    "layout(location = 11) in vec4 aTex4;\n"
    "layout(location = 12) in vec4 aTex5;\n"
    "layout(location = 13) in vec4 aTex6;\n"
    "layout(location = 14) in vec4 aTex7;\n"
    "layout(location = 15) in vec4 aTangent;\n"
    "uniform vec4 vc[256];\n"
    "uniform vec2 gfxHalfPixel;\n"
    // Direct3D clip space (y up on screen, z 0..w, pixel centres on whole coordinates) to GL's,
    // with rows counted from the top of the target.
    "vec4 gfxClip(vec4 p) { return vec4(p.x + p.w * gfxHalfPixel.x, -p.y + p.w * gfxHalfPixel.y, 2.0 * p.z - p.w, p.w); }\n";

const char* const kPixelPrelude =
    "#version 330 core\n"
    "uniform vec4 pc[32];\n"
    "out vec4 gfxColour;\n";

/// GLSL for a combiner argument (GFX_TA_* with its modifiers), as a vec4.
std::string argument(uint8_t arg, bool hasTexture) {
    std::string v;
    switch (arg & GFX_TA_SELECTMASK) {
    case GFX_TA_TEXTURE: v = hasTexture ? "tex" : "vec4(0.0, 0.0, 0.0, 1.0)"; break;
    case GFX_TA_TFACTOR: v = "gfxTextureFactor"; break;
    case GFX_TA_SPECULAR: v = "vec4(0.0)"; break;
    default: v = "vDiffuse"; break;  // DIFFUSE, and CURRENT at stage 0
    }
    if (arg & GFX_TA_ALPHAREPLICATE) v = "vec4((" + v + ").a)";
    if (arg & GFX_TA_COMPLEMENT) v = "(vec4(1.0) - " + v + ")";
    return v;
}

/// One combiner operation on two arguments; `part` is ".rgb" or ".a".
std::string operation(uint8_t op, const std::string& a1, const std::string& a2, const char* part) {
    const std::string x = "(" + a1 + ")" + part, y = "(" + a2 + ")" + part;
    switch (op) {
    case GFX_TOP_SELECTARG1: return x;
    case GFX_TOP_SELECTARG2: return y;
    case GFX_TOP_MODULATE2X: return "clamp(" + x + " * " + y + " * 2.0, 0.0, 1.0)";
    case GFX_TOP_MODULATE4X: return "clamp(" + x + " * " + y + " * 4.0, 0.0, 1.0)";
    case GFX_TOP_ADD: return "clamp(" + x + " + " + y + ", 0.0, 1.0)";
    default: return x + " * " + y;  // MODULATE, and the operations the materials bring later
    }
}

}  // namespace

std::string gfxGlPrograms::vertexSource(const gfxGlVertexKey& key) {
    std::string s = kVertexPrelude;
    s += "uniform mat4 gfxWorldViewProj;\n"
         "uniform vec4 gfxViewport;\n"  // x, y, width, height of the viewport in pixels
         "uniform float gfxPointSize;\n"
         "out vec4 vDiffuse;\n"
         "out vec4 vTex0;\n"
         "void main() {\n";
    if (key.pretransformed) {
        // Screen positions: pixel centres on whole coordinates, so half a pixel moves them onto GL's.
        s += "    float w = aPosition.w > 0.0 ? 1.0 / aPosition.w : 1.0;\n"
             "    vec2 ndc = (aPosition.xy + 0.5 - gfxViewport.xy) * 2.0 / gfxViewport.zw - 1.0;\n"
             "    gl_Position = vec4(ndc * w, (2.0 * aPosition.z - 1.0) * w, w);\n";
    } else {
        s += "    gl_Position = gfxClip(gfxWorldViewProj * vec4(aPosition.xyz, 1.0));\n";
    }
    s += key.pointSizeMember ? "    gl_PointSize = aPointSize.x;\n" : "    gl_PointSize = gfxPointSize;\n";
    s += "    vDiffuse = aDiffuse;\n";
    s += "    vTex0 = aTex" + std::to_string(key.texCoordSet & 7) + ";\n";
    s += "}\n";
    return s;
}

std::string gfxGlPrograms::pixelSource(const gfxGlPixelKey& key) {
    std::string s = kPixelPrelude;
    const bool hasTexture = key.textureKind != 0;
    s += "in vec4 vDiffuse;\n"
         "in vec4 vTex0;\n"
         "uniform vec4 gfxTextureFactor;\n"
         "uniform float gfxAlphaRef;\n";
    if (key.textureKind == 1) s += "uniform sampler2D s0;\n";
    if (key.textureKind == 2) s += "uniform samplerCube s0;\n";
    s += "void main() {\n";
    if (key.textureKind == 1) s += "    vec4 tex = texture(s0, vTex0.xy);\n";
    if (key.textureKind == 2) s += "    vec4 tex = texture(s0, vTex0.xyz);\n";
    if (key.colourOp == GFX_TOP_DISABLE || key.colourOp == 0) {
        s += "    vec4 c = vDiffuse;\n";
    } else {
        s += "    vec4 c;\n";
        s += "    c.rgb = " + operation(key.colourOp, argument(key.colourArg1, hasTexture), argument(key.colourArg2, hasTexture), ".rgb") + ";\n";
        if (key.alphaOp == GFX_TOP_DISABLE || key.alphaOp == 0) s += "    c.a = vDiffuse.a;\n";
        else s += "    c.a = " + operation(key.alphaOp, argument(key.alphaArg1, hasTexture), argument(key.alphaArg2, hasTexture), ".a") + ";\n";
    }
    if (key.alphaFunc != 0 && key.alphaFunc != GFX_CMP_ALWAYS) {
        // The test compares 8-bit values, as the hardware does.
        static const char* const kPass[] = {"", "false", "a < r", "a == r", "a <= r", "a > r", "a != r", "a >= r", "true"};
        s += "    float a = floor(clamp(c.a, 0.0, 1.0) * 255.0 + 0.5), r = gfxAlphaRef;\n";
        s += std::string("    if (!(") + kPass[key.alphaFunc <= 8 ? key.alphaFunc : 8] + ")) discard;\n";
    }
    s += "    gfxColour = c;\n}\n";
    return s;
}

gfxGlPrograms::~gfxGlPrograms() {
    for (auto& [k, p] : m_programs)
        if (p.program) m_gl.DeleteProgram(p.program);
    for (auto& [k, s] : m_vertexHalves)
        if (s) m_gl.DeleteShader(s);
    for (auto& [k, s] : m_pixelHalves)
        if (s) m_gl.DeleteShader(s);
}

GLuint gfxGlPrograms::compile(GLenum stage, const std::string& source) {
    GLuint shader = m_gl.CreateShader(stage);
    const char* text = source.c_str();
    m_gl.ShaderSource(shader, 1, &text, nullptr);
    m_gl.CompileShader(shader);
    GLint ok = 0;
    m_gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        m_gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::printf("gfxGlPrograms: the %s program does not compile: %s\n", stage == GL_VERTEX_SHADER ? "vertex" : "pixel", log);
        m_gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint gfxGlPrograms::compileUser(GLenum stage, const char* source) {
    std::string s = stage == GL_VERTEX_SHADER ? kVertexPrelude : kPixelPrelude;
    s += source ? source : "";
    return compile(stage, s);
}

GLuint gfxGlPrograms::generatedVertex(const gfxGlVertexKey& key) {
    auto [it, fresh] = m_vertexHalves.try_emplace(key.packed(), 0);
    if (fresh) it->second = compile(GL_VERTEX_SHADER, vertexSource(key));
    return it->second;
}

GLuint gfxGlPrograms::generatedPixel(const gfxGlPixelKey& key) {
    auto [it, fresh] = m_pixelHalves.try_emplace(key.packed(), 0);
    if (fresh) it->second = compile(GL_FRAGMENT_SHADER, pixelSource(key));
    return it->second;
}

gfxGlProgram* gfxGlPrograms::program(uint32_t userVsId, GLuint userVs, const gfxGlVertexKey& vk, uint32_t userPsId, GLuint userPs,
                                     const gfxGlPixelKey& pk) {
    const Key key{userVs ? (kUserBit | userVsId) : vk.packed(), userPs ? (kUserBit | userPsId) : pk.packed()};
    auto [it, fresh] = m_programs.try_emplace(key);
    gfxGlProgram& p = it->second;
    if (!fresh) return &p;
    const GLuint vs = userVs ? userVs : generatedVertex(vk);
    const GLuint ps = userPs ? userPs : generatedPixel(pk);
    if (!vs || !ps) return &p;
    p.program = m_gl.CreateProgram();
    m_gl.AttachShader(p.program, vs);
    m_gl.AttachShader(p.program, ps);
    m_gl.BindFragDataLocation(p.program, 0, "gfxColour");
    m_gl.LinkProgram(p.program);
    GLint ok = 0;
    m_gl.GetProgramiv(p.program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        m_gl.GetProgramInfoLog(p.program, sizeof log, nullptr, log);
        std::printf("gfxGlPrograms: the programs do not link: %s\n", log);
        return &p;
    }
    p.ok = true;
    p.wvp = m_gl.GetUniformLocation(p.program, "gfxWorldViewProj");
    p.viewport = m_gl.GetUniformLocation(p.program, "gfxViewport");
    p.halfPixel = m_gl.GetUniformLocation(p.program, "gfxHalfPixel");
    p.textureFactor = m_gl.GetUniformLocation(p.program, "gfxTextureFactor");
    p.alphaRef = m_gl.GetUniformLocation(p.program, "gfxAlphaRef");
    p.pointSize = m_gl.GetUniformLocation(p.program, "gfxPointSize");
    p.vertexConstants = m_gl.GetUniformLocation(p.program, "vc");
    p.pixelConstants = m_gl.GetUniformLocation(p.program, "pc");
    // Sampler units are set through the program; the caller's program stays current.
    GLint previous = 0;
    m_gl.GetIntegerv(GL_CURRENT_PROGRAM, &previous);
    m_gl.UseProgram(p.program);
    for (int i = 0; i < 8; ++i) {
        char name[4] = {'s', char('0' + i), 0, 0};
        GLint loc = m_gl.GetUniformLocation(p.program, name);
        if (loc >= 0) m_gl.Uniform1i(loc, i);
    }
    m_gl.UseProgram(GLuint(previous));
    return &p;
}
