// Option choosers over a broker string list: the multistate (sideways steps, paths up and down, lock
// and force update) and the simple multistate (one axis, optionally a carousel).
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enBrokerValue.h"
#include "engine/core/enName.h"

/// What both choosers share: the list, index and text keys, the arrow keys and the slot-0 colouring.
class gaMultistateBase : public enAI {
public:
    explicit gaMultistateBase(const char* className) : enAI(className) {}

    /// The current text and the two arrow keys from the index and the list; nothing without a list.
    void refresh();

    int32_t buttonId = 0;
    enName listKey, valueKey, textKey;
    enStringList* list = nullptr;  // not owned
    std::string leftArrowKey, rightArrowKey;

protected:
    virtual bool carouselArrows() const { return false; }
    /// Fetches the list again; true when its pointer changed.
    bool fetchList();
    void buildArrowKeys(enEgg* egg);
    int32_t index() const;
    int32_t count() const { return list ? int32_t(list->size()) : 0; }
    /// Sets the index, the current text and refreshes.
    void choose(int32_t i);
    /// Drives the text widget in slot 0 with the state and its colour.
    static void colourSlot0(enEgg* egg, int32_t state, const float colour[4]);
};

class gaFrontendMultistateAI : public gaMultistateBase {
public:
    gaFrontendMultistateAI() : gaMultistateBase("gaFrontendMultistateAI") {}

    enAI* create() const override { return new gaFrontendMultistateAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    void stepLeft();
    void stepRight();

    int32_t upPath = 0, downPath = 0;
    enName forceKey, lockKey;
    bool enabled = true;
    bool highlightChange = true;
    bool clearControl = true;
    bool configured = false;

private:
    bool locked() const;
};

class gaFrontendSimpleMultistateAI : public gaMultistateBase {
public:
    gaFrontendSimpleMultistateAI() : gaMultistateBase("gaFrontendSimpleMultistateAI") {}

    enAI* create() const override { return new gaFrontendSimpleMultistateAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    void stepBack(bool mayRefuseAloud);
    void stepForward(bool mayRefuseAloud);

    bool leftRight = true;
    bool carousel = false;

protected:
    bool carouselArrows() const override { return carousel; }
};
