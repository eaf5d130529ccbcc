// enRenderLayerList: the one list, made on first use and kept for the whole run.
#include "engine/render/enRenderLayerList.h"

enRenderLayerList& enRenderLayerList::instance() {
    static enRenderLayerList* list = new enRenderLayerList();
    return *list;
}
