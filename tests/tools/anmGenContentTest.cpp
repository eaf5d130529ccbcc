// The generated figure content: regenerated and compared byte for byte with data/, and read back
// by the game's own readers into what each file is meant to hold.
#include "engine/core/enPartObjects.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimSetFileReader.h"
#include "engine/model/enAnimationSet.h"
#include "engine/model/enAnimationMixer.h"
#include "engine/model/enCrowdNode.h"
#include "engine/model/enBatchNode.h"
#include "engine/model/enImageBank.h"
#include "engine/model/enImageBankFileReader.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelFileReader.h"
#include "tools/animgen/anmGenContent.h"
#include "tools/animgen/anmGenParts.h"
#include "tools/animgen/anmGenWidgets.h"
#include "tools/animgen/anmReplayIcons.h"
#include "engine/core/enBroker.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enGameXml.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/ui/gaLocal.h"
#include "tools/animgen/anmGenEngineCams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened yields "<missing>", which no generated file is expected to equal,
// so the comparison fails under that file's path. Binary mode matters because a text-mode read on
// Windows would turn CR LF into LF and break the byte for byte check.
std::string dataFile(const std::string& relative) {
    std::ifstream in(std::string(SF_SOURCE_DIR) + "/data/" + relative, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Looks up one file by its exact path, case and slashes included, and copies its bytes out. Each
// call runs the whole generator again, so a test that needs several files should make the content
// once and search that. An unknown path gives placeholder text, which the readers are then handed
// like any other bytes.
std::string generated(const std::string& path) {
    for (const anmGenFile& f : anmGenMakeContent())
        if (f.path == path) return std::string(f.bytes.begin(), f.bytes.end());
    return "<not generated>";
}

// Depth-first search: the node itself is tested first, then each child's subtree in sibling order,
// so the first match in that order wins. The test is a member function such as
// &enNode::asBatchNode, from which T is deduced; it returns null for a node of another kind. The
// result is null for an empty tree or when nothing matches.
template <class T>
T* findKind(enNode* n, T* (enNode::*kind)()) {
    if (!n) return nullptr;
    if (T* t = (n->*kind)()) return t;
    for (enNode* c = n->firstChildNode(); c; c = c->nextSiblingNode())
        if (T* t = findKind(c, kind)) return t;
    return nullptr;
}

TEST(anmGenContent, RegeneratedFilesEqualTheCommittedOnes) {
    const std::vector<anmGenFile> files = anmGenMakeContent();
    // The loop below only visits files the generator still makes, so this count is what notices a
    // file that has dropped out. Adding or removing generated content means changing the number
    // too.
    ASSERT_EQ(files.size(), 278u);
    // The strings are compared inside EXPECT_TRUE so that a failure prints the path and not the
    // contents of two binary files.
    for (const anmGenFile& f : files)
        EXPECT_TRUE(dataFile(f.path) == std::string(f.bytes.begin(), f.bytes.end())) << f.path << " differs; run sfanimgen";
}

TEST(anmGenContent, TheWalkerIsASkinnedFigureWithChildAndSiblings) {
    const std::string bytes = generated("all/graphics/figures/walker.dx");
    // What the reader prints is held back and shown only if the model fails to load. Googletest
    // allows one stdout capture at a time, so it has to be ended before the first ASSERT that
    // could leave the test.
    testing::internal::CaptureStdout();
    std::unique_ptr<enModel> model = enModelFileReader().readBytes(bytes.data(), bytes.size(), "figures\\walker.dx");
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(model, nullptr) << out;
    ASSERT_NE(model->skeleton, nullptr);
    const enModelSkeleton& s = *model->skeleton;
    ASSERT_EQ(s.bindPose.size(), 6u);
    // Bones are numbered parent first, then everything below it: 0 the hips, 1 the spine, 2 and 3
    // the arms, 4 and 5 the legs. The spine's next sibling is therefore 4 and not 2, because the
    // arms in between are its children. The tests below use these numbers directly.
    EXPECT_TRUE(s.bindPose[1].hasChildren) << "the spine has the arms below it";
    EXPECT_EQ(s.bindPose[2].nextSibling, 3) << "the arms are siblings";
    EXPECT_EQ(s.bindPose[1].nextSibling, 4) << "the legs follow the spine under the hips";
    EXPECT_EQ(s.boneNames[3], enName("armR"));
    // Translation sits in row 3 of these matrices. The offset moves the right shoulder, 1.5 m up
    // at rest, down to the bone's own origin, hence -1.5 in y.
    EXPECT_FLOAT_EQ(s.offsets[3].matrix.m[3][1], -1.5f);
    // Skin records run parallel to the vertices, one each, so the two counts must agree.
    ASSERT_EQ(s.skin.size(), size_t(model->geometryRecord->vertexCount()));
    bool blended = false;
    // A count of 2 is not enough, since the second influence could still weigh nothing; the vertex
    // blends only if that weight is above zero.
    for (const enSkinRecord& r : s.skin) blended |= r.count == 2 && r.influences[1].weight > 0.0f;
    EXPECT_TRUE(blended) << "some vertices blend two bones";
}

TEST(anmGenContent, TheWalkersAnimationsWalkAndWave) {
    const std::string bytes = generated("all/graphics/figures/walker.dxa");
    std::unique_ptr<enAnimationSet> set = enAnimSetFileReader().readBytes(bytes.data(), bytes.size(), "walker.dxa");
    ASSERT_NE(set, nullptr);
    // Both indices start at -1 and are filled in by findTrack. The lookups are ASSERTs because -1
    // cast to size_t would index far outside the tracks.
    int32_t walk = -1, wave = -1;
    ASSERT_TRUE(set->findTrack(enName("walk"), walk));
    ASSERT_TRUE(set->findTrack(enName("wave"), wave));
    EXPECT_EQ(set->tracks[size_t(walk)]->looping, 1);
    const std::vector<enAnimBoneMask>& masks = set->tracks[size_t(wave)]->masks;
    // The wave drives bone 3, the right arm, and no other, which is what lets it be mixed without
    // touching the legs or the other arm.
    for (size_t b = 0; b < masks.size(); ++b) EXPECT_EQ(masks[b].driven, b == 3 ? 1 : 0) << b;
    // The looping flag and the bone masks belong to the track, while the events are reached
    // through the animation entry, which is found by name in a separate list.
    const enAnimation& entry = set->animations->entries[size_t(set->animations->indexOf(enName("walk")))];
    ASSERT_NE(entry.events(), nullptr);
    EXPECT_EQ(entry.events()->size(), 2u);

    // Two phases of the walk put the left leg in different places.
    const std::string figure = generated("all/graphics/figures/walker.dx");
    testing::internal::CaptureStdout();
    std::unique_ptr<enModel> model = enModelFileReader().readBytes(figure.data(), figure.size(), "figures\\walker.dx");
    // The captured text is thrown away here, but the call is still needed to give stdout back.
    testing::internal::GetCapturedStdout();
    ASSERT_NE(model, nullptr);
    // Only channel 0 is used, so the pose is the walk alone. The same channel set serves both
    // mixes with nothing changed but the time, from 0.25 to 0.75, which puts the two poses half a
    // walk apart.
    enAnimChannelSet channels;
    channels.channels[0].setEnabled(1);
    channels.channels[0].setAnimation(enName("walk"));
    channels.channels[0].setTime(0.25f);
    std::unique_ptr<enBoneMatrices> a(mixAnimations(channels, *set, *model));
    channels.channels[0].setTime(0.75f);
    std::unique_ptr<enBoneMatrices> b(mixAnimations(channels, *set, *model));
    ASSERT_TRUE(a && b);
    // The leg's foot (0.96 m below the hip) swings forward in one and back in the other.
    const auto footZ = [](const enBoneMatrices& p) {
        const enMatrix44& m = p.records[4].matrix;
        // The foot's middle at rest in the figure's own space: 0.12 m to the left and 0.04 m up,
        // which is the hip's 1.0 m less the leg's 0.96 m. The pose matrix takes rest positions
        // straight to posed ones, so no offset matrix is applied first.
        const float x = -0.12f, y = 0.04f, z = 0.0f;
        // A row vector times the matrix, of which only the z column is needed; m[3][2] is the
        // translation.
        return x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2];
    };
    // The absolute difference leaves open which phase has the leg in front. For a leg of 0.96 m
    // swinging evenly about the vertical, 0.5 m in all means at least 0.25 m each way, or about 15
    // degrees.
    EXPECT_GT(std::fabs(footZ(*a) - footZ(*b)), 0.5f);
}

// Every one of the driver's animations, mixed alone at its start and half-way, seats the figure: both feet
// (0.96 m below the hips at rest) reach forward, toward +z, at the hips' height; the walker's own wave, which
// the walker keeps elsewhere, leaves them standing.
TEST(anmGenContent, EveryDriverAnimationSitsTheFigureAndTheWalkerStillStands) {
    const std::vector<anmGenFile> content = anmGenMakeContent();  // made once: three files of it
    const auto file = [&](const char* path) {
        for (const anmGenFile& f : content)
            if (f.path == path) return std::string(f.bytes.begin(), f.bytes.end());
        return std::string("<not generated>");
    };
    const std::string figure = file("all/graphics/drivers/driver/driver.dx");
    testing::internal::CaptureStdout();
    std::unique_ptr<enModel> model = enModelFileReader().readBytes(figure.data(), figure.size(), "drivers\\driver\\driver.dx");
    testing::internal::GetCapturedStdout();
    ASSERT_NE(model, nullptr);
    const std::string driverBytes = file("all/graphics/drivers/anims/anims.dxa"), walkerBytes = file("all/graphics/figures/walker.dxa");
    // Both sets are mixed on the driver's figure, the walker's wave included, so a difference
    // between the rows comes from the animation and not from the model.
    std::unique_ptr<enAnimationSet> driver = enAnimSetFileReader().readBytes(driverBytes.data(), driverBytes.size(), "anims.dxa");
    std::unique_ptr<enAnimationSet> walker = enAnimSetFileReader().readBytes(walkerBytes.data(), walkerBytes.size(), "walker.dxa");
    ASSERT_TRUE(driver && walker);
    // The rows borrow the sets through raw pointers, so the two unique_ptrs above must stay alive
    // until the loop ends. The last member picks which foot position is expected.
    const struct {
        const enAnimationSet* set;
        const char* animation;
        bool seated;
    } rows[] = {
        {driver.get(), "frontwave", true},  {driver.get(), "turnleft", true},  {driver.get(), "turnright", true},
        {driver.get(), "gearchange", true}, {driver.get(), "bangrear", true},  {driver.get(), "bangleft", true},
        {driver.get(), "bangright", true},  {driver.get(), "cheer", true},     {walker.get(), "wave", false},
    };
    for (const auto& r : rows)
        for (float time : {0.0f, 0.5f}) {
            // A fresh channel set for every mix keeps the time and animation of one round from
            // reaching the next.
            enAnimChannelSet channels;
            channels.channels[0].setEnabled(1);
            channels.channels[0].setAnimation(enName(r.animation));
            channels.channels[0].setTime(time);
            std::unique_ptr<enBoneMatrices> pose(mixAnimations(channels, *r.set, *model));
            ASSERT_NE(pose, nullptr) << r.animation;
            for (int leg : {4, 5}) {
                const enMatrix44& m = pose->records[size_t(leg)].matrix;
                const float x = leg == 4 ? -0.12f : 0.12f, y = 0.04f;  // the foot's middle at rest
                // Row vector times the y and z columns. The rest position has z = 0, so the terms
                // with row 2 drop out.
                const float footY = x * m.m[0][1] + y * m.m[1][1] + m.m[3][1], footZ = x * m.m[0][2] + y * m.m[1][2] + m.m[3][2];
                // At rest the foot is 0.96 m straight below a hip that is 1.0 m up, at y = 1.0 -
                // 0.96 = 0.04 and z = 0. Turning the leg a quarter circle forward swings that same
                // 0.96 m from down to ahead, giving y = 1.0 and z = 0.96. The tolerance is one
                // centimetre.
                EXPECT_NEAR(footY, r.seated ? 1.0f : 0.04f, 0.01f) << r.animation << " at " << time << ", leg " << leg;
                EXPECT_NEAR(footZ, r.seated ? 0.96f : 0.0f, 0.01f) << r.animation << " at " << time << ", leg " << leg;
            }
        }
}

// The race lays gear changes, knocks and the cheer over the steering on a higher channel: each moves the
// bones its pose turns (a hand 0.5 m below its shoulder at rest) and leaves the others to the steering.
TEST(anmGenContent, LayeredDriverAnimationsMoveTheirOwnBonesOverTheSteering) {
    const std::vector<anmGenFile> content = anmGenMakeContent();
    const auto file = [&](const char* path) {
        for (const anmGenFile& f : content)
            if (f.path == path) return std::string(f.bytes.begin(), f.bytes.end());
        return std::string("<not generated>");
    };
    const std::string figure = file("all/graphics/drivers/driver/driver.dx"), bytes = file("all/graphics/drivers/anims/anims.dxa");
    testing::internal::CaptureStdout();
    std::unique_ptr<enModel> model = enModelFileReader().readBytes(figure.data(), figure.size(), "drivers\\driver\\driver.dx");
    testing::internal::GetCapturedStdout();
    std::unique_ptr<enAnimationSet> set = enAnimSetFileReader().readBytes(bytes.data(), bytes.size(), "anims.dxa");
    ASSERT_TRUE(model && set);
    // The hands' world positions with "turnleft" half-way on channel 0 and, when named, a layer over it.
    const auto hands = [&](const char* layer, enVector3 out[2]) {
        enAnimChannelSet channels;
        channels.channels[0].setEnabled(1);
        channels.channels[0].setAnimation(enName("turnleft"));
        channels.channels[0].setTime(0.5f);
        // The layer goes on at full weight, so it could hide the steering completely. A hand that
        // still stays where the steering put it shows that the layer leaves that bone alone.
        if (layer) {
            channels.channels[1].setEnabled(1);
            channels.channels[1].setAnimation(enName(layer));
            channels.channels[1].setTime(0.5f);
            channels.channels[1].setWeight(1.0f);
        }
        std::unique_ptr<enBoneMatrices> pose(mixAnimations(channels, *set, *model));
        // Failure is passed back as false because a googletest ASSERT returns without a value and
        // cannot be used in a lambda returning bool. The output array is left unwritten then, so
        // callers must check the result before reading it.
        if (!pose) return false;
        for (int side = 0; side < 2; ++side) {
            // Side 0 is the left arm, bone 2, and side 1 the right arm, bone 3.
            const enMatrix44& m = pose->records[size_t(2 + side)].matrix;
            // The hand at rest is 0.25 m out to its side and 1.0 m up, 0.5 m below the shoulder at
            // 1.5 m; z is 0 and so left out of the sums below.
            const float x = side == 0 ? -0.25f : 0.25f, y = 1.0f;
            out[side] = {x * m.m[0][0] + y * m.m[1][0] + m.m[3][0], x * m.m[0][1] + y * m.m[1][1] + m.m[3][1],
                         x * m.m[0][2] + y * m.m[1][2] + m.m[3][2]};
        }
        return true;
    };
    // The steering alone is the baseline. It is posed once, at the same time of 0.5 as in the
    // layered mixes, so the distances measured below come from the layer and not from the steering
    // moving on.
    enVector3 steering[2];
    ASSERT_TRUE(hands(nullptr, steering));
    const struct {
        const char* layer;
        bool leftMoves, rightMoves, raised;
    } rows[] = {
        {"gearchange", false, true, false},  // the right hand to the gear stick
        {"bangrear", true, true, false},     // the spine thrown, both arms with it
        {"bangleft", true, true, false},     {"bangright", true, true, false},
        {"cheer", true, true, true},         // both hands above the shoulders (1.5 m)
    };
    for (const auto& r : rows) {
        enVector3 mixed[2];
        ASSERT_TRUE(hands(r.layer, mixed)) << r.layer;
        for (int side = 0; side < 2; ++side) {
            // The two limits are far apart on purpose of the check: a moving hand must travel over
            // 5 cm, while a resting one may differ by at most a tenth of a millimetre, enough for
            // rounding.
            const float moved = (mixed[side] - steering[side]).length();
            if (side == 0 ? r.leftMoves : r.rightMoves) {
                EXPECT_GT(moved, 0.05f) << r.layer << " moves hand " << side;
            } else {
                EXPECT_LT(moved, 1e-4f) << r.layer << " leaves hand " << side;
            }
            // Distance says nothing about direction, so the cheer is also held to an absolute
            // height: above the shoulders' 1.5 m, where a hanging hand would be at 1.0 m.
            if (r.raised) {
                EXPECT_GT(mixed[side].y, 1.5f) << r.layer << " raises hand " << side;
            }
        }
    }
}

TEST(anmGenContent, TheFontsMapPrintableAsciiToSixByEightGlyphs) {
    for (const char* path : {"all/graphics/fonts/sample.dxb", "all/graphics/misc/go/go.dxb"}) {
        const std::string bytes = generated(path);
        std::unique_ptr<enImageBank> bank = enImageBankFileReader().readBytes(bytes.data(), bytes.size(), path);
        ASSERT_NE(bank, nullptr) << path;
        bank->buildGlyphTable();
        // The printable codes run from 32, the space, to 126, which makes 126 - 32 + 1 = 95
        // pictures. Code 127 is a control character and ends the loop.
        EXPECT_EQ(bank->pictures.size(), 95u);
        for (int code = 32; code < 127; ++code) {
            int32_t w = 0, h = 0;
            ASSERT_TRUE(bank->pictureSize(bank->pictureFor(uint16_t(code)), w, h)) << code;
            EXPECT_EQ(w, 6);
            EXPECT_EQ(h, 8);
        }
        // The code just below the space has no glyph, and the lookup answers -1 for that.
        EXPECT_EQ(bank->pictureFor(31), -1);
    }
    // Sizes alone would also fit blank or solid glyphs, so three pixels of the letter are probed,
    // given as column then row: the left stroke and the right leg are set, and the gap between the
    // legs is clear.
    EXPECT_TRUE(anmGenGlyphPixel('A', 0, 3) && anmGenGlyphPixel('A', 4, 6) && !anmGenGlyphPixel('A', 2, 6));
}

TEST(anmGenContent, TheGaugeIsOnePictureOfTwoParts) {
    const std::string bytes = generated("all/graphics/hud/gauge.dxb");
    std::unique_ptr<enImageBank> bank = enImageBankFileReader().readBytes(bytes.data(), bytes.size(), "hud\\gauge.dxb");
    ASSERT_NE(bank, nullptr);
    ASSERT_EQ(bank->pictures.size(), 1u);
    EXPECT_EQ(bank->pictures[0].partCount(), 2u);
    EXPECT_EQ(bank->pictures[0].width(), 128);
    // Part 1 is the second of the two, and its texture is compared as a resource reference built
    // from the path, written with backslashes and without a file extension.
    EXPECT_EQ(bank->pictures[0].partAt(1).fileTexture, enResourceRef::fromPath("hud\\gauge_tex"));
}

TEST(anmGenContent, TheStandHasABatchKeyAndACrowd) {
    const std::string bytes = generated("all/graphics/figures/stand.dx");
    testing::internal::CaptureStdout();
    std::unique_ptr<enModel> model = enModelFileReader().readBytes(bytes.data(), bytes.size(), "figures\\stand.dx");
    testing::internal::GetCapturedStdout();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->geometryRecord, nullptr);
    // Both searches start at the root and return pointers into the model's node tree, so the model
    // must outlive their use.
    enBatchNode* batch = findKind(model->geometryRecord->root.get(), &enNode::asBatchNode);
    enCrowdNode* crowd = findKind(model->geometryRecord->root.get(), &enNode::asCrowdNode);
    ASSERT_TRUE(batch && crowd);
    EXPECT_EQ(batch->key, enName("StandSeats"));
    EXPECT_EQ(crowd->crowdName, enName("Stand"));
    // The expected count is the generator's own constant, so resizing the crowd there needs no
    // change here.
    EXPECT_EQ(crowd->figureCount(), kAnmStandFigures);
}

