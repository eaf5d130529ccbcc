// aiStaticCamera, aiMarkerListCamera, aiTrackLineCamera: the shared placed position and the marker searches.
#include "engine/camera/aiStaticCamera.h"

#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "engine/physics/enPointListQuery.h"

namespace {
// Read and written the same way by the marker-list and the track-line cameras.
enXmlNode* writeListProperties(enName className, enName list, int32_t cameraId) {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeNameText("Camera MarkerListName", list);
    p.writeInt("CameraID", cameraId);
    return e;
}
void readListProperties(enXmlNode* element, enName& list, int32_t& cameraId) {
    enPropertyList p(element);
    p.readStringAsName("Camera MarkerListName", list);
    p.readInt("CameraID", cameraId);
}
}  // namespace

// Returned by reference, so what update stores here is seen by every other static camera,
// including those owned by the marker-list and track-line cameras. It starts at the origin, which
// is why a camera placed there needs firstUpdate to be aimed at all.
enVector3& aiStaticCamera::lastPlaced() {
    static enVector3 shared{0, 0, 0};
    return shared;
}

enXmlNode* aiStaticCamera::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    // Passes the vector as three consecutive floats, so x, y and z must stay adjacent and in that
    // order.
    p.writeVec3("Position", &position.x);
    p.writeVec3("Target Offset", &targetOffset.x);
    p.writeVec3("Direction", &direction.x);
    p.writeBool("Use enPos as Target", useEntityAsTarget);
    p.writeInt("CameraID", cameraId);
    return e;
}

void aiStaticCamera::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readVec3("Position", &position.x);
    p.readVec3("Target Offset", &targetOffset.x);
    p.readVec3("Direction", &direction.x);
    p.readBool("Use enPos as Target", useEntityAsTarget);
    p.readInt("CameraID", cameraId);
}

// A lone camera aims once and then rests until its position changes. Two cameras at different
// positions overwrite the shared value in turn, so each finds itself moved and aims again at every
// update.
void aiStaticCamera::update(enEgg* egg) {
    if (editorsOpen()) return;
    enVector3& shared = lastPlaced();
    // 0.01: a position that has not moved from the last placement keeps the aim it was given.
    if (!((position - shared).length() > 0.01f) && !firstUpdate) return;
    // Looked up before the shared position and firstUpdate change, so a bad index leaves the first
    // placement still due.
    enView* view = viewAt(cameraId);
    if (!view) return;
    shared = position;
    firstUpdate = 0;
    enVector3 T = useEntityAsTarget ? entityRow(egg, 3) : position + direction;
    T = T + targetOffset;
    placeLookAt(*view, position, T);
}

aiMarkerListCamera::aiMarkerListCamera() : enCameraBehaviour("aiMarkerListCamera"), listName("CameraList") {}

enXmlNode* aiMarkerListCamera::writeProperties() const { return writeListProperties(className, listName, cameraId); }

void aiMarkerListCamera::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    readListProperties(element, listName, cameraId);
}

void aiMarkerListCamera::start(enEgg* egg) {
    // The answer can be ignored: update finds no view for a bad index and returns.
    checkViewIndex(egg, cameraId);
    camera.cameraId = cameraId;
    update(egg);
}

void aiMarkerListCamera::update(enEgg* egg) {
    if (editorsOpen() || !egg) return;
    const enMarkerList* list = enMarkerListRegistry::instance().find(listName);
    if (!list || list->size() == 0) return;
    enView* view = viewAt(cameraId);
    if (!view) return;
    enPointListQuery query;
    query.setPoints(list);
    const enMarker* marker = nullptr;
    const enVector3 Q = query.nearestPoint(entityRow(egg, 3), &marker);
    if (!marker) return;
    // The comparison is exact, so the cut is raised when another marker position wins and not
    // while the same one stays nearest.
    if (!hasChosen || Q.x != lastChosen.x || Q.y != lastChosen.y || Q.z != lastChosen.z) view->cut = 1;
    lastChosen = Q;
    hasChosen = true;
    camera.cameraId = cameraId;
    // The owned camera aims only if this differs from the shared last placement. With markers at x
    // 0 and x 10, an entity going from 4 to 6 switches the eye to 10 and is aimed at anew.
    camera.position = Q;
    camera.update(egg);
}

aiTrackLineCamera::aiTrackLineCamera() : enCameraBehaviour("aiTrackLineCamera"), listName("CameraList") {}

enXmlNode* aiTrackLineCamera::writeProperties() const { return writeListProperties(className, listName, cameraId); }

void aiTrackLineCamera::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    readListProperties(element, listName, cameraId);
}

void aiTrackLineCamera::start(enEgg* egg) {
    checkViewIndex(egg, cameraId);
    // Needed here because update, unlike the marker-list camera's, does not copy the index; a
    // changed cameraId takes effect at the next start.
    camera.cameraId = cameraId;
    update(egg);
}

void aiTrackLineCamera::update(enEgg* egg) {
    if (editorsOpen() || !egg) return;
    const enMarkerList* list = enMarkerListRegistry::instance().find(listName);
    if (!list) return;
    enPointListQuery query;
    query.setPoints(list);
    // The eye slides along the line without cuts. Small moves add up, since the shared position
    // changes only on placement: at 0.004 a tick the third tick reaches 0.012, passes the 0.01
    // limit and places the view.
    camera.position = query.nearestOnPolyline(entityRow(egg, 3));
    camera.update(egg);
}
