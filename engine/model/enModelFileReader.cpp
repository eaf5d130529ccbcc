// enModelFileReader: every field read through a bounds-checked cursor; counts are checked against
// the bytes left before anything is sized from them, and indices against their lists.
#include "engine/model/enModelFileReader.h"

#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enByteCursor.h"
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"
#include "engine/data/enFile.h"
#include "engine/model/enBatchNode.h"
#include "engine/model/enCrowdNode.h"
#include "engine/model/enCullSphereNode.h"
#include "engine/model/enLightNode.h"
#include "engine/model/enMeshNode.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelFileFormat.h"
#include "engine/model/enPlaneOrderNode.h"
#include "engine/model/enPortalData.h"
#include "engine/model/enPortalNode.h"
#include "engine/model/enSortGroupNode.h"
#include "engine/model/enSwitchCaseNode.h"
#include "engine/model/enSwitchNode.h"
#include "engine/model/enUnitDirections.h"
#include "engine/physics/enCollisionSet.h"
#include "engine/physics/enLandTriangleGrid.h"

namespace F = enModelFileFormat;

// Arrays of float32 and uint16 are copied as they lie: the file is little-endian, as the host is.
static_assert(std::endian::native == std::endian::little, "model files are read on little-endian hosts");

namespace {
constexpr char kWho[] = "enModelFileReader";
constexpr int32_t kMaxUvSets = 255;

// The result of the copy may be dropped by callers, because the cursor remembers a failure and
// they test failed() later.
template <typename T> bool readArray(enByteCursor& in, std::vector<T>& out, size_t count) { return in.array(out, count); }

void readFloats(enByteCursor& in, float* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = in.float32();
}
}  // namespace

// The message is formatted into 256 bytes, a longer one being cut, and then handed on through "%s"
// so that a percent sign in it is not taken as a format again. It needs m_in, so it may be called
// only while readBytes has a cursor set. Callers return its result directly as their own failure.
bool enModelFileReader::fail(const char* what, ...) {
    char text[256];
    va_list args;
    va_start(args, what);
    std::vsnprintf(text, sizeof text, what, args);
    va_end(args);
    return m_in->fail(kWho, "%s", text);
}

std::unique_ptr<enModel> enModelFileReader::read(const char* path) {
    if (!path) return nullptr;
    enFile file;
    if (!file.open(path, false, true)) return nullptr;
    uint32_t length = 0;
    std::unique_ptr<char[]> bytes = file.readWhole(length);
    file.close();
    if (!bytes) return nullptr;
    return readBytes(bytes.get(), length, path);
}

// Builds the model chunk by chunk and gives it out only when every step succeeded; on a failure
// the half-filled model is destroyed on return. m_in and m_model point at locals of this call, so
// the chunk methods work only from inside it, and one reader object cannot read two models at
// once.
std::unique_ptr<enModel> enModelFileReader::readBytes(const void* data, size_t size, const char* path) {
    m_path = path ? path : "";
    const size_t slash = m_path.find_last_of("\\/");
    // The folder keeps its trailing slash so that readMesh can put a texture name straight after
    // it: "a/b/c.dx" gives "a/b/", and a path without a slash gives an empty folder.
    m_folder = slash == std::string::npos ? std::string() : m_path.substr(0, slash + 1);
    m_videoWall = enBroker::instance().getBool(enName("DirectX/Options/VideoWall"));

    enByteCursor in(data, size, m_path.c_str());
    // The || operands run left to right, which makes the first word the magic and the second the
    // version. A mismatch returns null without a message.
    if (in.int32() != F::kMagic || in.int32() != F::kVersion || in.failed()) return nullptr;
    auto model = std::make_unique<enModel>();
    model->name = m_path;
    m_in = &in;
    m_model = model.get();
    bool ok = true;
    // Fewer than four bytes cannot hold another chunk id, so up to three trailing bytes end the
    // loop without an error.
    while (ok && in.remaining() >= 4) {
        const int32_t id = in.int32();
        in.beginChunk(id);
        ok = readChunk(id);
    }
    // This waits until all chunks are read because the portal cells may follow the geometry whose
    // portal nodes refer to them.
    if (ok && model->geometryRecord && model->geometryRecord->root) ok = checkPortalNodes(model->geometryRecord->root.get());
    m_in = nullptr;
    m_model = nullptr;
    if (!ok) return nullptr;
    model->fileSize = uint32_t(size);
    model->secondSize = 0;
    // Colouring needs the mesh vertices and the landscape together, and their chunks may come in
    // either order, so it too waits for the end of the loop.
    if (model->geometryRecord && model->landscape) colourWater(*model);
    return model;
}

