// The driver figure as the vehicle simulation sees it: a shown flag that the switchable traffic cars clear while
// the car is hidden and set when it shows again. The race world's driver figure implements it.
#pragma once

class enEgg;

class gaDriverShownSwitch {
public:
    virtual ~gaDriverShownSwitch() = default;
    virtual void setShown(bool flag) = 0;

    /// The entity's first behaviour when it is a driver figure, else null.
    static gaDriverShownSwitch* of(const enEgg* entity);
};
