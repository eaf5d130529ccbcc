// A camera scene built in memory, shared by the camera tests and the camera benchmark: cars "Car0".. with
// model boxes, their output records, a renderer that only keeps its settings record, a ground with a pond
// and a wall for the surface probe and the obstruction segment, a recording HUD layout, marker lists.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enCollisionQuery.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enVector3.h"
#include "engine/physics/enSurfaceProbe.h"
#include "game/camera/gaModelBounds.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/world/gaDriverManager.h"
#include "gaPhysicsManager/gaSurfaceTypeIds.h"

class enEgg;
class gaVehicleOutputData;

namespace sfTest {

/// Model bounds by 3D part.
class CameraBounds : public gaModelBoundsSource {
public:
    bool bounds(en3d& part, gaModelBounds& out) const override;
    std::map<const en3d*, gaModelBounds> boxes;
};

/// A renderer that answers nothing but its settings record (or none).
class SettingsRenderer : public enGraphicsInterface {
public:
    const enEnvironment* environment() override { return hasRecord ? &record : nullptr; }
    void setEnvironment(const enEnvironment& r) override {
        record = r;
        ++sets;
    }
    enEnvironment record;
    bool hasRecord = true;
    int32_t sets = 0;
};

/// The landscape "landscape": flat ground at height 0 (grass), a pond from pondLow to pondHigh in x and z
/// whose water lies at pondLevel over a bed at pondBed, a sand patch, and a solid wall box.
class CameraGround : public enSurfaceQuery, public enSceneQuery {
public:
    void query(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out) override;
    void allHits(const enVector3& first, const enVector3& last, enEgg* entity, std::vector<enSegmentQuery>& out) override;

    enVector3 pondLow{20, 0, -10}, pondHigh{40, 0, 10};
    float pondLevel = 1.5f, pondBed = -1.0f;
    enVector3 sandLow{-40, 0, -10}, sandHigh{-20, 0, 10};
    float sandLevel = 0.3f;
    enVector3 wallLow{0, 0, 60}, wallHigh{10, 5, 61};
    int32_t queries = 0, segments = 0;
};

/// Keeps every call as one line of text: "commonActive 0", "playerVisible 1 1", "apply".
class RecordingHudLayout : public gaHudAiLayout {
public:
    void setCommonLayerActive(bool on) override { add("commonActive", -1, on); }
    void setCommonLayerVisible(bool on) override { add("commonVisible", -1, on); }
    void setPlayerLayersActive(bool on) override { add("playersActive", -1, on); }
    void setOverlayLayersActive(bool on) override { add("overlaysActive", -1, on); }
    void setPlayerLayerActive(int32_t p, bool on) override { add("playerActive", p, on); }
    void setPlayerLayerVisible(int32_t p, bool on) override { add("playerVisible", p, on); }
    void setOverlayLayerActive(int32_t p, bool on) override { add("overlayActive", p, on); }
    void setOverlayLayerVisible(int32_t p, bool on) override { add("overlayVisible", p, on); }
    void applyLayers() override { calls.push_back("apply"); }
    std::vector<std::string> calls;

private:
    void add(const char* what, int32_t player, bool on);
};

/// Keeps the view flag calls: -1 for a clear, else the car.
class RecordingDriverManager : public gaDriverManager {
public:
    void clearDriverViewFlags() override { calls.push_back(-1); }
    void setDriverViewFlag(int32_t car) override { calls.push_back(car); }
    std::vector<int32_t> calls;
};

/// Installs everything above over a clean engine state and puts it all back when it goes.
class CameraScene {
public:
    CameraScene();
    ~CameraScene();
    CameraScene(const CameraScene&) = delete;
    CameraScene& operator=(const CameraScene&) = delete;

    /// "Car<i>" at the position facing the unit forward direction (upright), a 2 x 1.2 x 4.5 m box from
    /// y = 0; a human (player type 1) unless told; "Race/NumCars" grows to hold it.
    enEgg* addCar(int32_t i, const enVector3& position, const enVector3& forward = {0, 0, 1}, int32_t playerType = 1);
    static void place(enEgg* car, const enVector3& position, const enVector3& forward = {0, 0, 1});
    /// The car's output record, published under "Car<i>" on first use.
    gaVehicleOutputData& output(int32_t i);
    /// "HudManager" with a recording layout in slot 0.
    RecordingHudLayout& addHud();
    /// "DriverManager" with a recording manager in slot 0.
    RecordingDriverManager& addDriverManager();
    /// The landscape entity "landscape".
    enEgg* addLandscape();
    static void addMarkers(const char* list, const std::vector<enVector3>& positions);

    CameraBounds bounds;
    SettingsRenderer renderer;
    CameraGround ground;
    const gaSurfaceTypeIds* surfaceIds() const { return m_ids.get(); }

private:
    std::unique_ptr<gaSurfaceTypeIds> m_ids;
};

}  // namespace sfTest
