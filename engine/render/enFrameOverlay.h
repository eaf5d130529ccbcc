// Something drawn over the finished frame just before it is presented (the developer UI).
#pragma once

class enFrameOverlay {
public:
    virtual ~enFrameOverlay() = default;
    virtual void drawOverlay() = 0;
};
