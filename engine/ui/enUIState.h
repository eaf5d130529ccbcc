// The UI state keys through which a screen's widgets agree on the highlighted button and the navigation code.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

/// Navigation codes of "UI/Control", "UI/LastControl" and "UI/RawControl". 6 is never produced.
enum enUICode : int32_t {
    EN_UI_NONE = 0,
    EN_UI_DOWN = 1,
    EN_UI_LEFT = 2,
    EN_UI_RIGHT = 3,
    EN_UI_SELECT = 4,
    EN_UI_BACK = 5,
    EN_UI_UP = 7,
    EN_UI_LEFT_HELD = 8,
    EN_UI_RIGHT_HELD = 9,
    EN_UI_UP_HELD = 10,
    EN_UI_DOWN_HELD = 11,
};

class enUIState {
public:
    static enUIState& instance();

    int32_t active() const;
    /// Nothing in the engine writes it: 0 unless data set it.
    int32_t lastActive() const;
    int32_t control() const;
    int32_t lastControl() const;
    int32_t rawControl() const;
    int32_t numButtons() const;
    void setActive(int32_t v);
    void setControl(int32_t v);
    void setLastControl(int32_t v);
    void setRawControl(int32_t v);
    void setNumButtons(int32_t v);

    /// "UI%d/%s" of the index and name, interned.
    enName makeWidgetKey(int32_t index, const char* name) const;
    bool isSelected(int32_t index) const;
    void setSelected(int32_t index, bool on);

    // The keys, interned once.
    static enName keyActive();
    static enName keyLastActive();
    static enName keyControl();
    static enName keyLastControl();
    static enName keyRawControl();
    static enName keyNumButtons();
    static enName keyEnabled();
    static enName keySliderChanged();
    static enName keyMultistateChanged();
    static enName keyChangeTo();
    /// The int key "Editing/EditorsOpen": above 0, widgets do nothing.
    static enName keyEditorsOpen();

private:
    enUIState() = default;
};
