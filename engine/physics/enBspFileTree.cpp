// enBspFileTree: the pre-order node stream of chunk 100 read without recursion, then the plane table.
#include "engine/physics/enBspFileTree.h"

#include <bit>
#include <cstdio>

#include "engine/core/enByteCursor.h"

namespace {
constexpr char kWho[] = "enBspFileTree";
enum NodeClass : int32_t { CONVEX = 0, SOLID = 1, EMPTY = 2, PLANE = 3 };
constexpr size_t kPlaneRecordBytes = 20;

int32_t signed12(uint32_t bits) { return int32_t(bits & 0x800u ? bits | 0xFFFFF000u : bits); }

static_assert(sizeof(enCollisionPlane) == kPlaneRecordBytes && std::endian::native == std::endian::little,
              "plane records are copied as they lie");

// A plane record: a, b, c, d and the id, little-endian as the host's, in one copy when it is all there;
// a short one field by field, so a message names the offset of the field that runs past the end.
void readPlane(enByteCursor& in, enCollisionPlane& p) {
    if (in.remaining() >= kPlaneRecordBytes) {
        in.bytes(&p, kPlaneRecordBytes);
        return;
    }
    p.a = in.float32();
    p.b = in.float32();
    p.c = in.float32();
    p.d = in.float32();
    p.id = in.int32();
}
}  // namespace

template <typename T> void enBspFileTree::Pool<T>::make(int32_t count) {
    for (int32_t left = count; left > 0; left -= kBlockNodes) {
        const int32_t n = left < kBlockNodes ? left : kBlockNodes;
        blocks.emplace_back(new T[size_t(n)]);
        sizes.push_back(n);
    }
}

template <typename T> T* enBspFileTree::Pool<T>::take(int32_t used) {
    // Every block but the last holds kBlockNodes, so the block is found by division.
    const size_t b = size_t(used) / size_t(kBlockNodes), at = size_t(used) % size_t(kBlockNodes);
    if (used < 0 || b >= blocks.size() || int32_t(at) >= sizes[b]) return nullptr;
    return &blocks[b][at];
}

enBspNode* enBspFileTree::takeNode(int32_t nodeClass) {
    enBspNode* node = nullptr;
    const int32_t used = m_used[nodeClass];
    switch (nodeClass) {
        case CONVEX: {
            enBspConvexLeaf* leaf = m_convex.take(used);
            if (leaf) leaf->setTable(&m_planes);
            node = leaf;
            break;
        }
        case SOLID: node = m_solid.take(used); break;
        case EMPTY: node = m_empty.take(used); break;
        default: node = m_planeNodes.take(used); break;
    }
    if (node) ++m_used[nodeClass];
    return node;
}

