// enPortalNode: zone collection, the zone-graph walk through the portals in view, and the mode that
// draws every zone.
#include "engine/model/enPortalNode.h"

#include <cmath>

#include "engine/core/enView.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelInstance.h"
#include "engine/model/enPortalData.h"

namespace {
// Draws a node's children as zones, picked by a recursive walk through portal edges that narrows a
// horizontal range of view at each step. setPass changes state shared by all portal nodes, so it
// must be called before the traverse it is meant for. The first traverse collects the children and
// later ones reuse that list. Each traverse ends by advancing the frame stamp, which lets drawZone
// draw a zone once however many portals lead to it.
int32_t g_passKind = 1;
bool g_override = false;

void traverseAll(enNode* node, enModelInstance* instance) {
    for (enNode* c = node->firstChildNode(); c; c = c->nextSiblingNode()) c->traverse(instance);
}
}  // namespace

void enPortalNode::setPass(int32_t kind, bool overrideOn) {
    g_passKind = kind;
    g_override = overrideOn;
}

enNode* enPortalNode::clone() const {
    auto* n = new enPortalNode();
    n->mode = mode;
    n->zoneSet = zoneSet;
    return n;
}

void enPortalNode::collectZones() {
    // Set in every mode, so traverse doesn't collect again; after a change to the children, a mode
    // 0 node needs another call to see it.
    collected = 1;
    if (mode != 0) return;
    zoneChildren.clear();
    for (enNode* c = firstChildNode(); c; c = c->nextSiblingNode()) zoneChildren.push_back(c);
    // -1, not 0: with the frame stamp at 0 a stamp of 0 would read as drawn and the first frame would
    // show no zone.
    visitStamps.assign(zoneChildren.size(), -1);
    frameStamp = 0;
}

void enPortalNode::drawZone(int32_t zone, enModelInstance* instance) {
    // Zone numbers come from the model's data and may exceed the number of children.
    if (zone < 0 || size_t(zone) >= zoneChildren.size()) return;
    if (visitStamps[size_t(zone)] == frameStamp) return;
    visitStamps[size_t(zone)] = frameStamp;
    zoneChildren[size_t(zone)]->traverse(instance);
}

void enPortalNode::traverse(enModelInstance* instance) {
    if (!collected) collectZones();
    const enPortalData* portals = instance && instance->model ? instance->model->portals.get() : nullptr;
    if (g_override || g_passKind != 1) {
        traverseAll(this, instance);
    } else if (portals && instance->view && zoneSet >= 0 && size_t(zoneSet) < portals->zoneSets.size()) {
        const enVector3 p = instance->view->position();
        m_ground[0] = p.x;
        m_ground[1] = 0.0f;
        m_ground[2] = p.z;
        const int32_t zone = portals->findZone(zoneSet, p.x, p.z);
        // A view outside every zone of the set draws nothing, in either mode.
        if (mode != 0) {
            if (zone >= 0) traverseAll(this, instance);
        } else if (zone >= 0) {
            const enMatrix44& m = instance->view->transform;
            const enVector3 up = m.row(1), back = m.row(2);
            float hx = -back.x, hz = -back.z;
            // The view looks against its back row. When that row is vertical it has almost no
            // horizontal part, so the up row supplies the heading.
            if (std::fabs(std::fabs(back.y) - 1.0f) <= 1e-6f) {
                hx += up.x;
                hz += up.z;
            }
            if (hx * hx + hz * hz > 0.001f) {
                const float len = std::sqrt(hx * hx + hz * hz);
                m_heading[0] = hx / len;
                m_heading[1] = hz / len;
                // The side axis is the heading turned a quarter: heading 0, -1 gives side 1, 0, 0.
                // The walk's limits are sines of the angle from the heading, so -1 to 1 spans
                // everything ahead.
                m_side[0] = -m_heading[1];
                m_side[1] = 0.0f;
                m_side[2] = m_heading[0];
                walk(*portals, zone, 0, -1.0f, 1.0f, false, instance);
            }
            // Runs after the walk, and the stamps skip zones the walk has drawn already.
            for (int32_t z : portals->zoneSets[size_t(zoneSet)][size_t(zone)].drawnWith) drawZone(z, instance);
        }
    }
    ++frameStamp;
}

