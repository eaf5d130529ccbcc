// Generated fixed-function GLSL and the program cache of the OpenGL back-end.
#include "platform/gfx/gl/gfxGlPrograms.h"

#include "platform/gfx/gfxTypes.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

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
    "uniform vec2 gfxFogRange;\n"  // start, end
    // Direct3D clip space (y up on screen, z 0..w, pixel centres on whole coordinates) to GL's,
    // with rows counted from the top of the target.
    "vec4 gfxClip(vec4 p) { return vec4(p.x + p.w * gfxHalfPixel.x, -p.y + p.w * gfxHalfPixel.y, 2.0 * p.z - p.w, p.w); }\n"
    // Linear fog by a distance: 1 up to the start, 0 from the end.
    "float gfxFogFactor(float depth) {\n"
    "    float span = gfxFogRange.y - gfxFogRange.x;\n"
    "    return span > 0.0 ? clamp((gfxFogRange.y - depth) / span, 0.0, 1.0) : (depth <= gfxFogRange.y ? 1.0 : 0.0);\n"
    "}\n";

// What the device's own vertex programs write: the pixel half, generated or not, reads these.
const char* const kUserVertexOutputs =
    "out vec4 vDiffuse;\n"
    "out float vFog;\n"
    "out vec4 vTex0;\nout vec4 vTex1;\nout vec4 vTex2;\nout vec4 vTex3;\n"
    "out vec4 vTex4;\nout vec4 vTex5;\nout vec4 vTex6;\nout vec4 vTex7;\n"
    // Row vector v times the matrix uploaded transposed from register r: one register per column.
    "vec4 gfxRows(vec4 v, int r) { return vec4(dot(v, vc[r]), dot(v, vc[r + 1]), dot(v, vc[r + 2]), dot(v, vc[r + 3])); }\n";

const char* const kPixelPrelude =
    "#version 330 core\n"
    "uniform vec4 pc[32];\n"
    "out vec4 gfxColour;\n";

/// GLSL for a combiner argument (GFX_TA_* with its modifiers) at stage `i`, as a vec4.
std::string argument(uint8_t arg, int i) {
    std::string v;
    switch (arg & GFX_TA_SELECTMASK) {
    case GFX_TA_TEXTURE: v = "t" + std::to_string(i); break;
    case GFX_TA_TFACTOR: v = "gfxTextureFactor"; break;
    case GFX_TA_CURRENT: v = "cur"; break;  // the diffuse colour at stage 0
    default: v = "vDiffuse"; break;
    }
    if (arg & GFX_TA_ALPHAREPLICATE) v = "vec4((" + v + ").a)";
    if (arg & GFX_TA_COMPLEMENT) v = "(vec4(1.0) - " + v + ")";
    return v;
}

/// One combiner operation on two arguments; `part` is ".rgb" or ".a".
std::string operation(uint8_t op, const std::string& a1, const std::string& a2, int i, const char* part) {
    const std::string x = "(" + a1 + ")" + part, y = "(" + a2 + ")" + part;
    switch (op) {
    case GFX_TOP_SELECTARG1: return x;
    case GFX_TOP_SELECTARG2: return y;
    case GFX_TOP_MODULATE2X: return "clamp(" + x + " * " + y + " * 2.0, 0.0, 1.0)";
    case GFX_TOP_MODULATE4X: return "clamp(" + x + " * " + y + " * 4.0, 0.0, 1.0)";
    case GFX_TOP_ADD: return "clamp(" + x + " + " + y + ", 0.0, 1.0)";
    case GFX_TOP_BLENDTEXTUREALPHA: {
        const std::string a = "t" + std::to_string(i) + ".a";
        return x + " * " + a + " + " + y + " * (1.0 - " + a + ")";
    }
    case GFX_TOP_BLENDFACTORALPHA: return x + " * gfxTextureFactor.a + " + y + " * (1.0 - gfxTextureFactor.a)";
    default: return x + " * " + y;  // MODULATE; validation refuses what is not drawn
    }
}

void append(std::string& s, const void* data, size_t n) { s.append(static_cast<const char*>(data), n); }

}  // namespace

std::string gfxGlVertexKey::packed() const {
    std::string s;
    const uint8_t head[4] = {uint8_t(pretransformed), uint8_t(pointSizeMember), uint8_t(fog), coordCount};
    append(s, head, sizeof head);
    for (int i = 0; i < coordCount && i < kGfxGlStages; ++i) {
        const Coordinates& c = coords[i];
        const uint8_t b[5] = {c.set, uint8_t(c.cameraSpaceNormal), uint8_t(c.cameraSpacePosition), c.transformCount, c.setFloats};
        append(s, b, sizeof b);
    }
    return s;
}

std::string gfxGlPixelKey::packed() const {
    std::string s;
    const uint8_t head[3] = {stageCount, alphaFunc, uint8_t(fog)};
    append(s, head, sizeof head);
    for (int i = 0; i < stageCount && i < kGfxGlStages; ++i) {
        const gfxGlStageKey& k = stages[i];
        const uint8_t b[8] = {k.colourOp, k.colourArg1, k.colourArg2, k.alphaOp, k.alphaArg1, k.alphaArg2, k.textureKind, k.projected};
        append(s, b, sizeof b);
    }
    return s;
}