// Each handler must consume its body to the last byte: nothing in the file says where a chunk
// ends, so a field too many or too few makes the loop in readBytes take the wrong bytes for the
// next id.
bool enModelFileReader::readChunk(int32_t id) {
    enByteCursor& in = *m_in;
    switch (id) {
        case F::kChunkGeometry: return readGeometry(false);
        case F::kChunkGeometryCompressed: return readGeometry(true);
        case F::kChunkVertexAnimation: return readVertexAnimation();
        case F::kChunkBounds: return readBounds();
        case F::kChunkSkeleton: return readSkeleton();
        case F::kChunkNamedMatrices: return readNamedMatrices();
        case F::kChunkPortalCells: return readPortalCells();
        case F::kChunkLandscape:
            m_model->landscape = enLandTriangleGrid::load(in);
            return m_model->landscape != nullptr;
        default:
            if (enCollisionSet::isCollisionChunk(id)) {
                // The collision chunks of one file all add to the same set, so it is created by
                // the first of them and kept for the rest.
                if (!m_model->collision) m_model->collision = std::make_unique<enCollisionSet>();
                return m_model->collision->readChunk(id, in);
            }
            return true;  // no handler: nothing is read, the next id follows at once
    }
}

// Reads the vertex arrays, then the indices, then the node tree, then the extra records. The order
// is that of the file, and the tree also depends on it, since each mesh is checked against the
// vertex and index counts read before it.
bool enModelFileReader::readGeometry(bool compressed) {
    enByteCursor& in = *m_in;
    auto g = std::make_unique<enModelGeometry>();
    // Each vertex takes at least a position, a normal word or vector and a colour.
    const int32_t n = in.count(compressed ? 12 + 2 + 4 : 12 + 12 + 4);
    if (n < 0) return fail("the vertex count does not fit the chunk");
    const size_t vertices = size_t(n);
    readArray(in, g->positions, vertices * 3);
    if (compressed) {
        const float* table = enUnitDirections();
        g->normals.resize(vertices * 3);
        for (size_t v = 0; v < vertices && !in.failed(); ++v) {
            // A word without bit 15 is at most 0x7FFF, or 32767, the last of the table's 32768
            // directions, so it needs no range check. Word 5 copies the three floats from table
            // position 15; a word with bit 15 set makes the cursor take twelve more bytes instead.
            const uint16_t word = in.uint16();
            if (word & F::kExplicitNormal) in.vec3(&g->normals[v * 3]);
            else std::memcpy(&g->normals[v * 3], table + size_t(word) * 3, 12);
        }
    } else {
        readArray(in, g->normals, vertices * 3);
    }
    readArray(in, g->colours, vertices);
    int32_t sets = in.int32();
    if (in.failed()) return in.failTruncated(kWho);
    // The marker stands where the set count would be. After the frames the real count is read into
    // the same variable, and a second -1 there is refused by the range check below.
    if (sets == F::kTangentFramesFollow) {
        if (vertices > in.remaining() / F::kTangentFrameBytes) return fail("the tangent frames of %d vertices do not fit the chunk", n);
        readArray(in, g->tangentFrames, vertices * 9);
        sets = in.int32();
        if (in.failed()) return in.failTruncated(kWho);
    }
    // Sets of no vertices take no bytes, so their count is bounded on its own.
    if (sets < 0 || sets > kMaxUvSets || (vertices && size_t(sets) > in.remaining() / (vertices * 8)))
        return fail("%d texture-coordinate sets of %d vertices do not fit the chunk", int(sets), n);
    // Each set takes 8 bytes per vertex, so with 100 vertices and 1600 bytes left two sets pass
    // and three are refused. The check skips its division when there are no vertices, which would
    // otherwise divide by zero.
    g->uvSets.resize(size_t(sets));
    for (auto& set : g->uvSets) readArray(in, set, vertices * 2);
    const int32_t k = in.count(2);
    if (k < 0) return fail("the index count does not fit the chunk");
    readArray(in, g->indices, size_t(k));
    if (in.failed()) return in.failTruncated(kWho);

    enModelGeometry* geometry = g.get();
    // The record goes into the model before the nodes are read because readMesh looks up its
    // counts through m_model. The raw pointer kept above stays valid, as the move changes only the
    // owner.
    m_model->geometryRecord = std::move(g);
    // This root is made here and not read: the file's first node record becomes its child, so the
    // tree has a single plain root whatever type that record has.
    geometry->root = std::make_unique<enPlainNode>();
    if (!readNode(geometry->root.get(), 0)) return false;
    // The two walks are independent. A mesh under switch "LOD" and case 3 gets the shadow
    // material, as does one under "rootswitch" and case 2, but "LOD" with case 2 matches neither.
    assignShadowMaterial(geometry->root.get(), "LOD", 3);
    assignShadowMaterial(geometry->root.get(), "rootswitch", 2);

    // The last chunk of a file may end before the extra-record count.
    if (in.remaining() == 0) return true;
    const int32_t e = in.count(F::kExtraRecordBytes);
    if (e < 0) return fail("the extra-record count does not fit the chunk");
    m_model->extraRecords.resize(size_t(e));
    for (enModel::ExtraRecord& r : m_model->extraRecords) {
        readFloats(in, r.sphere, 4);
        r.radiusSquared = r.sphere[3] * r.sphere[3];
        for (uint32_t& w : r.further) w = in.uint32();
    }
    return !in.failed() || in.failTruncated(kWho);
}

