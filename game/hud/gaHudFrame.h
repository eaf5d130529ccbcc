// What every HUD behaviour shares: the "Hud No" property, the shown car and its output record, the layer
// test, the displayed speed and time texts, and the text widget in slot 0 that a HUD behaviour drives.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/enName.h"

class enAI;
class enEgg;
class enXmlNode;
class gaHudAiLayout;
class gaVehicleOutputData;
struct gaVehicleParams;

namespace gaHudFrame {

constexpr float kKmhPerMs = 2.0571427f;  // the display scale the dials are laid out for
constexpr float kMphPerKmh = 0.621f;
constexpr float kTimeCap = 6000.0f;  // seconds; from here on the fixed cap text shows
constexpr const char* kTimeCapText = "99'59.99";
constexpr const char* kLagCapText = "00'00.00";

/// A property record named `recordName` holding only "Hud No"; the caller owns it.
enXmlNode* writeHudNoRecord(const char* recordName, int32_t hudNo);
/// The shared read of the behaviours whose only property is "Hud No"; a miss keeps 0.
void readHudNoProperty(enXmlNode* element, int32_t& hudNo);

/// The car a HUD shows ("Hud/Hud%d/PlayerID"); 0 for a HUD outside the race key table.
int32_t shownCar(int32_t hudNo);
/// A network game runs (the session's network-game flag).
bool networkGame();
/// The player whose layers a HUD showing the car tests: the car, but 0 in a network game.
int32_t layerPlayer(int32_t shownCar);
/// "Car%d"; the empty name for a car outside the race key table.
enName carKey(int32_t car);
/// The output record stored under "Car%d", or null (no car yet, another type, car outside the table).
gaVehicleOutputData* outputRecord(int32_t car);
/// The car's entity ("Car%d"), or null.
enEgg* carEntity(int32_t car);
/// The car index an entity name carries from its fourth character on ("Hud1Speedo" gives 1); 0 for a
/// name under four characters or without a number there.
int32_t carIndexFromName(const char* name);

/// The default parameter set with the descriptor of "Race/Car%d/CarName" applied; false when the car
/// has no descriptor (the defaults stay).
bool applyCarParams(int32_t car, gaVehicleParams& params);
/// idle + (top - idle) x rev fraction, from the set's idle and top engine speeds (rpm).
float engineRpm(const gaVehicleParams& params, float revFraction);
/// The entity's name, or "" (never null).
const char* entityName(const enEgg* egg);
/// A scale, resolution or span that divides: its inverse, or 0 with one line naming the entity and the
/// property when it is 0 or not finite.
float inverseOrZero(float value, const char* who, const enEgg* egg, const char* property);

/// The layout behaviour in slot 0 of "HudManager", or null.
gaHudAiLayout* findLayout();
/// The layer test: an entity in the player's overlay group asks the overlay layer, any other the
/// player layer. False without a layout.
bool layerVisible(const enEgg* egg, const gaHudAiLayout* layout, int32_t layerPlayer);

/// "Sorn/SpeedUnits" is 0: the HUD shows miles per hour.
bool speedInMph();
/// Forward speed in m/s as the HUD shows it (km/h or mph); negative and non-finite speeds show as 0.
float displayedSpeed(float metresPerSecond, bool mph);

/// "%d'%.2d.%.2d" of minutes, seconds and hundredths, each truncated; a time of 6000 s or more (or
/// not finite) shows `cap`.
std::string timeText(float seconds, const char* cap = kTimeCapText);
/// The time text of |seconds| after "+" (above 0) or "-" (below 0); zero has no sign.
std::string signedTimeText(float seconds);

/// The 2D part shows one image of the bank (its records cleared first); nothing without a part.
void showImage(enEgg* egg, enName bank, int32_t index);
/// Sets or clears the 2D part's visible bit.
void setVisible2d(enEgg* egg, bool visible);
/// The broker key "Race/Car%d/<tail>"; the empty name for a car outside the race key table.
enName raceCarKey(int32_t car, const char* tail);

/// Sets the entity's 2D part's blend flag (additive drawing).
void setBlend(enEgg* egg);

}  // namespace gaHudFrame

/// The text widget in slot 0 of a HUD entity (the plain or the block text), driven by the HUD behaviour
/// in another slot. Every call does nothing when slot 0 holds no text widget.
class gaHudText {
public:
    gaHudText() = default;
    explicit gaHudText(enEgg* egg) { bind(egg); }
    /// Finds the widget in slot 0 of the entity; answers whether there is one.
    bool bind(enEgg* egg);
    bool bound() const { return m_plain || m_block; }

    void setText(const char* text);
    void setText(const std::string& text) { setText(text.c_str()); }
    void setTextId(int32_t group, int32_t id);
    void clear();
    void setAlpha(float alpha);
    void setScale(float scale);
    void setColour(float r, float g, float b, float a);
    void setFont(int32_t font);
    void setPosition(float x, float y);

private:
    class enUIText* m_plain = nullptr;
    class enUIFormattedTextAI* m_block = nullptr;
};
