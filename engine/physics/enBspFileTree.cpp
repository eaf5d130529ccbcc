// enBspFileTree: the pre-order node stream of chunk 100 read without recursion, then the plane table.
#include "engine/physics/enBspFileTree.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>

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

constexpr size_t kLongestRecord = 4 + kPlaneRecordBytes + 4;

// Passes over the plane of a node that keeps none (a leaf). Out of line so that the step stays a branch:
// worked out by a conditional move, the next record's place would wait for this record's flags.
[[gnu::noinline]] const unsigned char* passPlane(const unsigned char* at) { return at + kPlaneRecordBytes; }
}  // namespace

template <typename T> int32_t enBspFileTree::Pool<T>::made() const {
    if (blocks.empty()) return 0;
    return int32_t(blocks.size() - 1) * kBlockNodes + int32_t(next - reinterpret_cast<const T*>(blocks.back().get()));
}

template <typename T> bool enBspFileTree::grow(Pool<T>& pool, int32_t nodeClass) {
    const int32_t used = pool.made();
    if (used >= m_declared[nodeClass]) return false;
    const int32_t n = std::min(m_declared[nodeClass] - used, kBlockNodes);
    pool.blocks.emplace_back(new unsigned char[size_t(n) * sizeof(T)]);
    pool.next = reinterpret_cast<T*>(pool.blocks.back().get());
    pool.end = pool.next + n;
    return true;
}

template <typename T> void enBspFileTree::destroy(Pool<T>& pool) {
    int32_t made = pool.made();
    for (std::unique_ptr<unsigned char[]>& block : pool.blocks) {
        T* nodes = reinterpret_cast<T*>(block.get());
        for (int32_t i = 0; i < kBlockNodes && made > 0; ++i, --made) nodes[i].T::~T();
    }
}

enBspFileTree::~enBspFileTree() {
    destroy(m_convex);
    destroy(m_solid);
    destroy(m_empty);
    destroy(m_planeNodes);
}

