// mdlFileWriter: the chunk bodies of a model file written from a description, one function per id.
#include "tools/modelgen/mdlFileWriter.h"

#include <cstring>
#include <unordered_map>

#include "engine/model/enModelFileFormat.h"
#include "engine/model/enUnitDirections.h"

namespace F = enModelFileFormat;
using Desc = enModelDescription;

// Turns a model description into the bytes of a model file. mdlWriteModelFile puts down the magic
// and version, then walks the table from mdlChunkWriters, whose rows join a chunk id, a test for
// whether the model has that chunk and the function that writes its body. The bodies are built
// from the mdlBytes primitives, which only append, so the order of calls is the layout and a count
// has to be known before its items are written. Scene nodes and plane-tree nodes are written by
// recursion, a record first and its children after it.
void mdlBytes::u16(uint16_t v) {
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
}

void mdlBytes::u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
}

// Copies the bit pattern, so negative zero keeps its sign; 1.0f is written as 00 00 80 3F.
void mdlBytes::f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}

void mdlBytes::floats(const float* v, size_t n) {
    for (size_t i = 0; i < n; ++i) f32(v[i]);
}

void mdlBytes::raw(const void* data, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), b, b + n);
}

// The length is in bytes and no terminator is written, so an empty string is just four zero bytes.
void mdlBytes::countedString(const std::string& s) {
    i32(int32_t(s.size()));
    raw(s.data(), s.size());
}

void mdlBytes::shortString(const std::string& s) {
    i16(int16_t(s.size()));
    raw(s.data(), s.size());
}

