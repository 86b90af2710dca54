#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {
class GpuMesh;
class SkinnedMeshRenderer;
class Texture;
class Transform;
struct MeshData;
}  // namespace engine

namespace game {

class HeroEquipController;

/// Dresses the hero: merges skinned parts that share the hero's bone names into one skinned mesh on the
/// rig, and for the battle hero packs the body parts' pictures into one texture so that the body is one
/// draw with one material and the weapon another. Static; main thread only.
class CombineSkinnedHelper {
public:
    /// Size of the packed body texture, in pixels a side.
    static constexpr int COMBINE_TEXTURE_MAX = 512;
    /// The material texture that is packed.
    static constexpr const char* COMBINE_DIFFUSE_TEXTURE = "_MainTex";
    static constexpr const char* HeroBundle = "HeroCommom";
    static constexpr const char* CombineMaterialName = "CombineMaterial";
    /// Where the preview hero waits out of every camera's sight; the windows draw it through a texture.
    static constexpr engine::Vec3 PreviewParking{1000, 1000, 1000};

    /// One submesh of a part's mesh to merge.
    struct CombineInstance {
        std::shared_ptr<const engine::MeshData> Mesh;
        int SubMeshIndex = 0;
    };

    /// A new model of `skeletonName` dressed in the items; its "Bones" at the world origin. `pos` is unused.
    static std::shared_ptr<HeroEquipController> CreateHeroModel(const std::string& skeletonName,
                                                                const std::vector<int>& equipIds,
                                                                int weaponId, bool combine,
                                                                engine::Vec3 pos = {});
    /// The preview hero of the windows, dressed in what is worn now: re-dressed when `preLoadHero` holds one,
    /// otherwise made (not merged into one texture, gravity off) and parked out of sight.
    static void CreateHeroByEquip(std::shared_ptr<HeroEquipController>& preLoadHero);

    /// Merges the renderers' meshes onto the renderer of `skeleton` (made when it has none) and gives it the
    /// bones. With `combine` the submeshes become one, drawn with a copy of "CombineMaterial" over the packed
    /// texture (`newTex`); without, each keeps its own material. `newMesh` is the merged mesh.
    static void CombineObject(engine::GameObject& skeleton,
                              const std::vector<engine::SkinnedMeshRenderer*>& meshes, bool combine,
                              std::shared_ptr<engine::GpuMesh>& newMesh,
                              std::shared_ptr<const engine::MeshData>& newMeshData,
                              std::shared_ptr<engine::Texture>& newTex);
    /// Appends one entry a submesh of the renderer's mesh.
    static void CollectMeshes(std::vector<CombineInstance>& combineInstances,
                              const engine::SkinnedMeshRenderer& smr);
    /// For each bone the renderer's mesh names, appends the first of `skeletonBones` of that name; a bone
    /// without namesake is left out.
    static void CollectBones(std::vector<engine::Transform*>& bones, const engine::SkinnedMeshRenderer& smr,
                             const std::vector<engine::Transform*>& skeletonBones);

    /// Rectangles (x, y, width, height in texture coordinates) of `count` pictures packed on a square grid.
    static std::vector<engine::Vec4> PackRects(size_t count);
};

}  // namespace game
