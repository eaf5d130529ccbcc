// Title images and the upgrade grid: a title shown while a key holds its id, the upgrade button of
// one kind and level with its badges, pulse and glide, and the manager that lays the eighteen buttons
// out in three rows of six and moves the highlight through them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"

class en2d;

class gaFrontendTitleAI : public enAI {
public:
    gaFrontendTitleAI() : enAI("gaFrontendTitleAI") {}

    enAI* create() const override { return new gaFrontendTitleAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;

    enName valueKey;
    int32_t imageId = 0;

private:
    void showIfChosen(enEgg* egg) const;
};

class gaFrontendUpgradeButtonAI : public enAI {
public:
    gaFrontendUpgradeButtonAI() : enAI("gaFrontendUpgradeButtonAI") {}
    ~gaFrontendUpgradeButtonAI() override;
    gaFrontendUpgradeButtonAI(const gaFrontendUpgradeButtonAI&) = delete;
    gaFrontendUpgradeButtonAI& operator=(const gaFrontendUpgradeButtonAI&) = delete;

    enAI* create() const override { return new gaFrontendUpgradeButtonAI(); }
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    /// Glides to the point and fades in.
    void setTarget(float x, float y, float z);
    /// The same, but the button is put there and shown at once.
    void placeAt(float x, float y, float z);
    /// The upgrade's key of the kind ("Bought", "Installed", "Image", "Available") for this button's
    /// row and level; empty for an index outside 1..18.
    std::string upgradeKey(const char* what) const;

    /// The buttons started so far and still alive, in the order they started (their entities' hatch order).
    static const std::vector<gaFrontendUpgradeButtonAI*>& started();

    static constexpr int32_t kRows = 3, kColumns = 6;
    static constexpr const char* kKinds[kRows] = {"Perf", "Susp", "Tyre"};

    bool enabled = true;
    int32_t index = 0;
    float phase = 0;
    float pulse = 0;
    enEggHandle entity;
    float target[3] = {0, 0, 0};
    bool shown = false;
    std::string carName;

private:
    void drawUpgrade(en2d* part, bool highlighted) const;
    void glide(en2d* part) const;
    void leaveStarted();
};

class gaFrontendUpgradeButtonManagerAI : public enAI {
public:
    gaFrontendUpgradeButtonManagerAI() : enAI("gaFrontendUpgradeButtonManagerAI") {}

    enAI* create() const override { return new gaFrontendUpgradeButtonManagerAI(); }
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    static constexpr int32_t kCells = gaFrontendUpgradeButtonAI::kRows * gaFrontendUpgradeButtonAI::kColumns;

    /// The grid place of a cell: x of its column and y of its row, relative to the cursor cell.
    static void cellPlace(int32_t row, int32_t column, float& x, float& y);

    bool firstUpdate = true;
    enEggHandle cells[kCells];
    int32_t cellIds[kCells] = {};
    int32_t cursorRow = 0, cursorColumn = 0;
    int32_t currentActive = 0, lastActive = 0;

private:
    /// The first slot of the cell's entity holding an upgrade button; null when none.
    gaFrontendUpgradeButtonAI* buttonAt(int32_t cell) const;
    void fillFromStartedButtons();
    void navigate();
};