namespace {
// The table index of a direction that equals an entry bit for bit, or -1.
int32_t unitDirectionIndex(const float* n) {
    // Compares bits, not values: 0.0f and -0.0f are equal as floats but make different keys, so a
    // normal is replaced by an index only when the table gives back exactly the same floats.
    struct Key {
        uint32_t x, y, z;
        bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
    };
    struct Hash {
        size_t operator()(const Key& k) const { return size_t(k.x) * 73856093u ^ size_t(k.y) * 19349663u ^ size_t(k.z) * 83492791u; }
    };
    auto key = [](const float* v) {
        Key k;
        std::memcpy(&k.x, &v[0], 4);
        std::memcpy(&k.y, &v[1], 4);
        std::memcpy(&k.z, &v[2], 4);
        return k;
    };
    // Built once, on the first call. emplace keeps the entry already there, so if two directions
    // had the same bits the lower index would win.
    static const std::unordered_map<Key, int32_t, Hash> index = [&] {
        std::unordered_map<Key, int32_t, Hash> m;
        const float* t = enUnitDirections();
        for (int32_t i = 0; i < F::kUnitDirectionCount; ++i) m.emplace(key(t + 3 * i), i);
        return m;
    }();
    const auto it = index.find(key(n));
    return it == index.end() ? -1 : it->second;
}

void writeMesh(mdlBytes& out, const Desc::Mesh& m) {
    out.floats(m.sphere, 4);
    out.i32(m.firstVertex);
    out.i32(m.lastVertex);
    out.i32(m.firstIndex);
    out.i32(m.indexCount);
    out.i32(m.drawFlags);
    out.i32(m.extensionKind);
    out.f32(m.value);
    // The flags are split into single bytes in the order of the shift table, not written as one
    // word; a shift of 8 picks bits 8 to 15.
    for (int shift : F::kMeshFlagByteShift) out.u8(uint8_t(m.meshFlags >> shift));
    out.u8(m.strip);
    out.i32(int32_t(m.bonePalette.size()));
    for (uint16_t id : m.bonePalette) out.u16(id);
    out.i32(m.materialWord);
    out.countedString(m.material);
    out.u8(m.materialByte);
    out.i32(int32_t(m.textures.size()));
    for (const std::string& t : m.textures) out.countedString(t);
    out.floats(m.materialFloats, 4);
    for (const auto& c : m.colours) out.floats(c, 4);
}

void writeLight(mdlBytes& out, const Desc::Light& l) {
    out.vec3(l.position);
    out.vec3(l.direction);
    out.floats(l.colour, 4);
    out.floats(l.further, 2);
    out.f32(l.furtherValue);
    out.vec3(l.ambient);
    out.i32(l.kind);
}

// A bone takes 72 bytes: 64 for the matrix, two 16-bit values and four raw bytes.
void writeBone(mdlBytes& out, const Desc::Bone& b) {
    out.floats(b.matrix, 16);
    out.i16(b.hasChildren);
    out.i16(b.nextSibling);
    out.raw(b.further, 4);
}

// Both arrays are flat, three values to an item, so 12 point floats are counted as 4 points. The
// arrays are then written whole, so their lengths must be multiples of three for the counts to
// match the data.
void writePointSet(mdlBytes& out, const Desc::PointSet& s) {
    out.i32(int32_t(s.points.size() / 3));
    out.i32(int32_t(s.triangles.size() / 3));
    out.floats(s.points.data(), s.points.size());
    for (int32_t t : s.triangles) out.i32(t);
}

void writeList(mdlBytes& out, const std::vector<int32_t>& list) {
    out.i32(int32_t(list.size()));
    for (int32_t v : list) out.i32(v);
}

void writePlane(mdlBytes& out, const Desc::CollisionPlane& p) {
    out.floats(p.plane, 4);
    out.i32(p.id);
}

// Writes the subtree at index in pre-order: the node's word, its optional plane and set, the whole
// back subtree, then the front one. No child index reaches the file; the has-back and has-front
// bits alone say what follows. The indices must form a proper tree, since a node reached twice
// would be written twice and a cycle would never end.
void writeTreeNode(mdlBytes& out, const Desc::PlaneTree& tree, int32_t index) {
    const Desc::TreeNode& n = tree.nodes[size_t(index)];
    uint32_t word = (uint32_t(n.tags[0]) & F::kTreeTagMask) | (uint32_t(n.tags[1]) & F::kTreeTagMask) << F::kTreeSecondTagShift;
    if (n.hasPlane) word |= F::kTreeHasPlane;
    if (n.hasSet) word |= F::kTreeHasSet;
    if (n.back >= 0) {
        word |= F::kTreeHasBack;
        // The child's kind is kept in its parent's word, because the child's own record does not
        // state it. Convex has a bit on both sides, solid only on the back and empty only on the
        // front; for other kinds just the has-child bit is set.
        const auto kind = tree.nodes[size_t(n.back)].kind;
        if (kind == Desc::TreeNode::SOLID) word |= F::kTreeBackSolid;
        if (kind == Desc::TreeNode::CONVEX) word |= F::kTreeBackConvex;
    }
    if (n.front >= 0) {
        word |= F::kTreeHasFront;
        const auto kind = tree.nodes[size_t(n.front)].kind;
        if (kind == Desc::TreeNode::EMPTY) word |= F::kTreeFrontEmpty;
        if (kind == Desc::TreeNode::CONVEX) word |= F::kTreeFrontConvex;
    }
    out.u32(word);
    if (n.hasPlane) writePlane(out, n.plane);
    if (n.hasSet) out.u32(n.planeSet);
    if (n.back >= 0) writeTreeNode(out, tree, n.back);
    if (n.front >= 0) writeTreeNode(out, tree, n.front);
}

// These tests fill the present column of the chunk table. Most read a flag; those for vertex
// frames and named matrices look at the list itself, so an empty list leaves the chunk out instead
// of writing a zero count.
bool hasGeometry(const Desc& m) { return m.hasGeometry; }
bool hasVertexFrames(const Desc& m) { return !m.vertexFrames.empty(); }
bool hasBounds(const Desc& m) { return m.hasBounds; }
bool hasSkeleton(const Desc& m) { return m.hasSkeleton; }
bool hasLandscape(const Desc& m) { return m.hasLandscape; }
bool hasNamedMatrices(const Desc& m) { return !m.namedMatrices.empty(); }
bool hasPortalCells(const Desc& m) { return m.hasPortalCells; }
bool hasIndexTable(const Desc& m) { return m.hasIndexTable; }
bool hasAuxRecord(const Desc& m) { return m.hasAuxRecord; }
bool hasPlaneTree(const Desc& m) { return m.hasPlaneTree; }
bool hasEntityCollision(const Desc& m) { return m.hasEntityCollision; }
bool hasEntityVolume(const Desc& m) { return m.hasEntityVolume; }
bool hasIndexTree(const Desc& m) { return m.hasIndexTree; }
}  // namespace

