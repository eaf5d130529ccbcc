// wsEditorCursor, the EGG cursor and its holder, the marker-list view and the shortest-arc rotation.
#include "tools/wsEditorCursor.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enBroker.h"
#include "engine/core/enDebugDraw.h"
#include "engine/core/enEgg.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enMathUtil.h"
#include "engine/core/enMatrix33.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enQuat.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "tools/wsEditorShadowViews.h"
#include "tools/wsToolWindows.h"

namespace {
// Counts the open editors in the broker; startEditing raises it and stopEditing lowers it.
const enName kEditorsOpen("Editing/EditorsOpen");
constexpr float kHalfPi = 1.5707963705062866f;
constexpr float kDeadZone = 0.2f;

// Removes the first 0.2 of stick travel without a jump at its edge: 0.2 gives 0, 0.6 gives 0.5 and
// 1 gives 1. The factor 1.25 is 1 / (1 - 0.2), so it depends on kDeadZone.
float deadZone(float v) {
    const float a = std::fabs(v);
    if (a < kDeadZone) return 0.0f;
    const float out = (a - kDeadZone) * 1.25f;  // the rest of the travel spread over 0..1
    return v < 0.0f ? -out : out;
}

enVector3 rowOf(const enMatrix44& m, int i) { return m.row(i); }
// Writes three components and leaves the fourth column alone. Row 3 is the translation, so callers
// that build a new matrix set m[3][3] themselves.
void setRow(enMatrix44& m, int i, const enVector3& v) {
    m.m[i][0] = v.x;
    m.m[i][1] = v.y;
    m.m[i][2] = v.z;
}
}  // namespace

// Maps an input of -1 to 1 onto the range and only sets a target; step moves the value there. With
// limits of -50 and 50, an input of 0.5 gives -50 + 0.75 * 100 = 25, and 0 gives the middle.
void wsSmoothedValue::setInput(float a) {
    lastInput = a;
    target = minimum + (a + 1.0f) / 2.0f * (maximum - minimum);
    direction = target > value ? 1 : (target < value ? -1 : 0);
}

// Moves at the rise or fall rate and stops exactly on the target instead of overshooting. The tick
// that arrives still answers true; a value at rest answers false.
bool wsSmoothedValue::step(float dt) {
    if (direction == 1) {
        value += dt * rise;
        if (value >= target) value = target, direction = 0;
        return true;
    }
    if (direction == -1) {
        value -= dt * fall;
        if (value <= target) value = target, direction = 0;
        return true;
    }
    return false;
}

// The limits are symmetric about zero, so the zero input that update gives first in each tick lets
// a released control glide back to rest. The first loop relies on FORWARD to SIDE being
// consecutive in the enumeration.
wsEditorCursor::wsEditorCursor(const char* flagKey) : enAI("wsEditorCursor"), m_flagKey(flagKey) {
    for (int i = FORWARD; i <= SIDE; ++i) m_values[i].init(50.0f, -50.0f, 50.0f);
    for (int i : {YAW, PITCH, ANGLE_X, ANGLE_Y, ANGLE_Z}) m_values[i].init(kHalfPi, -kHalfPi, kHalfPi);
    m_values[DISTANCE].init(30.0f, -60.0f, 60.0f);
}

// Setting the flag is what lets update run. Pair each call with one stopEditing: a second start
// would count the editor twice and overwrite the saved camera with the editing one.
void wsEditorCursor::startEditing() {
    enBroker& broker = enBroker::instance();
    broker.setBool(m_flagKey, true);
    broker.setInt(kEditorsOpen, broker.exists(kEditorsOpen) ? broker.getInt(kEditorsOpen) + 1 : 1);
    m_savedCamera = enViewSet::instance().view(0).transform;
}

void wsEditorCursor::stopEditing() {
    enBroker& broker = enBroker::instance();
    broker.setBool(m_flagKey, false);
    // Held at zero, so a stop without a matching start cannot make the count negative.
    broker.setInt(kEditorsOpen, std::max(broker.getInt(kEditorsOpen) - 1, 0));
    enMatrix44 camera = m_savedCamera;
    // Only the rotation of the saved camera comes back; its position is put at the origin.
    camera.m[3][0] = camera.m[3][1] = camera.m[3][2] = 0.0f;
    camera.m[3][3] = 1.0f;
    enViewSet::instance().view(0).transform = camera;
}

