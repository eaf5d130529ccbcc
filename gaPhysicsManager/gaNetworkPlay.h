// What the vehicle simulation asks of network play: whether a network race runs, which car is the local one,
// and the two hooks around the physics step. Network play installs its session here; until then there is no
// network race and car 0 is the local car.
#pragma once
#include <cstdint>
#include <vector>

class enContactList;
class gaVehicle;

class gaNetworkPlay {
public:
    virtual ~gaNetworkPlay() = default;

    virtual bool networking() const { return false; }
    virtual int32_t localCarIndex() const { return 0; }
    /// Before the controls are applied: the peers' latest snapshots onto their cars.
    virtual void applyRemoteCars(std::vector<gaVehicle*>& vehicles) { (void)vehicles; }
    /// After the physics step: the state of every locally driven car to the peers, with the step's contacts.
    virtual void sendLocalCars(const std::vector<gaVehicle*>& vehicles, const enContactList* contacts) {
        (void)vehicles;
        (void)contacts;
    }

    /// The installed session, or the one that plays alone.
    static gaNetworkPlay& instance();
    /// Not owned; null puts the lone one back.
    static void install(gaNetworkPlay* session);
};