// Writes the type, the body that type calls for, the child count and then the children, depth
// first. A leaf without a body is therefore 8 bytes: its type and a zero count.
void mdlWriteNode(mdlBytes& out, const Desc::Node& n) {
    out.i32(n.type);
    switch (n.type) {
        case F::kNodeMesh: writeMesh(out, n.mesh); break;
        case F::kNodeCullSphere:
        case F::kNodeSortGroup: out.floats(n.sphere, 4); break;
        case F::kNodePortal:
            out.i32(n.portalMode);
            out.i32(n.zoneSet);
            break;
        case F::kNodePlaneOrder: out.floats(n.plane, 4); break;
        case F::kNodeSwitch:
            out.countedString(n.name);
            // The default follows only a non-empty name, so an unnamed switch has nothing but the
            // zero length as its body.
            if (!n.name.empty()) out.i32(n.switchDefault);
            break;
        case F::kNodeSwitchCase: out.i32(n.caseValue); break;
        case F::kNodeLight: writeLight(out, n.light); break;
        case F::kNodeBatch: out.countedString(n.name); break;
        case F::kNodeCrowd:
            out.countedString(n.name);
            // Counts whole figure records only. Bytes left over at the end are dropped from the
            // count here and from the data below by the same division, which keeps the two in
            // step.
            out.i32(int32_t(n.crowdFigures.size() / F::kCrowdFigureBytes));
            out.raw(n.crowdFigures.data(), n.crowdFigures.size() / F::kCrowdFigureBytes * F::kCrowdFigureBytes);
            break;
        default: break;  // plain nodes, and types without a body
    }
    out.i32(int32_t(n.children.size()));
    for (const Desc::Node& c : n.children) mdlWriteNode(out, c);
}

// Must follow the same flag as the normals loop in mdlWriteGeometry, since the id is what
// announces how the normals are stored.
int32_t mdlGeometryChunkId(const Desc& m) { return m.compressedNormals ? F::kChunkGeometryCompressed : F::kChunkGeometry; }

// The vertex count is written once and rules all the per-vertex arrays, so the description must
// hold at least 3 position floats, 3 normal floats and one colour for each vertex, 2 floats in
// each uv set and, if there are tangent frames, 9 floats.
void mdlWriteGeometry(mdlBytes& out, const Desc& m) {
    const int32_t n = m.vertexCount();
    out.i32(n);
    out.floats(m.positions.data(), size_t(n) * 3);
    for (int32_t v = 0; v < n; ++v) {
        const float* normal = &m.normals[size_t(v) * 3];
        if (!m.compressedNormals) {
            out.vec3(normal);
            continue;
        }
        // A normal found in the table takes 2 bytes, any other 14: the marker and three floats.
        // The first 16 bits decide which form a reader has before it.
        const int32_t index = unitDirectionIndex(normal);
        if (index >= 0) {
            out.u16(uint16_t(index));
        } else {
            out.u16(F::kExplicitNormal);
            out.vec3(normal);
        }
    }
    for (int32_t v = 0; v < n; ++v) out.u32(m.colours[size_t(v)]);
    // Without tangent frames neither marker nor data is written, so the word at this place is
    // either the marker or the uv-set count, and the two must stay distinguishable.
    if (!m.tangentFrames.empty()) {
        out.i32(F::kTangentFramesFollow);
        out.floats(m.tangentFrames.data(), size_t(n) * 9);
    }
    out.i32(int32_t(m.uvSets.size()));
    for (const auto& set : m.uvSets) out.floats(set.data(), size_t(n) * 2);
    out.i32(int32_t(m.indices.size()));
    for (uint16_t i : m.indices) out.u16(i);
    mdlWriteNode(out, m.root);
    out.i32(int32_t(m.extraRecords.size()));
    for (const Desc::ExtraRecord& e : m.extraRecords) {
        out.floats(e.sphere, 4);
        for (uint32_t w : e.further) out.u32(w);
    }
}

