// Third contact stage: capped Coulomb friction forces into the bodies' contact accumulators, and the contact summaries.
#pragma once

class enContact;
class enContactList;
class enContactScratch;

class enFrictionStage {
public:
    void run(enContactList& list, enContactScratch& scratch);

    /// Adds the friction forces and torques of one colliding contact to its accumulators.
    static void frictionForces(enContact& c);
    /// The relative normal acceleration at the contact.
    static float normalAcceleration(const enContact& c);
};
