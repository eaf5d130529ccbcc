// A picture of the host lobby from data/ on off-screen OpenGL (kept under test-output/) with a joined player
// in the session's table: both rows' names and car texts drawn, the quit sign at its pulse's brightness.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIText.h"
#include "game/frontend/gaFEScreenNetworkHostAI.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/network/gaNetworkSession.h"
#include "game/ui/gaNetworkCountdown.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"

namespace {
gfxSystem* makeGl() { return new gfxGlSystem(); }
struct Rgb {
    int r, g, b;
};

class LanLobbyPicture : public ::testing::Test {
protected:
    void TearDown() override {
        if (rig) rig->unload();
        gaNetworkSession::instance().peers.clear();
        gaNetworkCountdown::instance().reset();
        frontendMouse() = gaFrontendMouseState();
        enSoundManager::instance().requests.clear();
    }
    Rgb at(int x, int y) const {
        const uint32_t c = px[size_t(479 - y) * 640 + size_t(x)];
        return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
    }
    int count(int x0, int y0, int x1, int y1, const std::function<bool(const Rgb&)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
    std::unique_ptr<sfSceneRig> rig;
    std::vector<uint32_t> px;
};
}  // namespace

TEST_F(LanLobbyPicture, BothRowsNamesAndCarsAndTheQuitSignAtItsPulse) {
    std::string why;
    if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    enSoundManager::instance();
    frontendMouse() = gaFrontendMouseState();
    gaNetworkSession& session = gaNetworkSession::instance();
    session.setEnabled(false);
    rig = std::make_unique<sfSceneRig>("FrontendScreens/NetworkHost");
    rig->device = makeGl;
    rig->ready = [] { return enEggManager::instance().findByName(enName("ButtonManager")) != nullptr; };
    testing::internal::CaptureStdout();
    const bool loaded = rig->load([&] {
        enBroker& b = enBroker::instance();
        b.setInt(enName("Network/HalfNonce"), 0x100);
        b.setInt(enName("Network/GameToken"), 0x100);
        b.setString(enName("Settings/Player1Name"), "Hoster");
        b.setString(enName("Frontend/Network/SelectedCar"), "Bull");
        // Kept across the scene's reset, as the screens before the lobby keep them.
        for (const char* k : {"Network/HalfNonce", "Network/GameToken", "Settings/Player1Name", "Frontend/Network/SelectedCar"})
            b.setScope(enName(k), 0);
        session.refreshLocalName();
    });
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loaded) << out;
    // The guest joins once the lobby is up (the scene's reset empties the table).
    gaNetworkPeer guest;
    guest.halfNonce = 0x200;
    guest.gameToken = 0x100;
    guest.syncState = 2;
    guest.active = true;
    guest.name = "Clio";
    guest.carName = "Junior";
    session.peers = std::vector<gaNetworkPeer>{guest};
    for (int i = 0; i < 12; ++i) rig->tick();
    enEgg* screen = sfSceneRig::entity("Screen");
    ASSERT_TRUE(screen && screen->behaviour(0));
    auto* lobby = static_cast<gaFEScreenNetworkHostAI*>(screen->behaviour(0));
    const enString* row1 = enBroker::instance().getString(enName("Frontend/NetworkHost/ButtonPlayer1"));
    ASSERT_TRUE(row1 && std::string(row1->c_str()) == "Clio");
    px = sfTest::drawnPicture("lanLobby.png");
    ASSERT_EQ(px.size(), 640u * 480u);

    // The two rows: a light label on each row button, the car's name in white beside it; the two empty rows
    // below show neither.
    const auto light = [](const Rgb& c) { return c.g > 180 && c.b > 100; };
    const auto white = [](const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    const struct Row {
        const char* what;
        int y;
        bool filled;
    } rows[] = {{"row 0, this machine", 380, true}, {"row 1, the guest", 340, true}, {"row 2", 300, false}, {"row 3", 260, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const int label = count(60, r.y + 8, 180, r.y + 24, light), car = count(200, r.y + 8, 330, r.y + 24, white);
        if (r.filled) {
            EXPECT_GT(label, 8);
            EXPECT_GT(car, 15);
        } else {
            EXPECT_LT(label, 5);
            EXPECT_EQ(car, 0);
        }
    }

    // The quit sign: the plain button picture scaled by the pulse, against the back button's plain blue.
    const float pulse = lobby->quitBrightness;
    EXPECT_NEAR(pulse, 0.8f + 0.2f * std::sin(lobby->pulseAngle), 1e-6f);
    EXPECT_LT(pulse, 0.7f) << "the picture is taken near the pulse's low, where it shows";
    const Rgb back = at(70, 62), quit = at(510, 432);
    EXPECT_GT(back.b, back.r + 60) << "back in the plain blue";
    EXPECT_NEAR(quit.b, pulse * float(back.b), 8.0f) << "quit at " << pulse << " of the plain blue";
    EXPECT_NEAR(quit.r, pulse * float(back.r), 8.0f);
}