// Reads one node record and, by recursion, everything below it: type, body, insertion under the
// parent, child count, children. The root call passes depth 0, so the limit allows kMaxNodeDepth
// levels of records and refuses the next, which keeps a deeply nested file from exhausting the
// call stack.
bool enModelFileReader::readNode(enNode* parent, int32_t depth) {
    enByteCursor& in = *m_in;
    if (depth >= kMaxNodeDepth) return fail("nodes nest deeper than %d", int(kMaxNodeDepth));
    const int32_t type = in.int32();
    if (in.failed()) return in.failTruncated(kWho);
    std::unique_ptr<enNode> node;
    std::string text;
    switch (type) {
        case F::kNodeMesh: {
            auto mesh = std::make_unique<enMeshNode>();
            if (!readMesh(*mesh)) return false;
            node = std::move(mesh);
            break;
        }
        case F::kNodeCullSphere: {
            auto n = std::make_unique<enCullSphereNode>();
            in.vec3(n->centre);
            n->radius = in.float32();
            n->radiusSquared = n->radius * n->radius;
            node = std::move(n);
            break;
        }
        case F::kNodePortal: {
            auto n = std::make_unique<enPortalNode>();
            n->mode = in.int32();
            n->zoneSet = in.int32();
            node = std::move(n);
            break;
        }
        case F::kNodeSortGroup: {
            auto n = std::make_unique<enSortGroupNode>();
            in.vec3(n->centre);
            n->radius = in.float32();
            node = std::move(n);
            break;
        }
        case F::kNodePlaneOrder: {
            auto n = std::make_unique<enPlaneOrderNode>();
            readFloats(in, n->plane, 4);
            node = std::move(n);
            break;
        }
        case F::kNodeSwitch:
            if (!in.countedString(text)) return in.failTruncated(kWho);
            // The default value is in the file only when the name is not empty, so it must not be
            // read otherwise, or the child count would be taken from the wrong place. Defaults are
            // kept by name id: when two switch nodes share a name, the one read later sets the
            // value.
            if (!text.empty()) {
                auto n = std::make_unique<enSwitchNode>();
                n->switchName = enName(text.c_str());
                m_model->switchDefaults[n->switchName.id] = in.int32();
                node = std::move(n);
            }
            break;
        case F::kNodeSwitchCase: {
            auto n = std::make_unique<enSwitchCaseNode>();
            n->caseValue = in.int32();
            node = std::move(n);
            break;
        }
        case F::kNodeLight: {
            auto n = std::make_unique<enLightNode>();
            readLight(*n);
            node = std::move(n);
            break;
        }
        case F::kNodeBatch:
            if (!in.countedString(text)) return in.failTruncated(kWho);
            if (!text.empty()) {
                auto n = std::make_unique<enBatchNode>();
                n->key = enName(text.c_str());
                node = std::move(n);
            }
            break;
        case F::kNodeCrowd: {
            auto n = std::make_unique<enCrowdNode>();
            if (!in.countedString(text)) return in.failTruncated(kWho);
            // A crowd without a name keeps its node, unlike a switch or batch, because its figures
            // are still to be read and stored. They are kept as raw bytes, 36 to a figure.
            if (!text.empty()) n->crowdName = enName(text.c_str());
            const int32_t figures = in.count(F::kCrowdFigureBytes);
            if (figures < 0) return fail("the crowd's figure count does not fit the chunk");
            readArray(in, n->figures, size_t(figures) * F::kCrowdFigureBytes);
            node = std::move(n);
            break;
        }
        default: break;  // plain nodes; and types without a node of their own, below
    }
    // The cases above read their fixed fields without testing each one; this single test catches a
    // body that was cut short before its node joins the tree.
    if (in.failed()) return in.failTruncated(kWho);
    // A switch or batch without a name, or a type not in the table, gets a plain node in its place
    // so that the children that follow in the file keep a parent.
    if (!node) node = std::make_unique<enPlainNode>();
    // Ownership leaves the unique_ptr here and passes to the tree with insertChild. The raw
    // pointer is kept because the children and the portal step below still need the node.
    enNode* added = node.release();
    parent->insertChild(added);
    // Each child takes at least its type and its own child count; a negative count has no children.
    int32_t children = in.int32();
    if (in.failed()) return in.failTruncated(kWho);
    if (children < 0) children = 0;
    if (size_t(children) > in.remaining() / 8) return fail("a node's %d children do not fit the chunk", int(children));
    for (int32_t c = 0; c < children; ++c)
        if (!readNode(added, depth + 1)) return false;
    // The zones are collected after the loop, once the portal's whole subtree has been read and is
    // in place.
    if (enPortalNode* portal = added->asPortalNode()) portal->collectZones();
    return true;
}

