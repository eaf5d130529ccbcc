// gaLocal: the singleton; the text tables arrive with the UI widgets.
#include "engine/ui/gaLocal.h"

gaLocal& gaLocal::instance() {
    static gaLocal* table = new gaLocal();
    return *table;
}
