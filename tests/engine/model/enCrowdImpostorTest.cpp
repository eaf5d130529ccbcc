// Render batches and crowd impostors: the target registry's records, batch groups preparing once,
// the impostor build (names, targets, hidden figures, variants, the seeded draws and the runs),
// the per-tick update, the batches a model's first finish makes, the crowd node's runs handed to
// the batcher, and the targets removed with the batch.
#include "tests/support/crowdScenario.h"
#include "tests/support/modelFixture.h"

#include "engine/core/en3d.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enBatchNode.h"
#include "engine/model/enCrowdNode.h"
#include "engine/render/enRenderTargetSet.h"
#include "engine/render/enCrowdSpriteBatch.h"

#include <cstring>
#include <string>

namespace {

/// A registry counting the device hooks it is asked for.
struct CountingRegistry : enRenderTargetRegistry {
    // The overrides only note the key, so a test can tell how often the registry reached a hook
    // and for which record.
    void createTargets(Record& r) override { created.push_back(r.key); }
    void destroyTargets(Record& r) override { destroyed.push_back(r.key); }
    std::vector<enName> created, destroyed;
};

TEST(enRenderTargetRegistry, RecordsByName) {
    CountingRegistry r;
    EXPECT_TRUE(r.addTarget(enName("rtt"), 2, 64, 128, 3));
    enRenderTargetRegistry::Record* rec = r.findTarget(enName("rtt"));
    ASSERT_NE(rec, nullptr);
    // Neither value was passed to addTarget: a new record starts at 60 degrees with 1 on the
    // camera's diagonal, and the caller changes both afterwards through the pointer findTarget
    // returns.
    EXPECT_FLOAT_EQ(rec->fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(rec->camera.m[1][1], 1.0f);
    EXPECT_EQ(rec->layers.size(), 2u);
    EXPECT_EQ(rec->width, 64);
    EXPECT_EQ(rec->flags, 3);
    // Moved off the starting 60 so that the refused add below would show if it reset the record:
    // the second lookup must still read 30.
    rec->fieldOfView = 30.0f;
    EXPECT_FALSE(r.addTarget(enName("rtt"), 1, 8, 8, 1)) << "a name already present";
    EXPECT_FLOAT_EQ(r.findTarget(enName("rtt"))->fieldOfView, 30.0f) << "and nothing changed";
    // One entry after two adds: the refused one never reached createTargets.
    EXPECT_EQ(r.created.size(), 1u);
    EXPECT_FALSE(r.removeTarget(enName("nothere")));
    EXPECT_TRUE(r.removeTarget(enName("rtt")));
    // The failed removal of an unknown name called no hook, so the single entry is for "rtt".
    EXPECT_EQ(r.destroyed.size(), 1u);
    EXPECT_EQ(r.findTarget(enName("rtt")), nullptr);
    r.addTarget(enName("a"), 1, 8, 8, 3);
    r.addTarget(enName("b"), 1, 8, 8, 3);
    r.clearTargets();
    EXPECT_EQ(r.targetCount(), 0u);
    // The one entry is still that of "rtt"; the records "a" and "b" vanished without a call to
    // destroyTargets, unlike with removeTarget.
    EXPECT_EQ(r.destroyed.size(), 1u) << "clearing releases nothing";
}

/// A node counting the parameters handed to it.
struct CountingNode : enNode {
    enNode* clone() const override { return new CountingNode(); }
    // The comparison adds 1 for a block and 0 for null, so the counter tells calls that brought
    // something from empty ones.
    void applyMaterialParameters(enXmlNode* p) override { materials += p != nullptr; }
    void applyInstanceParameters(en3d* part, enXmlNode* p) override { instances += part && p; }
    int materials = 0, instances = 0;
};

TEST(enRenderBatchGroup, PreparesOnceAndHandsInstanceValuesOn) {
    CountingNode a, b;
    enRenderBatchGroup g;
    g.addMember(&a);
    g.addMember(&b);
    enXmlNode* block = g.prepare();
    // The block is the group's own member, not a copy, so the pointer lives only as long as the
    // group and both calls to prepare return the same address.
    EXPECT_EQ(block, &g.properties);
    EXPECT_EQ(g.prepare(), block);
    EXPECT_EQ(a.materials, 1) << "prepare twice applies the block once";
    EXPECT_EQ(b.materials, 1);
    en3d part;
    enXmlNode value;
    // The node counts a call only when both pointers are set, so the 0 below holds whether the
    // group drops these two calls or passes them on.
    g.applyInstance(nullptr, &value);
    g.applyInstance(&part, nullptr);
    EXPECT_EQ(a.instances, 0);
    g.applyInstance(&part, &value);
    // One call with a part and a value reaches each of the two members once, which makes 2 in
    // total.
    EXPECT_EQ(a.instances + b.instances, 2);
}

// Crowd nodes are built by hand here, with their figures as raw bytes. A build writes the chosen
// variant into each figure's record and sorts the records, so the tests read the result back out
// of those bytes.
class enCrowdImpostorTest : public ModelFixture {
protected:
    /// A crowd node of `count` figures, each record's first float its number.
    static std::unique_ptr<enCrowdNode> node(int32_t count) {
        auto n = std::make_unique<enCrowdNode>();
        n->crowdName = enName("Stand");
        // Zero filling also sets each record's variant number to 0 until a build draws one.
        n->figures.assign(size_t(count) * enCrowdNode::kFigureBytes, 0);
        for (int32_t i = 0; i < count; ++i) {
            const float f = float(i);
            // Copied with memcpy because the figures are a plain byte array; this leaves alignment
            // and aliasing out of question.
            std::memcpy(&n->figures[size_t(i) * enCrowdNode::kFigureBytes], &f, 4);
        }
        return n;
    }
    static int32_t variantOf(const enCrowdNode& n, int32_t figure) {
        int32_t v;
        // The variant number is a 32-bit integer at byte 32 of the figure's record. A change of
        // the record layout must be followed here.
        std::memcpy(&v, &n.figures[size_t(figure) * enCrowdNode::kFigureBytes + 32], 4);
        return v;
    }
    enRenderTargetSet& targets() { return *rs().renderTargets; }
};

TEST_F(enCrowdImpostorTest, ImpostorsAreNamedAndGetTheirTargetsAndFigures) {
    enCrowdImpostorBatch batch;
    batch.name = enName("Stand");
    batch.addFigureModel(enResourceRef::fromPath("figures\\walker"));
    batch.addFigureModel(enResourceRef::fromPath("figures\\walkerB"));
    batch.addAnimation(enResourceRef::fromPath("figures\\walker"), enName("walk"), 1.0f);
    batch.addAnimation(enResourceRef::fromPath("figures\\walker"), enName("wave"), 2.0f);
    batch.setPhaseCount(2);
    batch.buildIfNeeded(nullptr);
    // Two models by two animations by two phases give 8 impostors. Number 7 is the last model,
    // animation and phase at once, so the checks below hold whichever of the three varies fastest.
    ASSERT_EQ(batch.impostors.size(), 8u);
    const enCrowdImpostorBatch::Impostor& seventh = batch.impostors[7];
    // Names are built from the batch's name and the impostor's index padded to four digits; the
    // texture is the target's name with "_tex" after it.
    EXPECT_STREQ(seventh.entity.text(), "crowdStandRTTEntity0007");
    EXPECT_STREQ(seventh.target.text(), "crowdStandRTT0007");
    EXPECT_EQ(seventh.texture, enResourceRef::fromPath("crowdStandRTT0007_tex"));
    // Phases divide the cycle evenly: the second of two starts at 1 / 2.
    EXPECT_FLOAT_EQ(seventh.phase, 0.5f);
    EXPECT_EQ(seventh.animation, enName("wave"));
    EXPECT_EQ(seventh.model, enResourceRef::fromPath("figures\\walkerB"));

    const enRenderTargetRegistry::Record* r = targets().findTarget(seventh.target);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->width, 64);
    EXPECT_EQ(r->height, 128);
    EXPECT_EQ(r->flags, 3);
    EXPECT_FLOAT_EQ(r->fieldOfView, 30.0f);
    ASSERT_EQ(r->layers.size(), 1u);
    // The target's single layer lists just this impostor's entity, so no other figure is drawn
    // into its picture.
    ASSERT_EQ(r->layers[0].size(), 1u);
    EXPECT_EQ(r->layers[0][0], seventh.entity);
    // From (0, 1, 4) towards (0, 1, 0), turned half about the vertical: its position keeps z 4.
    EXPECT_FLOAT_EQ(r->camera.m[3][2], 4.0f);
    EXPECT_FLOAT_EQ(r->camera.m[3][1], 1.0f);
    // A half turn about the vertical puts -1 in both places, and the squares add up to 2. Squaring
    // leaves the sign open, so this checks only that the axes are not tilted or partly turned.
    EXPECT_NEAR(r->camera.m[0][0] * r->camera.m[0][0] + r->camera.m[2][2] * r->camera.m[2][2], 2.0f, 1e-5f);

    enEgg* e = enEggManager::instance().findByName(seventh.entity);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->part3d()->flags3d & EN3D_VISIBLE, 0) << "hidden in the normal views";
    EXPECT_EQ(e->part3d()->model(), seventh.model);
    auto* channels = dynamic_cast<enAnimChannelSet*>(e->part3d()->animationObject());
    ASSERT_NE(channels, nullptr);
    EXPECT_EQ(channels->owner, e->part3d());
    EXPECT_EQ(channels->channels[0].enabled, 1);
    EXPECT_EQ(channels->channels[0].animation, enName("wave"));
    // The impostor's phase becomes the starting time of its channel, which keeps impostors of one
    // animation apart.
    EXPECT_FLOAT_EQ(channels->channels[0].time, 0.5f);
}