void wsEditorCursor::send(int n) {
    if (m_receiver) m_receiver->sendUser(n);
}

// Sets the visibility bits again, because the blink may have just hidden a shadow that is no
// longer selected. The bits may be longer or shorter than the shadow list, so only the common part
// is touched.
void wsEditorCursor::setSelection(const std::vector<bool>& bits) {
    m_selection = bits;
    const size_t n = std::min(bits.size(), m_shadows.size());
    for (size_t i = 0; i < n; ++i)
        if (enEgg* e = m_shadows[i].get()) {
            e->part3d()->flags3d |= 1;
            if (e->part2d()) e->part2d()->flags2d |= 1;
        }
}

// Keeps the length, which update compares with the number of shadows before it moves a selection.
void wsEditorCursor::clearSelection() { std::fill(m_selection.begin(), m_selection.end(), false); }

// A shadow may already be gone, in which case its handle yields null and is passed over. Clearing
// m_built marks the shadows as needing a rebuild.
void wsEditorCursor::removeShadows() {
    for (enEggHandle& h : m_shadows)
        if (enEgg* e = h.get()) e->kill();
    m_shadows.clear();
    m_built = false;
}

// Row 2 of the result is (-cos pitch * sin yaw, sin pitch, cos pitch * cos yaw). At zero angles it
// is (0, 0, 1), and at a yaw of half pi it is (-1, 0, 0).
enMatrix44 wsEditorCursor::cameraRotation(float yaw, float pitch) {
    // Row vectors: the pitch turns the local frame first, the yaw then turns the result.
    const float cp = std::cos(pitch), sp = std::sin(pitch), cy = std::cos(yaw), sy = std::sin(yaw);
    enMatrix44 p = enMatrix44::identity(), y = enMatrix44::identity(), out;
    p.m[1][1] = cp, p.m[1][2] = -sp, p.m[2][1] = sp, p.m[2][2] = cp;
    y.m[0][0] = cy, y.m[0][2] = sy, y.m[2][0] = -sy, y.m[2][2] = cy;
    enMatrix44::multiply(p, y, out);
    return out;
}

// Puts the camera on the target with the current angles first and then dollies it by m_distance,
// so it orbits the target. m_forward keeps row 2 for the next tick's movement.
void wsEditorCursor::placeCamera(const enVector3& target) {
    enView& view = enViewSet::instance().view(0);
    enMatrix44 t = cameraRotation(m_yaw, m_pitch);
    setRow(t, 3, target);
    t.m[3][3] = 1.0f;
    view.transform = t;
    m_forward = rowOf(t, 2);
    view.dolly(m_distance);
}

