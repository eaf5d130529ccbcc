// gaHudAiLayout: the class name and a fresh copy; nothing else yet.
#include "game/hud/gaHudAiLayout.h"

gaHudAiLayout::gaHudAiLayout() : enAI("gaHudAiLayout") {}

enAI* gaHudAiLayout::create() const { return new gaHudAiLayout(); }
