#include "game/effects/SE_Bloom.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Blit.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/ViewCopy.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderers.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/StageCamera.h"
#include "game/frame/TagAndLayerHelper.h"
#include "game/frame/assets/ResourcesService.h"

namespace game {
namespace {

/// Every texture of the chain is taken in this format; where it cannot be drawn into the pool falls back
/// to RGBA8.
constexpr engine::TextureFormat ChainFormat = engine::TextureFormat::RGBA16F;

/// A private copy of one of the bundle's materials, or null (GetAsset has logged a missing one).
std::shared_ptr<engine::Material> PrivateCopy(ResourcesService& resources, const char* name) {
    if (!resources.GetAsset<nlohmann::ordered_json>(name, SE_Bloom::BundleName)) return nullptr;
    std::shared_ptr<engine::Material> shared =
        engine::RenderAssets::Get().MaterialOf(std::string(SE_Bloom::BundleName) + "/" + name);
    return shared ? shared->Clone() : nullptr;
}

engine::RenderView Into(const std::shared_ptr<engine::RenderTarget>& target) {
    engine::RenderView view;
    view.Target = target;
    view.Clear = engine::ClearFlags::None;  // every pixel is drawn over
    return view;
}

/// The textures of one pass: the source and the chain after it. However the pass ends, all go back to the
/// pool, the chain first and the source last, so none outlives the frame.
class Taken {
public:
    explicit Taken(engine::RenderTexturePool& pool) : _pool(pool) {}
    ~Taken() {
        for (const auto& target : _chain) {
            if (target) _pool.Release(target);
        }
        if (Source) _pool.Release(Source);
    }
    Taken(const Taken&) = delete;
    Taken& operator=(const Taken&) = delete;

    /// The next step of the chain, `width` x `height` (a size of 0, from a screen of a few pixels, taken as
    /// 1: a target cannot be empty).
    const std::shared_ptr<engine::RenderTarget>& Next(int width, int height) {
        _chain[_count] = _pool.Get(std::max(1, width), std::max(1, height), ChainFormat, false);
        return _chain[_count++];
    }

    std::shared_ptr<engine::RenderTarget> Source;

private:
    engine::RenderTexturePool& _pool;
    std::array<std::shared_ptr<engine::RenderTarget>, 5> _chain;
    size_t _count = 0;
};

}  // namespace

void SE_Bloom::Init() {
    ResourcesService* resources = ResourcesService::Instance();
    if (resources != nullptr) resources->LoadBundle(BundleName);
    if (resources == nullptr) {
        engine::Log::Warning("the UI glow is off: no resource service to load the bundle {} from",
                             BundleName);
    } else if (!resources->IsABLoaded(BundleName)) {
        engine::Log::Warning("the UI glow is off: the bundle {} is not there", BundleName);
    } else {
        FilterMat = PrivateCopy(*resources, FilterMaterialName);
        BloomMat = PrivateCopy(*resources, BloomMaterialName);
        CompMat = PrivateCopy(*resources, CompMaterialName);
        if (!Ready()) engine::Log::Warning("the UI glow is off: the bundle {} lacks a material", BundleName);
    }
    m_filterStrID = engine::ShaderProperty::Id("_FilterStr");
    m_bloomStrID = engine::ShaderProperty::Id("_BloomStr");
    m_compBloomTexID = engine::ShaderProperty::Id("_BlurTex");
    m_compGlowStrID = engine::ShaderProperty::Id("_GlowStr");
    m_filterWid = engine::Screen::Width();
    m_filterhig = engine::Screen::Height();
    m_uiCam = engine::Handle<engine::Camera>(Owner().GetComponent<engine::Camera>());
    if (engine::Camera* camera = m_uiCam.Get()) {
        const int role = TagAndLayerHelper::NameToLayer(RoleLayerName);
        if (role >= 0) camera->CullingMask |= static_cast<int>(TagAndLayerHelper::OpenLayer(role));
    }
}

void SE_Bloom::OnBloom(bool active, const engine::RenderView& uiTarget) {
    if (!active || !Ready()) return;
    const int w = m_filterWid, h = m_filterhig;
    Taken taken(engine::SceneRenderer::Get().Pool());
    taken.Source = engine::SceneRenderer::Get().Pool().Get(
        std::max(1, engine::Screen::Width()), std::max(1, engine::Screen::Height()), ChainFormat, true);
    const std::shared_ptr<engine::RenderTarget>& source = taken.Source;
    engine::CopyViewColor(uiTarget, *source);

    FilterMat->Set(m_filterStrID, FilterStr);
    const auto& t1 = taken.Next(w / 2, h / 2);
    engine::Blit(source->Color(), Into(t1), *FilterMat);
    BloomMat->Set(m_bloomStrID, BloomStr * BloomStrScale);
    const auto& t2 = taken.Next(w / 4, h / 4);
    engine::Blit(t1->Color(), Into(t2), *BloomMat);
    const auto& t3 = taken.Next(w / 6, h / 6);
    engine::Blit(t2->Color(), Into(t3), *BloomMat);
    const auto& t4 = taken.Next(w / 4, h / 4);
    engine::Blit(t3->Color(), Into(t4), *BloomMat);
    const auto& t5 = taken.Next(w / 2, h / 2);
    engine::Blit(t4->Color(), Into(t5), *BloomMat);

    CompMat->Set(m_compGlowStrID, GlowStr);
    CompMat->Set(m_compBloomTexID, t5->Color());
    engine::RenderView back = uiTarget;
    back.Clear = engine::ClearFlags::None;
    engine::Blit(source->Color(), back, *CompMat);
    // The material would keep the texture alive past the frame otherwise.
    CompMat->Remove(engine::ShaderProperty::Name(m_compBloomTexID));
}

void SE_Bloom::OnEnable() {
    if (!_afterUi) {
        _afterUi = std::make_shared<engine::CommandBuffer>();
        _afterUi->Calls.emplace_back([self = engine::Handle<SE_Bloom>(this)](const engine::RenderView& view) {
            if (SE_Bloom* bloom = self.Get()) bloom->OnBloom(bloom->m_isActity, view);
        });
    }
    engine::SceneRenderer::Get().AddCommandBuffer(engine::RenderStage::AfterUi, _afterUi);
}

void SE_Bloom::OnDisable() {
    engine::SceneRenderer::Get().RemoveCommandBuffer(engine::RenderStage::AfterUi, _afterUi);
}

void SE_Bloom::AddToStageCameras() {
    static bool added = false;
    if (added) return;
    added = true;
    engine::StageCamera::AddCreatedListener([](engine::Camera& camera) {
        ScreenEffects = engine::Handle<SE_Bloom>(&camera.Owner().AddComponent<SE_Bloom>());
    });
}

}  // namespace game
