// gaTestOcclusionAi: a race scene loaded in, its group-0 entities cleared, the course model shown and a scaled
// marker placed on its centre line.
#include "game/world/gaTestOcclusionAi.h"

#include "engine/core/en3d.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enXmlNode.h"

namespace {
// Builds a test view of one course in steps spread over several ticks. Starting asks for the race
// scene and makes a hidden marker entity; the tick count then decides when group 0 is cleared,
// when the own entity becomes the landscape and from when the marker follows a broker integer. The
// marker is held by handle, so each placement checks first that it still exists.
constexpr float kMarkerScale = 25.0f;
constexpr uint8_t kHiddenBits = (1u << 0) | (1u << 5);  // visible and bit 5: not drawn until placed
}  // namespace

enXmlNode* gaTestOcclusionAi::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeNameText("Race Scene Name", raceSceneName);
    p.writeNameText("Course Model Name", courseModelName);
    return e;
}

void gaTestOcclusionAi::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readStringAsName("Race Scene Name", raceSceneName);
    p.readStringAsName("Course Model Name", courseModelName);
}

void gaTestOcclusionAi::start(enEgg* egg) {
    ticks = 0;
    enSceneManager::instance().loadScene(raceSceneName, false, true, 0);
    enEgg* marker = new enEgg();
    marker->setName(enName("gaTestOcclusionAiMarkerEntity"));
    // Made with its maker's group: in group 0 the clearing at tick 2 takes both, as it takes the maker.
    if (egg) marker->group = egg->group;
    marker->part3d()->setModel(enResourceRef::fromPath("markers/purple_marker"));
    marker->part3d()->flags3d &= uint8_t(~kHiddenBits);
    m_marker = marker->handle();
}

int32_t gaTestOcclusionAi::pick(int32_t value, int32_t listSize) {
    if (listSize <= 0) return -1;
    // The remainder takes the sign of the value: with 5 entries, -1 gives -1 and is raised to 4,
    // while 7 gives 2.
    const int32_t i = value % listSize;
    return i < 0 ? i + listSize : i;
}

void gaTestOcclusionAi::becomeLandscape(enEgg* egg) const {
    egg->setName(enName("landscape"));
    en3d* part = new en3d();
    part->setModel(enResourceRef::fromPath(courseModelName.text()));
    part->flags3d |= EN3D_VISIBLE;
    egg->set3d(part);
    // The further behaviour a race landscape carries: it takes the cars' tyre tracks.
    if (enAI* tracks = enAIRegistry::instance().create(enName("aiTrackBoot"))) {
        // The flag is handed over as a property element, so the behaviour is set up through its
        // own readProperties; the element is a local and ends with this block.
        enXmlNode settings(enName("aiTrackBoot"));
        enPropertyList(&settings).writeBool("Receives tracks", true);
        tracks->readProperties(egg, &settings);
        egg->setBehaviour(1, tracks);
    }
}

void gaTestOcclusionAi::placeMarker() const {
    enEgg* marker = m_marker.get();
    if (!marker || marker->isDead()) return;
    const enName key("TestMarkerPosition");
    enBroker& broker = enBroker::instance();
    // Without the key the marker stays as it was: hidden if never placed, otherwise where it last
    // stood.
    if (!broker.exists(key)) return;
    const enMarkerList* line = enMarkerListRegistry::instance().find(enName("CentreLine"));
    const int32_t i = pick(broker.getInt(key), line ? int32_t(line->size()) : 0);
    // A missing list was passed to pick as size 0 and came back as -1, so the list pointer is
    // followed only when it is set.
    const enMarker* m = i >= 0 ? line->at(size_t(i)) : nullptr;
    if (!m) return;
    en3d* part = marker->part3d();
    part->flags3d |= EN3D_VISIBLE;
    enMatrix44& t = part->transform;
    t = enMatrix44::identity();
    for (int r = 0; r < 3; ++r) t.m[r][r] = kMarkerScale;
    t.m[3][0] = m->x;
    t.m[3][1] = m->y;
    t.m[3][2] = m->z;
    t.m[3][3] = 1.0f;
}

void gaTestOcclusionAi::update(enEgg* egg) {
    if (!egg) return;
    ++ticks;
    if (ticks == 2) enEggManager::instance().killGroup(0);
    // The clearing one tick earlier may have killed this entity, and a dead one is not rebuilt.
    if (ticks == 3 && !egg->isDead()) becomeLandscape(egg);
    if (ticks >= 4) placeMarker();
}
