#pragma once

#include <functional>

#include "engine/core/Object.h"

namespace engine {

class Camera;

/// The UI stage's camera: an orthographic camera on an object of its own that draws the windows, after
/// every world camera. The UI renderer draws through it (its culling mask says which layers wrapped 3D
/// objects may be on), and what is drawn after it (screen effects over the whole picture) runs at the
/// scene renderer's AfterUi stage.
///
/// Made when none exists: the app asks for it at the start of every UI phase, so it is there from the first
/// frame and made again if its object was ever destroyed. The object survives scene loads. Each time one
/// is made, the creation listeners are called with it, so the game can put its own components on it.
class StageCamera {
public:
    static constexpr const char* ObjectName = "StageCamera";
    /// Above any world camera's depth; the stage is drawn last anyway.
    static constexpr int StageDepth = 100;

    /// The stage camera, or null when none has been made or its object is gone.
    static Camera* Get();
    /// The stage camera, made first when none exists.
    static Camera& Ensure();

    using Listener = std::function<void(Camera& camera)>;
    /// Calls `listener` with each stage camera made from now on; a listener that throws is logged and the
    /// others still run. Returns an id for RemoveCreatedListener.
    static int AddCreatedListener(Listener listener);
    static void RemoveCreatedListener(int id);

private:
    static Handle<Camera>& Current();
};

}  // namespace engine
