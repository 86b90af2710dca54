/*
 * Builds hero models and merges their skinned parts into one mesh. `CombineObject` walks the parts
 * and fills lists that run in step, one entry a submesh: mesh, material and, when packing, texture
 * cell. Each entry then becomes a mesh of its own, the pieces are merged, and the result goes onto
 * the single renderer of the rig. The two functions that make a hero only create or re-dress a
 * `HeroEquipController` and place its model.
 */
#include "game/actors/hero/CombineSkinnedHelper.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/assets/MeshData.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Blit.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/scene/Renderers.h"
#include "engine/scene/SceneRenderer.h"
#include "game/actors/hero/HeroEquipController.h"
#include "game/battle/EquipServices.h"
#include "game/frame/LogHelper.h"

namespace game {

namespace {

/// Every transform below `root`, inactive ones too, parents before children.
void ListTransforms(engine::Transform& root, std::vector<engine::Transform*>& out) {
    // The root itself is not listed, so a bone named like it is not found by `CollectBones`.
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        engine::Transform& child = root.Child(i);
        out.push_back(&child);
        ListTransforms(child, out);
    }
}

/// The picture a part's material shows, or null when it shows none (vertex colours alone).
std::shared_ptr<engine::Texture> MainTexture(const std::shared_ptr<engine::Material>& material) {
    if (!material) return nullptr;
    return material->GetTexture(CombineSkinnedHelper::COMBINE_DIFFUSE_TEXTURE);
}

/// Draws each picture into its rectangle of a new square texture. A part without a picture gets a white
/// cell, so that its vertex colours show as they are.
std::shared_ptr<engine::Texture> PackTextures(const std::vector<std::shared_ptr<engine::Texture>>& textures,
                                              const std::vector<engine::Vec4>& rects) {
    const int size = CombineSkinnedHelper::COMBINE_TEXTURE_MAX;
    auto target = std::make_shared<engine::RenderTarget>(size, size, engine::TextureFormat::RGBA8, false);
    engine::Material blit(engine::SceneRenderer::Get().Shaders(), "Blit");
    blit.SetDepthTest(false);
    blit.SetDepthWrite(false);
    blit.SetCull(engine::CullMode::Off);
    for (size_t i = 0; i < rects.size(); ++i) {
        engine::RenderView view;
        view.Target = target;
        view.Clear = engine::ClearFlags::None;
        // Rounding gives whole pixels: on a grid three wide the starts are 0, 171 and 341 and the
        // width is 171, so the last cell ends exactly at 512.
        view.ViewportX = static_cast<int>(std::lround(rects[i].x * size));
        view.ViewportY = static_cast<int>(std::lround(rects[i].y * size));
        view.ViewportWidth = static_cast<int>(std::lround(rects[i].z * size));
        view.ViewportHeight = static_cast<int>(std::lround(rects[i].w * size));
        engine::Blit(textures[i] ? textures[i] : engine::Texture::White(), view, blit);
    }
    engine::RenderTarget::BindScreen();
    // The texture outlives its framebuffer: the packed picture is all the model keeps.
    return target->Color();
}

}  // namespace

std::shared_ptr<HeroEquipController> CombineSkinnedHelper::CreateHeroModel(const std::string& skeletonName,
                                                                           const std::vector<int>& equipIds,
                                                                           int weaponId, bool combine,
                                                                           engine::Vec3 pos) {
    auto controller = std::make_shared<HeroEquipController>(skeletonName, equipIds, weaponId, combine, pos);
    // The controller is returned whether or not it holds a model, so callers test its `GO` first.
    if (auto* bone = controller->Bone.Get()) bone->GetTransform().SetPosition({0, 0, 0});
    return controller;
}

void CombineSkinnedHelper::CreateHeroByEquip(std::shared_ptr<HeroEquipController>& preLoadHero) {
    const EquipServices& equip = EquipServices::Instance();
    // A controller whose model has been destroyed does not count: it is replaced by a new one.
    if (preLoadHero && preLoadHero->GO) {
        preLoadHero->ChangeEquip(equip.GetAllEquipedIds(), equip.GetEquippedWeapon(), false);
        return;
    }
    preLoadHero = CreateHeroModel("Hero", equip.GetAllEquipedIds(), equip.GetEquippedWeapon(), false);
    engine::GameObject* model = preLoadHero->GO.Get();
    if (model == nullptr) return;
    if (auto* body = model->GetComponent<engine::Rigidbody>()) body->SetUseGravity(false);
    model->GetTransform().SetPosition(PreviewParking);
}