std::unique_ptr<enBspFileTree> enBspFileTree::load(enByteCursor& in) {
    auto tree = std::make_unique<enBspFileTree>();
    int32_t counts[6];
    for (int32_t& c : counts) c = in.int32();
    if (in.failed()) return in.failTruncated(kWho), nullptr;
    // Each node takes at least its flags word and each plane a whole record, so larger counts cannot
    // be what the chunk holds.
    int64_t nodes = 0;
    for (int i = 0; i < 4; ++i) {
        if (counts[i] < 0 || size_t(counts[i]) > in.remaining() / 4)
            return in.fail(kWho, "node count %d does not fit the chunk", int(counts[i])), nullptr;
        nodes += counts[i];
    }
    if (counts[5] < 0 || size_t(counts[5]) > in.remaining() / kPlaneRecordBytes)
        return in.fail(kWho, "plane count %d does not fit the chunk", int(counts[5])), nullptr;
    for (int i = 0; i < 4; ++i) tree->m_declared[i] = counts[i];
    tree->m_convex.make(counts[CONVEX]);
    tree->m_solid.make(counts[SOLID]);
    tree->m_empty.make(counts[EMPTY]);
    tree->m_planeNodes.make(counts[PLANE]);
    tree->m_planes.assign(size_t(counts[5]), enCollisionPlane());
    const size_t bytes = size_t(counts[CONVEX]) * sizeof(enBspConvexLeaf) + size_t(counts[SOLID]) * sizeof(enBspSolidLeaf) +
                         size_t(counts[EMPTY]) * sizeof(enBspEmptyLeaf) + size_t(counts[PLANE]) * sizeof(enBspPlaneNode) +
                         size_t(counts[5]) * sizeof(enCollisionPlane);
    std::printf("BSP memory : %d, total nodes : %d\n", int(bytes), int(nodes));

    // Pre-order: a node's flags and parts, then the whole record of its back child, then of its front
    // child. The stack holds the nodes whose children are still to come. Nodes are filled through their
    // own class (each pool holds exactly that class), so the per-node setters are plain calls.
    struct Open {
        enBspPlaneNode* splitter;  // null for a leaf, whose child links hold nothing
        uint32_t flags;
        int32_t next;  // 0: back child next, 1: front child next
    };
    std::vector<Open> open;
    open.reserve(64);
    const auto readNode = [&]<typename T>(T* node, enBspPlaneNode* splitter) -> bool {
        const uint32_t flags = in.uint32();
        node->T::setTagA(signed12(flags & 0xFFFu));
        node->T::setTagB(signed12((flags >> 12) & 0xFFFu));
        enCollisionPlane plane;
        if (flags & (1u << 24)) readPlane(in, plane);
        node->T::setPlane(plane);
        if (flags & (1u << 25)) {
            const enPackedPlaneSet set{in.uint32()};
            if (!set.fits(size_t(counts[5])))
                return in.fail(kWho, "plane set %u + %u lies outside the %d planes", set.first(), set.count(), int(counts[5]));
            node->T::setPlaneSet(&set);
            if (int32_t(set.count()) > tree->m_biggestLeaf) tree->m_biggestLeaf = int32_t(set.count());
        } else {
            node->T::setPlaneSet(nullptr);
        }
        if (in.failed()) return in.failTruncated(kWho);
        if (int32_t(open.size()) >= kMaxDepth) return in.fail(kWho, "the tree nests deeper than %d", int(kMaxDepth));
        open.push_back({splitter, flags, 0});
        return true;
    };
    if (!readNode(tree.get(), tree.get())) return nullptr;
    while (!open.empty()) {
        Open& top = open.back();
        const int32_t which = top.next++;
        if (which > 1) {
            open.pop_back();
            continue;
        }
        const uint32_t f = top.flags;
        if (!(f & (1u << (26 + which)))) continue;
        // Back child: bits 28 (leaf) and 29 (convex); front child: bits 30 (leaf) and 31 (convex).
        const bool leaf = f & (1u << (28 + 2 * which));
        const bool convex = f & (1u << (29 + 2 * which));
        const int32_t nodeClass = !leaf ? PLANE : convex ? CONVEX : which == 0 ? SOLID : EMPTY;
        enBspNode* child = tree->takeNode(nodeClass);
        if (!child) {
            static const char* const names[] = {"convex leaves", "solid leaves", "empty leaves", "plane nodes"};
            return in.fail(kWho, "the nodes ask for more %s than the %d declared", names[nodeClass],
                           int(tree->m_declared[nodeClass])),
                   nullptr;
        }
        if (enBspPlaneNode* parent = top.splitter) {
            if (which == 0) parent->enBspPlaneNode::setBack(child);
            else parent->enBspPlaneNode::setFront(child);
        }
        bool read;
        switch (nodeClass) {
            case CONVEX: read = readNode(static_cast<enBspConvexLeaf*>(child), nullptr); break;
            case SOLID: read = readNode(static_cast<enBspSolidLeaf*>(child), nullptr); break;
            case EMPTY: read = readNode(static_cast<enBspEmptyLeaf*>(child), nullptr); break;
            default: {
                enBspPlaneNode* splitter = static_cast<enBspPlaneNode*>(child);
                read = readNode(splitter, splitter);
                break;
            }
        }
        if (!read) return nullptr;
    }
    // The plane table in one copy when it is all there; a short one is read record by record, so the
    // message names the offset of the field that runs past the end.
    const size_t tableBytes = tree->m_planes.size() * kPlaneRecordBytes;
    if (tableBytes <= in.remaining()) {
        if (tableBytes) in.bytes(tree->m_planes.data(), tableBytes);
    } else {
        for (enCollisionPlane& p : tree->m_planes) readPlane(in, p);
    }
    if (in.failed()) return in.failTruncated(kWho), nullptr;
    std::printf("Biggest convex leaf size is %d \n", int(tree->m_biggestLeaf));
    return tree;
}
