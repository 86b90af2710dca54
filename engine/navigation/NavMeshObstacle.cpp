/*
 * Cuts a box or cylinder out of the mesh, and cuts it anew when the transform's version differs
 * from the one last carved.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace engine {

void NavMeshObstacle::Fields(FieldVisitor& visit) {
    visit.Visit("Shape", Shape, {"Box", "Cylinder"});
    visit.Visit("Center", Center);
    visit.Visit("Size", Size);
}

void NavMeshObstacle::Update() {
    if (_id && GetTransform().Version() != _carvedVersion) {
        Uncarve();
        Carve();
    }
}

void NavMeshObstacle::Carve() {
    Uncarve();
    const Transform& t = GetTransform();
    const float yaw = t.EulerAngles().y;
    // Yaw alone turns the offset, so tilting the object does not swing the shape aside.
    const Vec3 at = t.Position() + FromEuler({0, yaw, 0}) * Center;
    if (Shape == ShapeKind::Cylinder)
        _id = NavMesh::Get().AddCylinderObstacle(at, Size.x * 0.5f, Size.y);
    else
        _id = NavMesh::Get().AddBoxObstacle(at, Size * 0.5f, yaw);
    _carvedVersion = t.Version();
}

void NavMeshObstacle::Uncarve() {
    if (_id) NavMesh::Get().RemoveObstacle(_id);
    // Zero stands for nothing carved, so a second call removes nothing.
    _id = 0;
}

}  // namespace engine
