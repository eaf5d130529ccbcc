// How a queued settings-profile load or save ended, shared by whoever asked and the job that runs it.
#pragma once
#include <memory>

struct enFileOutcome {
    enum State { kPending, kDone, kFailed };
    State state = kPending;

    bool pending() const { return state == kPending; }
    bool done() const { return state == kDone; }
    bool failed() const { return state == kFailed; }
};

using enFileOutcomePtr = std::shared_ptr<enFileOutcome>;
