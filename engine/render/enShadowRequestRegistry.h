// The one list of live shadow requests and the projected-shadow renderer that draws them: the
// requests add and remove themselves, the shadow-texture pass walks the list and the scene
// renderer hands it each receiver it drew.
#pragma once
#include <memory>
#include <vector>

class enEgg;
class enDrawableModel;
class enProjectedShadows;
class enShadowRequest;

class enShadowRequestRegistry {
public:
    /// Created on first use (an empty list and a new projected-shadow renderer), kept until exit.
    static enShadowRequestRegistry& instance();

    /// Appends the request (not owned).
    void add(enShadowRequest* request);
    /// The last entry takes the first entry equal to the request; an absent one changes nothing.
    void remove(enShadowRequest* request);
    /// The casters' shadows onto the receiver's model.
    void drawForReceiver(enDrawableModel* model, enEgg* receiver, float interpolation);

    const std::vector<enShadowRequest*>& requests() const { return m_requests; }
    enProjectedShadows& renderer() { return *m_renderer; }

private:
    enShadowRequestRegistry();
    std::vector<enShadowRequest*> m_requests;
    std::unique_ptr<enProjectedShadows> m_renderer;
};
