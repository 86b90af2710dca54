#pragma once

#include <functional>
#include <memory>

#include "game/frame/Singleton.h"
#include "game/start/SceneEnum.h"

namespace engine {
struct SceneLoad;
}

namespace game {

/// Loads a scene asynchronously and reports its completion; knows which scene the game is in.
///
/// A service for the whole run. `CurScene` is Null exactly while a load runs. Main thread only.
class SceneServices final : public Singleton<SceneServices> {
public:
    using Action = std::function<void()>;

    SceneEnum CurScene() const { return _curScene; }

    /// Starts loading `sceneEnum`; `onComplete` runs once, as soon as the new scene's objects exist and
    /// before any of them starts. Answers the engine's load, or null when the engine refused it (another
    /// load runs), in which case nothing changes.
    std::shared_ptr<const engine::SceneLoad> LoadScene(SceneEnum sceneEnum, Action onComplete);

private:
    friend class Singleton<SceneServices>;
    SceneServices() = default;
    void SceneLoadComplete();

    SceneEnum _curScene = SceneEnum::Init;
    SceneEnum _curLoadSceneEnum = SceneEnum::Null;
    Action _loadComplete;
};

}  // namespace game