// One tick: blink the selection, turn input into targets, move or turn with the current values,
// step the values, send commands and place the camera. Movement uses the values as the last tick
// left them, so new input shows one tick later.
void wsEditorCursor::update(enEgg* egg) {
    if (!enBroker::instance().getBool(m_flagKey)) return;
    if (m_firstTick) {
        m_firstTick = false;
        m_cursor = egg;
        m_controller = enInputManager::instance().controller(0);
        m_keyboard = enInputManager::instance().keyboard;
    }
    enController& pad = *enInputManager::instance().controller(0);
    enKeyboard& keys = *enInputManager::instance().keyboard;

    // Selection blink: every fifth tick the selected shadows change visibility.
    if (m_counter == 0) {
        const size_t n = std::min(m_selection.size(), m_shadows.size());
        for (size_t i = 0; i < n; ++i) {
            if (!m_selection[i]) continue;
            enEgg* e = m_shadows[i].get();
            if (!e) continue;
            if (m_editMethod == 1 && e->part2d()) e->part2d()->flags2d ^= 1;
            else e->part3d()->flags3d ^= 1;
        }
    }
    // Every axis starts the tick at rest, and the branches below override only those in use.
    // Without this, a released key would keep its last target.
    for (wsSmoothedValue& v : m_values) v.setInput(0.0f);
    if (keys.charPressed('1')) m_speed = std::max(m_speed - 1, 1);
    if (keys.charPressed('2')) m_speed = std::min(m_speed + 1, 50);

    const float ax0 = deadZone(pad.axis(0)), ax1 = deadZone(pad.axis(1)), ax2 = deadZone(pad.axis(2)), ax3 = deadZone(pad.axis(3));
    bool anySelected = std::find(m_selection.begin(), m_selection.end(), true) != m_selection.end();
    const bool cursorKeys = keys.shiftHeld();   // move the cursor entity
    const bool rotateKeys = keys.controlHeld(); // turn the selection
    const bool commandKeys = keys.spaceHeld();  // the cursor's commands
    const float speed = float(m_speed);
    enEgg* cursor = m_cursor;

    // The camera and movement controls apply only to 3D editing; the commands further down work in
    // both modes.
    if (m_editMethod == 0 && !m_draw2d) {
        // Camera.
        if (pad.buttonHeld(6)) {
            // While button 6 is held the sticks steer the camera and the keypad is ignored.
            m_values[PITCH].setInput(-ax1);
            m_values[YAW].setInput(ax0);
            m_values[DISTANCE].setInput(ax2);
        } else {
            if (keys.padDigitHeld(2)) m_values[PITCH].setInput(-1.0f);
            if (keys.padDigitHeld(8)) m_values[PITCH].setInput(1.0f);
            if (keys.padDigitHeld(4)) m_values[YAW].setInput(1.0f);
            if (keys.padDigitHeld(6)) m_values[YAW].setInput(-1.0f);
            if (keys.padPlusHeld()) m_values[DISTANCE].setInput(-1.0f);
            if (keys.padMinusHeld()) m_values[DISTANCE].setInput(1.0f);
        }
        const enMatrix44& camera = enViewSet::instance().view(0).transform;
        // Forward is flattened to the ground plane so that a pitched camera does not lift or sink
        // what it moves. Height changes only through UP, along the world's Y axis.
        enVector3 flatForward = enVector3::normalizeOrZero({m_forward.x, 0.0f, m_forward.z}, 0.0);
        const enVector3 right = rowOf(camera, 0);
        const enVector3 up{0.0f, 1.0f, 0.0f};
        auto moveBy = [&](enEgg* e) {
            if (!e) return;
            enMatrix44& t = e->part3d()->transform;
            const enVector3 d = flatForward * (m_values[FORWARD].value * kStep) + up * (m_values[UP].value * kStep) +
                                right * (m_values[SIDE].value * kStep);
            t.m[3][0] += d.x, t.m[3][1] += d.y, t.m[3][2] += d.z;
        };
        // Moves the cursor entity alone and leaves the selected shadows in place, but only while
        // something is selected. Otherwise the test falls through to the next branches.
        if ((pad.buttonHeld(4) || cursorKeys) && anySelected) {
            float f = -ax1, s = ax0, u = 0.0f;
            if (cursorKeys) {
                f = keys.charHeld('w') ? 1.0f : (keys.charHeld('s') ? -1.0f : 0.0f);
                s = keys.charHeld('d') ? 1.0f : (keys.charHeld('a') ? -1.0f : 0.0f);
            }
            m_values[FORWARD].setInput(f);
            m_values[SIDE].setInput(s);
            m_values[UP].setInput(u);
            if (cursor) moveBy(cursor);
        } else if (pad.buttonHeld(5) || rotateKeys) {
            float px = -ax1, py = ax0, pz = ax3;
            if (rotateKeys) {
                px = keys.charHeld('w') ? 1.0f : (keys.charHeld('s') ? -1.0f : 0.0f);
                py = keys.charHeld('a') ? 1.0f : (keys.charHeld('d') ? -1.0f : 0.0f);
                pz = keys.padDigitHeld(4) ? -1.0f : (keys.padDigitHeld(6) ? 1.0f : 0.0f);
            }
            m_values[ANGLE_X].setInput(px);
            m_values[ANGLE_Y].setInput(py);
            m_values[ANGLE_Z].setInput(pz);
            // The smoothed angles are rates in radians, so this gives the turn of one step in
            // degrees. Note the order below: ANGLE_Z is passed before ANGLE_Y.
            const float toDegrees = 57.29578f * kStep;
            enPositionAngles a{0, 0, 0, m_values[ANGLE_X].value * toDegrees, m_values[ANGLE_Z].value * toDegrees,
                               m_values[ANGLE_Y].value * toDegrees};
            enMatrix44 turn;
            positionAnglesToMatrix(a, turn);
            const size_t n = std::min(m_selection.size(), m_shadows.size());
            for (size_t i = 0; i < n; ++i)
                if (m_selection[i])
                    if (enEgg* e = m_shadows[i].get()) enMatrix44::multiplyRotation(e->part3d()->transform, turn, e->part3d()->transform);
        } else if (!commandKeys) {
            float s = ax0, u = 0.0f, f = -ax1;
            if (keys.charHeld('a')) s = -speed;
            if (keys.charHeld('d')) s = speed;
            if (keys.charHeld('w')) f = speed;
            if (keys.charHeld('s')) f = -speed;
            if (keys.charHeld('q')) u = speed;
            if (keys.charHeld('z')) u = -speed;
            m_values[SIDE].setInput(std::clamp(s, -1.0f, 1.0f));
            m_values[UP].setInput(std::clamp(u, -1.0f, 1.0f));
            m_values[FORWARD].setInput(std::clamp(f, -1.0f, 1.0f));
            // Moves only when there is one selection bit per shadow; after a change in the list
            // the two can differ until a new selection arrives.
            if (m_selection.size() == m_shadows.size() && !m_shadows.empty()) {
                enEgg* first = nullptr;
                for (size_t i = 0; i < m_shadows.size(); ++i)
                    if (m_selection[i]) {
                        enEgg* e = m_shadows[i].get();
                        moveBy(e);
                        if (!first) first = e;
                    }
                // The cursor jumps to the first selected shadow, and since the camera orbits the
                // cursor, the view follows the selection.
                if (first && cursor) setRow(cursor->part3d()->transform, 3, first->part3d()->transform.row(3));
            }
        }
    }

    bool moved = false;
    // The |= does not short-circuit, so each value is stepped even after one has reported
    // movement. The message 7 also goes out when only the camera values moved.
    for (wsSmoothedValue& v : m_values) moved |= v.step(kStep);
    if (moved) send(7);

    if (pad.buttonPressed(2) || keys.insertPressed()) send(1);
    if (pad.buttonPressed(0) || keys.deletePressed()) send(2);
    if (pad.buttonPressed(15) || (commandKeys && keys.charPressed('a'))) send(6);
    if (pad.buttonPressed(13) || (commandKeys && keys.charPressed('d'))) send(5);
    if (pad.buttonPressed(14) || (commandKeys && keys.charPressed('s'))) send(4);
    if (pad.buttonPressed(12) || (commandKeys && keys.charHeld('w'))) send(3);

    // The smoothed values are speeds, summed up here into angles and distance.
    m_yaw += m_values[YAW].value * kStep;
    m_pitch += m_values[PITCH].value * kStep;
    m_distance = std::min(m_distance + m_values[DISTANCE].value * kStep, -1.0f);  // never in front of the target
    // Comes after the movement above, so the camera uses this tick's cursor position.
    if (cursor) placeCamera(cursor->part3d()->transform.row(3));
    // Stops the camera's motion by clearing its speeds; the angles and distance reached so far
    // stay.
    if (keys.homePressed()) m_values[YAW].value = m_values[PITCH].value = m_values[DISTANCE].value = 0.0f;

    // Runs 0 to 4, and the blink above acts on 0.
    m_counter = (m_counter + 1) % 5;
}

