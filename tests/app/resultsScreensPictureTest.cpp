// A picture of the front end's results screen from data/ on off-screen OpenGL (kept under test-output/): the
// table's rows in their columns, a late finisher's time filled in by a later rebuild.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enEggManager.h"
#include "engine/core/enString.h"
#include "engine/sound/enSoundManager.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"
#include "tools/animgen/anmGenFrontendResults.h"

namespace {
using namespace anmFrontendResults;

gfxSystem* makeGl() { return new gfxGlSystem(); }

class ResultsPicture : public ::testing::Test {
protected:
    void TearDown() override {
        if (rig) rig->unload();
        enSoundManager::instance().requests.clear();
    }
    /// Lit pixels (the headings' white and the rows' light yellow) in the box, y counted up from the bottom.
    int lit(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t c = px[size_t(479 - y) * 640 + size_t(x)];
                n += ((c >> 16) & 0xFF) > 150 && ((c >> 8) & 0xFF) > 150 ? 1 : 0;
            }
        return n;
    }
    /// The rows of lit text in the column (up to the next one's edge) below its heading: their tops, top first.
    std::vector<int> rowsOf(int column) const {
        const int x = int(kColumns[column].x);
        const int width = column + 1 < 5 ? int(kColumns[column + 1].x) - x - 4 : 100;
        std::vector<int> rows;
        bool inside = false;
        for (int y = int(kFirstRowY) + 8; y > int(kFirstRowY) - kRows * int(kRowStep); --y) {
            const bool any = lit(x, y, x + width, y + 1) > 0;
            if (any && !inside) rows.push_back(y);
            inside = any;
        }
        return rows;
    }
    std::unique_ptr<sfSceneRig> rig;
    std::vector<uint32_t> px;
};
}  // namespace

TEST_F(ResultsPicture, RowsStandInTheirColumns) {
    std::string why;
    if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    enSoundManager::instance();
    rig = std::make_unique<sfSceneRig>("FrontendScreens/RaceResults");
    rig->device = makeGl;
    rig->ready = [] { return enEggManager::instance().findByName(enName("TimeColumn")) != nullptr; };
    ASSERT_TRUE(rig->load([] {
        gaRaceData& race = gaRaceData::instance();
        gaFrontendData& fe = gaFrontendData::instance();
        fe.setMode(1);
        fe.setRunning(true);
        fe.setPlayerName(0, enString("ACE"));
        race.setNumCars(4);
        race.setNumRacers(4);
        race.setNumPlayers(1);
        const char* cars[4] = {"C1/Roadhog", "C2/Sidewinder", "C3/Dustdevil", "C4/Coyote"};
        for (int c = 0; c < 4; ++c) {
            race.setCarName(c, enString(cars[c]));
            race.setDriverName(c, enString("CPU"));
            race.setCarPosition(c, c + 1);
            race.setCarFinished(c, c < 3);
            race.setCarTime(c, 60.0f + float(c) * 5.0f);
            race.setCarBestLap(c, 20.0f + float(c));
        }
    }));
    for (int i = 0; i < 4; ++i) rig->tick();
    px = sfTest::drawnPicture("resultsRows.png");
    // Every column shows its four rows on the same lines.
    const std::vector<int> lines = rowsOf(0);
    ASSERT_EQ(lines.size(), 4u) << "four positions";
    for (int column = 0; column < 5; ++column) {
        const Column& c = kColumns[column];
        SCOPED_TRACE(c.entity);
        const std::vector<int> rows = rowsOf(column);
        if (std::string(c.entity) == "LapColumn") {
            EXPECT_EQ(rows.size(), 3u) << "no best lap for the car that did not finish";
            EXPECT_EQ(std::vector<int>(lines.begin(), lines.begin() + 3), rows);
        } else {
            EXPECT_EQ(rows, lines);
        }
        // Each column's text starts at its own left edge: nothing lit in the few pixels before it.
        EXPECT_EQ(lit(int(c.x) - 6, lines.back() - 12, int(c.x) - 1, lines.front() + 2), 0);
        EXPECT_GT(lit(int(c.x), lines.back() - 12, int(c.x) + 12, lines.front() + 2), 0);
    }
    // The late finisher: its time appears once the table is rebuilt.
    gaRaceData::instance().setCarFinished(3, true);
    for (int i = 0; i < 3; ++i) rig->tick();
    px = sfTest::drawnPicture("resultsLateFinisher.png");
    EXPECT_EQ(rowsOf(4).size(), 4u);
}
