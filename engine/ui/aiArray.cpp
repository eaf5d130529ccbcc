// aiArray: passes start and update on to its behaviours in order.
#include "engine/ui/aiArray.h"

void aiArray::update(enEgg* egg) {
    for (const std::unique_ptr<enAI>& behaviour : m_behaviours) behaviour->update(egg);
}

void aiArray::start(enEgg* egg) {
    for (const std::unique_ptr<enAI>& behaviour : m_behaviours) behaviour->start(egg);
}

void aiArray::add(enAI* behaviour) {
    if (behaviour) m_behaviours.emplace_back(behaviour);
}
