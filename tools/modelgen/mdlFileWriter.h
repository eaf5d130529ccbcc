// The writer of model files from a model description: the header, then one writer per chunk id, each
// writing its chunk's body field by field in the layout the model-file reader takes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/enModelDescription.h"

/// Little-endian fields appended to a byte list.
struct mdlBytes {
    std::vector<uint8_t> bytes;
    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint16_t v);
    void i16(int16_t v) { u16(uint16_t(v)); }
    void u32(uint32_t v);
    void i32(int32_t v) { u32(uint32_t(v)); }
    void f32(float v);
    void floats(const float* v, size_t n);
    void vec3(const float* v) { floats(v, 3); }
    void raw(const void* data, size_t n);
    /// An int32 byte count and the bytes.
    void countedString(const std::string& s);
    /// An int16 byte count and the bytes; the text must be shorter than 256 bytes.
    void shortString(const std::string& s);
};

/// Writes one chunk's body (without its id) from the description.
using mdlChunkBodyWriter = void (*)(mdlBytes& out, const enModelDescription& model);

struct mdlChunkWriter {
    int32_t id;
    bool (*present)(const enModelDescription& model);
    mdlChunkBodyWriter write;
};

/// Every chunk writer, in the order the file holds the chunks.
const std::vector<mdlChunkWriter>& mdlChunkWriters();

void mdlWriteGeometry(mdlBytes& out, const enModelDescription& model);  // 1337 or 1341
void mdlWriteVertexAnimation(mdlBytes& out, const enModelDescription& model);  // 1338
void mdlWriteBounds(mdlBytes& out, const enModelDescription& model);           // 1339
void mdlWriteSkeleton(mdlBytes& out, const enModelDescription& model);         // 1340
void mdlWriteLandscape(mdlBytes& out, const enModelDescription& model);        // 1400
void mdlWriteNamedMatrices(mdlBytes& out, const enModelDescription& model);    // 1401
void mdlWritePortalCells(mdlBytes& out, const enModelDescription& model);      // 1500
void mdlWriteIndexTable(mdlBytes& out, const enModelDescription& model);       // 1
void mdlWriteAuxRecord(mdlBytes& out, const enModelDescription& model);        // 2
void mdlWritePlaneTree(mdlBytes& out, const enModelDescription& model);        // 100
void mdlWriteEntityCollision(mdlBytes& out, const enModelDescription& model);  // 101
void mdlWriteEntityVolume(mdlBytes& out, const enModelDescription& model);     // 102
void mdlWriteIndexTree(mdlBytes& out, const enModelDescription& model);        // 103

/// One node record and its children's.
void mdlWriteNode(mdlBytes& out, const enModelDescription::Node& node);
/// A hull of the entity-collision chunk.
void mdlWriteHull(mdlBytes& out, const enModelDescription::Hull& hull);

/// The whole file: magic, version and every chunk the description has.
std::vector<uint8_t> mdlWriteModelFile(const enModelDescription& model);
/// The geometry chunk's id for the description: compressed or whole normals.
int32_t mdlGeometryChunkId(const enModelDescription& model);
