// gaFrontendMovie: the 27 entries and the request steps of play, stop and resume.
#include "game/ui/gaFrontendMovie.h"

#include "engine/core/enName.h"
#include "engine/ui/enMovieRequest.h"

namespace {
// Turns a table index into settings on the shared enMovieRequest, which holds the state the calls
// work on. play fills the request from the fixed table and submits it, stop clears it, and
// setStopped either clears it or submits it again without rewriting the settings.
struct Entry {
    const char* name;
    bool noAudio;
};
// The position is the index callers pass, so an entry inserted in the middle renumbers those after
// it. Entry 4 must stay the first bonus movie, to agree with kFirstBonusMovie.
const Entry kMovies[gaFrontendMovie::kMovieCount] = {
    {"publisher", false},      {"developer", false},      {"Intro", false},          {"Frontend", false},
    {"Bonus/ArcadeC1", false}, {"Bonus/ArcadeC2", false}, {"Bonus/ArcadeC3", false}, {"Bonus/ArcadeC4", false},
    {"Bonus/ArcadeC5", false}, {"Bonus/CareerC1", false}, {"Bonus/CareerC2", false}, {"Bonus/CareerC3", false},
    {"Bonus/CareerC4", false}, {"Bonus/CareerC5", false}, {"Bonus/HotLap", false},   {"Bonus/CustTrel", false},
    {"Bonus/CircEndu", false}, {"Bonus/Route66", false},  {"Bonus/MothRoad", false}, {"Bonus/ArcProC1", false},
    {"Bonus/ArcProC3", false}, {"Bonus/ArcProC4", false}, {"Bonus/ArcProC5", false}, {"Bonus/CarProCl", false},
    {"Bonus/CarProSt", false}, {"Bonus/CarProRa", false}, {"Bonus/GameComp", false},
};
bool inTable(int index) { return index >= 0 && index < gaFrontendMovie::kMovieCount; }
}  // namespace

gaFrontendMovie& gaFrontendMovie::instance() {
    static gaFrontendMovie* movie = new gaFrontendMovie();  // never destroyed: screens may call it at exit
    return *movie;
}

const char* gaFrontendMovie::movieName(int index) { return inTable(index) ? kMovies[index].name : nullptr; }

void gaFrontendMovie::play(int index, bool loop) {
    if (!inTable(index)) return;
    enMovieRequest& request = enMovieRequest::instance();
    // Clearing comes before the new settings are written, and only for a request that is playing;
    // otherwise the fields are simply overwritten.
    if (request.state == enMovieRequest::kPlaying) request.clear();
    request.volume = 1.0f;
    request.movie = enName(kMovies[index].name);
    request.loop = loop ? 1 : 0;
    request.noAudio = kMovies[index].noAudio ? 1 : 0;
    // Submitted last, when name, volume, loop and audio are all in place.
    request.requestPlay();
}

void gaFrontendMovie::stop() { enMovieRequest::instance().clear(); }

bool gaFrontendMovie::setStopped(bool stopped) {
    if (stopped)
        enMovieRequest::instance().clear();
    else
        enMovieRequest::instance().requestPlay();
    return true;
}
