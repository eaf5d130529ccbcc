// Tests of the scene-graph node base, the edge and segment helpers, the record pools, the sound-object
// bases, the computer-driver records and the collision scratch record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enBlockPools.h"
#include "engine/core/enBoundingSphere.h"
#include "engine/core/enControlSample.h"
#include "engine/core/enDamageRecord.h"
#include "engine/core/enLineTest.h"
#include "engine/core/enNode.h"
#include "engine/core/enSound3dParams.h"
#include "engine/core/enSoundParams.h"
#include "engine/core/enSoundPlayback.h"
#include "engine/core/enVector4Set.h"

namespace {

// A node kind that logs the calls passed to it and copies its label.
class LabelNode : public enNode {
public:
    // In the initialiser list the bracketed names are the parameters, which hide the members of
    // the same name. The log is borrowed, may be null and has to outlive the node.
    explicit LabelNode(std::string label, std::string* log = nullptr) : label(std::move(label)), log(log) {}
    // Copies this node alone, without parent or children, so any links found in a deep copy were
    // rebuilt by deepClone. The copy writes to the same log as the original.
    enNode* clone() const override { return new LabelNode(label, log); }
    // The node writes its own entry before handing over to the base, which forwards to the
    // children. A parent therefore stands before its children in the log, as in "a(r)a1(r)".
    void releaseDeviceObjects() override {
        if (log) *log += label + "(r)";
        enNode::releaseDeviceObjects();
    }
    // Logs which arguments arrived: "p" for a part and "x" for properties, with "-" for a null
    // one. Node a with a part but no properties gives "ap-".
    void applyInstanceParameters(en3d* part, enXmlNode* properties) override {
        if (log) *log += label + (part ? "p" : "-") + (properties ? "x" : "-");
        enNode::applyInstanceParameters(part, properties);
    }
    void preload() override {
        if (log) *log += label;
    }  // does not go on to its children
    std::string label;
    std::string* log;
};

// Writes a tree as text, each label followed by its children in brackets, and checks every parent
// link on the way down. A root r with a (holding a1 and a2) and b gives "r(a(a1a2)b)".
std::string shape(const enNode* n) {
    // The cast is unchecked, so this helper may only be given trees made entirely of LabelNode.
    std::string s = static_cast<const LabelNode*>(n)->label;
    if (n->firstChildNode()) {
        s += "(";
        for (const enNode* c = n->firstChildNode(); c; c = c->nextSiblingNode()) {
            EXPECT_EQ(c->parent(), n);
            s += shape(c);
        }
        s += ")";
    }
    return s;
}

}  // namespace

