// The way out of a race: the move to the front end's loading screen, and, run by that screen, the choice
// of the front-end screen from the race's exit type with the estimated times of cars that did not finish.
#pragma once

class gaRaceExit {
public:
    /// The singleton; it holds no state.
    static gaRaceExit& instance();

    /// Stops the music, pushes the resource group "frontend", asks for the scene
    /// "FrontendScreens/LoadingFromGame" (reset, hatch, 3 frames not drawn) and moves to the front end's
    /// advert zone.
    void returnToFrontend();
    /// Sets "Frontend/ReturnScreen" from "Race/ExitType" and asks for the scene "Frontend".
    void applyRaceExit();
    /// Gives every unfinished car that no local player drives a finish at its average speed so far.
    void extrapolateUnfinishedTimes();

private:
    gaRaceExit() = default;
};
