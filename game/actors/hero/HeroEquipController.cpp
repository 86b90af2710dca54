/*
 * Builds a hero's model by taking a bare rig, fetching a part for each equipment id and merging
 * the parts' skinned meshes onto the bones object. The constructor finds the rig and bones, then
 * hands over to CreateModel, which ChangeEquip runs again on the same rig. Part objects live only
 * for the length of a build. The merged results are kept here as weak references, so they last
 * only as long as something else holds them.
 */
#include "game/actors/hero/HeroEquipController.h"

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/assets/MeshData.h"
#include "engine/core/Transform.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Renderers.h"
#include "game/actors/hero/CombineSkinnedHelper.h"
#include "game/config/ConfigService.h"
#include "game/config/EquipTables.h"
#include "game/frame/LogHelper.h"
#include "game/frame/assets/ResourcesService.h"

namespace game {

namespace {

/// The rig's child that holds the bones and the merged renderer.
constexpr const char* BonesName = "Bones";

/// A part is shown by the first skinned renderer below it.
engine::SkinnedMeshRenderer* PartRenderer(engine::GameObject* part) {
    // Accepts null, so a part that could not be fetched simply yields no renderer.
    return part == nullptr ? nullptr : part->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
}

}  // namespace

HeroEquipController::HeroEquipController(const std::string& skeletonName, std::vector<int> equipIds,
                                         int weaponId, bool combine, engine::Vec3 /*pos*/)
    : _equipIds(std::move(equipIds)), _weaponId(weaponId) {
    if (auto* resources = ResourcesService::Instance())
        GO = resources->GetObjFromBundlePool(skeletonName, CombineSkinnedHelper::HeroBundle);
    engine::GameObject* model = GO.Get();
    // On failure the constructor returns with Bone empty instead of throwing. CreateModel checks
    // Bone, so later ChangeEquip calls on such an object store the ids but build nothing.
    if (model == nullptr) {
        LogHelper::LogError(
            fmt::format("no hero rig {} in {}", skeletonName, CombineSkinnedHelper::HeroBundle));
        return;
    }
    if (engine::Transform* bones = model->GetTransform().FindDeep(BonesName))
        Bone = engine::Handle(&bones->Owner());
    if (!Bone) {
        LogHelper::LogError(fmt::format("hero rig {} has no {}", skeletonName, BonesName));
        return;
    }
    CreateModel(combine);
}

void HeroEquipController::ChangeEquip(std::vector<int> equipIds, int weaponId, bool combine) {
    // The new list replaces the old one completely, so ids left out of it are no longer worn.
    _equipIds = std::move(equipIds);
    _weaponId = weaponId;
    CreateModel(combine);
}

engine::Handle<engine::GameObject> HeroEquipController::GetEquip(int equipId) {
    const EquipConfig* row = ConfigService::sharedInstance().TryGet<EquipConfig>(equipId);
    if (row == nullptr) {
        LogHelper::LogError(fmt::format("no EquipConfig row {}", equipId));
        return {};
    }
    ResourcesService* resources = ResourcesService::Instance();
    if (resources == nullptr) return {};
    // The bundle is loaded only when it is not in memory yet, and before the part is requested
    // from it.
    if (!resources->IsABLoaded(row->ABName)) resources->LoadBundle(row->ABName);
    auto part = resources->GetObjFromBundlePool(row->ModelName, row->ABName);
    if (!part)
        LogHelper::LogError(
            fmt::format("no part {} in {} for item {}", row->ModelName, row->ABName, equipId));
    return part;
}

void HeroEquipController::CreateModel(bool combine) {
    engine::GameObject* bone = Bone.Get();
    if (bone == nullptr) return;
    std::vector<engine::Handle<engine::GameObject>> parts;
    std::vector<engine::SkinnedMeshRenderer*> renderers;
    for (int id : _equipIds) {
        auto part = GetEquip(id);
        // The handle is kept even when the part is missing or has no renderer; the cleanup loop
        // skips empty handles and still removes parts that added nothing to the mesh.
        parts.push_back(part);
        if (auto* renderer = PartRenderer(part.Get())) renderers.push_back(renderer);
    }
    auto weapon = GetEquip(_weaponId);
    parts.push_back(weapon);
    engine::SkinnedMeshRenderer* weaponRenderer = PartRenderer(weapon.Get());

    std::shared_ptr<engine::GpuMesh> mesh;
    std::shared_ptr<const engine::MeshData> data;
    std::shared_ptr<engine::Texture> texture;
    if (combine) {
        // The combined build takes two passes. The first merges the body parts and fills the
        // packed texture; the second reads that result back from the bones' renderer and joins the
        // weapon to it. Their order cannot change, because the second pass uses the first one's
        // output as its source.
        CombineSkinnedHelper::CombineObject(*bone, renderers, true, mesh, data, texture);
        _oldTexture2D = texture;
        // Body and weapon: two submeshes, the packed body material and the weapon's own.
        std::vector<engine::SkinnedMeshRenderer*> final{bone->GetComponent<engine::SkinnedMeshRenderer>(),
                                                        weaponRenderer};
        // Takes the second pass's texture output, so the packed body texture from the first pass
        // is not overwritten. Mesh and data are meant to be overwritten, since the final pair is
        // the one with the weapon.
        std::shared_ptr<engine::Texture> none;
        CombineSkinnedHelper::CombineObject(*bone, final, false, mesh, data, none);
    } else {
        renderers.push_back(weaponRenderer);
        CombineSkinnedHelper::CombineObject(*bone, renderers, false, mesh, data, texture);
        // No packed texture is recorded for this kind of build, so one remembered from an earlier
        // combined build is forgotten.
        _oldTexture2D.reset();
    }
    // The renderer now holds the only strong references; the previous pair went with its old mesh.
    _oldMesh = mesh;
    _oldMeshData = data;

    // The parts were only sources: hidden at once, gone at the end of the frame.
    for (auto& part : parts) {
        if (engine::GameObject* object = part.Get()) {
            object->SetActive(false);
            engine::GameObject::Destroy(*object);
        }
    }
    // Rebinding comes last, once the bones carry the new mesh, so the animator binds to the
    // finished model.
    if (auto* animator = GO ? GO->GetComponentInChildren<engine::Animator>(true) : nullptr)
        animator->Rebind();
}

}  // namespace game