void mdlWriteVertexAnimation(mdlBytes& out, const Desc& m) {
    out.i32(int32_t(m.vertexFrames.size()));
    for (const auto& frame : m.vertexFrames) {
        // Each frame has its own vertex count, rounded down: 10 floats are written as 3 vertices
        // and 9 floats.
        out.i32(int32_t(frame.size() / 3));
        out.floats(frame.data(), frame.size() / 3 * 3);
    }
}

void mdlWriteBounds(mdlBytes& out, const Desc& m) {
    out.vec3(m.bounds.centre);
    out.f32(m.bounds.radius);
    out.vec3(m.bounds.corner0);
    out.vec3(m.bounds.corner1);
}

// The bind pose, offsets, skin records and bone names are counted separately, so nothing here
// makes their lengths agree; that is up to the description.
void mdlWriteSkeleton(mdlBytes& out, const Desc& m) {
    out.i32(int32_t(m.bindPose.size()));
    for (const Desc::Bone& b : m.bindPose) writeBone(out, b);
    out.i32(int32_t(m.offsets.size()));
    for (const Desc::Bone& b : m.offsets) writeBone(out, b);
    out.i32(int32_t(m.skin.size()));
    for (const Desc::SkinRecord& s : m.skin) {
        // 36 bytes: the count at 0, then weight k at 4 + 8k and bone k at 8 + 8k, the gaps zero.
        uint8_t record[F::kSkinRecordBytes] = {};
        std::memcpy(record, &s.count, 2);
        // For k = 3 the weight lies at 28 and the bone at 32, so the last two bytes of the record
        // stay zero.
        for (int k = 0; k < 4; ++k) {
            std::memcpy(record + 4 + 8 * k, &s.weights[k], 4);
            std::memcpy(record + 8 + 8 * k, &s.bones[k], 2);
        }
        out.raw(record, sizeof record);
    }
    out.i32(int32_t(m.boneNames.size()));
    for (const std::string& name : m.boneNames) out.shortString(name);
}

void mdlWriteLandscape(mdlBytes& out, const Desc& m) {
    const Desc::Landscape& g = m.landscape;
    out.f32(g.cellSize);
    out.i32(g.nx);
    out.i32(g.ny);
    out.vec3(g.origin);
    out.vec3(g.corner);
    // The cell lists have no count in front, as nx times ny gives it: a 4 by 3 grid must have 12
    // lists. Cells the description does not reach are written as empty lists. The static empty
    // vector lets the choice below yield a reference without copying a list.
    for (int32_t c = 0; c < g.nx * g.ny; ++c) {
        static const std::vector<int32_t> none;
        writeList(out, size_t(c) < g.cells.size() ? g.cells[size_t(c)] : none);
    }
    out.i32(int32_t(g.materials.size()));
    for (const std::string& name : g.materials) out.countedString(name);
    out.i32(int32_t(g.triangles.size()));
    for (const Desc::LandTriangle& t : g.triangles) {
        for (const auto& c : t.corners) out.vec3(c);
        out.u32(t.word);
        out.vec3(t.normal);
        out.f32(t.d);
    }
}

void mdlWriteNamedMatrices(mdlBytes& out, const Desc& m) {
    out.i32(int32_t(m.namedMatrices.size()));
    for (const Desc::NamedMatrix& nm : m.namedMatrices) {
        out.shortString(nm.name);
        out.floats(nm.matrix, 16);
    }
}

