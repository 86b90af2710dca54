/*
 * Runs one scene load at a time and tracks the current scene around it. LoadScene stores the
 * target and the caller's action once the engine accepts the load, and SceneLoadComplete later
 * turns the target into the current scene and runs the action.
 */
#include "game/start/SceneServices.h"

#include <string>

#include "engine/core/Runtime.h"
#include "game/frame/LogHelper.h"

namespace game {

std::string_view SceneName(SceneEnum scene) {
    switch (scene) {
        case SceneEnum::Null:
            return "Null";
        case SceneEnum::Init:
            return "Init";
        case SceneEnum::Idle:
            return "Idle";
        case SceneEnum::Scene_1:
            return "Scene_1";
        case SceneEnum::Scene_2:
            return "Scene_2";
    }
    return "Null";
}

std::shared_ptr<const engine::SceneLoad> SceneServices::LoadScene(SceneEnum sceneEnum, Action onComplete) {
    auto load = engine::Runtime::Get().LoadSceneAsync(std::string(SceneName(sceneEnum)),
                                                      [this] { SceneLoadComplete(); });
    if (!load) {
        LogHelper::LogWarning("scene " + std::string(SceneName(sceneEnum)) +
                              " not loaded: another load runs");
        return nullptr;
    }
    // Set only after the engine accepted, so a refusal leaves the running load's target and action
    // untouched.
    _curScene = SceneEnum::Null;
    _curLoadSceneEnum = sceneEnum;
    _loadComplete = std::move(onComplete);
    return load;
}

void SceneServices::SceneLoadComplete() {
    // Updated before the action runs, so the action already sees the new scene as current.
    _curScene = _curLoadSceneEnum;
    _curLoadSceneEnum = SceneEnum::Null;
    // Taken before running: the action may start the next load, which stores its own.
    Action complete = std::move(_loadComplete);
    _loadComplete = nullptr;
    if (complete) complete();
}

}  // namespace game
