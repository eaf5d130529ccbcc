// The front end's table of full-screen movies (logos, intro, the menus' background and the bonus movies) and
// the one place the screens start, stop and resume them through the shared movie request.
#pragma once
#include <cstdint>

class gaFrontendMovie {
public:
    static constexpr int kMovieCount = 27;
    static constexpr int kFirstBonusMovie = 4;  // entry 4 + n is bonus movie n of the progress table

    /// Made on first use, never destroyed; it keeps no state.
    static gaFrontendMovie& instance();

    /// The entry's movie name; null outside 0..26.
    static const char* movieName(int index);

    /// Asks for entry index (a playing movie is cleared first); an index outside 0..26 does nothing.
    void play(int index, bool loop);
    void stop();
    /// True stops the movie; false asks for the last movie again, with its settings. Answers true.
    bool setStopped(bool stopped);

private:
    gaFrontendMovie() = default;
};
