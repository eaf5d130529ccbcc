// enMarkerListRegistry: the one registry, kept until exit.
#include "engine/core/enMarkerList.h"

enMarkerListRegistry& enMarkerListRegistry::instance() {
    static enMarkerListRegistry* registry = new enMarkerListRegistry();
    return *registry;
}
