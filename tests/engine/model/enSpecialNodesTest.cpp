// The special scene-graph nodes: each answers its own kind query, copies its fields, and decides at
// draw time which children to traverse and in which order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/enView.h"
#include "engine/model/enBatchNode.h"
#include "engine/model/enCrowdNode.h"
#include "engine/model/enCullSphereNode.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelInstance.h"
#include "engine/model/enPlaneOrderNode.h"
#include "engine/model/enPortalData.h"
#include "engine/model/enPortalNode.h"
#include "engine/model/enSortGroupNode.h"
#include "engine/model/enSwitchCaseNode.h"
#include "engine/model/enSwitchNode.h"

namespace {
/// A child that records each traverse under its tag.
class Probe : public enNode {
public:
    Probe(std::vector<std::string>* log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}
    // A copy writes to the same log as its original, so a probe cloned along with its parent still
    // reports to the test.
    enNode* clone() const override { return new Probe(m_log, m_tag); }
    // The instance is ignored, so a probe works with no view or model; what lands in the log
    // depends purely on when the parent node calls its children.
    void traverse(enModelInstance*) override { m_log->push_back(m_tag); }

private:
    // Borrowed, not owned. The tests declare the log ahead of the nodes that hold probes, so it
    // outlives them.
    std::vector<std::string>* m_log;
    std::string m_tag;
};

enSwitchCaseNode* caseNode(int32_t value) {
    auto* c = new enSwitchCaseNode();
    c->caseValue = value;
    return c;
}

// A zone with its corners' outline, x0..x1 by z0..z1, wound so a point inside sees each edge on its
// right; edge 1 is the east side and edge 3 the west.
enPortalZone rectangle(float x0, float x1, float z0, float z1, int32_t west, int32_t east, std::vector<int32_t> drawn) {
    // Only the start corner of an edge is stored; its end is the start of the next one. For
    // rectangle(0, 10, 0, 10), edge 1 starts at (10, 0) and runs to (10, 10), the start of edge 2.
    enPortalZone z;
    const float c[4][2] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
    // -1 stands for no neighbour. The two edges that run along x get it, so these zones can be
    // joined only in a row, west to east.
    const int32_t across[4] = {-1, east, -1, west};
    for (int k = 0; k < 4; ++k) {
        enPortalEdge e;
        e.first[0] = c[k][0];
        e.first[2] = c[k][1];
        e.neighbour = across[k];
        z.edges.push_back(e);
    }
    z.drawnWith = std::move(drawn);
    return z;
}

// A view at (x, 1, z) looking along +x (its back axis -x).
void placeView(enView& view, float x, float z) {
    // Rows 0 to 2 are the view's axes and row 3 its position. Row 2 is the back axis, so (-1, 0,
    // 0) there makes the view look along +x. The fourth column keeps its identity values.
    view.transform = enMatrix44::identity();
    const float rows[4][3] = {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {x, 1, z}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) view.transform.m[r][c] = rows[r][c];
}
}  // namespace