TEST(anmGenContent, TheSceneAndItsHints) {
    // The scene is checked as plain text: these names must occur somewhere in it, in any order.
    // The doubled backslashes are C++ escapes, so the file holds single ones.
    const std::string scene = generated("pc/scenes/figures.xml");
    for (const char* piece : {"figures\\walker", "figures\\stand", "fonts\\sample", "aiTestCamera"})
        EXPECT_NE(scene.find(piece), std::string::npos) << piece;
    const std::string hints = generated("pc/scenes/figures.hnt");
    EXPECT_NE(hints.find("animationset [figures\\walker]"), std::string::npos);
}

}  // namespace

namespace {
// Turns a bank's resource name into the path the generator files it under:
// "enginecams\panel\digit_0" becomes "all/graphics/enginecams/panel/digit_0.dxb". Backslashes and
// ASCII capitals are folded because generated() compares paths exactly. The result is null when
// the reader gives no bank, so callers check it first.
std::unique_ptr<enImageBank> widgetBank(const std::string& path) {
    std::string file = "all/graphics/" + path + ".dxb";
    for (char& c : file) {
        if (c == '\\') c = '/';
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    const std::string bytes = generated(file);
    std::unique_ptr<enImageBank> bank = enImageBankFileReader().readBytes(bytes.data(), bytes.size(), file.c_str());
    if (bank) bank->buildGlyphTable();
    return bank;
}
}  // namespace

TEST(anmGenContent, TheWidgetFontsStandAtTheTextTablesPathsInTwoSizes) {
    const struct {
        int font;
        int32_t w, h;
    } fonts[] = {{anmWidgets::kLargeFont, anmWidgets::kLargeGlyphW, anmWidgets::kLargeGlyphH},
                 {anmWidgets::kSmallFont, anmWidgets::kSmallGlyphW, anmWidgets::kSmallGlyphH}};
    for (const auto& f : fonts) {
        // The path comes from the text tables by font number and is used without the folding that
        // widgetBank does, so it must match the generated path in case and slashes as it stands.
        const std::string path = std::string("all/graphics/") + gaLocal::instance().fontPath(f.font) + ".dxb";
        const std::string bytes = generated(path);
        std::unique_ptr<enImageBank> bank = enImageBankFileReader().readBytes(bytes.data(), bytes.size(), path.c_str());
        ASSERT_NE(bank, nullptr) << path;
        bank->buildGlyphTable();
        int32_t w = 0, h = 0;
        ASSERT_TRUE(bank->pictureSize(bank->pictureFor('A'), w, h)) << path;
        EXPECT_EQ(w, f.w) << path;
        EXPECT_EQ(h, f.h) << path;
        // A glyph stands up from the pen: its top is h above it.
        EXPECT_EQ(bank->pictures[size_t(bank->pictureFor('A'))].partAt(0).y0, -f.h) << path;
        EXPECT_EQ(bank->pictureFor(200), -1) << "no glyph above the printable range";
    }
}

TEST(anmGenContent, EveryWidgetBankMapsCodesZeroToNToItsPictures) {
    // Each row gives a bank's number of pictures and the size of its first one only; the later
    // pictures of a bank may differ, as the tile box's do.
    const struct {
        const char* path;
        size_t pictures;
        int32_t w0, h0;  // picture 0's size
    } banks[] = {
        {anmWidgets::kButtonBank, 4, anmWidgets::kButtonW, anmWidgets::kButtonH},
        {anmWidgets::kRowBank, 1, anmWidgets::kRowW, anmWidgets::kRowH},
        {anmWidgets::kTileBank, 7, anmWidgets::kTileCorner, anmWidgets::kTileCorner},
        {anmWidgets::kIconBank, 4, anmWidgets::kIconSize, anmWidgets::kIconSize},
        {anmWidgets::kTinyArrowBank, 11, anmWidgets::kTinyArrow, anmWidgets::kTinyArrow},
        {anmWidgets::kArrows3Bank, 5, anmWidgets::kArrow3, anmWidgets::kArrow3},
        {anmWidgets::kNewArrowBank, 12, anmWidgets::kNewArrow, anmWidgets::kNewArrow},
        {anmWidgets::kKnobBank, 1, anmWidgets::kKnobW, anmWidgets::kKnobH},
        {anmWidgets::kTrackBank, 1, anmWidgets::kTrackW, anmWidgets::kTrackH},
        {anmWidgets::kListBank, 1, anmWidgets::kListW, anmWidgets::kListTop + anmWidgets::kListBottom},
        {anmWidgets::kBackdropBank, 1, anmWidgets::kBackdropW, anmWidgets::kBackdropH},
        {anmEngineCams::kTileBank, 9, anmEngineCams::kTile, anmEngineCams::kTile},
        {anmEngineCams::kGradientBank, 9, anmEngineCams::kGradientW, anmEngineCams::kGradientH},
        {"enginecams\\panel\\digit_0", 4, anmEngineCams::kDigit, anmEngineCams::kDigit},
        {"enginecams\\panel\\digit_1", 4, anmEngineCams::kDigit, anmEngineCams::kDigit},
        {anmEngineCams::kBlockBank, 1, anmEngineCams::kBlock, anmEngineCams::kBlock},
        // The replay's icons, each one square picture.
        {anmReplayIcons::kIcons[0].bank, 1, anmReplayIcons::kSize, anmReplayIcons::kSize},
        {anmReplayIcons::kIcons[1].bank, 1, anmReplayIcons::kSize, anmReplayIcons::kSize},
        {anmReplayIcons::kIcons[2].bank, 1, anmReplayIcons::kSize, anmReplayIcons::kSize},
        {anmReplayIcons::kIcons[3].bank, 1, anmReplayIcons::kSize, anmReplayIcons::kSize},
        {anmReplayIcons::kIcons[4].bank, 1, anmReplayIcons::kSize, anmReplayIcons::kSize},
        {anmReplayIcons::kIcons[5].bank, 1, anmReplayIcons::kSize, anmReplayIcons::kSize},
        {anmReplayIcons::kIcons[6].bank, 1, anmReplayIcons::kSize, anmReplayIcons::kSize},
    };
    // The icon rows above are written out by hand, one for each index from 0 to 6. A change in the
    // number of icons stops the build here until the rows follow it.
    static_assert(anmReplayIcons::kIconCount == 7);
    for (const auto& b : banks) {
        SCOPED_TRACE(b.path);
        std::unique_ptr<enImageBank> bank = widgetBank(b.path);
        ASSERT_NE(bank, nullptr);
        ASSERT_EQ(bank->pictures.size(), b.pictures);
        // Codes and picture indices must be the same numbers, with nothing mapped past the end:
        // for the button bank, codes 0 to 3 give pictures 0 to 3 and code 4 gives -1.
        for (size_t i = 0; i < b.pictures; ++i) EXPECT_EQ(bank->pictureFor(uint16_t(i)), int32_t(i));
        EXPECT_EQ(bank->pictureFor(uint16_t(b.pictures)), -1);
        int32_t w = 0, h = 0;
        ASSERT_TRUE(bank->pictureSize(0, w, h));
        EXPECT_EQ(w, b.w0);
        EXPECT_EQ(h, b.h0);
    }
    // The tile box's layout reads the corners, the edges and the centre; image 4 must have a size.
    std::unique_ptr<enImageBank> tiles = widgetBank(anmWidgets::kTileBank);
    ASSERT_NE(tiles, nullptr);
    // Width, then height. Images 1 and 3 are 16 by 8 and 8 by 16, so swapping the two axes would
    // be noticed.
    const int32_t sizes[7][2] = {{8, 8}, {16, 8}, {8, 8}, {8, 16}, {16, 16}, {16, 16}, {8, 8}};
    for (int i = 0; i < 7; ++i) {
        int32_t w = 0, h = 0;
        ASSERT_TRUE(tiles->pictureSize(i, w, h));
        EXPECT_EQ(w, sizes[i][0]) << "tile " << i;
        EXPECT_EQ(h, sizes[i][1]) << "tile " << i;
    }
}

TEST(anmGenContent, TheWidgetsSceneAndProfileParse) {
    const std::string scene = generated("pc/scenes/widgets.xml");
    std::unique_ptr<enXmlNode> root(enXmlTextReader().parse(scene.data(), scene.size()));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, enName("Scene"));
    ASSERT_NE(root->firstChildNode(), nullptr);
    EXPECT_EQ(root->firstChildNode()->name, enName("EggLists_Version4"));
    // Each name is searched for as a whole quoted value. Without the closing quote, "enUIText"
    // would be found inside "enUITextButtonAI", and "enUIFormattedTextAI" inside
    // "enUIFormattedTextAI2".
    for (const char* widget : {"enUIController", "gaFrontendMenuButtonManagerAI", "gaFrontendMenuButtonAI", "enUITextButtonAI",
                               "gaFrontendStandardButtonAI", "gaFrontendEnabledButtonAI", "gaFrontendReplayButtonAI",
                               "gaFrontendTextButtonTiledAI", "gaFrontendStandardTileAI", "gaFrontendMultistateAI",
                               "gaFrontendSimpleMultistateAI", "gaFrontendPopupAI", "enUISliderAI", "enUIFormattedTextAI",
                               "enUIFormattedTextAI2", "enUIText"})
        EXPECT_NE(scene.find(std::string("V=\"") + widget + "\""), std::string::npos) << widget;
    const std::string profile = generated("pc/config/widgets.xml");
    std::unique_ptr<enXmlNode> game(enXmlTextReader().parse(profile.data(), profile.size()));
    ASSERT_NE(game, nullptr);
    // The broker is one shared instance, so it is emptied before the profile is loaded, or values
    // left by another test could answer the lookups below. Clearing at the end alone would not do,
    // since a failed ASSERT returns before reaching it.
    enBroker::instance().clear();
    ASSERT_TRUE(enGameXml::makeGame(game.get(), enName("widgets"), false));
    const enStringList* tracks = enBroker::instance().getStringList(enName("Widgets/Tracks"));
    ASSERT_NE(tracks, nullptr);
    ASSERT_EQ(tracks->size(), anmWidgets::kTracks.size());
    // The sixth track; the asterisk is part of the stored text. The list is read through a pointer
    // obtained from the broker, so the closing clear() has to come after the last use of it.
    EXPECT_STREQ((*tracks)[5].c_str(), "MOUNTAIN*");
    EXPECT_EQ(enBroker::instance().getInt(enName("Widgets/DifficultyIndex")), 1);
    EXPECT_FLOAT_EQ(enBroker::instance().getFloat(enName("Widgets/SliderHigh")), 100.0f);
    enBroker::instance().clear();
}