// Reads the body in file order and checks the vertex and index ranges only at the end. The model
// must already hold its geometry record, which readGeometry sees to.
bool enModelFileReader::readMesh(enMeshNode& m) {
    enByteCursor& in = *m_in;
    float sphere[4];
    readFloats(in, sphere, 4);
    m.sphere.set(sphere, sphere[3]);
    m.firstVertex = in.int32();
    m.lastVertex = in.int32();
    m.firstIndex = in.int32();
    m.indexCount = in.int32();
    m.drawFlags = in.int32();
    m.extension.reset(enMeshExtension::make(in.int32()));
    m.value = in.float32();
    m.meshFlags = 0;
    // The bytes are not stored from lowest to highest: the shifts are 16, 24, 0 and 8, so the
    // bytes 01 02 03 04 give the flags 0x02010403.
    for (int shift : F::kMeshFlagByteShift) {
        uint8_t b = 0;
        in.bytes(&b, 1);
        m.meshFlags |= uint32_t(b) << shift;
    }
    in.bytes(&m.strip, 1);
    const int32_t palette = in.count(2);
    if (palette < 0) return fail("the bone palette does not fit the chunk");
    readArray(in, m.bonePalette, size_t(palette));
    m.material.word = in.int32();
    std::string text;
    if (!in.countedString(text)) return in.failTruncated(kWho);
    if (!text.empty()) m.materialName = enName(text.c_str());
    in.bytes(&m.material.byte, 1);
    // Four bytes is the least a name can take, its own byte count, so a texture count that passes
    // here may still fail on a name that is cut short.
    const int32_t textures = in.count(4);
    if (textures < 0) return fail("the texture count does not fit the chunk");
    for (int32_t t = 0; t < textures; ++t) {
        // The name is read before it is judged, so that the cursor also moves past names that are
        // dropped. An empty name leaves its slot unset without shifting the others: "a", "" and
        // "b" fill slots 0 and 2.
        if (!in.countedString(text)) return in.failTruncated(kWho);
        if (t >= F::kMeshTextureSlots || text.empty()) continue;  // further names are read and dropped
        // With the video wall option on, a name containing the marker is replaced by the marker
        // alone, without the folder or the rest of the name. With it off, the name is treated as
        // an ordinary path in the model's folder.
        const bool wall = m_videoWall && text.find("$videowall()") != std::string::npos;
        m.material.textures[t] = enResourceRef::fromPath(wall ? "$videowall()" : (m_folder + text).c_str());
    }
    readFloats(in, m.material.values, 4);
    for (auto& c : m.material.colours) readFloats(in, c, 4);
    if (in.failed()) return in.failTruncated(kWho);

    // The vertex sum is made in 64 bits so that large fields cannot overflow. First vertex 10 with
    // last-vertex 4 covers vertices 10 to 14 and needs at least 15; a last-vertex of -1 is an
    // empty mesh.
    const enModelGeometry& g = *m_model->geometryRecord;
    const int32_t vertices = g.vertexCount(), indices = int32_t(g.indices.size());
    // The last-vertex field is the mesh's vertex count less one, counted from its first vertex.
    if (m.firstVertex < 0 || m.lastVertex < -1 || int64_t(m.firstVertex) + m.lastVertex + 1 > vertices)
        return fail("a mesh's %lld vertices from %d lie outside the %d vertices", (long long)m.lastVertex + 1, int(m.firstVertex),
                    int(vertices));
    // Subtracting from the total avoids the overflow that adding first index and count could
    // cause. With 9 indices and first index 6, a count of 3 passes and 4 fails; a first index past
    // the end makes the difference negative, which refuses even a count of 0.
    if (m.firstIndex < 0 || m.indexCount < 0 || m.indexCount > indices - m.firstIndex)
        return fail("a mesh's %d indices from %d lie outside the %d indices", int(m.indexCount), int(m.firstIndex), int(indices));
    return true;
}