void CombineSkinnedHelper::CollectMeshes(std::vector<CombineInstance>& combineInstances,
                                         const engine::SkinnedMeshRenderer& smr) {
    const auto& mesh = smr.Data();
    if (!mesh) return;
    // A mesh that lists no submeshes still counts as one, index 0, and `CombineObject` then takes
    // all its indices. Three submeshes give the entries 0, 1 and 2.
    const size_t submeshes = std::max<size_t>(1, mesh->Submeshes.size());
    for (size_t i = 0; i < submeshes; ++i)
        combineInstances.push_back({mesh, static_cast<int>(i)});
}

void CombineSkinnedHelper::CollectBones(std::vector<engine::Transform*>& bones,
                                        const engine::SkinnedMeshRenderer& smr,
                                        const std::vector<engine::Transform*>& skeletonBones) {
    if (!smr.Data()) return;
    // A missing bone leaves no gap in `bones`, so the caller detects it by counting, not by
    // position. Of several transforms with one name the first listed wins, which puts a parent
    // before its children.
    for (const std::string& name : smr.Data()->BoneNames) {
        for (engine::Transform* bone : skeletonBones) {
            if (bone->Owner().Name() != name) continue;
            bones.push_back(bone);
            break;
        }
    }
}

std::vector<engine::Vec4> CombineSkinnedHelper::PackRects(size_t count) {
    std::vector<engine::Vec4> rects;
    if (count == 0) return rects;
    // The smallest square grid that holds them all: 5 pictures need a side of 3, so cells are a
    // third wide, and picture 4 lands in column 1, row 1, at (1/3, 1/3). Cells left over stay
    // unused.
    const size_t side = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float cell = 1.0f / static_cast<float>(side);
    for (size_t i = 0; i < count; ++i)
        rects.emplace_back(static_cast<float>(i % side) * cell, static_cast<float>(i / side) * cell, cell,
                           cell);
    return rects;
}