TEST_F(enCrowdImpostorTest, VariantsTheSeededDrawsAndTheRuns) {
    struct Case {
        const char* what;
        int models, colours;
        bool mirrored;
        int32_t figures;
        size_t variants;
    };
    // The expected variants are impostors times colours (at least one) times two if mirrored.
    // Without animations each model gives one impostor, so the cases come to 1 x 1 x 2 = 2, 2 x 3
    // x 1 = 6 and 2 x 2 x 2 = 8.
    const Case cases[] = {
        {"no colours and mirrored: two white variants per impostor", 1, 0, true, 1, 2},
        {"three colours plain", 2, 3, false, 20, 6},
        {"two colours mirrored over two models", 2, 2, true, 40, 8},
    };
    for (const Case& c : cases) {
        enCrowdImpostorBatch batch;
        batch.name = enName("Stand");
        for (int m = 0; m < c.models; ++m) batch.addFigureModel(enResourceRef::fromPath(("figures\\m" + std::to_string(m)).c_str()));
        for (int k = 0; k < c.colours; ++k) batch.addColour(0.25f * float(k), 0.5f, 1.0f, 1.0f);
        batch.addColour(-1.0f, 0, 0, 1);  // a negative component: left out
        batch.setMirroredVariants(c.mirrored ? 1 : 0);
        std::unique_ptr<enCrowdNode> n = node(c.figures);
        batch.addNode(n.get());
        batch.addNode(n.get());
        EXPECT_EQ(batch.nodes.size(), 1u) << "no duplicates";
        batch.buildIfNeeded(nullptr);
        ASSERT_EQ(batch.variants.size(), c.variants) << c.what;
        if (c.colours == 0) {
            // In this case the only colour offered was the negative one, so the list counts as
            // empty and white stands in; the mirrored variant follows the plain one.
            EXPECT_EQ(batch.variants[0].colour, 0xFFFFFFFFu) << c.what;
            EXPECT_EQ(batch.variants[1].mirrored, 1) << c.what;
        }
        EXPECT_EQ(n->crowdBatch, &batch);
        // Sorted by variant; the runs cover every figure once, each of one impostor texture.
        std::vector<int32_t> first;
        int32_t covered = 0;
        for (int32_t f = 0; f < c.figures; ++f) {
            // The drawn variants are kept in their sorted order for the comparison with the second
            // build below.
            first.push_back(variantOf(*n, f));
            if (f > 0) {
                EXPECT_LE(variantOf(*n, f - 1), variantOf(*n, f)) << c.what;
            }
        }
        for (const auto& [start, count] : n->runs) {
            // Each run must start where the last one ended, which rules out gaps and overlaps.
            // Runs of (0, 12) and (12, 8), say, would take covered from 0 to 12 to 20.
            EXPECT_EQ(start, covered) << c.what;
            for (int32_t f = start; f < start + count; ++f)
                EXPECT_EQ(batch.variantTexture(variantOf(*n, f)), batch.variantTexture(variantOf(*n, start))) << c.what;
            covered += count;
        }
        EXPECT_EQ(covered, c.figures) << c.what;
        if (c.figures == 1) {
            EXPECT_EQ(n->runs, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}})) << c.what;
        }
        // Runs break on the texture, not on the variant: the plain and mirrored variants of one
        // impostor share a run.
        if (c.models == 1) {
            EXPECT_EQ(n->runs.size(), 1u) << "one impostor texture: one run";
        }
        // A second build draws the same variants (seeded 12345 each time), and its figure
        // entities replace the first build's.
        std::unique_ptr<enCrowdNode> again = node(c.figures);
        // Assigned directly so that the new node takes the first one's place; addNode would list
        // it beside the other.
        batch.nodes = {again.get()};
        // Looked up before the reset, while the batch still has its impostors and the name finds
        // the first build's entity.
        enEgg* before = enEggManager::instance().findByName(batch.impostors[0].entity);
        ASSERT_NE(before, nullptr);
        batch.reset();
        batch.buildIfNeeded(nullptr);
        for (int32_t f = 0; f < c.figures; ++f) EXPECT_EQ(variantOf(*again, f), first[size_t(f)]) << c.what;
        // The killed entity can still be read here because the manager has not updated yet; it
        // must not be touched after the update below.
        EXPECT_TRUE(before->isDead()) << c.what;
        enEggManager::instance().update();  // the killed ones go
        // Both builds use the same entity names, so the lookup waits until the old entity has gone
        // and can only find the new one.
        enEgg* after = enEggManager::instance().findByName(batch.impostors[0].entity);
        ASSERT_NE(after, nullptr) << c.what;
        EXPECT_FALSE(after->isDead()) << c.what;
    }
}