// Views a point from one of six sides, ten units away; a direction outside 0 to 5 is clamped. The
// angles are stored as well, so the next update keeps this direction while it applies its own
// distance.
void wsEditorCursor::lookFrom(int32_t direction, const enVector3& at) {
    struct Place {
        enVector3 offset;
        float yaw, pitch;
    };
    // Each offset is ten times row 2 of the rotation its angles give. For the fifth entry, a yaw
    // of half pi gives (-1, 0, 0) and the offset is (-10, 0, 0), so the two have to be changed
    // together.
    static const Place places[6] = {{{0, 10, 0}, 0, kHalfPi},  {{0, -10, 0}, 0, -kHalfPi}, {{0, 0, 10}, 0, 0},
                                    {{0, 0, -10}, -3.1415927f, 0}, {{-10, 0, 0}, kHalfPi, 0}, {{10, 0, 0}, -kHalfPi, 0}};
    const Place& p = places[std::clamp(direction, 0, 5)];
    m_yaw = p.yaw;
    m_pitch = p.pitch;
    enMatrix44 t = cameraRotation(m_yaw, m_pitch);
    setRow(t, 3, at + p.offset);
    t.m[3][3] = 1.0f;
    enViewSet::instance().view(0).transform = t;
    m_forward = t.row(2);
}