void enModelFileReader::readLight(enLightNode& l) {
    enByteCursor& in = *m_in;
    in.vec3(l.position);
    in.vec3(l.direction);
    readFloats(in, l.colour, 4);
    readFloats(in, l.further, 2);
    l.furtherValue = in.float32();
    in.vec3(l.ambient);
    // The file stores three ambient components, but the broker is given four, so the last is
    // filled in here.
    l.ambient[3] = 0.0f;
    l.kind = in.int32();
    // The failure test comes first so that a light cut short is not published. Other kinds stay in
    // their node only; a solar light is also written to the broker under fixed names, which every
    // model with such a light shares.
    if (in.failed() || l.kind != F::kSolarLight) return;
    enBroker& broker = enBroker::instance();
    const enName position("Lights/Solar/Position"), direction("Lights/Solar/Direction");
    const enName colour("Lights/Solar/Colour"), ambient("Lights/Solar/AmbientColour");
    broker.setVec3(position, l.position);
    broker.setScope(position, 0);
    broker.setVec3(direction, l.direction);
    broker.setScope(direction, 0);
    broker.setVec4(colour, l.colour);
    broker.setScope(colour, 0);
    broker.setVec4(ambient, l.ambient);
    broker.setScope(ambient, 0);
    std::printf("solar light loaded: dir(%.2f, %.2f, %.2f), col(%.2f, %.2f, %.2f), ambient col(%.2f, %.2f, %.2f)\n",
                double(l.direction[0]), double(l.direction[1]), double(l.direction[2]), double(l.colour[0]),
                double(l.colour[1]), double(l.colour[2]), double(l.ambient[0]), double(l.ambient[1]), double(l.ambient[2]));
}

// Frames may differ in length, and an empty one keeps its place in the list, so frame numbers
// still match the file. Each size is checked before its copy: 3 positions need 36 bytes and give 9
// floats.
bool enModelFileReader::readVertexAnimation() {
    enByteCursor& in = *m_in;
    const int32_t frames = in.count(4);
    if (frames < 0) return fail("the frame count does not fit the chunk");
    auto out = std::make_unique<enModel::VertexFrames>(size_t(frames));
    for (auto& frame : *out) {
        const int32_t n = in.int32();
        if (in.failed()) return in.failTruncated(kWho);
        if (n <= 0) continue;  // an empty frame
        if (size_t(n) > in.remaining() / 12) return fail("a frame of %d positions does not fit the chunk", int(n));
        readArray(in, frame, size_t(n) * 3);
    }
    m_model->vertexFrames = std::move(out);
    return true;
}