TEST_F(enCrowdImpostorTest, WithoutFigureModelsTheNodesStayAsTheyAre) {
    enCrowdImpostorBatch batch;
    std::unique_ptr<enCrowdNode> n = node(3);
    // A run set by hand, to show that a build without models leaves the node's runs in place.
    n->addRun(0, 3);
    batch.addNode(n.get());
    batch.update();
    // The build counts as done even though it made nothing, so models added later need a reset
    // before they are taken up.
    EXPECT_EQ(batch.built, 1);
    EXPECT_TRUE(batch.variants.empty());
    EXPECT_EQ(n->runs.size(), 1u);
    EXPECT_EQ(n->crowdBatch, nullptr);
}

TEST_F(enCrowdImpostorTest, UpdatesRenderAnimatedImpostorsEveryTickAndStillOnesOnce) {
    enCrowdImpostorBatch batch;
    batch.name = enName("Tick");
    batch.addFigureModel(enResourceRef::fromPath("figures\\walker"));
    batch.addAnimation(enResourceRef::fromPath("figures\\walker"), enName("walk"), 2.0f);
    batch.addAnimation(enResourceRef(), enName(), 1.0f);  // no animation: a still impostor
    batch.update();
    ASSERT_EQ(batch.impostors.size(), 2u);
    EXPECT_EQ(targets().requests().size(), 2u) << "the first update renders both";
    // Requests pile up until cleared; without this the next count would include the first update's
    // two.
    targets().clearRequests();
    batch.update();
    ASSERT_EQ(targets().requests().size(), 1u) << "afterwards only the animated one";
    EXPECT_EQ(targets().requests()[0].key, batch.impostors[0].target);
    EXPECT_EQ(targets().requests()[0].layers, std::vector<int32_t>{0});
    // walk: 32 frames at 30 a second, so a tick moves 1 / (32 / 30) x 0.033333335, twice for speed 2.
    enEgg* e = enEggManager::instance().findByName(batch.impostors[0].entity);
    ASSERT_NE(e, nullptr);
    auto* channels = dynamic_cast<enAnimChannelSet*>(e->part3d()->animationObject());
    ASSERT_NE(channels, nullptr);
    // 1 / (32 / 30) is 0.9375 cycles a second; times 0.033333335 that is 0.03125, and doubled for
    // the speed 0.0625. The first update advances the time as well, so two of them give 0.125.
    const float step = 1.0f / (32.0f / 30.0f) * 0.033333335f * 2.0f;
    EXPECT_NEAR(channels->channels[0].time, 2 * step, 1e-6f);
    channels->channels[0].setTime(0.99f);
    batch.update();
    // 0.99 + 0.0625 = 1.0525 wraps to 0.0525: the part past 1 is kept, not reset to 0, so the walk
    // doesn't stutter.
    EXPECT_NEAR(channels->channels[0].time, 0.99f + step - 1.0f, 1e-5f) << "past 1 it goes round";
}