TEST(enSpecialNodes, EachKindAnswersOnlyItsOwnQueryAndCopiesItsFields) {
    enCullSphereNode cull;
    cull.centre[1] = 2.0f;
    cull.radius = 3.0f;
    cull.radiusSquared = 9.0f;
    enPortalNode portal;
    portal.mode = 1;
    portal.zoneSet = 2;
    // Set to something other than the default so that the check on the clone can tell a reset
    // field from a copied one.
    portal.collected = 1;
    enSortGroupNode sort;
    sort.radius = 4.0f;
    enPlaneOrderNode order;
    order.plane[3] = 5.0f;
    enSwitchNode sw;
    sw.switchName = enName("LOD");
    enSwitchCaseNode cs;
    cs.caseValue = 3;
    enCrowdNode crowd;
    crowd.crowdName = enName("fans");
    crowd.figures.assign(72, 7);
    crowd.addRun(0, 2);
    std::vector<enNode*> nodes = {&cull, &portal, &sort, &order, &sw, &cs, &crowd};
    for (size_t i = 0; i < nodes.size(); ++i) {
        enNode* n = nodes[i];
        // Each comparison adds 0 or 1, so a sum of 1 means a node answers a single query and
        // returns null to the other eleven. Which one it answers is shown by the clones below,
        // which are read through their own query.
        const int answers = (n->asPlainNode() != nullptr) + (n->asMeshNode() != nullptr) + (n->asMeshDrawNode() != nullptr) +
                            (n->asCullSphereNode() != nullptr) + (n->asPortalNode() != nullptr) + (n->asSortGroupNode() != nullptr) +
                            (n->asPlaneOrderNode() != nullptr) + (n->asSwitchNode() != nullptr) + (n->asSwitchCaseNode() != nullptr) +
                            (n->asLightNode() != nullptr) + (n->asBatchNode() != nullptr) + (n->asCrowdNode() != nullptr);
        EXPECT_EQ(answers, 1) << i;
    }
    // clone() returns a raw pointer that the caller must delete, hence the unique_ptr; the
    // originals live on the stack.
    std::unique_ptr<enNode> c(cull.clone());
    EXPECT_EQ(c->asCullSphereNode()->radiusSquared, 9.0f);
    EXPECT_EQ(c->asCullSphereNode()->centre[1], 2.0f);
    std::unique_ptr<enNode> p(portal.clone());
    EXPECT_EQ(p->asPortalNode()->zoneSet, 2);
    EXPECT_EQ(p->asPortalNode()->collected, 0) << "a copied portal node collects its zones again";
    std::unique_ptr<enNode> o(order.clone());
    EXPECT_EQ(o->asPlaneOrderNode()->plane[3], 5.0f);
    std::unique_ptr<enNode> s(sw.clone());
    EXPECT_EQ(s->asSwitchNode()->switchName, enName("LOD"));
    std::unique_ptr<enNode> k(cs.clone());
    EXPECT_EQ(k->asSwitchCaseNode()->caseValue, 3);
    std::unique_ptr<enNode> g(crowd.clone());
    EXPECT_EQ(g->asCrowdNode()->figures.size(), 72u);
    EXPECT_EQ(g->asCrowdNode()->runs.size(), 1u);
    // The defaults matter for drawing: a sort group with radius -1 draws nothing, and a case value
    // of -1 cannot be mistaken for case 1.
    EXPECT_EQ(enSortGroupNode().radius, -1.0f);
    EXPECT_EQ(enSwitchCaseNode().caseValue, -1);
}

TEST(enSpecialNodes, ASwitchWithoutAValueShowsCaseOneOnly) {
    std::vector<std::string> log;
    enSwitchNode sw;
    sw.switchName = enName("LOD");
    // Value 1 appears twice and not in first place, so the test tells "every case with value 1"
    // from "the first child" and from "the first match". The matches are children 1 and 3.
    const int32_t values[] = {2, 1, 3, 1};
    for (int i = 0; i < 4; ++i) {
        enSwitchCaseNode* c = caseNode(values[i]);
        c->insertChild(new Probe(&log, "case" + std::to_string(i)));
        sw.insertChild(c);
    }
    // A direct child that is not a case node has no value to compare and is skipped.
    sw.insertChild(new Probe(&log, "not a case"));
    enModelInstance instance;
    sw.traverse(&instance);
    EXPECT_EQ(log, (std::vector<std::string>{"case1", "case3"}));
}

TEST(enSpecialNodes, PlaneOrderDrawsTheFarChildFirst) {
    for (float x : {-10.0f, 10.0f}) {
        std::vector<std::string> log;
        enPlaneOrderNode order;  // the plane x = 0, normal +x
        order.insertChild(new Probe(&log, "first"));
        order.insertChild(new Probe(&log, "second"));
        enView view;
        placeView(view, x, 0.0f);
        enModelInstance instance;
        instance.view = &view;
        order.traverse(&instance);
        // The first child belongs to the side the normal points to. With the camera at x = 10 that
        // side is near, so "second" is drawn before it; at x = -10 the order turns round.
        const std::vector<std::string> expected = x > 0.0f ? std::vector<std::string>{"second", "first"} : std::vector<std::string>{"first", "second"};
        EXPECT_EQ(log, expected) << x;
    }
    std::vector<std::string> log;
    enPlaneOrderNode alone;
    alone.insertChild(new Probe(&log, "only"));
    enModelInstance noView;
    alone.traverse(&noView);
    EXPECT_TRUE(log.empty()) << "nothing is drawn without a view";
}