TEST(anmGenContent, TheEngineCamsProfileHoldsTheBrowserListAndTheValues) {
    const std::string profile = generated("pc/config/enginecams.xml");
    std::unique_ptr<enXmlNode> game(enXmlTextReader().parse(profile.data(), profile.size()));
    ASSERT_NE(game, nullptr);
    // Starts from an empty broker for the same reason as the widgets profile, whose test shares
    // this instance.
    enBroker::instance().clear();
    ASSERT_TRUE(enGameXml::makeGame(game.get(), enName("enginecams"), false));
    const enStringList* list = enBroker::instance().getStringList(enName(anmEngineCams::kListKey));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), anmEngineCams::kCameraNames.size());
    // The size check compares only counts, so one literal name at a fixed place also ties down the
    // contents and the order.
    EXPECT_STREQ((*list)[1].c_str(), "MARKERS");
    EXPECT_EQ(enBroker::instance().getInt(enName(anmEngineCams::kLevelKey)), anmEngineCams::kLevel);
    EXPECT_EQ(enBroker::instance().getInt(enName(anmEngineCams::kImageKey)), anmEngineCams::kStartImage);
    enBroker::instance().clear();
}

TEST(anmGenContent, TheHudArrowReadsBackOneUnitLongPointingAlongZ) {
    const std::string bytes = generated("all/graphics/misc/arrow/arrow.dx");
    testing::internal::CaptureStdout();
    std::unique_ptr<enModel> model = enModelFileReader().readBytes(bytes.data(), bytes.size(), "misc\\arrow\\arrow.dx");
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(model, nullptr) << out;
    float box[6];
    ASSERT_TRUE(model->boundingBox(box));
    // The box holds the minimum x, y, z and then the maximum x, y, z. Along z it runs from -0.5 to
    // 0.5, which is the length of one unit centred on the origin; for x and y only the extents are
    // checked, 0.6 wide and 0.1 high.
    EXPECT_NEAR(box[2], -0.5f, 1e-5f);
    EXPECT_NEAR(box[5], 0.5f, 1e-5f);
    EXPECT_NEAR(box[3] - box[0], 0.6f, 1e-5f);
    EXPECT_NEAR(box[4] - box[1], 0.1f, 1e-5f);
}

