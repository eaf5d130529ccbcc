// GLSL for the OpenGL back-end: the preludes of the device's own programs, the programs that
// stand in for the fixed-function pipeline (generated from a state key), and the linked
// programs, cached by the key of their two halves.
#pragma once
#include "platform/gfx/gl/gfxGlContext.h"

#include <cstdint>
#include <string>
#include <unordered_map>

constexpr int kGfxGlStages = 8;

/// What the generated vertex half depends on.
struct gfxGlVertexKey {
    bool pretransformed = false;
    bool pointSizeMember = false;  // points take their size from the vertex, else from POINTSIZE
    bool fog = false;              // linear fog by camera-space depth
    uint8_t coordCount = 1;        // texture coordinate outputs vTex0.. the pixel half reads
    struct Coordinates {
        uint8_t set = 0;                 // the vertex's texture set (TEXCOORDINDEX low bits)
        bool cameraSpaceNormal = false;  // generated from the normal in camera space instead
        bool cameraSpacePosition = false;  // generated from the position in camera space instead
        uint8_t transformCount = 0;      // 0: no texture transform, else the components it keeps
        uint8_t setFloats = 2;           // floats of that set in the vertex
    } coords[kGfxGlStages];
    std::string packed() const;
};

/// One combiner stage.
struct gfxGlStageKey {
    uint8_t colourOp = 0, colourArg1 = 0, colourArg2 = 0;
    uint8_t alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;
    uint8_t textureKind = 0;  // 0 none, 1 2D, 2 cube
    uint8_t projected = 0;    // 0: looked up as given, else divided by component `projected` (1 to 4) first
};

/// What the generated pixel half depends on: the stages up to the first disabled one, the alpha
/// test and fog.
struct gfxGlPixelKey {
    gfxGlStageKey stages[kGfxGlStages];
    uint8_t stageCount = 0;  // stages before the first whose colour operation is DISABLE
    uint8_t alphaFunc = 0;   // 0: alpha test off, else the comparison
    bool fog = false;
    std::string packed() const;
};

/// A linked program and where its uniforms are (-1 when the program does not use one).
struct gfxGlProgram {
    GLuint program = 0;
    bool ok = false;
    GLint wvp = -1, worldView = -1, viewport = -1, halfPixel = -1, textureFactor = -1, alphaRef = -1, pointSize = -1;
    GLint texMatrices = -1, fogRange = -1, fogColour = -1, depthBias = -1;
    GLint vertexConstants = -1, pixelConstants = -1;
    GLint bumpMatrices = -1, bumpLuminance = -1;
    /// Bumped on every upload, so a device knows whether this program has its latest constants
    /// and fixed-function values (transforms, viewport, factor, alpha reference, point size, fog).
    uint32_t vertexConstantStamp = 0, pixelConstantStamp = 0, fixedStamp = 0;
};

class gfxGlPrograms {
public:
    explicit gfxGlPrograms(const gfxGlFunctions& gl) : m_gl(gl) {}
    ~gfxGlPrograms();
    gfxGlPrograms(const gfxGlPrograms&) = delete;
    gfxGlPrograms& operator=(const gfxGlPrograms&) = delete;

    /// Compiles a program of the device's own (with its prelude); 0 with the log printed on failure.
    GLuint compileUser(GLenum stage, const char* source);
    /// A pixel program of the device's own whose colour is then fogged by the generated vertex
    /// half's fog factor (fog comes after the pixel program, as on the hardware).
    GLuint compileUserFogged(const char* source);
    /// The program for these halves: a user shader object (non-zero `userVs`/`userPs` with their
    /// ids) or the generated half of the key. Never null; `ok` is false when it did not link.
    gfxGlProgram* program(uint32_t userVsId, GLuint userVs, const gfxGlVertexKey& vk, uint32_t userPsId, GLuint userPs,
                          const gfxGlPixelKey& pk);
    size_t programCount() const { return m_programs.size(); }

    /// The GLSL of the generated halves.
    static std::string vertexSource(const gfxGlVertexKey& key);
    static std::string pixelSource(const gfxGlPixelKey& key);

private:
    GLuint compile(GLenum stage, const std::string& source);
    GLuint generatedVertex(const gfxGlVertexKey& key);
    GLuint generatedPixel(const gfxGlPixelKey& key);

    const gfxGlFunctions& m_gl;
    std::unordered_map<std::string, GLuint> m_vertexHalves;
    std::unordered_map<std::string, GLuint> m_pixelHalves;
    std::unordered_map<std::string, gfxGlProgram> m_programs;
};
