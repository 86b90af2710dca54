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
#include "engine/ui/UiRenderer.h"
#include "engine/ui/Widgets.h"

#include <map>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

/// "Bundle/key" into its parts; false (and a warning) without a bundle.
bool SplitKey(const std::string& reference, std::string& bundle, std::string& key) {
    const size_t slash = reference.find('/');
    if (slash == std::string::npos || slash == 0) {
        Log::Warning("asset reference {} names no bundle", reference);
        return false;
    }
    bundle = reference.substr(0, slash);
    key = reference.substr(slash + 1);
    return true;
}

/// Animators find their controllers, and controllers their clips, in cooked content; both are shared.
void InstallAnimationAssets() {
    Animator::SetControllerSource(
        [](const std::string& reference) -> std::shared_ptr<const AnimatorController> {
            static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
            if (auto found = cache.find(reference); found != cache.end()) return found->second;
            std::string bundle, key;
            if (!SplitKey(reference, bundle, key)) return nullptr;
            auto json = AssetService::GetJson(bundle, key);
            if (!json) return nullptr;
            auto controller = AnimatorController::FromJson(*json, [bundle](const std::string& clipKey) {
                std::string clipBundle = bundle, name = clipKey;
                if (const size_t slash = clipKey.find('/');
                    slash != std::string::npos &&
                    AssetService::GetJson(clipKey.substr(0, slash), clipKey.substr(slash + 1))) {
                    clipBundle = clipKey.substr(0, slash);
                    name = clipKey.substr(slash + 1);
                }
                auto clip = AssetService::GetJson(clipBundle, name);
                return clip ? std::make_shared<const AnimationClip>(AnimationClip::FromJson(*clip)) : nullptr;
            });
            cache[reference] = controller;
            return controller;
        });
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
    runtime.AddSystem(Phase::UI, 0, [] { UiRoot::Instance().TickAll(Time::UnscaledDeltaTime()); });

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
