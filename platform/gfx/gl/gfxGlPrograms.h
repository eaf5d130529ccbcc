// GLSL for the OpenGL back-end: the preludes of the device's own programs, the programs that
// stand in for the fixed-function pipeline (generated from a state key), and the linked
// programs, cached by the key of their two halves.
#pragma once
#include "platform/gfx/gl/gfxGlContext.h"

#include <cstdint>
#include <string>
#include <unordered_map>

/// What the generated vertex half depends on.
struct gfxGlVertexKey {
    bool pretransformed = false;
    uint8_t texCoordSet = 0;        // the set stage 0 reads (TEXCOORDINDEX)
    bool pointSizeMember = false;   // points take their size from the vertex, else from POINTSIZE
    uint32_t packed() const { return uint32_t(pretransformed) | (uint32_t(texCoordSet & 7) << 1) | uint32_t(pointSizeMember) << 4; }
};

/// What the generated pixel half depends on: stage 0 of the combiner and the alpha test.
struct gfxGlPixelKey {
    uint8_t textureKind = 0;  // 0 none, 1 2D, 2 cube
    uint8_t colourOp = 0, colourArg1 = 0, colourArg2 = 0;
    uint8_t alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;
    uint8_t alphaFunc = 0;  // 0: alpha test off, else the comparison
    uint64_t packed() const {
        return uint64_t(textureKind) | uint64_t(colourOp) << 8 | uint64_t(colourArg1) << 16 | uint64_t(colourArg2) << 24 |
               uint64_t(alphaOp) << 32 | uint64_t(alphaArg1) << 40 | uint64_t(alphaArg2) << 48 | uint64_t(alphaFunc) << 56;
    }
};

/// A linked program and where its uniforms are (-1 when the program does not use one).
struct gfxGlProgram {
    GLuint program = 0;
    bool ok = false;
    GLint wvp = -1, viewport = -1, halfPixel = -1, textureFactor = -1, alphaRef = -1, pointSize = -1;
    GLint vertexConstants = -1, pixelConstants = -1;
    /// Bumped on every upload, so a device knows whether this program has its latest constants
    /// and fixed-function values (transforms, viewport, texture factor, alpha reference, point size).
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
    /// The program for these halves: a user shader object (non-zero `userVs`/`userPs` with their
    /// ids) or the generated half of the key. Never null; `ok` is false when it did not link.
    gfxGlProgram* program(uint32_t userVsId, GLuint userVs, const gfxGlVertexKey& vk, uint32_t userPsId, GLuint userPs,
                          const gfxGlPixelKey& pk);
    size_t programCount() const { return m_programs.size(); }

    /// The GLSL of the generated halves (also for tests that read what a key makes).
    static std::string vertexSource(const gfxGlVertexKey& key);
    static std::string pixelSource(const gfxGlPixelKey& key);

private:
    GLuint compile(GLenum stage, const std::string& source);
    GLuint generatedVertex(const gfxGlVertexKey& key);
    GLuint generatedPixel(const gfxGlPixelKey& key);

    struct Key {
        uint64_t vertex, pixel;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return size_t(k.vertex * 0x9E3779B97F4A7C15ull ^ k.pixel); }
    };
    const gfxGlFunctions& m_gl;
    std::unordered_map<uint32_t, GLuint> m_vertexHalves;
    std::unordered_map<uint64_t, GLuint> m_pixelHalves;
    std::unordered_map<Key, gfxGlProgram, KeyHash> m_programs;
};
