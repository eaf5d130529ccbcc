// The 3D side of the EGG and marker editors: the cursor behaviour that flies the first view's camera
// and moves shadow entities of the edited list, the two cursor kinds and their holders, and the
// marker-list view behaviour.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enMatrix44.h"

class enController;
class enMarkerList;
class enKeyboard;
class wsToolWindow;

/// A value that heads for the target its input sets, at a rise and a fall rate.
struct wsSmoothedValue {
    float rise = 0, fall = 0, maximum = 0, minimum = 0, lastInput = 0, target = 0, value = 0;
    int direction = 0;
    void init(float rate, float lo, float hi) {
        rise = fall = rate;
        minimum = lo;
        maximum = hi;
        value = target = (lo + hi) * 0.5f;
        direction = 0;
    }
    /// a in -1..1.
    void setInput(float a);
    /// True while it moved.
    bool step(float dt);
};

/// The editor cursor behaviour (class "wsEditorCursor"): its editor's broker flag, the camera it
/// saved, the input it reads while the flag is true, the shadow entities and the selection.
class wsEditorCursor : public enAI {
public:
    static constexpr float kStep = 1.0f / 30.0f;
    enum Smoothed { FORWARD, UP, SIDE, YAW, PITCH, DISTANCE, ANGLE_X, ANGLE_Y, ANGLE_Z, kSmoothed };

    explicit wsEditorCursor(const char* flagKey);
    enAI* create() const override { return nullptr; }  // never registered: each editor makes its own
    void update(enEgg* egg) override;

    /// The editor's opening: flag true, "Editing/EditorsOpen" raised, the first view's camera saved.
    void startEditing();
    /// Its closing: flag false, "Editing/EditorsOpen" lowered but not below 0, the camera put back
    /// with its position row 0, 0, 0, 1.
    void stopEditing();

    // The four operations each cursor kind fills in.
    virtual void writeBack() = 0;
    virtual void refresh() = 0;
    virtual void focus(int32_t direction, int32_t index) = 0;
    virtual void rebuild() = 0;

    /// Copies the editor's selection; every shadow entity up to the selection's count shows again.
    void setSelection(const std::vector<bool>& bits);
    void clearSelection();
    void removeShadows();
    void setReceiver(wsToolWindow* window) { m_receiver = window; }
    void setEditMethod(int32_t method) { m_editMethod = method; }
    void setList(enName list) { m_list = list; }
    enName list() const { return m_list; }

    int32_t counter() const { return m_counter; }
    int32_t moveSpeed() const { return m_speed; }
    float distance() const { return m_distance; }
    const std::vector<enEggHandle>& shadows() const { return m_shadows; }
    bool built() const { return m_built; }
    const std::vector<bool>& selection() const { return m_selection; }
    const enMatrix44& savedCamera() const { return m_savedCamera; }
    /// The rotation of a yaw about y followed by a pitch about the turned x axis.
    static enMatrix44 cameraRotation(float yaw, float pitch);

protected:
    void send(int n);
    void placeCamera(const enVector3& target);
    /// The camera 10 units from the point in the direction's way (see the editors' "&Camera" menus),
    /// turned towards it; its forward row is kept.
    void lookFrom(int32_t direction, const enVector3& at);

    enName m_flagKey;
    enName m_list;
    int32_t m_editMethod = 0;
    bool m_draw2d = false;  // the first selected EGG draws its 3D part in 2D
    wsToolWindow* m_receiver = nullptr;
    enMatrix44 m_savedCamera = enMatrix44::identity();
    bool m_firstTick = true;
    enEgg* m_cursor = nullptr;
    enController* m_controller = nullptr;
    enKeyboard* m_keyboard = nullptr;
    int32_t m_speed = 1;
    wsSmoothedValue m_values[kSmoothed];
    int32_t m_counter = 0;
    float m_yaw = 0.0f, m_pitch = 0.0f, m_distance = -10.0f;
    enVector3 m_forward{0, 0, 1};
    std::vector<enEggHandle> m_shadows;
    bool m_built = false;
    std::vector<bool> m_selection;
};

/// The EGG editor's cursor: one shadow entity per descriptor of its list.
class wsEggEditorCursor : public wsEditorCursor {
public:
    wsEggEditorCursor() : wsEditorCursor("Editing/Eggs") {}
    void writeBack() override;
    void refresh() override;
    void focus(int32_t direction, int32_t index) override;
    void rebuild() override;
    void setCursorEntity(enEgg* egg) { m_cursorEntity = enEggHandle(egg); }

private:
    enEggDescriptorList* descriptors() const;
    enEggHandle m_cursorEntity;
};

/// The cursor entity and its behaviour, built once per editor start.
class wsEggCursorHolder {
public:
    /// A new entity "enCursorEgg" at 0, 0, 0 with the behaviour in slot 0 and a 2D part.
    void build();
    /// Kills the entity (its behaviour goes with it).
    void destroy();
    wsEggEditorCursor* cursor() const { return m_cursor; }
    enEgg* entity() const { return m_entity.get(); }
    bool built() const { return m_built; }

private:
    enEggHandle m_entity;
    wsEggEditorCursor* m_cursor = nullptr;  // owned by the entity's slot 0
    bool m_built = false;
};

/// The marker editor's cursor: one shadow entity per marker of its list.
class wsMarkerEditorCursor : public wsEditorCursor {
public:
    wsMarkerEditorCursor() : wsEditorCursor("Editing/Markers") {}
    void writeBack() override;
    void refresh() override;
    void focus(int32_t direction, int32_t index) override;
    void rebuild() override;
    void setCursorEntity(enEgg* egg) { m_cursorEntity = enEggHandle(egg); }
    static constexpr const char* kModel = "markers\\green_marker";

private:
    enMarkerList* markers() const;
    enEggHandle m_cursorEntity;
};

/// The entity "enCursor" at 0, 0, 0 with the marker cursor in slot 0.
class wsMarkerCursorHolder {
public:
    void build();
    void destroy();
    wsMarkerEditorCursor* cursor() const { return m_cursor; }
    enEgg* entity() const { return m_entity.get(); }
    bool built() const { return m_built; }

private:
    enEggHandle m_entity;
    wsMarkerEditorCursor* m_cursor = nullptr;  // owned by the entity's slot 0
    bool m_built = false;
};

/// Draws a marker list with the debug-draw list: kind 1 a closed red loop, 2 an open red line,
/// 3 white triangles of three markers, 4 white quads of four (alpha 0.5).
class wsMarkerGfxView : public enAI {
public:
    wsMarkerGfxView() : enAI("wsMarkerGfxView") {}
    enAI* create() const override { return new wsMarkerGfxView(); }
    void readProperties(enEgg* egg, enXmlNode* element) override;
    enXmlNode* writeProperties() const override;
    void update(enEgg* egg) override;
    enName list;
    int32_t kind = 1;
};

/// The shortest-arc rotation turning unit vector a onto unit vector b, as a 4x4 with no position.
enMatrix44 wsShortestArc(const enVector3& a, const enVector3& b);
