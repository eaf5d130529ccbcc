// enUIState: the UI keys read and written through the broker.
#include "engine/ui/enUIState.h"

#include <cstdio>

#include "engine/core/enBroker.h"

// Gives typed access to the UI state that lives in the broker. The object holds no values of its
// own: a getter or setter fetches its key and goes straight to the broker, so a value written
// there by other code is seen at the next read. The fixed keys are function-local statics,
// interned at the first call, so they can be used without regard to the order in which globals are
// initialised. Per-button flags go through makeWidgetKey, which builds its key anew at each call.
enUIState& enUIState::instance() {
    static enUIState s;
    return s;
}

enName enUIState::keyActive() { static const enName k("UI/Active"); return k; }
enName enUIState::keyLastActive() { static const enName k("UI/LastActive"); return k; }
enName enUIState::keyControl() { static const enName k("UI/Control"); return k; }
enName enUIState::keyLastControl() { static const enName k("UI/LastControl"); return k; }
enName enUIState::keyRawControl() { static const enName k("UI/RawControl"); return k; }
enName enUIState::keyNumButtons() { static const enName k("UI/NumButtons"); return k; }
enName enUIState::keyEnabled() { static const enName k("UI/Enabled"); return k; }
enName enUIState::keySliderChanged() { static const enName k("UI/SliderChanged"); return k; }
enName enUIState::keyMultistateChanged() { static const enName k("UI/MultistateChanged"); return k; }
enName enUIState::keyChangeTo() { static const enName k("UI/ChangeTo"); return k; }
enName enUIState::keyEditorsOpen() { static const enName k("Editing/EditorsOpen"); return k; }

int32_t enUIState::active() const { return enBroker::instance().getInt(keyActive()); }
int32_t enUIState::lastActive() const { return enBroker::instance().getInt(keyLastActive()); }
int32_t enUIState::control() const { return enBroker::instance().getInt(keyControl()); }
int32_t enUIState::lastControl() const { return enBroker::instance().getInt(keyLastControl()); }
int32_t enUIState::rawControl() const { return enBroker::instance().getInt(keyRawControl()); }
int32_t enUIState::numButtons() const { return enBroker::instance().getInt(keyNumButtons()); }
void enUIState::setActive(int32_t v) { enBroker::instance().setInt(keyActive(), v); }
void enUIState::setControl(int32_t v) { enBroker::instance().setInt(keyControl(), v); }
void enUIState::setLastControl(int32_t v) { enBroker::instance().setInt(keyLastControl(), v); }
void enUIState::setRawControl(int32_t v) { enBroker::instance().setInt(keyRawControl(), v); }
void enUIState::setNumButtons(int32_t v) { enBroker::instance().setInt(keyNumButtons(), v); }

// Index 3 with "Selected" gives "UI3/Selected"; a null name gives "UI3/". Text past 127 characters
// is cut, so long names that differ only after the cut would share one key.
enName enUIState::makeWidgetKey(int32_t index, const char* name) const {
    char text[128];
    std::snprintf(text, sizeof text, "UI%d/%s", index, name ? name : "");
    return enName(text);
}

bool enUIState::isSelected(int32_t index) const { return enBroker::instance().getBool(makeWidgetKey(index, "Selected")); }

// Touches the flag of this index alone. Moving the highlight therefore takes a second call to
// clear the old button, and "UI/Active" is set separately.
void enUIState::setSelected(int32_t index, bool on) { enBroker::instance().setBool(makeWidgetKey(index, "Selected"), on); }