TEST(enSpecialNodes, SortGroupAndCullSphereDrawNothingWithoutAViewOrARadius) {
    std::vector<std::string> log;
    enSortGroupNode sort;
    sort.insertChild(new Probe(&log, "sorted"));
    enCullSphereNode cull;
    cull.radius = 100.0f;
    cull.insertChild(new Probe(&log, "culled"));
    // No view is set yet, so the first two traverses show that both kinds need one.
    enModelInstance instance;
    sort.traverse(&instance);
    cull.traverse(&instance);
    enView view;
    // With a view present, the radius is the one thing left that can keep the sort group from
    // drawing.
    instance.view = &view;
    sort.traverse(&instance);  // the default radius -1 never draws
    EXPECT_TRUE(log.empty());
}

TEST(enSpecialNodes, PortalWalkDrawsTheZonesItsPortalsShowEachOnce) {
    // Four zones in a row along x; the camera in zone 0 looks along +x through every portal.
    enModel model;
    model.portals = std::make_unique<enPortalData>();
    model.portals->zoneSets.resize(1);
    // Zone z spans x from 10z to 10z + 10. Zone 0 gets its outer west edge from z - 1 = -1, while
    // zone 3 needs the explicit -1, since z + 1 = 4 would name a zone that does not exist.
    for (int32_t z = 0; z < 4; ++z)
        model.portals->zoneSets[0].push_back(rectangle(float(z) * 10.0f, float(z + 1) * 10.0f, 0, 10, z - 1, z == 3 ? -1 : z + 1, {}));
    std::vector<std::string> log;
    enPortalNode portal;
    // Children are matched to zones by position: child z is drawn for zone z of the set, so they
    // must be inserted in the same order.
    for (int32_t z = 0; z < 4; ++z) portal.insertChild(new Probe(&log, "zone" + std::to_string(z)));
    enView view;
    enModelInstance instance;
    instance.view = &view;
    instance.model = &model;

    placeView(view, 5.0f, 5.0f);
    portal.traverse(&instance);
    EXPECT_EQ(log, (std::vector<std::string>{"zone3", "zone2", "zone1", "zone0"})) << "the camera's zone is drawn last";

    // Looking back along -x from zone 3: zones 3 to 0 again, each once.
    log.clear();
    // Negating both the right and the back axis is a half turn about y, which keeps the handedness
    // of the view. The new position x = 35 lies in zone 3, which spans 30 to 40.
    view.transform.m[0][2] = -1.0f;
    view.transform.m[2][0] = 1.0f;
    view.transform.m[3][0] = 35.0f;
    portal.traverse(&instance);
    EXPECT_EQ(log, (std::vector<std::string>{"zone0", "zone1", "zone2", "zone3"}));

    // Outside every zone a walking portal node draws nothing; another pass draws every zone.
    log.clear();
    // The row of zones ends at x = 40, so no zone holds this position and the walk has nowhere to
    // start.
    view.transform.m[3][0] = 100.0f;
    portal.traverse(&instance);
    EXPECT_TRUE(log.empty());
    // The pass is static, shared by all portal nodes, so it is put back to 1 before the check;
    // otherwise later tests would run in pass 2.
    enPortalNode::setPass(2, false);
    portal.traverse(&instance);
    enPortalNode::setPass(1, false);
    // Just the number is checked here, since the order in this pass is not part of the test.
    EXPECT_EQ(log.size(), 4u);
}

TEST(enSpecialNodes, APointOnAZoneEdgeIsInsideIt) {
    const enPortalZone z = rectangle(0, 10, 0, 10, -1, -1, {});
    EXPECT_TRUE(z.contains(5.0f, 5.0f));
    EXPECT_TRUE(z.contains(10.0f, 5.0f));
    EXPECT_TRUE(z.contains(0.0f, 0.0f));
    EXPECT_FALSE(z.contains(10.5f, 5.0f));
    enPortalData data;
    // Both zones contain the shared edge x = 10, so (10, 5) is a tie that the lower index wins.
    data.zoneSets = {{rectangle(0, 10, 0, 10, -1, -1, {}), rectangle(10, 20, 0, 10, -1, -1, {})}};
    EXPECT_EQ(data.findZone(0, 10.0f, 5.0f), 0) << "the first zone that holds the point";
    // There is one zone set, so set 1 is out of range and the answer is -1 rather than a read past
    // the end.
    EXPECT_EQ(data.findZone(1, 5.0f, 5.0f), -1);
}
