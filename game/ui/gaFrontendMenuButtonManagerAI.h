// The menu button list of a front-end screen: numbers its rows, shows a window of six around the
// highlight, scrolls it and shows arrows when rows lie outside it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"

class gaMenuArrow;
class gaFrontendMenuButtonAI;

class gaFrontendMenuButtonManagerAI : public enAI {
public:
    gaFrontendMenuButtonManagerAI();
    ~gaFrontendMenuButtonManagerAI() override;

    enAI* create() const override { return new gaFrontendMenuButtonManagerAI(); }
    enXmlNode* writeProperties() const override;
    void update(enEgg* egg) override;
    /// Makes the up and down arrows.
    void start(enEgg* egg) override;

    void reset();
    /// Nothing when no entity has the name or it has no 2D part.
    void addButton(enName name, bool enabled);
    /// Moves the whole row column by the vector (kept until reset).
    void setRowOffset(float x, float y, float z);

    int32_t count() const { return m_count; }
    int32_t first() const { return m_first; }
    gaMenuArrow* upArrow() const { return m_up.get(); }
    gaMenuArrow* downArrow() const { return m_down.get(); }

    static gaFrontendMenuButtonAI* buttonOf(enEgg* egg);

private:
    void layoutWindow(bool placeAtOnce);

    std::vector<enEggHandle> m_rows;
    int32_t m_count = 0;
    int32_t m_highlighted = 0;
    int32_t m_lastHighlighted = 0;
    int32_t m_first = 0;
    float m_base[3] = {0, 0, 0};
    std::unique_ptr<gaMenuArrow> m_down, m_up;
};
