// The model builder: description records to nodes, geometry, skeleton, frames, bounds and grid.
#include "tests/support/modelBuilder.h"

#include "engine/core/enByteCursor.h"
#include "engine/core/enResourceRef.h"
#include "engine/model/enBatchNode.h"
#include "engine/model/enCrowdNode.h"
#include "engine/model/enCullSphereNode.h"
#include "engine/model/enLightNode.h"
#include "engine/model/enMeshNode.h"
#include "engine/model/enModelFileReader.h"
#include "engine/model/enPlaneOrderNode.h"
#include "engine/model/enPortalData.h"
#include "engine/model/enPortalNode.h"
#include "engine/model/enSortGroupNode.h"
#include "engine/model/enSwitchCaseNode.h"
#include "engine/model/enSwitchNode.h"
#include "engine/physics/enCollisionSet.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "tools/modelgen/mdlFileWriter.h"

#include <cstring>

namespace sfTest {

namespace {

// Turns a model description into an engine model in two ways. Nodes, vertex arrays, skeleton,
// bounds and portal zones are copied field by field, while the landscape and the collision members
// are first written out as chunk bytes and then parsed by the engine's loaders. buildModel drives
// the work: it hangs the tree from buildNode under a root, adds the optional parts, and runs the
// passes that need the finished tree last. buildNode also writes switch defaults into the model it
// is given. meshRecord and the append functions serve the step before, filling the description
// itself.
void putBytes(std::vector<uint8_t>& out, const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
}
void putInt(std::vector<uint8_t>& out, int32_t v) { putBytes(out, &v, 4); }
void putFloat(std::vector<uint8_t>& out, float v) { putBytes(out, &v, 4); }

/// The landscape chunk's body, read back by the grid's own loader.
std::unique_ptr<enLandTriangleGrid> buildGrid(const enModelDescription::Landscape& l) {
    // The body carries no field names, so the order and width of these writes must match what the
    // loader reads; one field left out shifts everything after it.
    std::vector<uint8_t> bytes;
    putFloat(bytes, l.cellSize);
    putInt(bytes, l.nx);
    putInt(bytes, l.ny);
    putBytes(bytes, l.origin, 12);
    putBytes(bytes, l.corner, 12);
    // Writes nx * ny cells however many the description lists: a missing one becomes a count of 0
    // and a surplus one is dropped. For a 2 by 2 grid with three listed cells, the fourth is
    // written as empty.
    for (size_t c = 0; c < size_t(l.nx) * size_t(l.ny); ++c) {
        const std::vector<int32_t> none;
        const std::vector<int32_t>& cell = c < l.cells.size() ? l.cells[c] : none;
        putInt(bytes, int32_t(cell.size()));
        for (int32_t i : cell) putInt(bytes, i);
    }
    putInt(bytes, int32_t(l.materials.size()));
    for (const std::string& m : l.materials) {
        // The length goes first and the text follows without a terminating zero.
        putInt(bytes, int32_t(m.size()));
        putBytes(bytes, m.data(), m.size());
    }
    putInt(bytes, int32_t(l.triangles.size()));
    for (const auto& t : l.triangles) {
        // Each triangle takes 56 bytes: 36 for three corners, 4 for the word, 12 for the normal
        // and 4 for the plane distance.
        putBytes(bytes, t.corners, 36);
        putBytes(bytes, &t.word, 4);
        putBytes(bytes, t.normal, 12);
        putFloat(bytes, t.d);
    }
    enByteCursor in(bytes.data(), bytes.size(), "builder");
    in.beginChunk(1400);
    return enLandTriangleGrid::load(in);
}

enBone bone(const enModelDescription::Bone& b) {
    enBone out;
    // The size comes from the source array, so the engine's matrix must be at least that large and
    // keep its floats in the same order.
    std::memcpy(&out.matrix.m[0][0], b.matrix, sizeof b.matrix);
    out.hasChildren = b.hasChildren;
    out.nextSibling = b.nextSibling;
    std::memcpy(out.further, b.further, 4);
    return out;
}

enMatrix44 matrix(const float m[16]) {
    enMatrix44 out;
    std::memcpy(&out.m[0][0], m, 64);
    return out;
}

}  // namespace

// Picks the node kind first, then attaches the children recursively in record order, so the result
// is a whole subtree made with new that the caller must hand to a parent.
enNode* buildNode(const enModelDescription::Node& r, enModel& model, const std::string& folder) {
    enNode* node = nullptr;
    switch (r.type) {
    case 0:
    case 1: node = new enPlainNode(); break;
    case EN_NODE_MESH: {
        auto* m = new enMeshNode();
        const enModelDescription::Mesh& d = r.mesh;
        m->sphere.set(d.sphere, d.sphere[3]);
        m->firstVertex = d.firstVertex;
        m->lastVertex = d.lastVertex;
        m->firstIndex = d.firstIndex;
        m->indexCount = d.indexCount;
        m->drawFlags = d.drawFlags;
        m->extension.reset(enMeshExtension::make(d.extensionKind));
        m->value = d.value;
        m->meshFlags = d.meshFlags;
        m->strip = d.strip;
        m->bonePalette = d.bonePalette;
        m->material.word = d.materialWord;
        if (!d.material.empty()) m->materialName = enName(d.material.c_str());
        m->material.byte = d.materialByte;
        // The slot number is the position in the list, so an empty name leaves its slot untouched
        // without moving later ones: {"a", "", "c"} fills slots 0 and 2. Names past the fourth are
        // ignored. The folder is joined as it stands and needs its own trailing separator: "cars/"
        // and "body" give "cars/body".
        for (size_t s = 0; s < d.textures.size() && s < 4; ++s)
            if (!d.textures[s].empty()) m->material.textures[s] = enResourceRef::fromPath((folder + d.textures[s]).c_str());
        std::memcpy(m->material.values, d.materialFloats, sizeof d.materialFloats);
        std::memcpy(m->material.colours, d.colours, sizeof d.colours);
        node = m;
        break;
    }
    case EN_NODE_LIGHT: {
        auto* l = new enLightNode();
        const enModelDescription::Light& d = r.light;
        std::memcpy(l->position, d.position, 12);
        std::memcpy(l->direction, d.direction, 12);
        std::memcpy(l->colour, d.colour, 16);
        std::memcpy(l->further, d.further, 8);
        l->furtherValue = d.furtherValue;
        std::memcpy(l->ambient, d.ambient, 12);
        // The description holds three ambient floats and the node four, so the last is set here.
        l->ambient[3] = 0.0f;
        l->kind = d.kind;
        node = l;
        break;
    }
    case EN_NODE_BATCH:
        // Without a name the node stays null and becomes a plain node below, which keeps the
        // children in the tree.
        if (!r.name.empty()) node = new enBatchNode(enName(r.name.c_str()));
        break;
    case EN_NODE_SWITCH:
        if (!r.name.empty()) {
            auto* n = new enSwitchNode();
            n->switchName = enName(r.name.c_str());
            // Defaults are keyed by name id, so two switches of one name share an entry and the
            // one built later sets it. Parents are built before their children.
            model.switchDefaults[n->switchName.id] = r.switchDefault;
            node = n;
        }
        break;
    case EN_NODE_SWITCH_CASE: {
        auto* n = new enSwitchCaseNode();
        n->caseValue = r.caseValue;
        node = n;
        break;
    }
    case EN_NODE_CULL_SPHERE: {
        auto* n = new enCullSphereNode();
        std::memcpy(n->centre, r.sphere, 12);
        n->radius = r.sphere[3];
        // Kept beside the radius and must change with it: radius 3 gives 9.
        n->radiusSquared = r.sphere[3] * r.sphere[3];
        node = n;
        break;
    }
    case EN_NODE_SORT_GROUP: {
        auto* n = new enSortGroupNode();
        std::memcpy(n->centre, r.sphere, 12);
        n->radius = r.sphere[3];
        node = n;
        break;
    }
    case EN_NODE_PLANE_ORDER: {
        auto* n = new enPlaneOrderNode();
        std::memcpy(n->plane, r.plane, 16);
        node = n;
        break;
    }
    case EN_NODE_PORTAL: {
        auto* n = new enPortalNode();
        n->mode = r.portalMode;
        n->zoneSet = r.zoneSet;
        node = n;
        break;
    }
    case EN_NODE_CROWD: {
        auto* n = new enCrowdNode();
        if (!r.name.empty()) n->crowdName = enName(r.name.c_str());
        n->figures = r.crowdFigures;
        node = n;
        break;
    }
    default: break;
    }
    // Covers unknown types as well as nameless batches and switches, so the child loop has a
    // parent to insert into.
    if (!node) node = new enPlainNode();
    for (const enModelDescription::Node& c : r.children) node->insertChild(buildNode(c, model, folder));
    // Must follow the child loop, since before it the portal has no subtree to collect from.
    if (enPortalNode* portal = node->asPortalNode()) portal->collectZones();
    return node;
}

// Parts whose flag is off or whose list is empty are left as the new model has them, so a test
// describes only what it needs.
std::unique_ptr<enModel> buildModel(const enModelDescription& d, const std::string& folder) {
    auto model = std::make_unique<enModel>();
    // A placeholder name; the scene's reader replaces it with the resolved path.
    model->name = folder + "built";
    if (d.hasGeometry) {
        auto g = std::make_unique<enModelGeometry>();
        g->positions = d.positions;
        g->normals = d.normals;
        g->colours = d.colours;
        g->uvSets = d.uvSets;
        g->tangentFrames = d.tangentFrames;
        g->indices = d.indices;
        g->root = std::make_unique<enPlainNode>();
        g->root->insertChild(buildNode(d.root, *model, folder));
        model->geometryRecord = std::move(g);
        // Extra records are copied only together with geometry. The fourth float of the sphere is
        // its radius, squared here once.
        for (const auto& e : d.extraRecords) {
            enModel::ExtraRecord x;
            std::memcpy(x.sphere, e.sphere, 16);
            x.radiusSquared = e.sphere[3] * e.sphere[3];
            std::memcpy(x.further, e.further, 16);
            model->extraRecords.push_back(x);
        }
    }
    if (!d.vertexFrames.empty()) model->vertexFrames = std::make_unique<enModel::VertexFrames>(d.vertexFrames);
    if (d.hasBounds) {
        auto b = std::make_unique<enModel::Bounds>();
        std::memcpy(b->centre, d.bounds.centre, 12);
        b->radius = d.bounds.radius;
        b->radiusSquared = d.bounds.radius * d.bounds.radius;
        std::memcpy(b->corner0, d.bounds.corner0, 12);
        std::memcpy(b->corner1, d.bounds.corner1, 12);
        model->bounds = std::move(b);
    }
    if (d.hasSkeleton) {
        auto s = std::make_unique<enModelSkeleton>();
        for (const auto& b : d.bindPose) s->bindPose.push_back(bone(b));
        for (const auto& b : d.offsets) s->offsets.push_back(bone(b));
        for (const auto& r : d.skin) {
            enSkinRecord k;
            k.count = r.count;
            // All four influences are copied whatever the count says, so unused ones carry the
            // description's values too.
            for (int i = 0; i < 4; ++i) k.influences[i].weight = r.weights[i], k.influences[i].bone = r.bones[i];
            s->skin.push_back(k);
        }
        for (const std::string& n : d.boneNames) s->boneNames.push_back(enName(n.c_str()));
        model->skeleton = std::move(s);
    }
    if (!d.namedMatrices.empty()) {
        model->namedMatrices = std::make_unique<std::vector<enModel::NamedMatrix>>();
        for (const auto& m : d.namedMatrices) model->namedMatrices->push_back({enName(m.name.c_str()), matrix(m.matrix)});
    }
    if (d.hasLandscape) model->landscape = buildGrid(d.landscape);
    if (d.hasPortalCells) {
        model->portals = std::make_unique<enPortalData>();
        // Sets, zones and edges keep the description's order, so a number that refers to one by
        // position still fits.
        for (const auto& set : d.zoneSets) {
            enPortalZoneSet zones;
            for (const auto& z : set) {
                enPortalZone zone;
                for (const auto& e : z.edges) {
                    enPortalEdge edge;
                    std::memcpy(edge.first, e.first, 12);
                    std::memcpy(edge.second, e.second, 12);
                    edge.neighbour = e.neighbour;
                    zone.edges.push_back(edge);
                }
                zone.drawnWith = z.drawnWith;
                zone.flag = z.flag;
                zones.push_back(zone);
            }
            model->portals->zoneSets.push_back(zones);
        }
    }
    // Collision members from their chunk bodies, read by the physics' own loaders.
    const struct {
        bool present;
        int32_t id;
        mdlChunkBodyWriter write;
    } collision[] = {{d.hasIndexTable, 1, mdlWriteIndexTable},       {d.hasAuxRecord, 2, mdlWriteAuxRecord},
                     {d.hasPlaneTree, 100, mdlWritePlaneTree},       {d.hasEntityCollision, 101, mdlWriteEntityCollision},
                     {d.hasEntityVolume, 102, mdlWriteEntityVolume}, {d.hasIndexTree, 103, mdlWriteIndexTree}};
    // Each present member is written to bytes from the whole description and read into one shared
    // set, in table order. The row's id is used for both the cursor and the reader, so it must
    // belong to the row's writer.
    for (const auto& c : collision) {
        if (!c.present) continue;
        // Made on the first present member, so a model with none keeps a null collision pointer.
        if (!model->collision) model->collision = std::make_unique<enCollisionSet>();
        mdlBytes body;
        c.write(body, d);
        enByteCursor in(body.bytes.data(), body.bytes.size(), "builder");
        in.beginChunk(c.id);
        model->collision->readChunk(c.id, in);
    }
    // The reader's two passes over a finished tree.
    if (model->geometryRecord) {
        enModelFileReader::assignShadowMaterial(model->geometryRecord->root.get(), "LOD", 3);
        enModelFileReader::assignShadowMaterial(model->geometryRecord->root.get(), "rootswitch", 2);
        // Needs the landscape assigned above as well as the tree, which is why it comes this late.
        if (model->landscape) enModelFileReader::colourWater(*model);
    }
    return model;
}

// The vertex numbers are stored unevenly: firstVertex 24 with vertexCount 24 gives lastVertex 23,
// not 47. That fits indices counted from the mesh's own first vertex, as the append functions
// write them.
enModelDescription::Node meshRecord(int32_t firstVertex, int32_t vertexCount, int32_t firstIndex, int32_t indexCount, const char* material,
                                    std::initializer_list<const char*> textures) {
    enModelDescription::Node n;
    n.type = EN_NODE_MESH;
    enModelDescription::Mesh& m = n.mesh;
    m.firstVertex = firstVertex;
    m.lastVertex = vertexCount - 1;  // the count less one, not the last vertex itself
    m.firstIndex = firstIndex;
    m.indexCount = indexCount;
    m.material = material ? material : "";
    static const uint32_t slotBits[4] = {EN_MESH_TEXTURE0, EN_MESH_TEXTURE1, EN_MESH_TEXTURE2, EN_MESH_TEXTURE3};
    size_t slot = 0;
    for (const char* t : textures) {
        // The bit is set even for a null or empty name, so the flags can announce a slot that
        // buildNode leaves without a texture. A fifth name is stored but sets no bit.
        if (slot < 4) m.meshFlags |= slotBits[slot];
        m.textures.push_back(t ? t : "");
        ++slot;
    }
    return n;
}

int32_t appendBox(enModelDescription& d, const float c[3], const float h[3], uint32_t colour) {
    // Taken before anything is appended, so it is the new box's first vertex; pass it to
    // meshRecord as firstVertex.
    const int32_t first = d.vertexCount();
    if (d.uvSets.empty()) d.uvSets.resize(1);
    // Per face: the outward normal and two in-plane axes (u, v), wound as the renderer's test box
    // is, so the faces seen from outside are the front faces.
    struct Face {
        float n[3], u[3], v[3];
    };
    static const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
    };
    int32_t local = 0;
    for (const Face& f : faces) {
        const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (const auto& k : corners) {
            // Normal plus or minus the two axes gives a corner of the unit cube, then scaled and
            // moved. On the first face, k = (-1, -1) gives (1, 1, -1); with half extents (2, 1, 3)
            // about the origin that is (2, 1, -3).
            for (int a = 0; a < 3; ++a) d.positions.push_back(c[a] + (f.n[a] + f.u[a] * k[0] + f.v[a] * k[1]) * h[a]);
            for (int a = 0; a < 3; ++a) d.normals.push_back(f.n[a]);
            d.colours.push_back(colour);
            d.uvSets[0].push_back((k[0] + 1) * 0.5f);
            d.uvSets[0].push_back((k[1] + 1) * 0.5f);
        }
        // Two triangles share the edge between corners 1 and 2. The second face adds 4, 6, 5, 5,
        // 6, 7. Counting restarts at 0 for each box, so the indices stay within 16 bits however
        // many vertices come before.
        for (int i : {0, 2, 1, 1, 2, 3}) d.indices.push_back(uint16_t(local + i));
        local += 4;
    }
    return first;
}

// Expects x0 < x1 and z0 < z1. Swapping one pair turns the winding over while the normals still
// point up.
int32_t appendGroundQuad(enModelDescription& d, float x0, float z0, float x1, float z1, float y, float uvSize, uint32_t colour) {
    const int32_t first = d.vertexCount();
    if (d.uvSets.empty()) d.uvSets.resize(1);
    // The order of the box's top face, so the quad faces up.
    const float corners[4][2] = {{x0, z1}, {x1, z1}, {x0, z0}, {x1, z0}};
    for (const auto& k : corners) {
        d.positions.insert(d.positions.end(), {k[0], y, k[1]});
        d.normals.insert(d.normals.end(), {0.0f, 1.0f, 0.0f});
        d.colours.push_back(colour);
        // The uv counts from the (x0, z0) corner: from x0 = -10 to x1 = 10 with uvSize 5, u runs
        // from 0 to 4. uvSize must not be zero.
        d.uvSets[0].push_back((k[0] - x0) / uvSize);
        d.uvSets[0].push_back((k[1] - z0) / uvSize);
    }
    for (int i : {0, 2, 1, 1, 2, 3}) d.indices.push_back(uint16_t(i));
    return first;
}

}  // namespace sfTest
