// Small operations the mode, track and car screens share: entities by name, their frames, texts and
// visibility, the button manager, open modes, and scope-0 keys made with a default when missing.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class enEgg;
class gaFrontendMenuButtonManagerAI;

namespace gaFEScreenHelpers {
/// The named entity when it exists and is alive; null otherwise.
enEgg* liveEntity(const char* name);
/// The entity's 2D part shows only image `frame` of its bank; nothing without entity or part.
void showFrame(const char* name, int32_t frame);
/// The text of the entity's first text widget (plain or formatted); nothing when it has none.
void setText(const char* name, const char* text);
/// The visible bit of the entity's 2D part.
void setShown(const char* name, bool shown);
/// The navigation of the entity's standard button (0 for no move); nothing when it has none.
void setPaths(const char* name, int32_t up, int32_t right, int32_t down, int32_t left);
/// The enabled flag of the entity's standard button; nothing when it has none.
void setButtonEnabled(const char* name, bool enabled);
/// The menu list on "ButtonManager", or null.
gaFrontendMenuButtonManagerAI* buttonManager();
/// "UI/Active" := `first` when it holds -1 (no remembered button).
void defaultActive(int32_t first);
/// A progress mode 0..8 counts as open when its opened key is set or the cheat that opens every mode is.
bool isModeOpen(int32_t mode);
/// The int under the key, created as `fallback` with scope 0 when missing.
int32_t intKey(enName key, int32_t fallback);
bool boolKey(enName key, bool fallback);
/// Sets the int and keeps it across scene changes.
void setIntKept(enName key, int32_t value);
void setBoolKept(enName key, bool value);
/// The attract test or scripted-input flag of the front end ("Frontend/AttractTest", "Frontend/ScriptedInput").
bool attractTest();
bool scriptedInput();
}  // namespace gaFEScreenHelpers
