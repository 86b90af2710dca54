#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

/// Carves its shape out of the process's NavMesh while it is enabled; paths bend round it.
///
/// The obstacle follows its object: a move or turn re-carves it at the next update. Sizes are in world units
/// (the object's scale is not applied); a box turns with the object's yaw only, as obstacles stay upright.
class NavMeshObstacle final : public Component {
public:
    enum class ShapeKind { Box, Cylinder };

    ShapeKind Shape = ShapeKind::Box;
    Vec3 Center{0};  ///< Offset from the object, in its own frame; for a cylinder, its bottom centre.
    Vec3 Size{1};    ///< A box's full size; a cylinder's diameter is x and its height y.

    void Fields(FieldVisitor& visit) override;
    /// True while a shape is carved.
    bool IsCarving() const { return _id != 0; }

private:
    void OnEnable() override { Carve(); }
    void OnDisable() override { Uncarve(); }
    void Update() override;
    void Carve();
    void Uncarve();

    ObstacleId _id = 0;
    uint64_t _carvedVersion = 0;
};

}  // namespace engine