void CombineSkinnedHelper::CombineObject(engine::GameObject& skeleton,
                                         const std::vector<engine::SkinnedMeshRenderer*>& meshes,
                                         bool combine, std::shared_ptr<engine::GpuMesh>& newMesh,
                                         std::shared_ptr<const engine::MeshData>& newMeshData,
                                         std::shared_ptr<engine::Texture>& newTex) {
    // Cleared first, so that a caller's old texture does not survive a call that packs none.
    newTex = nullptr;
    std::vector<engine::Transform*> transforms;
    ListTransforms(skeleton.GetTransform(), transforms);

    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<CombineInstance> combineInstances;
    std::vector<engine::Transform*> bones;
    for (engine::SkinnedMeshRenderer* smr : meshes) {
        if (smr == nullptr) continue;
        // Marks where this part's entries begin, since `i - before` is the submesh number within
        // the part. With 3 submeshes and 2 materials the part uses materials 0, 1, 1; without
        // materials it gets null entries, which keep the lists in step.
        const size_t before = combineInstances.size();
        CollectMeshes(combineInstances, *smr);
        // A part has one material a submesh; the last one covers any submesh beyond.
        for (size_t i = before; i < combineInstances.size(); ++i)
            materials.push_back(smr->Materials.empty()
                                    ? nullptr
                                    : smr->Materials[std::min(i - before, smr->Materials.size() - 1)]);
        // Only the growth of `bones` counts for this part. Bones that were not found lead to a
        // warning, and the part is merged anyway.
        const size_t found = bones.size();
        CollectBones(bones, *smr, transforms);
        if (smr->Data() && bones.size() - found < smr->Data()->BoneNames.size())
            LogHelper::LogWarning(
                fmt::format("{}: {} of its bones are not in the rig {}", smr->Owner().Name(),
                            smr->Data()->BoneNames.size() - (bones.size() - found), skeleton.Name()));
    }

    // Each entry's own submesh, as a mesh of its own; with `combine` its uvs moved into its packed cell.
    // The parts' meshes are shared content and are never written: copies carry the moved uvs.
    std::shared_ptr<engine::Material> combineMaterial;
    std::vector<engine::Vec4> rects;
    if (combine) {
        auto shared =
            engine::RenderAssets::Get().MaterialOf
                ? engine::RenderAssets::Get().MaterialOf(std::string(HeroBundle) + "/" + CombineMaterialName)
                : nullptr;
        // Without the shared material `rects` stays empty: the uvs are left as they are, and the
        // merged mesh ends up with no material.
        if (!shared) {
            LogHelper::LogError(fmt::format("{} not in {}", CombineMaterialName, HeroBundle));
        } else {
            // The model's own copy, so that its packed texture lives and dies with the model.
            combineMaterial = shared->Clone();
            std::vector<std::shared_ptr<engine::Texture>> textures;
            for (const auto& material : materials)
                textures.push_back(MainTexture(material));
            // One cell an entry, so two submeshes with the same picture have it drawn twice.
            rects = PackRects(combineInstances.size());
            newTex = PackTextures(textures, rects);
            combineMaterial->SetTexture(COMBINE_DIFFUSE_TEXTURE, newTex);
        }
    }
    std::vector<engine::MeshData> pieces;
    pieces.reserve(combineInstances.size());
    for (size_t i = 0; i < combineInstances.size(); ++i) {
        const engine::MeshData& source = *combineInstances[i].Mesh;
        // Each piece keeps all vertices of its source and narrows only the indices, which
        // therefore need no renumbering. A range with first 6 and count 12 keeps the indices at 6
        // to 17.
        engine::MeshData piece = source;
        if (!source.Submeshes.empty()) {
            const engine::MeshData::Range range =
                source.Submeshes[static_cast<size_t>(combineInstances[i].SubMeshIndex)];
            piece.Indices.assign(source.Indices.begin() + range.First,
                                 source.Indices.begin() + range.First + range.Count);
            piece.Submeshes.clear();
        }
        if (!rects.empty()) {
            piece.Uvs.resize(piece.Positions.size(), engine::Vec2(0));
            // A uv of (0.5, 0.5) in the cell (0.5, 0, 0.5, 0.5) becomes (0.75, 0.25). Only uvs
            // between 0 and 1 stay inside their own cell.
            for (engine::Vec2& uv : piece.Uvs)
                uv = {rects[i].x + uv.x * rects[i].z, rects[i].y + uv.y * rects[i].w};
        }
        pieces.push_back(std::move(piece));
    }
    // The parts point into `pieces`, so it must be complete by now and must not change until the
    // merge is done.
    std::vector<engine::MeshPart> parts;
    for (const engine::MeshData& piece : pieces)
        parts.push_back({&piece, engine::Mat4(1)});
    auto merged = std::make_shared<engine::MeshData>(engine::MergeMeshes(parts));
    // An empty list stands for one submesh over all indices, so a single material draws the whole
    // mesh.
    if (combine) merged->Submeshes.clear();

    // One renderer on the rig, reused across re-dresses: replacing its mesh and materials lets the old
    // merged mesh and texture go at once, where a removed component would linger to the end of the frame.
    auto* renderer = skeleton.GetComponent<engine::SkinnedMeshRenderer>();
    if (renderer == nullptr) renderer = &skeleton.AddComponent<engine::SkinnedMeshRenderer>();
    newMesh = std::make_shared<engine::GpuMesh>(*merged);
    newMeshData = merged;
    renderer->MeshKey.clear();
    renderer->SetMesh(newMesh, newMeshData);
    // Emptied first, as a reused renderer still holds the materials of the last outfit.
    renderer->Materials.clear();
    if (combine) {
        if (combineMaterial) renderer->Materials.push_back(combineMaterial);
    } else {
        for (const auto& material : materials)
            if (material) renderer->Materials.push_back(material);
    }
}

}  // namespace game
