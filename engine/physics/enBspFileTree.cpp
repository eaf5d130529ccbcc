// enBspFileTree: the pre-order node stream of chunk 100 read without recursion, then the plane table.
#include "engine/physics/enBspFileTree.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <new>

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

template <typename T> T* enBspFileTree::take(Pool<T>& pool, int32_t nodeClass) {
    const int32_t used = m_used[nodeClass];
    if (pool.left == 0) {
        if (used >= m_declared[nodeClass]) return nullptr;
        const int32_t n = std::min(m_declared[nodeClass] - used, kBlockNodes);
        pool.blocks.emplace_back(new unsigned char[size_t(n) * sizeof(T)]);
        pool.next = reinterpret_cast<T*>(pool.blocks.back().get());
        pool.left = n;
    }
    m_used[nodeClass] = used + 1;
    --pool.left;
    return new (pool.next++) T;
}

template <typename T> void enBspFileTree::destroy(Pool<T>& pool, int32_t nodeClass) {
    // Every block but the newest is full.
    int32_t made = m_used[nodeClass];
    for (std::unique_ptr<unsigned char[]>& block : pool.blocks) {
        T* nodes = reinterpret_cast<T*>(block.get());
        for (int32_t i = 0; i < kBlockNodes && made > 0; ++i, --made) nodes[i].T::~T();
    }
}