std::string gfxGlPrograms::vertexSource(const gfxGlVertexKey& key) {
    std::string s = kVertexPrelude;
    s += "uniform mat4 gfxWorldViewProj;\n"
         "uniform mat4 gfxWorldView;\n"
         "uniform vec4 gfxViewport;\n"  // x, y, width, height of the viewport in pixels
         "uniform float gfxPointSize;\n"
         "uniform mat4 gfxTexMatrix[8];\n"
         "uniform float gfxDepthBias;\n"
         "out vec4 vDiffuse;\n"
         "out float vFog;\n";
    const int outputs = std::clamp<int>(key.coordCount, 1, kGfxGlStages);
    for (int i = 0; i < outputs; ++i) s += "out vec4 vTex" + std::to_string(i) + ";\n";
    s += "void main() {\n";
    if (key.pretransformed) {
        // Screen positions: pixel centres on whole coordinates, so half a pixel moves them onto GL's.
        s += "    float w = aPosition.w > 0.0 ? 1.0 / aPosition.w : 1.0;\n"
             "    vec2 ndc = (aPosition.xy + 0.5 - gfxViewport.xy) * 2.0 / gfxViewport.zw - 1.0;\n"
             "    gl_Position = vec4(ndc * w, (2.0 * aPosition.z - 1.0) * w, w);\n";
    } else {
        s += "    gl_Position = gfxClip(gfxWorldViewProj * vec4(aPosition.xyz, 1.0));\n";
    }
    // The bias is in depth units (0 to 1); clip z spans twice that.
    s += "    gl_Position.z += 2.0 * gfxDepthBias * gl_Position.w;\n";
    s += key.pointSizeMember ? "    gl_PointSize = aPointSize.x;\n" : "    gl_PointSize = gfxPointSize;\n";
    s += "    vDiffuse = aDiffuse;\n";
    for (int i = 0; i < outputs; ++i) {
        const gfxGlVertexKey::Coordinates& c = key.coords[i];
        const std::string out = "vTex" + std::to_string(i);
        std::string tc;
        if (c.cameraSpaceNormal) {
            tc = "vec4((gfxWorldView * vec4(aNormal.xyz, 0.0)).xyz, 1.0)";
        } else if (c.cameraSpacePosition) {
            tc = "vec4((gfxWorldView * vec4(aPosition.xyz, 1.0)).xyz, 1.0)";
        } else {
            // Fewer than four floats are padded so that a transform's third row translates two.
            const std::string a = "aTex" + std::to_string(c.set & 7);
            switch (c.setFloats) {
            case 1: tc = "vec4(" + a + ".x, 1.0, 0.0, 0.0)"; break;
            case 3: tc = "vec4(" + a + ".xyz, 1.0)"; break;
            case 4: tc = a; break;
            default: tc = "vec4(" + a + ".xy, 1.0, 0.0)"; break;
            }
        }
        if (c.transformCount) tc = "gfxTexMatrix[" + std::to_string(i) + "] * " + tc;
        s += "    " + out + " = " + tc + ";\n";
    }
    if (key.fog) {
        s += "    vFog = gfxFogFactor((gfxWorldView * vec4(aPosition.xyz, 1.0)).z);\n";
    } else {
        s += "    vFog = 1.0;\n";
    }
    s += "}\n";
    return s;
}

