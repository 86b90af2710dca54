#include "engine/app/App.h"

#include "engine/assets/AssetService.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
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
#include "engine/ui/Root.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterSceneComponents();
    RegisterParticleComponents();
    RegisterPhysicsComponents();
    RegisterNavigationComponents();
    RegisterAudioComponents();
}

App::App(const AppOptions& options) {
    _host = std::make_unique<Host>(options.Host);
    Screen::SetSize(_host->Width(), _host->Height());
    Runtime& runtime = Runtime::Get();
    runtime.SetSeed(_host->Seed());
    if (!options.DataFolder.empty()) AssetService::SetDataFolder(options.DataFolder);
    RegisterEngineComponents();
    InstallSceneAssets();

    // Finished bundle loads complete at the start of the frame, at most one a frame.
    runtime.AddSystem(Phase::Loads, 0, [] { AssetService::Update(); });
    runtime.AddSystem(Phase::UI, 0, [] { UiRoot::Instance().TickAll(Time::UnscaledDeltaTime()); });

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
    UiRoot::Instance().Reset();
    SceneRenderer::Get().DrawUi = nullptr;
    _ui.reset();
    if (_fake) HttpClient::Instance().SetTransport(nullptr);
    AudioDevice::Close();
}

void App::SetDrawing(bool drawing) {
    SceneRenderer::Get().SetDrawing(drawing);
}

bool App::Frame() {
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
    if (SceneRenderer::Get().Drawing()) _host->Present();
    return !_host->Quitting();
}

void App::Run() {
    while (Frame()) {
    }
}

}  // namespace engine
