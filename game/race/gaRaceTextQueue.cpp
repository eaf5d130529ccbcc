// gaRaceTextQueue: the installed queue, with a do-nothing one in its place before the HUD installs its own.
#include "game/race/gaRaceTextQueue.h"

namespace {
class NoQueue : public gaRaceTextQueue {
public:
    void queueMessage(const char* text) override { (void)text; }
};
NoQueue g_none;
gaRaceTextQueue* g_installed = &g_none;
}  // namespace

gaRaceTextQueue& gaRaceTextQueue::installed() { return *g_installed; }

void gaRaceTextQueue::install(gaRaceTextQueue* queue) { g_installed = queue ? queue : &g_none; }