// The bounds are filled in aside and moved into the model only when every field was read, so a
// failed chunk leaves no partial bounds behind.
bool enModelFileReader::readBounds() {
    enByteCursor& in = *m_in;
    auto b = std::make_unique<enModel::Bounds>();
    in.vec3(b->centre);
    b->radius = in.float32();
    b->radiusSquared = b->radius * b->radius;
    in.vec3(b->corner0);
    in.vec3(b->corner1);
    if (in.failed()) return in.failTruncated(kWho);
    m_model->bounds = std::move(b);
    return true;
}

bool enModelFileReader::readSkeleton() {
    enByteCursor& in = *m_in;
    auto s = std::make_unique<enModelSkeleton>();
    // Both lists have the same layout, each with its own count, and the bind pose comes first in
    // the file.
    for (std::vector<enBone>* bones : {&s->bindPose, &s->offsets}) {
        const int32_t n = in.count(F::kBoneRecordBytes);
        if (n < 0) return fail("the bone count does not fit the chunk");
        bones->resize(size_t(n));
        for (enBone& b : *bones) {
            readFloats(in, &b.matrix.m[0][0], 16);
            b.hasChildren = in.int16();
            b.nextSibling = in.int16();
            in.bytes(b.further, 4);
        }
    }
    // Bone i of the bind pose belongs with offset i, so lists of different length cannot be
    // paired.
    if (s->bindPose.size() != s->offsets.size())
        return fail("%zu bind-pose bones against %zu offset matrices", s->bindPose.size(), s->offsets.size());
    const int32_t count = int32_t(s->bindPose.size());
    for (int32_t i = 0; i < count; ++i) {
        const enBone& b = s->bindPose[size_t(i)];
        // Sibling links may point only forward, which guarantees that following them ends. With 5
        // bones, bone 2 may name 3, 4 or -1; naming 2, 1 or 5 is refused.
        if (b.nextSibling != -1 && (b.nextSibling <= i || b.nextSibling >= count))
            return fail("bone %d's next sibling %d is not a later bone of %d", int(i), int(b.nextSibling), int(count));
        // A bone with children must have a record after it, so the flag is refused on the last
        // bone.
        if (b.hasChildren && i + 1 >= count) return fail("bone %d has children but is the last bone", int(i));
    }
    const int32_t skin = in.count(F::kSkinRecordBytes);
    if (skin < 0) return fail("the skin-record count does not fit the chunk");
    static_assert(sizeof(enSkinRecord) == F::kSkinRecordBytes, "skin records are copied as stored");
    readArray(in, s->skin, size_t(skin));
    const int32_t names = in.count(2);
    if (names < 0) return fail("the bone-name count does not fit the chunk");
    s->boneNames.resize(size_t(names));
    std::string text;
    for (enName& name : s->boneNames) {
        if (!in.shortString(text)) return fail("a bone name is cut short or not below 256 bytes");
        name = enName(text.c_str());
    }
    if (in.failed()) return in.failTruncated(kWho);
    m_model->skeleton = std::move(s);
    return true;
}

bool enModelFileReader::readNamedMatrices() {
    enByteCursor& in = *m_in;
    // The least an entry can take is a short string's 2-byte count and sixteen floats, 66 bytes in
    // all.
    const int32_t n = in.count(2 + 64);
    if (n < 0) return fail("the named-matrix count does not fit the chunk");
    auto list = std::make_unique<std::vector<enModel::NamedMatrix>>(size_t(n));
    std::string text;
    for (enModel::NamedMatrix& m : *list) {
        if (!in.shortString(text)) return fail("a matrix name is cut short or not below 256 bytes");
        m.name = enName(text.c_str());
        readFloats(in, &m.matrix.m[0][0], 16);
    }
    if (in.failed()) return in.failTruncated(kWho);
    m_model->namedMatrices = std::move(list);
    return true;
}