// ---- the EGG cursor ----

enEggDescriptorList* wsEggEditorCursor::descriptors() const { return enEggListRegistry::instance().findList(m_list); }

// Copies the shadows into the descriptors, paired by index, so the list must keep its order
// between rebuild and this call. A shadow that is gone leaves its descriptor unchanged.
void wsEggEditorCursor::writeBack() {
    enEggDescriptorList* list = descriptors();
    if (!list) return;
    const size_t n = std::min(list->size(), m_shadows.size());
    for (size_t i = 0; i < n; ++i) {
        enEgg* e = m_shadows[i].get();
        if (!e) continue;
        enEggDescriptor& d = *(*list)[i];
        d.transform3d = e->part3d()->transform;
        d.model3d = e->part3d()->model();
        if (en2d* p = e->part2d()) {
            d.transform2d = p->transform;
            // Only the 2D transform is orthonormalized, and only in the descriptor; the shadow
            // keeps its own.
            enMatrix44::orthonormalize(d.transform2d);
        }
    }
}

// The reverse of writeBack: the descriptors overwrite the shadows, so moves not yet written back
// are lost.
void wsEggEditorCursor::refresh() {
    enEggDescriptorList* list = descriptors();
    if (!list) return;
    const size_t n = std::min(list->size(), m_shadows.size());
    for (size_t i = 0; i < n; ++i) {
        enEgg* e = m_shadows[i].get();
        if (!e) continue;
        const enEggDescriptor& d = *(*list)[i];
        e->part3d()->transform = d.transform3d;
        e->part3d()->setModel(d.model3d);
        if (en2d* p = e->part2d()) {
            p->transform = d.transform2d;
            p->setModel(d.model2d);
            // Cleared first so that the part holds one image index instead of gathering another at
            // each refresh.
            p->clearIndices();
            p->appendIndex(uint16_t(d.imageBankIndex));
        }
    }
}

void wsEggEditorCursor::focus(int32_t direction, int32_t index) {
    enEggDescriptorList* list = descriptors();
    // With no EGG at that index there is nothing to look at.
    if (!list || index < 0 || size_t(index) >= list->size()) return;
    const enVector3 at = (*list)[size_t(index)]->transform3d.row(3);
    lookFrom(direction, at);
    // update places the camera around the cursor, so the cursor has to move too or the next tick
    // would swing the view back.
    if (enEgg* c = m_cursorEntity.get()) setRow(c->part3d()->transform, 3, at);
}

