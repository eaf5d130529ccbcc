// gaBootLandscapeAI: the two properties and the model path.
#include "game/race/gaBootLandscapeAI.h"

#include <cstdio>
#include <string>

#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "game/race/gaFrontendData.h"

// Keeps a directory name and a model name as properties, which start() joins into a path of the
// form Course\directory\model and sets on the entity. The path is built once, so both names must
// be read before start() runs.
enXmlNode* gaBootLandscapeAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeNameText("Dir Name", dirName);
    p.writeNameText("Model Name", modelName);
    return e;
}

void gaBootLandscapeAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readStringAsName("Dir Name", dirName);
    p.readStringAsName("Model Name", modelName);
}

void gaBootLandscapeAI::start(enEgg* egg) {
    if (!egg) return;
    const char* dir = dirName.text() ? dirName.text() : "";
    const char* model = modelName.text() ? modelName.text() : "";
    // Only the value 1 selects the second set; every other value falls back to "Course".
    const char* set = gaFrontendData::instance().getTrackModelType() == 1 ? "Course_XBOX" : "Course";
    const std::string path = std::string(set) + "\\" + dir + "\\" + model;
    // A path of exactly 127 characters is still accepted. A longer one leaves the entity's present
    // model alone.
    if (path.size() > size_t(kMaxPath)) {
        std::printf("gaBootLandscapeAI: the model path %s\\%s\\%s runs past %d characters; no model is set\n", set, dir,
                    model, kMaxPath);
        return;
    }
    egg->part3d()->setModel(enResourceRef::fromPath(path.c_str()));
    egg->part3d()->getModelObject(1);
}
