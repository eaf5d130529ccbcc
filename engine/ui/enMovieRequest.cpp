// enMovieRequest: the record and its place in the scene reset.
#include "engine/ui/enMovieRequest.h"

#include "engine/core/enSceneManager.h"

namespace {
void resetMovieRequest() { enMovieRequest::instance().reset(); }
}  // namespace

enMovieRequest& enMovieRequest::instance() {
    static enMovieRequest* request = [] {
        auto* r = new enMovieRequest();
        enSceneManager::instance().addResetHook(resetMovieRequest, enSceneManager::RESET_WITH_SOUND);
        return r;
    }();
    return *request;
}

void enMovieRequest::reset() {
    state = kNone;
    loop = 0;
    noAudio = 0;
    volume = 1.0f;
    if (enMovieListener* l = listener) {
        listener = nullptr;  // cleared first: a listener whose destroy asks the record sees none
        l->destroy();
    }
}