// Appends one shadow per descriptor, so removeShadows has to run first or the indices no longer
// match the list. m_built is set even when the list is missing, which counts as built with no
// shadows.
void wsEggEditorCursor::rebuild() {
    enEggDescriptorList* list = descriptors();
    m_built = true;
    if (!list) return;
    bool decided = false;
    for (size_t i = 0; i < list->size(); ++i) {
        const enEggDescriptor& d = *(*list)[i];
        // The first selected EGG decides between 2D and 3D handling for the whole cursor; with no
        // selection the earlier choice stays.
        if (!decided && i < m_selection.size() && m_selection[i]) {
            decided = true;
            m_draw2d = (d.flags3d & EN_EGGD_DRAW2D) != 0;
        }
        enEgg* e = new enEgg();
        e->part3d()->setModel(d.model3d);
        e->part3d()->transform = d.transform3d;
        e->setName(d.name);
        for (int slot = 0; slot < 4; ++slot) {
            const enEggBehaviourEntry& entry = d.behaviours[slot];
            if (entry.className.isNull() || !entry.className.text()) continue;
            const std::string editName = std::string("EditController") + entry.className.text();
            enAI* ai = enAIRegistry::instance().create(enName(editName.c_str()));
            if (!ai) continue;  // the game's own behaviours never run in the editor
            // Works on a copy, so the three entries added below, which tell the controller what it
            // edits, do not end up in the descriptor. The copy is freed at the end of this pass.
            std::unique_ptr<enXmlNode> block(entry.properties ? entry.properties->clone() : new enXmlNode(enName("Properties")));
            enPropertyList props(block.get());
            props.writeName("eggListName", m_list);
            props.writeName("eggName", d.name);
            props.writeInt("aiSlot", slot);
            ai->readProperties(e, block.get());
            e->setBehaviour(slot, ai);
        }
        if (d.use2d) {
            en2d* p = new en2d();
            p->setModel(d.model2d);
            p->clearIndices();
            p->appendIndex(uint16_t(d.imageBankIndex));
            p->transform = d.transform2d;
            // Carries over only these flags and bit 0, the bit the blink toggles.
            p->flags2d = uint8_t((d.flags2d & (EN_EGGD_INTERPOLATED | EN_EGGD_VISIBLE | EN_EGGD_DRAW2D)) | (d.flags2d & 1));
            e->set2d(p);
        }
        // The text preview takes slot 0 and replaces an edit controller put there by the loop
        // above.
        if (m_editMethod == 1 && d.use2d) {
            // The text of the slot whose behaviour is the 2D controller, else the defaults.
            wsEditorText2D* t = new wsEditorText2D();
            // Stops at the first matching slot that has properties.
            for (const enEggBehaviourEntry& entry : d.behaviours)
                if (entry.className == enName("aiEn2dController") && entry.properties) {
                    // Only what is there replaces a default: a miss would read as zero.
                    enPropertyList props(entry.properties.get());
                    float scale = 0.0f;
                    if (props.readFloat("Scale", scale)) t->scale = scale;
                    enString text;
                    if (props.readString("String", text)) t->text = text.c_str();
                    bool use = false;
                    if (props.readBool("UseText", use)) t->useText = use;
                    break;
                }
            e->setBehaviour(0, t);
        } else if (m_editMethod == 0 && (d.flags3d & EN_EGGD_DRAW2D)) {
            // The first "Scale" of any slot's properties, else 320.
            wsEditorScreenProjection* s = new wsEditorScreenProjection();
            for (const enEggBehaviourEntry& entry : d.behaviours) {
                float scale = 0.0f;
                if (entry.properties && enPropertyList(entry.properties.get()).readFloat("Scale", scale)) {
                    s->scale = scale;
                    break;
                }
            }
            // An EGG without its own 2D part gets an empty one when it is drawn through the screen
            // projection.
            if (!e->part2d()) e->set2d(new en2d());
            e->setBehaviour(0, s);
        }
        // Kept as a handle, so a shadow that dies elsewhere reads as null and does not leave a
        // dangling pointer.
        m_shadows.push_back(e->handle());
    }
}

// Makes the cursor's entity once; further calls do nothing until destroy. The cursor is set as
// behaviour 0 of the entity, which is how it gets its updates.
void wsEggCursorHolder::build() {
    if (m_built) return;
    enEgg* e = new enEgg();
    e->setName(enName("enCursorEgg"));
    e->part3d()->transform = enMatrix44::identity();
    en2d* p = new en2d();
    p->flags2d |= 1;
    e->set2d(p);
    m_cursor = new wsEggEditorCursor();
    m_cursor->setCursorEntity(e);
    e->setBehaviour(0, m_cursor);
    m_entity = e->handle();
    m_built = true;
}

