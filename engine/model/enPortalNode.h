// A node whose children are the zones of a zone set (node type 4): mode 0 walks the zone graph from
// the camera's zone through the portals in view; any other mode draws every zone while the camera
// stands in one.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enNode.h"

struct enPortalData;

class enPortalNode : public enNode {
public:
    static constexpr int32_t kMaxDepth = 127;

    enNode* clone() const override;
    enPortalNode* asPortalNode() override { return this; }
    void traverse(enModelInstance* instance) override;
    /// In mode 0, the children in order become the zone children, none visited yet.
    void collectZones();

    /// The pass being drawn: every zone is drawn in passes other than the normal scene pass (1) and
    /// while the override is on. Set by the scene renderer.
    static void setPass(int32_t kind, bool overrideOn);

    int32_t mode = 0;
    int32_t zoneSet = 0;
    std::vector<enNode*> zoneChildren;
    std::vector<int32_t> visitStamps;
    int32_t frameStamp = 0;
    uint8_t collected = 0;

private:
    void drawZone(int32_t zone, enModelInstance* instance);
    void walk(const enPortalData& portals, int32_t zone, int32_t depth, float lo, float hi, bool crossed, enModelInstance* instance);

    // The walk's frame: the ground point, the heading and the side axis.
    float m_ground[3] = {0, 0, 0};
    float m_heading[2] = {0, 0};
    float m_side[3] = {0, 0, 0};
};