TEST_F(enCrowdImpostorTest, AHundredAndFortyFourImpostorsAndTheTargetsGoWithTheBatch) {
    auto batch = std::make_unique<enCrowdImpostorBatch>();
    sfTest::configureCrowd144(*batch);
    batch->update();
    EXPECT_EQ(batch->impostors.size(), 144u);
    EXPECT_EQ(targets().requests().size(), 144u);
    // The target set belongs to the fixture's render services and may hold other targets, so the
    // check is on the difference.
    const size_t before = targets().targetCount();
    // This resets the unique_ptr and so destroys the batch; it is not the batch's own reset, which
    // readies it for another build.
    batch.reset();
    EXPECT_EQ(targets().targetCount(), before - 144) << "destruction removes every target";
}

TEST_F(enCrowdImpostorTest, AModelsFirstFinishMakesItsGroupsAndCrowdBatchesAndCrowdsDrawTheirRuns) {
    enModelDescription d;
    d.hasGeometry = true;
    const float c[3] = {0, 0, 0}, h[3] = {1, 1, 1};
    sfTest::appendBox(d, c, h, 0xFFFFFFFF);
    enModelDescription::Node seats;
    seats.type = EN_NODE_BATCH;
    seats.name = "Seats";
    seats.children = {sfTest::meshRecord(0, 24, 0, 36, "default")};
    enModelDescription::Node crowd;
    crowd.type = EN_NODE_CROWD;
    crowd.name = "Stand";
    // Five figures of 36 bytes each, the variant number being the last four bytes of a record.
    crowd.crowdFigures.assign(5 * 36, 0);
    d.root.children = {seats, crowd};
    addModel("figures\\stand", d);
    // Fetching the model finishes it, and that makes a batch group and a crowd batch named after
    // their nodes, with the nodes already added.
    enModel* m = model("figures\\stand");
    ASSERT_NE(m, nullptr);
    enRenderBatchGroup* group = m->findBatchGroup(enName("Seats"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->members.size(), 1u);
    EXPECT_EQ(group->model, m);
    enCrowdImpostorBatch* batch = m->findCrowdBatch(enName("Stand"));
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->nodes.size(), 1u);
    EXPECT_EQ(batch->name, enName("Stand"));
    std::vector<enCrowdImpostorBatch*> batches;
    m->listCrowdBatches(batches);
    EXPECT_EQ(batches.size(), 1u);

    batch->addFigureModel(enResourceRef::fromPath("figures\\walker"));
    batch->addFigureModel(enResourceRef::fromPath("figures\\walkerB"));
    batch->update();
    enCrowdNode& n = *batch->nodes[0];
    ASSERT_FALSE(n.runs.empty());
    // All three are added after the build, which would replace them. The node stores them
    // unchecked; they are sorted out only when the frame hands the runs to the batcher.
    n.addRun(0, 0);     // a run of no figures is ignored
    n.addRun(7, 1);     // one past the figures is refused
    n.addRun(3, 4);     // and so is one running past their end
    // The refusals are printed while the frame is drawn, so the capture has to enclose it.
    testing::internal::CaptureStdout();
    frame({egg("figures\\stand")});
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("enCrowdSpriteBatch: crowd [Stand] hands a run of 1 sprites from sprite 7, outside its 5 sprites"), std::string::npos) << said;
    EXPECT_NE(said.find("a run of 4 sprites from sprite 3"), std::string::npos) << said;
    auto* batcher = dynamic_cast<enCrowdSpriteBatch*>(rs().crowdSprites);
    ASSERT_NE(batcher, nullptr);
    int32_t figures = 0;
    size_t runs = 0;
    for (const enCrowdImpostorBatch::Impostor& im : batch->impostors)
        if (const std::vector<enCrowdSpriteBatch::Run>* list = batcher->runsOf(im.texture))
            for (const enCrowdSpriteBatch::Run& r : *list) {
                // A run refers to its crowd through the enCrowd base, so the batch is converted to
                // the same type before the pointers are compared.
                EXPECT_EQ(r.crowd, static_cast<const enCrowd*>(batch));
                figures += r.count;
                ++runs;
            }
    // The node lists its own runs and the three added above, and none of those three reaches the
    // batcher. The remaining runs still add up to all five figures.
    EXPECT_EQ(runs, n.runs.size() - 3);
    EXPECT_EQ(figures, 5);
}

}  // namespace
