// The EGG editor's help line: a small 2D text behaviour showing a broker string list in its
// entity's font, with the text widget's properties.
#pragma once
#include <string>

#include "engine/core/enAI.h"

class wsEditorHelpText : public enAI {
public:
    wsEditorHelpText() : enAI("wsEditorHelpText") {}
    enAI* create() const override { return new wsEditorHelpText(); }
    void readProperties(enEgg* egg, enXmlNode* element) override;
    enXmlNode* writeProperties() const override;
    /// Writes the list's lines into the entity's 2D part when the list changed.
    void update(enEgg* egg) override;

    int32_t fontNo = 505;
    enName textKey;  // "Text*": the broker string list shown
    float colour[3] = {1, 1, 1};
    int32_t justifyX = 0, justifyY = 0;
    float scale = 1.0f;
    bool eolAtSpace = false;
    int32_t eolSpaceNo = 1;
    std::string hotkey = "H";
    std::string shown;  // the text last written

private:
    int32_t m_counter = -1;
};