// Three counted levels are nested: sets, the zones in a set and the edges in a zone. An edge takes
// 28 bytes, two points and the neighbour, and the drawn-with list and flag byte come after the
// zone's last edge.
void mdlWritePortalCells(mdlBytes& out, const Desc& m) {
    out.i32(int32_t(m.zoneSets.size()));
    for (const auto& set : m.zoneSets) {
        out.i32(int32_t(set.size()));
        for (const Desc::PortalZone& z : set) {
            out.i32(int32_t(z.edges.size()));
            for (const Desc::PortalEdge& e : z.edges) {
                out.vec3(e.first);
                out.vec3(e.second);
                out.i32(e.neighbour);
            }
            writeList(out, z.drawnWith);
            out.u8(z.flag);
        }
    }
}

void mdlWriteIndexTable(mdlBytes& out, const Desc& m) { writeList(out, m.indexTable); }

void mdlWriteAuxRecord(mdlBytes& out, const Desc& m) {
    const Desc::AuxRecord& r = m.auxRecord;
    out.f32(r.value1);
    out.vec3(r.vector2);
    // The integer groups of the fixed part carry no count, so their lengths belong to the layout
    // and a change to one would shift all that follows.
    for (int32_t v : r.ints3) out.i32(v);
    for (int32_t v : r.ints4) out.i32(v);
    out.vec3(r.vector5);
    out.vec3(r.vector6);
    for (int32_t v : r.ints7) out.i32(v);
    out.i32(r.value8);
    out.i32(int32_t(r.lists.size()));
    for (const auto& list : r.lists) {
        out.i32(int32_t(list.size()));
        for (const auto& triple : list)
            for (int32_t v : triple) out.i32(v);
    }
}

void mdlWritePlaneTree(mdlBytes& out, const Desc& m) {
    const Desc::PlaneTree& t = m.planeTree;
    int32_t counts[4] = {0, 0, 0, 0};  // convex, solid, empty, plane nodes; the root is not counted
    // Starting at 1 skips the root, which must be node 0, the one handed to writeTreeNode. One
    // convex, two solid and one plane node below it give the counts 1, 2, 0, 1.
    for (size_t i = 1; i < t.nodes.size(); ++i) {
        switch (t.nodes[i].kind) {
            case Desc::TreeNode::CONVEX: ++counts[0]; break;
            case Desc::TreeNode::SOLID: ++counts[1]; break;
            case Desc::TreeNode::EMPTY: ++counts[2]; break;
            default: ++counts[3]; break;
        }
    }
    for (int32_t c : counts) out.i32(c);
    out.i32(t.unusedCount);
    // The number of planes comes before the tree but the planes come after it, so a reader has to
    // hold the count while it reads the nodes. A tree without nodes adds nothing in between, not
    // even an empty word.
    out.i32(int32_t(t.planes.size()));
    if (!t.nodes.empty()) writeTreeNode(out, t, 0);
    for (const Desc::CollisionPlane& p : t.planes) writePlane(out, p);
}

void mdlWriteHull(mdlBytes& out, const Desc::Hull& h) {
    writePointSet(out, h.points);
    writePointSet(out, h.inner);
    writeList(out, h.vertices);
    out.i32(int32_t(h.edges.size()));
    for (const auto& e : h.edges) {
        out.i32(e[0]);
        out.i32(e[1]);
    }
    out.i32(int32_t(h.faceVertices.size()));
    for (size_t f = 0; f < h.faceVertices.size(); ++f) {
        writeList(out, h.faceVertices[f]);
        // A face without an array of its own repeats its vertex list: with 6 faces and 4 arrays,
        // faces 4 and 5 write the same list twice.
        writeList(out, f < h.faceArrays.size() ? h.faceArrays[f] : h.faceVertices[f]);
    }
    // From here on the lists have no counts of their own; only the edge and face counts above tell
    // how many there are. The description must give one pair per edge, then one edge list and one
    // value per face.
    for (const auto& e : h.edgeFaces) {
        out.i32(e[0]);
        out.i32(e[1]);
    }
    for (const auto& list : h.faceEdges) writeList(out, list);
    for (float v : h.faceValues) out.f32(v);
}