enBspFileTree::~enBspFileTree() {
    destroy(m_convex, CONVEX);
    destroy(m_solid, SOLID);
    destroy(m_empty, EMPTY);
    destroy(m_planeNodes, PLANE);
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
    const size_t bytes = size_t(counts[CONVEX]) * sizeof(enBspConvexLeaf) + size_t(counts[SOLID]) * sizeof(enBspSolidLeaf) +
                         size_t(counts[EMPTY]) * sizeof(enBspEmptyLeaf) + size_t(counts[PLANE]) * sizeof(enBspPlaneNode) +
                         size_t(counts[5]) * sizeof(enCollisionPlane);
    std::printf("BSP memory : %d, total nodes : %d\n", int(bytes), int(nodes));

    // Pre-order: a node's flags and parts, then the whole record of its back child, then of its front
    // child. The stack holds the nodes whose front child is still to come, with their depth. Nodes are
    // filled through their own class (each pool holds exactly that class), so the setters are plain calls.
    struct Pending {
        enBspPlaneNode* splitter;  // null for a leaf, whose child links hold nothing
        uint32_t flags;
        int32_t depth;
    };
    std::vector<Pending> pending;
    pending.reserve(64);
    constexpr size_t kLongestRecord = 4 + kPlaneRecordBytes + 4;
    // Reads the node's record; false, the load failed, for a plane set outside the table, a record
    // past the end or a node deeper than the limit.
    const auto readNode = [&]<typename T>(T* node, int32_t depth, uint32_t& flags) -> bool {
        enCollisionPlane plane;
        enPackedPlaneSet set;
        bool hasSet;
        if (const unsigned char* p = in.peek(kLongestRecord)) {
            // The whole of the longest record is there: the fields are read in place, the cursor moved once.
            std::memcpy(&flags, p, 4);
            size_t size = 4;
            if (flags & (1u << 24)) {
                std::memcpy(&plane, p + size, kPlaneRecordBytes);
                size += kPlaneRecordBytes;
            }
            hasSet = flags & (1u << 25);
            if (hasSet) {
                std::memcpy(&set.word, p + size, 4);
                size += 4;
            }
            in.view(size);
        } else {
            flags = in.uint32();
            if (flags & (1u << 24)) readPlane(in, plane);
            hasSet = flags & (1u << 25);
            if (hasSet) set.word = in.uint32();
        }
        node->T::setTagA(signed12(flags & 0xFFFu));
        node->T::setTagB(signed12((flags >> 12) & 0xFFFu));
        node->T::setPlane(plane);
        if (hasSet) {
            if (!set.fits(size_t(counts[5])))
                return in.fail(kWho, "plane set %u + %u lies outside the %d planes", set.first(), set.count(), int(counts[5]));
            node->T::setPlaneSet(&set);
            if (int32_t(set.count()) > tree->m_biggestLeaf) tree->m_biggestLeaf = int32_t(set.count());
        } else {
            node->T::setPlaneSet(nullptr);
        }
        if (in.failed()) return in.failTruncated(kWho);
        if (depth >= kMaxDepth) return in.fail(kWho, "the tree nests deeper than %d", int(kMaxDepth));
        return true;
    };
    uint32_t flags = 0;
    if (!readNode(tree.get(), 0, flags)) return nullptr;
    enBspPlaneNode* splitter = tree.get();
    int32_t depth = 0;
    for (;;) {
        int32_t which;
        if (flags & (1u << 26)) {
            if (flags & (1u << 27)) pending.push_back({splitter, flags, depth});
            which = 0;
        } else if (flags & (1u << 27)) {
            which = 1;
        } else if (!pending.empty()) {
            const Pending& q = pending.back();
            splitter = q.splitter;
            flags = q.flags;
            depth = q.depth;
            pending.pop_back();
            which = 1;
        } else {
            break;
        }
        // Back child: bits 28 (leaf) and 29 (convex); front child: bits 30 (leaf) and 31 (convex).
        const bool leaf = flags & (1u << (28 + 2 * which));
        const bool convex = flags & (1u << (29 + 2 * which));
        const int32_t nodeClass = !leaf ? PLANE : convex ? CONVEX : which == 0 ? SOLID : EMPTY;
        enBspNode* child = nullptr;
        enBspPlaneNode* childSplitter = nullptr;
        switch (nodeClass) {
            case CONVEX:
                if (enBspConvexLeaf* c = tree->take(tree->m_convex, CONVEX)) c->setTable(&tree->m_planes), child = c;
                break;
            case SOLID: child = tree->take(tree->m_solid, SOLID); break;
            case EMPTY: child = tree->take(tree->m_empty, EMPTY); break;
            default: child = childSplitter = tree->take(tree->m_planeNodes, PLANE); break;
        }
        if (!child) {
            static const char* const names[] = {"convex leaves", "solid leaves", "empty leaves", "plane nodes"};
            return in.fail(kWho, "the nodes ask for more %s than the %d declared", names[nodeClass],
                           int(tree->m_declared[nodeClass])),
                   nullptr;
        }
        if (splitter) {
            if (which == 0) splitter->enBspPlaneNode::setBack(child);
            else splitter->enBspPlaneNode::setFront(child);
        }
        ++depth;
        bool read;
        switch (nodeClass) {
            case CONVEX: read = readNode(static_cast<enBspConvexLeaf*>(child), depth, flags); break;
            case SOLID: read = readNode(static_cast<enBspSolidLeaf*>(child), depth, flags); break;
            case EMPTY: read = readNode(static_cast<enBspEmptyLeaf*>(child), depth, flags); break;
            default: read = readNode(childSplitter, depth, flags); break;
        }
        if (!read) return nullptr;
        splitter = childSplitter;
    }
    // The plane table copied straight from the records when it is all there; a short one is read record
    // by record, so the message names the offset of the field that runs past the end.
    const size_t planeCount = size_t(counts[5]);
    if (planeCount && in.peek(planeCount * kPlaneRecordBytes)) {
        in.array(tree->m_planes, planeCount);
    } else {
        tree->m_planes.assign(planeCount, enCollisionPlane());
        for (enCollisionPlane& p : tree->m_planes) readPlane(in, p);
    }
    if (in.failed()) return in.failTruncated(kWho), nullptr;
    std::printf("Biggest convex leaf size is %d \n", int(tree->m_biggestLeaf));
    return tree;
}