int32_t enBspFileTree::used(int32_t nodeClass) const {
    switch (nodeClass) {
        case CONVEX: return m_convex.made();
        case SOLID: return m_solid.made();
        case EMPTY: return m_empty.made();
        case PLANE: return m_planeNodes.made();
        default: return 0;
    }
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
    // child. The stack holds the nodes whose front child is still to come, with their depth; it never
    // holds more entries than the depth limit. Nodes are filled through their own class (each pool holds
    // exactly that class), so the setters are plain calls.
    struct Pending {
        enBspPlaneNode* splitter;  // null for a leaf, whose child links hold nothing
        uint32_t flags;
        int32_t depth;
    };
    std::vector<Pending> pending(size_t(kMaxDepth) + 1);
    Pending* waiting = pending.data();
    // The stream is walked with a plain pointer; the cursor is moved up to it for a record near the
    // end, before a message (which names the cursor's offset), and after the last node.
    const unsigned char* const base = in.peek(0) - in.offset();
    const unsigned char* const end = base + in.size();
    const unsigned char* at = base + in.offset();
    const auto catchUp = [&in, base](const unsigned char* to) { in.view(size_t(to - base) - in.offset()); };
    const size_t planeCount = size_t(counts[5]);
    // Reads the node's record at `from` and answers the byte after it; null, the load failed, for a
    // record past the end, a plane set outside the table or a node deeper than the limit. Each part
    // moves the pointer on a branch of its own, so that the next record's place is predicted along
    // with the branches instead of waiting for this record's flags.
    const auto readNode = [&]<typename T>(T* node, const unsigned char* from, int32_t depth, uint32_t& flags) -> const unsigned char* {
        uint32_t word = 0;
        if (size_t(end - from) >= kLongestRecord) [[likely]] {
            std::memcpy(&flags, from, 4);
            from += 4;
            if (flags & (1u << 24)) {
                if constexpr (std::is_base_of_v<enBspPlaneNode, T>) {
                    enCollisionPlane plane;
                    std::memcpy(&plane, from, kPlaneRecordBytes);
                    node->T::setPlane(plane);
                    from += kPlaneRecordBytes;
                } else {
                    from = passPlane(from);
                }
            }
            if (flags & (1u << 25)) {
                std::memcpy(&word, from, 4);
                from += 4;
            }
        } else {
            catchUp(from);
            flags = in.uint32();
            enCollisionPlane plane;
            if (flags & (1u << 24)) readPlane(in, plane), node->T::setPlane(plane);
            if (flags & (1u << 25)) word = in.uint32();
            if (in.failed()) return in.failTruncated(kWho), nullptr;
            from = base + in.offset();
        }
        node->T::setTagA(signed12(flags & 0xFFFu));
        node->T::setTagB(signed12((flags >> 12) & 0xFFFu));
        if (flags & (1u << 25)) {
            const enPackedPlaneSet set{word};
            if (!set.fits(planeCount)) {
                catchUp(from);
                return in.fail(kWho, "plane set %u + %u lies outside the %d planes", set.first(), set.count(), int(counts[5])), nullptr;
            }
            node->T::setPlaneSet(&set);
            if (int32_t(set.count()) > tree->m_biggestLeaf) tree->m_biggestLeaf = int32_t(set.count());
        }
        if (depth >= kMaxDepth) {
            catchUp(from);
            return in.fail(kWho, "the tree nests deeper than %d", int(kMaxDepth)), nullptr;
        }
        return from;
    };
    uint32_t flags = 0;
    if (!(at = readNode(tree.get(), at, 0, flags))) return nullptr;
    enBspPlaneNode* splitter = tree.get();
    int32_t depth = 0;
    for (;;) {
        bool front;
        if (flags & (1u << 26)) {
            if (flags & (1u << 27)) *waiting++ = {splitter, flags, depth};
            front = false;
        } else if (flags & (1u << 27)) {
            front = true;
        } else if (waiting != pending.data()) {
            const Pending& q = *--waiting;
            splitter = q.splitter;
            flags = q.flags;
            depth = q.depth;
            front = true;
        } else {
            break;
        }
        ++depth;
        // Back child: bits 28 (leaf) and 29 (convex); front child: bits 30 (leaf) and 31 (convex).
        const uint32_t kind = flags >> (front ? 30 : 28) & 3u;
        enBspNode* child;
        enBspPlaneNode* childSplitter = nullptr;
        int32_t nodeClass;
        if (kind == 3) {
            nodeClass = CONVEX;
            enBspConvexLeaf* c = tree->take(tree->m_convex, CONVEX);
            if (c) c->setTable(&tree->m_planes), at = readNode(c, at, depth, flags);
            child = c;
        } else if (kind == 1) {
            nodeClass = front ? EMPTY : SOLID;
            if (front) {
                enBspEmptyLeaf* c = tree->take(tree->m_empty, EMPTY);
                if (c) at = readNode(c, at, depth, flags);
                child = c;
            } else {
                enBspSolidLeaf* c = tree->take(tree->m_solid, SOLID);
                if (c) at = readNode(c, at, depth, flags);
                child = c;
            }
        } else {
            nodeClass = PLANE;
            enBspPlaneNode* c = tree->take(tree->m_planeNodes, PLANE);
            if (c) at = readNode(c, at, depth, flags);
            child = childSplitter = c;
        }
        if (!child) {
            static const char* const names[] = {"convex leaves", "solid leaves", "empty leaves", "plane nodes"};
            catchUp(at);
            return in.fail(kWho, "the nodes ask for more %s than the %d declared", names[nodeClass],
                           int(tree->m_declared[nodeClass])),
                   nullptr;
        }
        if (!at) return nullptr;
        if (splitter) {
            if (front) splitter->enBspPlaneNode::setFront(child);
            else splitter->enBspPlaneNode::setBack(child);
        }
        splitter = childSplitter;
    }
    catchUp(at);
    // The plane table copied straight from the records when it is all there; a short one is read record
    // by record, so the message names the offset of the field that runs past the end.
    if (const unsigned char* records = planeCount ? in.peek(planeCount * kPlaneRecordBytes) : nullptr) {
        tree->m_planes.resize(planeCount);
        std::memcpy(tree->m_planes.data(), records, planeCount * kPlaneRecordBytes);
        in.view(planeCount * kPlaneRecordBytes);
    } else {
        tree->m_planes.assign(planeCount, enCollisionPlane());
        for (enCollisionPlane& p : tree->m_planes) readPlane(in, p);
    }
    if (in.failed()) return in.failTruncated(kWho), nullptr;
    std::printf("Biggest convex leaf size is %d \n", int(tree->m_biggestLeaf));
    return tree;
}
