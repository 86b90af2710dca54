#include "engine/ui/StageCamera.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/scene/Camera.h"

namespace engine {

Handle<Camera>& StageCamera::Current() {
    static Handle<Camera> camera;
    return camera;
}

namespace {

std::vector<std::pair<int, StageCamera::Listener>>& Listeners() {
    static std::vector<std::pair<int, StageCamera::Listener>> listeners;
    return listeners;
}

}  // namespace

int StageCamera::AddCreatedListener(Listener listener) {
    static int lastId = 0;
    Listeners().emplace_back(++lastId, std::move(listener));
    return lastId;
}

void StageCamera::RemoveCreatedListener(int id) {
    std::erase_if(Listeners(), [id](const auto& entry) { return entry.first == id; });
}

Camera* StageCamera::Get() {
    return Current().Get();
}

Camera& StageCamera::Ensure() {
    if (Camera* camera = Get()) return *camera;
    Runtime& runtime = Runtime::Get();
    GameObject& object = runtime.CreateObject(ObjectName);
    runtime.DontDestroyOnLoad(object);
    Camera& camera = object.AddComponent<Camera>();
    camera.DrawsUiStage = true;
    camera.Orthographic = true;
    camera.Depth = StageDepth;
    camera.Clear = Camera::ClearMode::Depth;  // over the world's picture, never a fresh background
    camera.CullingMask = 1 << Camera::UiLayer;
    camera.OrthographicSize = std::max(1, Screen::Height()) / 2.0f;  // one unit a pixel, as the UI draws
    Current() = Handle<Camera>(&camera);
    // A copy, so a listener may add or remove listeners; each runs on its own, so one failing does not
    // keep the rest from the new camera.
    const auto listeners = Listeners();
    for (const auto& [id, listener] : listeners) {
        try {
            listener(camera);
        } catch (const std::exception& error) {
            Log::Error("a listener of the new stage camera threw: {}", error.what());
        }
    }
    return camera;
}

}  // namespace engine
