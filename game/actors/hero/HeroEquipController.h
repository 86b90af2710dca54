#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {
class GpuMesh;
class Texture;
struct MeshData;
}  // namespace engine

namespace game {

/// One assembled hero model: the bare rig "Hero" of HeroCommom dressed in the worn parts and the weapon,
/// merged into one skinned mesh on its "Bones" object.
///
/// Made for the battle hero (one battle) or the preview hero of the windows (the run); `ChangeEquip`
/// re-dresses the same rig. The merged mesh and packed texture belong to the model: the renderer on "Bones"
/// holds them and this controller only watches them, so they go with the model's objects and each re-dress
/// drops the previous pair at once.
class HeroEquipController {
public:
    /// `pos` is unused: the caller places the model.
    HeroEquipController(const std::string& skeletonName, std::vector<int> equipIds, int weaponId,
                        bool combine, engine::Vec3 pos = {});
    HeroEquipController(const HeroEquipController&) = delete;
    HeroEquipController& operator=(const HeroEquipController&) = delete;

    /// The model's root, from the HeroCommom pool.
    engine::Handle<engine::GameObject> GO;
    /// Its child "Bones": the rig's root and the holder of the merged renderer.
    engine::Handle<engine::GameObject> Bone;

    void ChangeEquip(std::vector<int> equipIds, int weaponId, bool combine);
    /// A pooled instance of the item's part (its bundle loaded at once when needed); empty, logged as a
    /// configuration error, when the row or the part does not exist.
    engine::Handle<engine::GameObject> GetEquip(int equipId);

    const std::vector<int>& EquipIds() const { return _equipIds; }
    int WeaponId() const { return _weaponId; }
    /// The merged mesh now shown; expired once the model is gone or re-dressed.
    std::weak_ptr<engine::GpuMesh> Mesh() const { return _oldMesh; }
    std::weak_ptr<const engine::MeshData> MeshData() const { return _oldMeshData; }
    /// The packed body texture of a battle model; expired otherwise.
    std::weak_ptr<engine::Texture> Texture() const { return _oldTexture2D; }

private:
    void CreateModel(bool combine);

    std::vector<int> _equipIds;
    int _weaponId = 0;
    std::weak_ptr<engine::GpuMesh> _oldMesh;
    std::weak_ptr<const engine::MeshData> _oldMeshData;
    std::weak_ptr<engine::Texture> _oldTexture2D;
};

}  // namespace game
