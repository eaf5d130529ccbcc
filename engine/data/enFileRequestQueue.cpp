// enFileRequestQueue: the singleton; the jobs arrive with the data files.
#include "engine/data/enFileRequestQueue.h"

enFileRequestQueue& enFileRequestQueue::instance() {
    static enFileRequestQueue* queue = new enFileRequestQueue();
    return *queue;
}
