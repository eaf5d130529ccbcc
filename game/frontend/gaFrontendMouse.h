// The front end's mouse: one list of hit rectangles shared by every screen, the cursor sprite, hover,
// arrow highlights and slider drags.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enEggHandle.h"

class enAI;

struct gaMouseRect {
    float x = 0, y = 0;
    int32_t width = 0, height = 0;
};

/// One hit record; entities are held by handle, so a killed one reads as absent.
struct gaMouseRecord {
    enEggHandle entity;
    gaMouseRect rect;
    int32_t buttonSlot = -1;  // slot of the entity's standard button; -1: none, never clicked
    bool selectable = true;
    bool hasArrows = false;
    enEggHandle leftArrow, rightArrow;
    bool arrowHovered = false;
    int32_t hoveredArrow = -1;  // 0 left, 1 right
    gaMouseRect leftRect, rightRect;
};

struct gaFrontendMouseState {
    float x = 320.0f, y = 240.0f;
    int32_t hovered = -1;
    bool dragCaptured = false;
    bool cursorVisible = true;
    bool skipNextInput = false;
    enEggHandle cursor;
    std::vector<gaMouseRecord> records;
};

/// The state of the whole run.
gaFrontendMouseState& frontendMouse();

/// The cursor entity "MouseEntity", made once; it is not in group 0, so it survives screen changes.
void createMouseCursor();
void showMouseCursor(bool visible);
void updateMouseCursor();
void clearMouseTargets();
void addMouseButton(const char* entityName);
void addMouseButtonWithSize(const char* entityName, int32_t width, int32_t height);
/// The button behaviour counts only when it sits on the named entity.
void addMouseRect(const char* entityName, int32_t width, int32_t height, enAI* buttonBehaviour, float x, float y);
/// A drag target (a slider bar): hovering and dragging, no click.
void addMouseTarget(const char* entityName);
void addMouseArrowButton(const char* entityName, const char* leftArrowName, const char* rightArrowName);

/// For the screen base: the click part of readButtonInput. Answers true with the result when the mouse
/// decided this tick's input.
bool frontendMouseInput(int32_t& result);
