// gaHudAiLag: the mean speed, the gap in metres and its time text.
#include "game/hud/gaHudAiLag.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/hud/gaHudFrame.h"
#include "game/race/gaRaceData.h"

// Turns a distance between cars into a signed time text. update copies distances and positions out
// of the race data; gap measures a leader against its closest follower and any other car against
// the one farthest ahead, then divides by the mean speed. The text is set again only when it
// differs from the last one shown.
gaHudAiLag::Gap gaHudAiLag::gap(int32_t car, int32_t cars, const float* d, const int32_t* positions, float raceTime) {
    Gap out;
    const float v = std::clamp(d[car] / raceTime, 0.0f, 100.0f);  // NaN stays NaN and shows the cap
    float g;
    if (positions[car] == 1) {
        // With no other car this stays infinite, so a lone leader gets the cap text.
        g = std::numeric_limits<float>::infinity();
        for (int32_t i = 0; i < cars; ++i)
            if (i != car) g = std::min(g, d[car] - d[i]);
        out.leading = true;
    } else {
        // Starting at 0 keeps the gap from going negative when no car has a greater distance.
        g = 0.0f;
        for (int32_t i = 0; i < cars; ++i)
            if (i != car) g = std::max(g, d[i] - d[car]);
    }
    // 30 m at 20 m/s is 1.5 s; a speed of 0 gives infinity or NaN, which isfinite below sends to
    // the cap text.
    const float t = g / v;
    out.text = out.leading ? "+" : "-";
    out.text += std::isfinite(t) && t < gaHudFrame::kTimeCap ? gaHudFrame::timeText(t) : gaHudFrame::kLagCapText;
    return out;
}

void gaHudAiLag::update(enEgg* egg) {
    const gaRaceData& race = gaRaceData::instance();
    const int32_t car = gaHudFrame::shownCar(0);
    const int32_t cars = std::clamp(race.getNumCars(), 0, int32_t(gaRaceData::kMaxCars));
    if (car < 0 || car >= cars) return;
    float distances[gaRaceData::kMaxCars];
    int32_t positions[gaRaceData::kMaxCars];
    for (int32_t i = 0; i < cars; ++i) {
        distances[i] = race.getCarTotalDistanceAroundTrack(i);
        positions[i] = race.getCarPosition(i);
    }
    const Gap g = gap(car, cars, distances, positions, race.getCarTime(car));
    if (g.text == shown) return;
    shown = g.text;
    gaHudText text(egg);
    if (g.leading) text.setColour(0, 1, 0, 1);
    else text.setColour(1, 0, 0, 1);
    text.setText(shown);
}
