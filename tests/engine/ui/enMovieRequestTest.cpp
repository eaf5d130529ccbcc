// The movie request record: its first state, the request and clear, and the reset that the scene reset runs.
#include <gtest/gtest.h>

#include "engine/core/enSceneManager.h"
#include "engine/ui/enMovieRequest.h"

namespace {
// Drives the single shared request record through play, clear and reset, with a listener that
// reports its own destruction. The counter lives in the test and is held by reference, because the
// listener deletes itself and could not be asked afterwards.
class CountingListener : public enMovieListener {
public:
    explicit CountingListener(int& destroyed) : m_destroyed(destroyed) {}
    void destroy() override {
        ++m_destroyed;
        delete this;
    }

private:
    int& m_destroyed;
};
}  // namespace

TEST(enMovieRequest, ResetKeepsTheNameAndDestroysAListenerStillSetExactlyOnce) {
    enMovieRequest& r = enMovieRequest::instance();
    // The record is shared by the whole process, so these first checks need it unchanged by
    // earlier code.
    EXPECT_EQ(r.state, enMovieRequest::kNone);
    EXPECT_EQ(r.volume, 1.0f);
    EXPECT_EQ(r.listener, nullptr);
    r.movie = enName("Frontend");
    r.loop = 1;
    r.noAudio = 1;
    r.volume = 0.25f;
    r.requestPlay();
    EXPECT_EQ(r.state, enMovieRequest::kPlayRequested);
    r.clear();
    EXPECT_EQ(r.state, enMovieRequest::kNone);
    int destroyed = 0;
    r.listener = new CountingListener(destroyed);
    r.requestPlay();
    enSceneManager::instance().reset();  // a scene change
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(r.listener, nullptr);
    EXPECT_EQ(r.state, enMovieRequest::kNone);
    EXPECT_EQ(r.loop, 0);
    EXPECT_EQ(r.noAudio, 0);
    EXPECT_EQ(r.volume, 1.0f);
    EXPECT_EQ(r.movie, enName("Frontend")) << "a later requestPlay alone plays it again";
    // The listener is already null here, so a second reset has nothing to destroy and the count
    // stays at 1.
    r.reset();
    EXPECT_EQ(destroyed, 1);
}
