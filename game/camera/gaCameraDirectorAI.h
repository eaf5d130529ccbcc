// The camera director of one viewport: at start it chooses the attract, replay or race camera manager for
// its view, and every tick it lets that manager update its cameras and write the view.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"

class gaCameraManager;

class gaCameraDirectorAI : public enAI {
public:
    gaCameraDirectorAI();
    ~gaCameraDirectorAI() override;

    enAI* create() const override { return new gaCameraDirectorAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Runs after every other priority; a director for a view that does not exist kills its entity.
    void start(enEgg* egg) override;
    /// Nothing while an editor is open.
    void update(enEgg* egg) override;

    gaCameraManager* manager() const { return m_manager.get(); }

    int32_t cameraId = 0;  // the view 0..3 it drives

private:
    std::unique_ptr<gaCameraManager> m_manager;
    enName m_editorsOpen;
};
