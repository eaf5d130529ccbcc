// What a camera director asks of its camera manager: build the cameras of one view, then one tick each
// update (the cameras and the view write).
#pragma once
#include <cstdint>

class enEgg;

class gaCameraManager {
public:
    virtual ~gaCameraManager() = default;
    /// One tick: update the cameras and write the view.
    virtual void update(enEgg* director) = 0;
    /// Builds the cameras; called once, after setCameraId.
    virtual void init(enEgg* director) = 0;
    /// The view index 0..3.
    virtual void setCameraId(int32_t id) = 0;
};
