// enContactScratch: classification, then the order every stage follows.
#include "engine/physics/enContactScratch.h"

#include "engine/physics/enContactList.h"

void enContactScratch::prepare(enContactList& list, float threshold) {
    list.classify(threshold);
    list.sortByTimeValue();
}