void wsEggCursorHolder::destroy() {
    // The shadows go first, while the cursor that lists them still exists; clearing the behaviour
    // below ends the cursor, so m_cursor must not be used after that. A second call finds nothing
    // to do.
    if (m_cursor) m_cursor->removeShadows();
    if (enEgg* e = m_entity.get()) {
        e->setBehaviour(0, nullptr);  // the cursor goes now, not with the next world update
        e->kill();
    }
    m_cursor = nullptr;
    m_entity.reset();
    m_built = false;
}

// ---- the marker-list view ----

void wsMarkerGfxView::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList props(element);
    props.readStringAsName("List", list);
    props.readInt("Kind", kind);
}

// Writes the same two entries that readProperties takes, in a new node handed to the caller.
enXmlNode* wsMarkerGfxView::writeProperties() const {
    enXmlNode* node = new enXmlNode(enName("Properties"));
    enPropertyList props(node);
    props.writeName("List", list);
    props.writeInt("Kind", kind);
    return node;
}

// Looks the list up by name at each update, so edits to the markers show at once and a missing
// list draws nothing.
void wsMarkerGfxView::update(enEgg*) {
    const enMarkerList* markers = enMarkerListRegistry::instance().find(list);
    if (!markers || markers->size() < 2) return;
    const std::vector<enMarker>& m = markers->markers;
    auto at = [&](size_t i) { return enVector3{m[i].x, m[i].y, m[i].z}; };
    static const float red[4] = {1, 0, 0, 1};
    static const float white[4] = {1, 1, 1, 0.5f};
    enDebugDraw& draw = enDebugDraw::instance();
    switch (kind) {
        case 1:
        case 2:
            for (size_t i = 0; i + 1 < m.size(); ++i) draw.addLine(at(i), at(i + 1), red, nullptr);
            // Kind 1 closes the line and kind 2 leaves it open: four markers give four lines or
            // three.
            if (kind == 1) draw.addLine(at(m.size() - 1), at(0), red, nullptr);
            break;
        case 3:
            // Markers are taken in threes and an incomplete rest is left out: seven markers give
            // two triangles.
            for (size_t i = 0; i + 2 < m.size(); i += 3) draw.addTriangle(at(i), at(i + 1), at(i + 2), white, nullptr);
            break;
        case 4:
            // Four markers form a quad, split along the line from its first to its third corner.
            for (size_t i = 0; i + 3 < m.size(); i += 4) {
                draw.addTriangle(at(i), at(i + 1), at(i + 2), white, nullptr);
                draw.addTriangle(at(i), at(i + 2), at(i + 3), white, nullptr);
            }
            break;
        default: break;
    }
}

// Rotation that takes a onto b by the smallest angle. Both must have unit length, because their
// dot product is used as the cosine of that angle.
enMatrix44 wsShortestArc(const enVector3& a, const enVector3& b) {
    const float d = enVector3::dot(a, b);
    enQuat q{1, 0, 0, 0};
    if (d >= 0.9999999f) {
        q = {1, 0, 0, 0};
    } else if (d <= -0.9999999f) {
        // Opposite vectors have no single shortest arc, so a half turn about an axis perpendicular
        // to a is used. When a lies along X the first cross product vanishes and the Y axis serves
        // instead.
        enVector3 axis = enVector3::cross(a, {1, 0, 0});
        if (axis.length() < 1.1920929e-7f) axis = enVector3::cross(a, {0, 1, 0});
        if (axis.length() < 1.1920929e-7f) axis = enVector3::cross(a, {0, 0, 1});
        axis = enVector3::normalizeOrZero(axis, 0.0);
        q = {0, axis.x, axis.y, axis.z};
    } else {
        // Half-angle formulas give the quaternion straight from the cosine. At a right angle d is
        // 0, so both w and the length of the axis part are the square root of 0.5, about 0.7071.
        const enVector3 axis = enVector3::normalizeOrZero(enVector3::cross(a, b), 0.0) * std::sqrt((1.0f - d) / 2.0f);
        q = {std::sqrt((1.0f + d) / 2.0f), axis.x, axis.y, axis.z};
    }
    // Takes out the rounding error of the square roots before the matrix is built.
    const float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (len > 0.0f) q = {q.w / len, q.x / len, q.y / len, q.z / len};
    enMatrix33 r;
    enQuat::toMatrix3(q, r);
    // Row vectors: the rows are the columns of the column-vector rotation.
    enMatrix44 out = enMatrix44::identity();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out.m[i][j] = r.m[j * 3 + i];
    return out;
}

