#include "engine/app/App.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetService.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/behavior/BehaviorTreeHost.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/navigation/Navigation.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneAssets.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/Package.h"
#include "engine/ui/Root.h"
#include "engine/ui/StageCamera.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/Widgets.h"

#include <map>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

/// "Bundle/key" into its parts; false (and a warning) without a bundle.
bool SplitKey(const std::string& reference, std::string& bundle, std::string& key) {
    if (AssetService::SplitReference(reference, bundle, key)) return true;
    Log::Warning("asset reference {} names no bundle", reference);
    return false;
}

/// A source of shared assets by "Bundle/key": each is made once from its bundle and kept for the run.
template <typename T, typename Make>
std::function<std::shared_ptr<const T>(const std::string&)> CachedSource(Make make) {
    return [make](const std::string& reference) -> std::shared_ptr<const T> {
        static std::map<std::string, std::shared_ptr<const T>> cache;
        if (auto found = cache.find(reference); found != cache.end()) return found->second;
        std::string bundle, key;
        if (!SplitKey(reference, bundle, key)) return nullptr;
        std::shared_ptr<const T> made = make(bundle, key);
        if (made) cache[reference] = made;  // a bundle not loaded yet may answer later
        return made;
    };
}

std::shared_ptr<const AnimationClip> ClipOf(const std::string& bundle, const std::string& clipKey) {
    std::string clipBundle = bundle, name = clipKey;
    // As the cook reads it: a key of the animator's own bundle first (clips may sit in a folder), else
    // "Bundle/key" of another bundle.
    auto own = AssetService::Find(bundle);
    const bool inOwn = own && own->Has(clipKey);
    if (const size_t slash = clipKey.find('/');
        !inOwn && slash != std::string::npos &&
        AssetService::GetJson(clipKey.substr(0, slash), clipKey.substr(slash + 1))) {
        clipBundle = clipKey.substr(0, slash);
        name = clipKey.substr(slash + 1);
    }
    auto clip = AssetService::GetJson(clipBundle, name);
    return clip ? std::make_shared<const AnimationClip>(AnimationClip::FromJson(*clip)) : nullptr;
}

/// Animators find their controllers, controllers their clips and rigs their skeletons in cooked content;
/// all are shared.
void InstallAnimationAssets() {
    Animator::SetControllerSource(CachedSource<AnimatorController>(
        [](const std::string& bundle, const std::string& key) -> std::shared_ptr<const AnimatorController> {
            auto json = AssetService::GetJson(bundle, key);
            if (!json) return nullptr;
            return AnimatorController::FromJson(
                *json, [bundle](const std::string& clipKey) { return ClipOf(bundle, clipKey); });
        }));
    Animator::SetSkeletonSource(CachedSource<Skeleton>(
        [](const std::string& bundle, const std::string& key) -> std::shared_ptr<const Skeleton> {
            auto data = AssetService::GetSkeleton(bundle, key);
            if (!data) return nullptr;
            auto rig = std::make_shared<Skeleton>();
            rig->BoneNames = data->Names;
            rig->Parents = data->Parents;
            for (size_t i = 0; i < data->Names.size(); ++i) {
                BonePose rest;
                if (i < data->Positions.size()) rest.Position = data->Positions[i];
                if (i < data->Rotations.size()) rest.Rotation = data->Rotations[i];
                rig->RestPoses.push_back(rest);
            }
            return rig;
        }));
}

}  // namespace

void RegisterEngineComponents() {
    RegisterSceneComponents();
    RegisterParticleComponents();
    RegisterPhysicsComponents();
    RegisterNavigationComponents();
    RegisterAudioComponents();
    RegisterAnimationComponents();
    RegisterBehaviorComponents();
}

App::App(const AppOptions& options) {
    _host = std::make_unique<Host>(options.Host);
    Screen::SetSize(_host->Width(), _host->Height());
    Runtime& runtime = Runtime::Get();
    runtime.SetSeed(_host->Seed());
    Host* host = _host.get();
    Time::SetDeviceClock([host] { return host->UnixMicros(); });
    if (!options.DataFolder.empty()) AssetService::SetDataFolder(options.DataFolder);
    RegisterEngineComponents();
    InstallSceneAssets();
    InstallAnimationAssets();

    // Finished bundle loads complete at the start of the frame, at most one a frame.
    runtime.AddSystem(Phase::Loads, 0, [] { AssetService::Update(); });
    runtime.AddSystem(Phase::UI, 0, [] {
        StageCamera::Ensure();  // from the first frame on, and again should its object ever go
        UiRoot::Instance().TickAll(Time::UnscaledDeltaTime());
    });

    // UI packages come from their cooked bundles; loaders make components and size sprites through them.
    UiPackage::SetSource([](const std::string& name) -> const nlohmann::ordered_json* {
        static std::map<std::string, std::shared_ptr<const nlohmann::ordered_json>> kept;
        auto json = AssetService::GetJson("UI_" + name, name);
        if (!json) return nullptr;
        kept[name] = json;
        return json.get();
    });
    Loader::SetComponentMaker([](const std::string& url) -> std::unique_ptr<Widget> {
        return UiPackage::IsComponent(url) ? UiPackage::CreateFromUrl(url) : nullptr;
    });
    Loader::SetSpriteSizer([](const std::string& url) { return UiPackage::ItemSize(url); });
    UiRoot::Instance().SetScreenSize(_host->Width(), _host->Height());
    _ui = std::make_unique<UiRenderer>(SceneRenderer::Get().Shaders());
    _ui->InstallTextMeasure();
    SceneRenderer::Get().DrawUi = [this](const RenderView& screen, RenderStats& stats) {
        _ui->DrawStage(screen, stats);
    };
    SceneRenderer::Get().Install();

    AudioDevice::Open(AudioDevice::Options{.Loopback = options.LoopbackAudio});
    if (options.FakeNetwork) {
        _fake = std::make_shared<FakeHttpTransport>();
        HttpClient::Instance().SetTransport(_fake);
    }

    _host->SetQuitCallback([] {
        Log::Info("quitting");
        Runtime::Get().ApplicationQuit();
    });
    _host->SetPauseCallback([](bool paused) { Runtime::Get().ApplicationPause(paused); });
}

App::~App() {
    Runtime::Get().Shutdown();
    Time::SetDeviceClock(nullptr);
    UiRoot::Instance().Reset();
    // Parked components are widgets too: they go while the object table they are registered in still
    // exists, not among the statics at exit.
    UiPool::Clear();
    SceneRenderer::Get().DrawUi = nullptr;
    _ui.reset();
    if (_fake) HttpClient::Instance().SetTransport(nullptr);
    AudioDevice::Close();
}

void App::SetDrawing(bool drawing) {
    SceneRenderer::Get().SetDrawing(drawing);
}

bool App::Frame(bool present) {
    if (!_host->PollEvents()) return false;
    for (const PointerEvent& event : _host->TakePointerEvents())
        UiRoot::Instance().HandlePointer(event);
    if (_host->Paused()) {
        // A minimised app runs no frame; waiting out the frame keeps it from spinning.
        _host->WaitFrame();
        return true;
    }
    const double dt = _host->WaitFrame();
    if (Screen::Width() != _host->Width() || Screen::Height() != _host->Height()) {
        Screen::SetSize(_host->Width(), _host->Height());
        UiRoot::Instance().SetScreenSize(_host->Width(), _host->Height());
    }
    Runtime::Get().Frame(dt);
    if (present && SceneRenderer::Get().Drawing()) _host->Present();
    return !_host->Quitting();
}

void App::Run() {
    while (Frame()) {
    }
}

}  // namespace engine