// Reads zone sets, their zones, and each zone's edges, list and flag. Zone numbers are local to
// their set, so both neighbours and listed zones are checked against the count of the set being
// read. Nothing reaches the model until the whole chunk is read.
bool enModelFileReader::readPortalCells() {
    enByteCursor& in = *m_in;
    auto data = std::make_unique<enPortalData>();
    const int32_t sets = in.count(4);
    if (sets < 0) return fail("the zone-set count does not fit the chunk");
    data->zoneSets.resize(size_t(sets));
    for (enPortalZoneSet& set : data->zoneSets) {
        const int32_t zones = in.count(4 + 4 + 1);  // each zone: edge count, list count, flag
        if (zones < 0) return fail("a zone count does not fit the chunk");
        set.resize(size_t(zones));
        for (enPortalZone& z : set) {
            const int32_t edges = in.count(F::kPortalEdgeBytes);
            if (edges < 0) return fail("a zone's edge count does not fit the chunk");
            z.edges.resize(size_t(edges));
            for (enPortalEdge& e : z.edges) {
                in.vec3(e.first);
                in.vec3(e.second);
                e.neighbour = in.int32();
                // The wall value -1 is the lowest one allowed. In a set of 3 zones a neighbour may
                // be -1, 0, 1 or 2.
                if (e.neighbour < F::kPortalWall || e.neighbour >= zones)
                    return fail("an edge's neighbour %d is not a zone of %d", int(e.neighbour), int(zones));
            }
            const int32_t listed = in.count(4);
            if (listed < 0) return fail("a zone's list count does not fit the chunk");
            readArray(in, z.drawnWith, size_t(listed));
            for (int32_t v : z.drawnWith)
                if (v < 0 || v >= zones) return fail("a zone lists zone %d of %d", int(v), int(zones));
            in.bytes(&z.flag, 1);
        }
    }
    if (in.failed()) return in.failTruncated(kWho);
    m_model->portals = std::move(data);
    return true;
}

// Walks the tree with its own stack, in no particular order since each node is judged alone. It
// only reads the nodes, although the cast drops const.
bool enModelFileReader::checkPortalNodes(const enNode* root) {
    std::vector<const enNode*> stack{root};
    while (!stack.empty()) {
        enNode* n = const_cast<enNode*>(stack.back());
        stack.pop_back();
        if (const enPortalNode* p = n->asPortalNode()) {
            // Without a portal-cells chunk the count is 0, so a model with any portal node is
            // refused.
            const size_t sets = m_model->portals ? m_model->portals->zoneSets.size() : 0;
            if (p->zoneSet < 0 || size_t(p->zoneSet) >= sets)
                return fail("a portal node names zone set %d of %zu", int(p->zoneSet), sets);
        }
        for (const enNode* c = n->firstChildNode(); c; c = c->nextSiblingNode()) stack.push_back(c);
    }
    return true;
}

// Gives the shadow material to every mesh that has both the named switch and the given case above
// it. Each stack entry carries the two flags down from its parent, so a match affects only the
// nodes below it and not its siblings.
void enModelFileReader::assignShadowMaterial(enNode* root, const char* switchName, int32_t caseValue) {
    if (!root) return;
    const enName name(switchName);
    const enName shadow("makeshadow");
    struct Visit {
        enNode* node;
        bool underSwitch, underCase;
    };
    std::vector<Visit> stack{{root, false, false}};
    while (!stack.empty()) {
        Visit v = stack.back();
        stack.pop_back();
        bool s = v.underSwitch, c = v.underCase;
        // The flags are independent: the case need not be a direct child of the switch, and other
        // switches or cases in between do not clear them. Under "LOD", a mesh below case 3 is
        // changed, while one below case 1 keeps its material.
        if (enSwitchNode* sw = v.node->asSwitchNode(); sw && sw->switchName == name) s = true;
        else if (enSwitchCaseNode* cs = v.node->asSwitchCaseNode(); cs && cs->caseValue == caseValue) c = true;
        else if (enMeshNode* mesh = v.node->asMeshNode(); mesh && v.underSwitch && v.underCase) mesh->materialName = shadow;
        // Children pushed last to first so they are visited in order.
        std::vector<enNode*> children;
        for (enNode* ch = v.node->firstChildNode(); ch; ch = ch->nextSiblingNode()) children.push_back(ch);
        for (size_t i = children.size(); i-- > 0;) stack.push_back({children[i], s, c});
    }
}

