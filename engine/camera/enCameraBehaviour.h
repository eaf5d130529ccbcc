// The base of the engine camera behaviours: the editors' pause, the view index check and the look-at
// placement they all share.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enVector3.h"

class enEgg;
class enView;

class enCameraBehaviour : public enAI {
public:
    /// Interns "Editing/EditorsOpen" once.
    explicit enCameraBehaviour(const char* className);

    /// True while an in-game editor owns the camera ("Editing/EditorsOpen" above 0).
    bool editorsOpen() const;

    /// The view of that index, or null outside 0..3 (a bad index writes nothing).
    static enView* viewAt(int32_t index);
    /// Prints one line naming the entity when the index lies outside 0..3; answers whether it is good.
    bool checkViewIndex(enEgg* egg, int32_t index) const;

    /// Places the view looking from eye to target: makeLookAt with rows 0 and 2 negated. A sight line that
    /// is zero or along up keeps the view's axes and moves only the eye.
    static void placeLookAt(enView& view, const enVector3& eye, const enVector3& target, const enVector3& up = {0, 1, 0});
    /// The view's viewing direction (minus row 2) and eye (row 3).
    static enVector3 viewDirection(const enView& view);
    static enVector3 viewEye(const enView& view);
    /// v / |v|, or zero for a zero vector.
    static enVector3 unit(const enVector3& v);
    /// The entity's 3D transform row (0 right, 1 up, 2 forward, 3 position); zero without an entity.
    static enVector3 entityRow(enEgg* egg, int row);

protected:
    enName m_editorsOpen;
};