// ---- the marker cursor ----

enMarkerList* wsMarkerEditorCursor::markers() const { return enMarkerListRegistry::instance().find(m_list); }

// Only positions go back to the markers; a rotation given to a shadow is not stored.
void wsMarkerEditorCursor::writeBack() {
    enMarkerList* list = markers();
    if (!list) return;
    const size_t n = std::min(list->size(), m_shadows.size());
    for (size_t i = 0; i < n; ++i)
        if (enEgg* e = m_shadows[i].get()) {
            const enVector3 p = e->part3d()->transform.row(3);
            enMarker& m = list->markers[i];
            m.x = p.x, m.y = p.y, m.z = p.z;
        }
}

void wsMarkerEditorCursor::refresh() {
    enMarkerList* list = markers();
    if (!list) return;
    const size_t n = std::min(list->size(), m_shadows.size());
    for (size_t i = 0; i < n; ++i)
        if (enEgg* e = m_shadows[i].get()) {
            const enMarker& m = list->markers[i];
            // Replaces only the translation, so a rotation the shadow has been given survives the
            // refresh.
            setRow(e->part3d()->transform, 3, {m.x, m.y, m.z});
            e->part3d()->transform.m[3][3] = 1.0f;
            e->part3d()->setModel(enResourceRef::fromPath(kModel));
        }
}

void wsMarkerEditorCursor::focus(int32_t direction, int32_t index) {
    enMarkerList* list = markers();
    // An index outside the list changes neither the camera nor the cursor.
    if (!list || index < 0 || size_t(index) >= list->size()) return;
    const enMarker& m = list->markers[size_t(index)];
    const enVector3 at{m.x, m.y, m.z};
    lookFrom(direction, at);
    if (enEgg* c = m_cursorEntity.get()) setRow(c->part3d()->transform, 3, at);
}

// Appends one shadow per marker in list order, which writeBack and refresh rely on to pair them;
// old shadows have to be removed first.
void wsMarkerEditorCursor::rebuild() {
    m_built = true;
    enMarkerList* list = markers();
    if (!list) return;
    // Resolved once and shared by the shadows, since they show the same model.
    const enResourceRef model = enResourceRef::fromPath(kModel);
    for (const enMarker& m : list->markers) {
        enEgg* e = new enEgg();
        e->part3d()->setModel(model);
        e->part3d()->transform = enMatrix44::identity();
        setRow(e->part3d()->transform, 3, {m.x, m.y, m.z});
        e->flags = uint8_t(e->flags & ~EN_EGG_FREEZABLE);
        m_shadows.push_back(e->handle());
    }
}

// Like the EGG holder's build, but the entity gets no 2D part.
void wsMarkerCursorHolder::build() {
    if (m_built) return;
    enEgg* e = new enEgg();
    e->setName(enName("enCursor"));
    e->part3d()->transform = enMatrix44::identity();
    m_cursor = new wsMarkerEditorCursor();
    m_cursor->setCursorEntity(e);
    e->setBehaviour(0, m_cursor);
    m_entity = e->handle();
    m_built = true;
}

// Keeps the same order as the EGG holder: shadows, then behaviour, then entity, with the pointer
// cleared last.
void wsMarkerCursorHolder::destroy() {
    if (m_cursor) m_cursor->removeShadows();
    if (enEgg* e = m_entity.get()) {
        e->setBehaviour(0, nullptr);
        e->kill();
    }
    m_cursor = nullptr;
    m_entity.reset();
    m_built = false;
}