TEST(enNode, DeepCopyKeepsKindsOrderAndParents) {
    LabelNode root("r");
    auto* a = new LabelNode("a");
    root.insertChild(a);
    a->insertChild(new LabelNode("a1"));
    a->insertChild(new LabelNode("a2"));
    root.insertChild(new LabelNode("b"));
    std::unique_ptr<enNode> copy(root.deepClone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(shape(copy.get()), "r(a(a1a2)b)");
    // A different address for the first child shows that the copy has children of its own and does
    // not share those of the original.
    EXPECT_NE(copy->firstChildNode(), a);

    // A node without any links must give a copy whose links are all null.
    LabelNode single("s");
    std::unique_ptr<enNode> one(single.deepClone());
    EXPECT_EQ(one->firstChild(), nullptr);
    EXPECT_EQ(one->nextSibling(), nullptr);
    EXPECT_EQ(one->parent(), nullptr);
}

TEST(enNode, ForwardingReachesDirectChildrenWhichDecideOnTheirOwn) {
    std::string log;
    LabelNode root("r", &log);
    auto* a = new LabelNode("a", &log);
    root.insertChild(a);
    a->insertChild(new LabelNode("a1", &log));
    root.insertChild(new LabelNode("b", &log));
    // The qualified call skips the LabelNode override, so the root leaves no entry of its own. The
    // base then calls the children virtually; a logs itself and passes the call on to a1 through
    // its own override.
    root.enNode::releaseDeviceObjects();
    EXPECT_EQ(log, "a(r)a1(r)b(r)");
    log.clear();
    en3d part;
    root.enNode::applyInstanceParameters(&part, nullptr);
    EXPECT_EQ(log, "ap-a1p-bp-");
    log.clear();
    root.enNode::preload();  // the children stop the walk
    EXPECT_EQ(log, "ab");
    log.clear();
    LabelNode leaf("x", &log);
    // The base versions have no child to forward to here, so they must log nothing, and traverse
    // has to cope with a null argument.
    leaf.enNode::releaseDeviceObjects();
    leaf.enNode::traverse(nullptr);
    EXPECT_TRUE(log.empty());
}

TEST(enNode, PlainNodeAnswersOnlyItsOwnKindAndTheBaseDefaults) {
    enPlainNode n;
    EXPECT_EQ(n.asPlainNode(), &n);
    // The accessors return different pointer types; converting them to const void* lets one loop
    // compare them all with null.
    const void* others[] = {n.asMeshNode(),       n.asMeshDrawNode(), n.asCullSphereNode(), n.asPortalNode(),
                            n.asSortGroupNode(),  n.asPlaneOrderNode(), n.asSwitchNode(),  n.asSwitchCaseNode(),
                            n.asLightNode(),      n.asBatchNode(),    n.asCrowdNode()};
    for (const void* o : others) EXPECT_EQ(o, nullptr);
    // The 99 makes the write visible: the base must put 0 into the word and return the same
    // address it was given.
    uint32_t word = 99;
    EXPECT_EQ(n.userSlotKey(&word), &word);
    EXPECT_EQ(word, 0u);
    // The base keeps no slot index, so the 5 is dropped and the query still answers -1.
    n.setUserSlotIndex(5);
    EXPECT_EQ(n.userSlotIndex(), -1);
    std::unique_ptr<enNode> copy(n.deepClone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->asPlainNode(), nullptr);

    enBoundingSphere s;
    const float centre[3] = {1, 2, 3};
    s.set(centre, 2.0f);
    EXPECT_EQ(s.radius, 2.0f);
    // The square is stored along with the radius by set: 2 * 2 = 4. Writing radius directly would
    // leave it out of date.
    EXPECT_EQ(s.radiusSquared, 4.0f);
    EXPECT_EQ(s.z, 3.0f);
}

TEST(enLineTest, WorkedCases) {
    const float o[3] = {0, 0, 0}, x2[3] = {2, 0, 0}, y2[3] = {0, 2, 0}, x1[3] = {1, 0, 0};
    // Half the product of the two legs of the right angle: 2 * 2 / 2 = 2. The next case has all
    // three points on one line, which must give exactly zero.
    EXPECT_FLOAT_EQ(triangleArea(o, x2, y2), 2.0f);
    EXPECT_EQ(triangleArea(o, x1, x2), 0.0f);

    enLineTest same;
    // Start and end coincide, so dividing by the length would give NaN. The direction must come
    // out as zeros instead; a NaN in any component would also fail the sum check.
    same.set(o, o);
    EXPECT_EQ(same.length, 0.0f);
    EXPECT_EQ(same.direction[0] + same.direction[1] + same.direction[2], 0.0f);
    // An edge set without a face names itself as owner, which is also the state after
    // construction.
    EXPECT_EQ(same.owner, &same);

    enLineTest e;
    EXPECT_EQ(e.owner, &e);
    EXPECT_EQ(e.tag, 0u);
    enCollisionPlane face;
    face.id = 12;
    e.set(o, x2, &face);
    // Passing a face makes it the owner and copies its id, 12, into the tag.
    EXPECT_EQ(e.owner, &face);
    EXPECT_EQ(e.tag, 12u);
    EXPECT_FLOAT_EQ(e.length, 2.0f);
    EXPECT_FLOAT_EQ(e.direction[0], 1.0f);

    enLineTest f;
    f.set(x2, y2);
    // The result is compared as an address, not by coordinates: e ends at the array x2 and f
    // starts at that same array.
    EXPECT_EQ(sharedVertex(e, f), x2);
    enLineTest g;
    g.set(y2, x1);
    EXPECT_EQ(sharedVertex(e, g), nullptr);

    enCollisionPlane p1{}, p2{};
    p1.c = 1;  // z = 0
    p2.a = 1;  // x = 0
    float point[3], direction[3];
    ASSERT_TRUE(intersectPlanes(p1, p2, point, direction));
    EXPECT_EQ(point[0], 0.0f);
    EXPECT_EQ(point[2], 0.0f);
    // The planes z = 0 and x = 0 meet along the y axis. The line may point either way, hence the
    // absolute value, and y of the point is not checked because any point on the axis would do.
    EXPECT_FLOAT_EQ(std::fabs(direction[1]), 1.0f);
    enCollisionPlane p3 = p1;
    // The same normal with another offset gives parallel planes without a common line. The call
    // must return false and leave zeros in the point.
    p3.d = -5;
    EXPECT_FALSE(intersectPlanes(p1, p3, point, direction));
    EXPECT_EQ(point[0] + point[1] + point[2], 0.0f);
}

TEST(enLineTest, SplitJoinAndSides) {
    const float a[3] = {-1, 0, 0}, b[3] = {3, 0, 0};
    enCollisionPlane left{}, right{};
    left.id = 1;
    right.id = -1;
    enLineTest edge;
    edge.set(a, b);
    edge.polygons[0] = &left;
    edge.polygons[1] = &right;
    EXPECT_TRUE(bothSidesSet(edge));
    // Both polygon pointers are filled, which is enough for bothSidesSet, but bothSidesValid also
    // looks at the polygons and refuses the id of -1.
    EXPECT_FALSE(bothSidesValid(edge));
    enCollisionPlane cutter{};
    cutter.a = 1;  // x = 0
    enLineTest outA, outB;
    // The pieces keep the address of this array as an end point, so it must live as long as outA
    // and outB are used.
    float cut[3];
    splitByPlane(edge, cutter, outA, outB, cut);
    EXPECT_FLOAT_EQ(cut[0], 0.0f);
    // The start lies behind the plane: outA runs from the start, outB from the end.
    EXPECT_EQ(outA.start, a);
    EXPECT_EQ(outB.start, b);
    EXPECT_EQ(outA.end, cut);
    // Each piece takes a different polygon of the edge into its first slot: outA the first, outB
    // the second. The cutting plane fills the second slot of outA.
    EXPECT_EQ(outA.polygons[0], &left);
    EXPECT_EQ(outB.polygons[0], &right);
    EXPECT_EQ(outA.polygons[1], &cutter);

    const float c[3] = {5, 0, 0};
    enLineTest next;
    next.set(b, c);
    next.polygons[1] = &left;
    // The edge ends at b, where next starts, so it is extended to c. Its second polygon changes
    // from right to the one next holds.
    ASSERT_TRUE(joinEdge(edge, next));
    EXPECT_EQ(edge.end, c);
    EXPECT_EQ(edge.polygons[1], &left);  // the other's second polygon
    enLineTest apart;
    const float d[3] = {9, 9, 9}, e2[3] = {8, 8, 8};
    apart.set(d, e2);
    // No end point is common to the two edges, so there is nothing to join.
    EXPECT_FALSE(joinEdge(edge, apart));
}

TEST(enLineTest, OneSideOfASplitIsTheVeryPieceTheWholeSplitMakes) {
    const enCollisionPlane left{0, 0, 1, 0, 3}, right{0, 0, -1, 0, 4};
    struct Case {
        const char* shows;
        float a[3], b[3];
        enCollisionPlane plane;
    };
    const Case cases[] = {
        {"start behind the plane", {-2, 1, 0.5f}, {3, -1, 0.25f}, {1, 0, 0, 0, 7}},
        {"start in front of the plane", {3, -1, 0.25f}, {-2, 1, 0.5f}, {1, 0, 0, 0, 7}},
        {"start on the plane within the epsilon", {0.00005f, 0, 0}, {-2, 1, 0}, {1, 0, 0, 0, 7}},
        {"an edge along the plane cuts at its start", {0, 1, 0}, {0, 5, 2}, {1, 0, 0, 0, 7}},
        {"a slanted plane with an offset", {1.3f, 2.7f, -0.4f}, {-0.9f, -3.1f, 0.8f}, {0.6f, 0.64f, 0.48f, -0.2f, 9}},
    };
    for (const Case& c : cases) {
        enLineTest edge;
        // An edge set without a face would own itself. The face gives it a separate owner, which
        // the two separately made pieces can have in common in the comparison below.
        edge.set(c.a, c.b, &left);
        edge.polygons[0] = &left;
        edge.polygons[1] = &right;
        enLineTest a, b, one[2];
        float cut[3], cuts[2][3];
        splitByPlane(edge, c.plane, a, b, cut);
        // The flag picks the piece: k = 0 asks for the one splitByPlane puts in a, k = 1 for the
        // one in b. Each call gets its own cut array so that the two results cannot overwrite each
        // other.
        for (int k = 0; k < 2; ++k) splitOneSideByPlane(edge, c.plane, k == 0, one[k], cuts[k]);
        const enLineTest* whole[2] = {&a, &b};
        for (int k = 0; k < 2; ++k) {
            const enLineTest& w = *whole[k];
            const enLineTest& o = one[k];
            // The bytes are compared, so not even a rounding difference or a zero of the other
            // sign is accepted. Both functions must do the same arithmetic in the same order.
            EXPECT_EQ(std::memcmp(cuts[k], cut, sizeof cut), 0) << c.shows;
            // End points are addresses. Where the whole split points at its cut array, the single
            // piece must point at its own; any other end must be the very same original vertex.
            EXPECT_EQ(o.start, w.start == cut ? cuts[k] : w.start) << c.shows;
            EXPECT_EQ(o.end, w.end == cut ? cuts[k] : w.end) << c.shows;
            EXPECT_EQ(std::memcmp(o.direction, w.direction, sizeof o.direction), 0) << c.shows;
            EXPECT_EQ(std::memcmp(&o.length, &w.length, sizeof o.length), 0) << c.shows;
            EXPECT_EQ(o.polygons[0], w.polygons[0]) << c.shows;
            EXPECT_EQ(o.polygons[1], w.polygons[1]) << c.shows;
            EXPECT_EQ(o.owner, w.owner) << c.shows;
            EXPECT_EQ(o.tag, w.tag) << c.shows;
        }
    }
}

TEST(enSegment, CapsuleTest) {
    const float s[3] = {0, 0, 0}, e[3] = {2, 0, 0};
    enSegment seg;
    seg.set(s, e);
    const float justBeyond[3] = {2.5f, 0, 0}, farBeyond[3] = {3.5f, 0, 0}, beside[3] = {1, 0.9f, 0},
                behind[3] = {-1.5f, 0, 0};
    // With radius 1 around the segment from x = 0 to x = 2, the ends are rounded: 2.5 lies 0.5
    // past the end and is inside, 3.5 lies 1.5 past it and is outside. The point at -1.5 is
    // likewise too far before the start.
    EXPECT_TRUE(seg.isPointWithin(justBeyond, 1.0f));
    EXPECT_FALSE(seg.isPointWithin(farBeyond, 1.0f));
    EXPECT_TRUE(seg.isPointWithin(beside, 1.0f));
    EXPECT_FALSE(seg.isPointWithin(behind, 1.0f));
}

TEST(enRecordPool, ChunksOf128AndReuse) {
    enRecordPool pool(12);
    void* first = pool.take();
    EXPECT_EQ(pool.chunkCount(), 1u);
    // The first take allocates a chunk of 128 records and hands out one, leaving 127.
    EXPECT_EQ(pool.freeCount(), 127u);
    // These takes use up the first chunk exactly; only the 129th record, taken below, opens a
    // second one.
    for (int i = 0; i < 127; ++i) pool.take();
    EXPECT_EQ(pool.chunkCount(), 1u);
    pool.take();
    EXPECT_EQ(pool.chunkCount(), 2u);
    pool.giveBack(first);
    // A returned record is handed out before the untouched ones of the second chunk.
    EXPECT_EQ(pool.take(), first);
    auto* line = static_cast<enLineTest*>(enLineTestPool().take());
    // Records from this pool arrive in the default state of an edge, owning itself and with zero
    // length, not as raw memory.
    EXPECT_EQ(line->owner, line);
    EXPECT_EQ(line->length, 0.0f);
    enLineTestPool().giveBack(line);
}

TEST(enSoundBases, DefaultsAndRangeFade) {
    enSoundPlayback p;
    EXPECT_EQ(p.volume, 1.0f);
    EXPECT_EQ(p.frequency, 1.0f);
    EXPECT_EQ(p.looping, 1);
    EXPECT_EQ(p.changed, 1);
    EXPECT_EQ(p.playing, 0);
    EXPECT_EQ(p.voiced, 0);
    enSound3dParams d;
    EXPECT_TRUE(d.attached.isEmpty());
    EXPECT_EQ(d.minDistance, 8000.0f);
    EXPECT_EQ(d.maxDistance, 9000.0f);
    EXPECT_FALSE(d.hasOwnRange());
    EXPECT_EQ(enSoundParams().environment, 0.0f);
    struct Case {
        float distance, gain;
    } cases[] = {{0, 0.8f}, {7999, 0.8f}, {8500, 0.4f}, {9000, 0.0f}, {9001, 0.0f}};
    // The gain stays whole up to 8000 and falls in a straight line to zero at 9000. At 8500 half
    // is left: 0.8 * 0.5 = 0.4.
    for (const Case& c : cases) EXPECT_NEAR(d.rangeGain(c.distance, 0.8f), c.gain, 1e-6f) << c.distance;
    const float two[] = {0.5f, 0.5f};
    // The total so far is weighted with 0.65 and the next gain is added whole: 0.5 + 0.325 =
    // 0.825. The result therefore depends on the order of the views.
    EXPECT_FLOAT_EQ(enSound3dParams::combineListenerGains(two, 2), 0.5f + 0.65f * 0.5f);
    // Limited after each view: 1, then 0.1 + 0.65 = 0.75 (a limit only at the end would give 1).
    const float loudFirst[] = {1.0f, 1.0f, 0.1f};
    EXPECT_FLOAT_EQ(enSound3dParams::combineListenerGains(loudFirst, 3), 0.1f + 0.65f);
    enSound3dParams copy = d;
    copy.minDistance = 10;
    // Changing one of the two distances from its default is enough to count as an own range.
    EXPECT_TRUE(copy.hasOwnRange());
    EXPECT_EQ(copy.maxDistance, 9000.0f);
}

TEST(enDriverRecords, ClearedSampleAndDamageDefaults) {
    enControlSample s;
    int car = 0;
    s.car = &car;
    s.words[1] = 5;
    s.setWeights(0.5f, 0.25f, 1.0f, 0.0f);
    EXPECT_EQ(s.left, 1.5f);
    EXPECT_EQ(s.back, 0.5f);
    s.clear();
    EXPECT_EQ(s.car, nullptr);
    EXPECT_EQ(s.words[1], 0u);
    EXPECT_EQ(s.left + s.right + s.forward + s.back, 0.0f);

    enDamageRecord d;
    d.word0 = 7;
    d.word5 = 9;
    d.words1[2] = 4;
    // The values set before this call show what it touches: word0 and word5 survive, while words1
    // is zeroed. A caller's own firstFloat has to be set afterwards.
    d.setDefaults();
    d.firstFloat = 50.0f;  // what the damage component does after its defaults
    EXPECT_EQ(d.word0, 7u);
    EXPECT_EQ(d.word5, 9u);
    EXPECT_EQ(d.words1[2], 0u);
    EXPECT_EQ(d.firstFloat, 50.0f);
    EXPECT_EQ(d.secondFloat, 1.5f);
    EXPECT_EQ(d.thirdFloat, 0.6f);
}

TEST(enVector4Set, ReleaseEmptiesAndCanBeFilledAgain) {
    enVector4Set set;
    // Releasing a set that was never filled must be harmless.
    set.release();
    for (const auto& a : set.arrays) EXPECT_EQ(a.capacity(), 0u);
    set.arrays[0].push_back({1, 2, 3, 4});
    set.arrays[3].resize(100);
    set.release();
    for (const auto& a : set.arrays) {
        EXPECT_TRUE(a.empty());
        // Clearing a vector would keep its buffer; a capacity of zero demands that the memory
        // itself is given up.
        EXPECT_EQ(a.capacity(), 0u);
    }
    set.arrays[2].push_back({0, 0, 0, 1});
    EXPECT_EQ(set.arrays[2].size(), 1u);
}
