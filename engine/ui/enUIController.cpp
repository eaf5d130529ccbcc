// enUIController: the repeat counters and the one code per tick that reaches "UI/Control".
#include "engine/ui/enUIController.h"

#include "engine/core/enBroker.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIState.h"

namespace {
// Turns the menu input's flags into at most one navigation code a tick and hands it to enUIState.
// update picks the code by a fixed priority, and step tells a first press, a held direction and a
// repeat apart by a counter and a limit per direction. m_lastCode carries the tick before into
// both. Until start has made the input client, all flags count as released.
enName keyMouseCapture() { static const enName k("Fontend/MouseCapture"); return k; }
enName keyControllerRemoved() { static const enName k("Frontend/ControllerRemoved"); return k; }
enum { XBELOW, XABOVE, YBELOW, YABOVE };
}  // namespace

enUIController::enUIController() : enAI("enUIController") {
    enBroker& b = enBroker::instance();
    b.setBool(keyMouseCapture(), false);
    b.setScope(keyMouseCapture(), 0);
    b.setSaveWithOptions(keyMouseCapture(), false);
}

enUIController::~enUIController() = default;

enXmlNode* enUIController::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("First active", firstActive);
    return e;
}

void enUIController::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    // An element without the property gives 0, not the field's initial 1.
    if (!p.readInt("First active", firstActive)) firstActive = 0;
    enUIState::instance().setActive(firstActive);
}

void enUIController::start(enEgg* egg) {
    (void)egg;
    m_input = std::make_unique<enMenuInput>(0);
}

void enUIController::rearm() {
    if (m_input) m_input->rearm = 1;
}

int32_t enUIController::step(int dir, int32_t plain, int32_t held) {
    // A direction held from tick 1 gives the plain code on ticks 1, 14, 17, 20 and so on, and the
    // held code in between: the counter passes 13 on tick 14, then passes 2 on every third tick.
    if (++m_counter[dir] > m_limit[dir]) {
        m_counter[dir] = 0;
        m_limit[dir] = kRepeatLimit;
        return plain;
    }
    return m_lastCode == plain || m_lastCode == held ? held : plain;
}

void enUIController::update(enEgg* egg) {
    (void)egg;
    enBroker& b = enBroker::instance();
    enUIState& ui = enUIState::instance();
    if (b.getInt(enUIState::keyEditorsOpen()) > 0 || b.getBool(keyMouseCapture())) return;
    if (++m_activeTicks == 1) {
        ui.setLastControl(0);
        ui.setControl(0);
    }

    bool select = false, back = false, left = false, right = false, up = false, down = false;
    if (m_input) {
        select = m_input->select;
        back = m_input->back;
        left = m_input->left;
        right = m_input->right;
        up = m_input->up;
        down = m_input->down;
    }
    const bool pressed[4] = {left, right, up, down};
    for (int i = 0; i < 4; ++i)
        if (!pressed[i]) {
            // Letting go brings back the long first delay for the next press.
            m_counter[i] = 0;
            m_limit[i] = kFirstLimit;
        }

    int32_t code = EN_UI_NONE;
    // Select beats back, both beat the directions, and sideways beats vertical, so a diagonal
    // gives left or right.
    if (select) code = EN_UI_SELECT;
    else if (back) code = EN_UI_BACK;
    else if (left) code = step(XBELOW, EN_UI_LEFT, EN_UI_LEFT_HELD);
    else if (right) code = step(XABOVE, EN_UI_RIGHT, EN_UI_RIGHT_HELD);
    else if (down) code = step(YABOVE, EN_UI_DOWN, EN_UI_DOWN_HELD);
    else if (up) code = step(YBELOW, EN_UI_UP, EN_UI_UP_HELD);

    int32_t output = code;
    // A select or back kept down is sent once; codes from EN_UI_LEFT_HELD to EN_UI_DOWN_HELD may
    // go out on each tick.
    if (code == m_lastCode && (code < EN_UI_LEFT_HELD || code > EN_UI_DOWN_HELD)) output = 0;
    ui.setLastControl(m_lastCode);
    // Keeps the code, not the output: remembering the 0 sent for a held select would let it
    // through again a tick later.
    m_lastCode = code;

    // With the controller removed, ordinary readers of the control see 0 and the code can be read
    // only as the raw control.
    if (b.getBool(keyControllerRemoved())) {
        ui.setRawControl(output);
        ui.setControl(0);
    } else {
        ui.setControl(output);
    }
}