void mdlWriteEntityCollision(mdlBytes& out, const Desc& m) {
    const Desc::EntityCollision& c = m.entityCollision;
    writePointSet(out, c.sphere);
    out.f32(c.radius);
    // The hull called second goes before the one called first. Both have the same format, so
    // swapping these calls would exchange the hulls without any change in the chunk's size.
    mdlWriteHull(out, c.second);
    mdlWriteHull(out, c.first);
}

void mdlWriteEntityVolume(mdlBytes& out, const Desc& m) {
    out.f32(m.volumeRadius);
    out.f32(m.volumeLength);
}

void mdlWriteIndexTree(mdlBytes& out, const Desc& m) {
    const Desc::IndexTree& t = m.indexTree;
    out.i32(int32_t(t.nodes.size()));
    for (const Desc::IndexTreeNode& n : t.nodes) {
        out.i32(n.kind);
        out.i32(n.plane);
        out.i32(n.front);
        out.i32(n.back);
    }
    // Planes are flat groups of four floats and an incomplete last group is dropped: 9 floats are
    // written as 2 planes and 8 floats.
    out.i32(int32_t(t.planes.size() / 4));
    out.floats(t.planes.data(), t.planes.size() / 4 * 4);
}

// Built once and shared by reference. mdlWriteModelFile finds its chunks through this table alone,
// so a new chunk writer has no effect on the file until it has a row here, placed where its chunk
// should lie.
const std::vector<mdlChunkWriter>& mdlChunkWriters() {
    // The geometry's id (1337 or 1341) is chosen per model; 1341 stands for both here.
    static const std::vector<mdlChunkWriter> writers = {
        {F::kChunkGeometry, hasGeometry, mdlWriteGeometry},
        {F::kChunkVertexAnimation, hasVertexFrames, mdlWriteVertexAnimation},
        {F::kChunkBounds, hasBounds, mdlWriteBounds},
        {F::kChunkSkeleton, hasSkeleton, mdlWriteSkeleton},
        {F::kChunkNamedMatrices, hasNamedMatrices, mdlWriteNamedMatrices},
        {F::kChunkPortalCells, hasPortalCells, mdlWritePortalCells},
        {F::kChunkLandscape, hasLandscape, mdlWriteLandscape},
        {F::kChunkIndexTable, hasIndexTable, mdlWriteIndexTable},
        {F::kChunkAuxRecord, hasAuxRecord, mdlWriteAuxRecord},
        {F::kChunkPlaneTree, hasPlaneTree, mdlWritePlaneTree},
        {F::kChunkEntityCollision, hasEntityCollision, mdlWriteEntityCollision},
        {F::kChunkEntityVolume, hasEntityVolume, mdlWriteEntityVolume},
        {F::kChunkIndexTree, hasIndexTree, mdlWriteIndexTree},
    };
    return writers;
}

// A chunk is its id followed directly by its body, with no length and no end marker. A reader can
// find the next chunk only by reading the body field by field, so one field too many or too few
// spoils everything after it. A description with no chunks gives just the 8 bytes of magic and
// version.
std::vector<uint8_t> mdlWriteModelFile(const Desc& m) {
    mdlBytes out;
    out.i32(F::kMagic);
    out.i32(F::kVersion);
    for (const mdlChunkWriter& w : mdlChunkWriters()) {
        if (!w.present(m)) continue;
        out.i32(w.id == F::kChunkGeometry ? mdlGeometryChunkId(m) : w.id);
        w.write(out, m);
    }
    // The list is a member of a local object, which a plain return would copy; the move hands over
    // its buffer.
    return std::move(out.bytes);
}