std::string gfxGlPrograms::pixelSource(const gfxGlPixelKey& key) {
    std::string s = kPixelPrelude;
    s += "in vec4 vDiffuse;\n"
         "in float vFog;\n"
         "uniform vec4 gfxTextureFactor;\n"
         "uniform float gfxAlphaRef;\n"
         "uniform vec3 gfxFogColour;\n";
    const int n = std::min<int>(key.stageCount, kGfxGlStages);
    const auto isBump = [](uint8_t op) { return op == GFX_TOP_BUMPENVMAP || op == GFX_TOP_BUMPENVMAPLUMINANCE; };
    bool bumps = false;
    for (int i = 0; i < n; ++i) {
        const std::string si = std::to_string(i);
        s += "in vec4 vTex" + si + ";\n";
        if (key.stages[i].textureKind == 1) s += "uniform sampler2D s" + si + ";\n";
        if (key.stages[i].textureKind == 2) s += "uniform samplerCube s" + si + ";\n";
        bumps = bumps || isBump(key.stages[i].colourOp);
    }
    // Per stage: the bump matrix (00, 01, 10, 11) and the luminance scale and offset (x, y).
    if (bumps) s += "uniform vec4 gfxBumpMat[8];\nuniform vec4 gfxBumpLum[8];\n";
    s += "void main() {\n    vec4 cur = vDiffuse;\n";
    for (int i = 0; i < n; ++i) {
        const gfxGlStageKey& k = key.stages[i];
        const std::string si = std::to_string(i);
        // The coordinates, divided by their last counted component when projected, then moved by
        // the bump stage before this one.
        std::string at = "vTex" + si;
        if (k.projected >= 1 && k.projected <= 4) at = "(" + at + " / " + at + "." + "xyzw"[k.projected - 1] + ")";
        const bool bumped = i > 0 && isBump(key.stages[i - 1].colourOp);
        const std::string uv = bumped ? "(" + at + ".xy + bump" + std::to_string(i - 1) + ")" : at + ".xy";
        // A stage without a texture reads opaque black.
        if (k.textureKind == 1) s += "    vec4 t" + si + " = texture(s" + si + ", " + uv + ");\n";
        else if (k.textureKind == 2) s += "    vec4 t" + si + " = texture(s" + si + ", " + at + ".xyz);\n";
        else s += "    vec4 t" + si + " = vec4(0.0, 0.0, 0.0, 1.0);\n";
        if (bumped && key.stages[i - 1].colourOp == GFX_TOP_BUMPENVMAPLUMINANCE) s += "    t" + si + ".rgb *= lum" + std::to_string(i - 1) + ";\n";
        if (isBump(k.colourOp)) {
            // The texel is a signed offset (du, dv) turned by the stage's matrix; a format without
            // luminance reads 1 in blue, so the luminance is the scale plus the offset. The colour
            // and alpha of the stages before go on unchanged.
            s += "    vec4 m" + si + " = gfxBumpMat[" + si + "];\n";
            s += "    vec2 bump" + si + " = vec2(t" + si + ".r * m" + si + ".x + t" + si + ".g * m" + si + ".z, t" + si + ".r * m" + si +
                 ".y + t" + si + ".g * m" + si + ".w);\n";
            s += "    float lum" + si + " = clamp(t" + si + ".b * gfxBumpLum[" + si + "].x + gfxBumpLum[" + si + "].y, 0.0, 1.0);\n";
            continue;
        }
        s += "    {\n        vec4 r;\n";
        s += "        r.rgb = " + operation(k.colourOp, argument(k.colourArg1, i), argument(k.colourArg2, i), i, ".rgb") + ";\n";
        if (k.alphaOp == GFX_TOP_DISABLE || k.alphaOp == 0) s += i == 0 ? "        r.a = vDiffuse.a;\n" : "        r.a = cur.a;\n";
        else s += "        r.a = " + operation(k.alphaOp, argument(k.alphaArg1, i), argument(k.alphaArg2, i), i, ".a") + ";\n";
        s += "        cur = r;\n    }\n";
    }
    if (key.alphaFunc != 0 && key.alphaFunc != GFX_CMP_ALWAYS) {
        // The test compares 8-bit values, as the hardware does.
        static const char* const kPass[] = {"", "false", "a < r", "a == r", "a <= r", "a > r", "a != r", "a >= r", "true"};
        s += "    float a = floor(clamp(cur.a, 0.0, 1.0) * 255.0 + 0.5), r = gfxAlphaRef;\n";
        s += std::string("    if (!(") + kPass[key.alphaFunc <= 8 ? key.alphaFunc : 8] + ")) discard;\n";
    }
    if (key.fog) s += "    cur.rgb = mix(gfxFogColour, cur.rgb, vFog);\n";
    s += "    gfxColour = cur;\n}\n";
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
    std::string s = stage == GL_VERTEX_SHADER ? std::string(kVertexPrelude) + kUserVertexOutputs : std::string(kPixelPrelude);
    s += source ? source : "";
    return compile(stage, s);
}

GLuint gfxGlPrograms::compileUserFogged(const char* source) {
    std::string s = kPixelPrelude;
    s += "in float vFog;\nuniform vec3 gfxFogColour;\n#define main gfxUserMain\n";
    s += source ? source : "";
    s += "\n#undef main\nvoid main() {\n    gfxUserMain();\n    gfxColour.rgb = mix(gfxFogColour, gfxColour.rgb, vFog);\n}\n";
    return compile(GL_FRAGMENT_SHADER, s);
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
    // User halves are named by their object ids, generated ones by their keys.
    std::string key = userVs ? "u" + std::to_string(userVsId) : "g" + vk.packed();
    key += userPs ? "|u" + std::to_string(userPsId) : "|g" + pk.packed();
    auto [it, fresh] = m_programs.try_emplace(std::move(key));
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
    p.worldView = m_gl.GetUniformLocation(p.program, "gfxWorldView");
    p.texMatrices = m_gl.GetUniformLocation(p.program, "gfxTexMatrix");
    p.fogRange = m_gl.GetUniformLocation(p.program, "gfxFogRange");
    p.fogColour = m_gl.GetUniformLocation(p.program, "gfxFogColour");
    p.depthBias = m_gl.GetUniformLocation(p.program, "gfxDepthBias");
    p.vertexConstants = m_gl.GetUniformLocation(p.program, "vc");
    p.pixelConstants = m_gl.GetUniformLocation(p.program, "pc");
    p.bumpMatrices = m_gl.GetUniformLocation(p.program, "gfxBumpMat");
    p.bumpLuminance = m_gl.GetUniformLocation(p.program, "gfxBumpLum");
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