// Recolours the vertices of meshes whose material name contains "water" by what the landscape has
// beneath them: deeper water becomes more opaque and slightly darker. Vertices where the landscape
// shows no water keep the colour from the file. Geometry without a colour for each vertex is left
// alone.
void enModelFileReader::colourWater(enModel& model) {
    enModelGeometry* g = model.geometryRecord.get();
    enLandTriangleGrid* grid = model.landscape.get();
    if (!g || !g->root || !grid) return;
    const int32_t vertices = g->vertexCount();
    const bool hasColours = g->colours.size() >= size_t(vertices);
    // Whether a landscape material is water, worked out once for each of the few materials met.
    std::vector<std::pair<enName, bool>> known;
    const auto waterMaterial = [&known](enName material) {
        for (const auto& k : known)
            if (k.first == material) return k.second;
        const char* name = material.text();
        // A material without text counts as not water. The landscape test looks for the whole
        // "$surfacetype(water)" marker, while the mesh test further down accepts "water" anywhere
        // in the name.
        const bool water = name && std::strstr(name, "$surfacetype(water)");
        // The list is searched from front to back, so its length is capped at 64; materials met
        // after that are worked out again each time, with the same answer.
        if (known.size() < 64) known.emplace_back(material, water);
        return water;
    };
    std::vector<enNode*> stack{g->root.get()};
    while (!stack.empty()) {
        enNode* n = stack.back();
        stack.pop_back();
        for (enNode* c = n->firstChildNode(); c; c = c->nextSiblingNode()) stack.push_back(c);
        enMeshNode* mesh = n->asMeshNode();
        const char* material = mesh ? mesh->materialName.text() : nullptr;
        if (!material || !std::strstr(material, "water") || !hasColours) continue;
        // A vertex that several triangles share gets the same colour each time: it is coloured once.
        std::vector<bool> done(size_t(vertices), false);
        for (int32_t k = 0; k < mesh->indexCount; ++k) {
            const size_t at = size_t(mesh->firstIndex) + size_t(k);
            if (at >= g->indices.size()) break;
            // Indices count from the mesh's first vertex: with first vertex 100, index 5 means
            // vertex 105. readMesh checked only the range of index entries, so the vertex each one
            // leads to is checked here.
            const int32_t v = mesh->firstVertex + int32_t(g->indices[at]);
            if (v < 0 || v >= vertices || done[size_t(v)]) continue;
            done[size_t(v)] = true;
            const float* p = &g->positions[size_t(v) * 3];
            // The ray starts 100 units above the vertex, so that a surface lying somewhat above it
            // is met too.
            const float origin[3] = {p[0], p[1] + 100.0f, p[2]};
            const float down[3] = {0.0f, -1.0f, 0.0f};
            bool water = false;
            uint32_t colour = 0xFFFFFFFFu;
            // The x and z ranges are both narrowed to the vertex itself. The hits are used in the
            // order they are returned: the first water hit switches the loop to looking for
            // ground, and the next hit that is not water gives the depth and ends it.
            for (const enLandHit& hit : grid->rayHits(p[0], p[0], p[2], p[2], origin, down)) {
                const bool isWater = waterMaterial(grid->triangle(hit.triangle).material);
                if (!water) {
                    // A hit on ground before any water sets the faint white 0x99FFFFFF, whose
                    // alpha equals that of depth 0. It is used only if water follows with no
                    // ground after it; with no ground hit at all the vertex becomes opaque white.
                    if (isWater) water = true;
                    else colour = 0x99FFFFFFu;
                    continue;
                }
                if (isWater) continue;
                // Depth is measured from the vertex, not from the water hit, and reaches its full
                // effect at 20 units. Ground 10 units below gives d 0.5, alpha 204 and grey 242,
                // or 0xCCF2F2F2; from 20 units on the result is 0xFFE5E5E5.
                float d = std::fabs(hit.point[1] - p[1]) * 0.05f;
                d = d < 0.0f ? 0.0f : d > 1.0f ? 1.0f : d;
                const uint32_t alpha = uint32_t((d * 0.4f + 0.6f) * 255.0f);
                const uint32_t grey = uint32_t((1.0f - d * 0.1f) * 255.0f);
                colour = alpha << 24 | grey << 16 | grey << 8 | grey;
                break;
            }
            if (water) g->colours[size_t(v)] = colour;
        }
    }
}