void enPortalNode::walk(const enPortalData& portals, int32_t z, int32_t depth, float lo, float hi, bool crossed,
                        enModelInstance* instance) {
    // The walk doesn't mark zones as visited, since one may be reached again with another range;
    // the depth limit bounds loops in the graph.
    if (depth > kMaxDepth) return;
    const enPortalZoneSet& set = portals.zoneSets[size_t(zoneSet)];
    if (z < 0 || size_t(z) >= set.size()) return;
    const enPortalZone& zone = set[size_t(z)];
    const size_t count = zone.edges.size();
    const float cx = m_ground[0], cz = m_ground[2];
    for (size_t k = 0; k < count; ++k) {
        const int32_t n = zone.edges[k].neighbour;
        if (n < 0 || size_t(n) >= set.size()) continue;
        bool g = crossed;
        const uint8_t nFlag = set[size_t(n)].flag;
        // Once a path has gone from a zone with flag 0 into a flagged one, it may not return to
        // flag 0: flags 0, 1, 1, 0 stop before the last zone.
        if (!crossed) {
            if (zone.flag == 0 && nFlag != 0) g = true;
        } else if (zone.flag != 0 && nFlag == 0) {
            continue;
        }
        float a[2] = {zone.edges[k].first[0], zone.edges[k].first[2]};
        // The edge's end is the next edge's first point, wrapping at the last, as in the outline
        // test.
        float b[2] = {zone.edges[(k + 1) % count].first[0], zone.edges[(k + 1) % count].first[2]};
        // Clip against the near plane through the ground point, facing the heading.
        const float da = (a[0] - cx) * m_heading[0] + (a[1] - cz) * m_heading[1];
        const float db = (b[0] - cx) * m_heading[0] + (b[1] - cz) * m_heading[1];
        if ((da < 0.0f) != (db < 0.0f)) {
            const float ex = b[0] - a[0], ez = b[1] - a[1];
            const float elen = std::sqrt(ex * ex + ez * ez);
            const float facing = elen > 0.0f ? (ex * m_heading[0] + ez * m_heading[1]) / elen : 0.0f;
            if (std::fabs(facing) > 1.1754944e-14f) {
                // With da = -1 and db = 3, t is 0.25, and the end behind the plane moves a quarter
                // of the way along the edge.
                const float t = da / (da - db);
                const float ix = a[0] + ex * t, iz = a[1] + ez * t;
                if (da < 0.0f) a[0] = ix, a[1] = iz;
                else b[0] = ix, b[1] = iz;
            }
        }
        // Passes only edges that run from the low side to the high side as seen from the ground
        // point when ahead of it, so the outline's winding matters.
        if ((a[1] - cz) * (b[0] - a[0]) - (a[0] - cx) * (b[1] - a[1]) >= 0.0f) continue;
        float eA = -1.0f, eB = 1.0f;
        const float ax = a[0] - cx, az = a[1] - cz, bx = b[0] - cx, bz = b[1] - cz;
        // An end almost at the ground point has no usable direction and keeps the widest limit.
        if (ax * ax + az * az > 0.001f) eA = (ax * m_side[0] + az * m_side[2]) / std::sqrt(ax * ax + az * az);
        if (eA < lo) eA = lo;
        if (bx * bx + bz * bz > 0.001f) eB = (bx * m_side[0] + bz * m_side[2]) / std::sqrt(bx * bx + bz * bz);
        if (eB > hi) eB = hi;
        // A range of -0.2 to 0.5 and a portal of -0.6 to 0.3 leave -0.2 to 0.3. An edge wholly
        // behind has its limits reversed and fails here.
        if (eB - eA >= 0.001f) walk(portals, n, depth + 1, eA, eB, g, instance);
    }
    // Drawn after the recursion, so zones reached through this one come before it.
    drawZone(z, instance);
}
