// The small behaviours of 2D shadow entities: a text shown in the en2d part (edit method en2d), and a
// projection that keeps the 2D part over the entity's 3D position (EGGs drawn in 2D).
#pragma once
#include <string>

#include "engine/core/enAI.h"

class wsEditorText2D : public enAI {
public:
    wsEditorText2D() : enAI("wsEditorText2D") {}
    enAI* create() const override { return new wsEditorText2D(); }
    /// Writes the text into the 2D part once, when the text is used.
    void update(enEgg* egg) override;
    float scale = 1.0f;
    std::string text = "Default";
    bool useText = false;

private:
    bool m_written = false;
};

class wsEditorScreenProjection : public enAI {
public:
    wsEditorScreenProjection() : enAI("wsEditorScreenProjection") {}
    enAI* create() const override { return new wsEditorScreenProjection(); }
    /// Places the 2D part where the 3D position shows through the first view, scaled by distance.
    void update(enEgg* egg) override;
    float scale = 320.0f;
};