TEST(anmGenContent, TheHudPicturesBanksMapCodeZeroToOnePictureCentredOnThePen) {
    // The name serves twice: with the folder and extension added it finds the generated file, and
    // as it stands it is the name handed to the reader and shown in failures.
    struct Case {
        const char* bank;
        int32_t width, height;
    } cases[] = {{"hud/mapdot", 8, 8}, {"hud/coplights", 100, 40}, {"hud/bluelight", 24, 24}, {"hud/redlight", 24, 24},
                 {"hud/grillbackground", 100, 16}, {"hud/grillsegment", 8, 12}, {"hud/smallstar", 16, 16}};
    for (const Case& c : cases) {
        const std::string bytes = generated(std::string("all/graphics/") + c.bank + ".dxb");
        std::unique_ptr<enImageBank> bank = enImageBankFileReader().readBytes(bytes.data(), bytes.size(), c.bank);
        ASSERT_NE(bank, nullptr) << c.bank;
        ASSERT_EQ(bank->pictures.size(), 1u) << c.bank;
        int32_t w = 0, h = 0;
        ASSERT_TRUE(bank->pictureSize(0, w, h)) << c.bank;
        EXPECT_EQ(w, c.width) << c.bank;
        EXPECT_EQ(h, c.height) << c.bank;
        // The single picture answers to code 0, the same numbering from zero that the widget banks
        // use, and not to a printable character as in the fonts.
        EXPECT_EQ(bank->pictureFor(0), 0) << c.bank;
    }
}
