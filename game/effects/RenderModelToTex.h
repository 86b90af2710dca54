#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Graph;
class Wrapper3D;
}  // namespace engine

namespace game {

/// Shows a live model (the windows' preview hero) inside a window: the model is wrapped in a UI 3D wrapper
/// placed at a graph of the window and drawn by the UI camera itself, with the UI glow switched on.
///
/// Lives on the pooled built-in template "Prefabs/RenderModel". The model and the holder belong to their
/// owners and are held by handle; the wrapper belongs to the window's tree and is the one widget this
/// component adds there. A new Show takes its previous wrapper out of the tree first, leaving the model
/// alone, so a screen shown twice never draws its model twice. Putting the template back in its pool
/// disables the component, which switches the glow off and forgets the model (the wrapper stays with
/// the window until the next Show).
class RenderModelToTex final : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/RenderModel";
    static constexpr const char* TemplateName = "RenderModel";
    /// Where the model stands in the holder's units: below its origin and deep in front of the UI.
    static constexpr engine::Vec3 ModelPosition{0, -210, 1000};
    static constexpr float ModelScale = 130;
    static constexpr engine::Vec3 ModelAngles{0, -180, 0};  ///< degrees: the model faces the player

    /// A camera of the template; only its target is cleared when the component is disabled.
    engine::Handle<engine::Camera> Camera;

    void Show(engine::Graph& holder, engine::Handle<engine::GameObject> model);
    void SetModelPos();
    /// The wrapper collects the model's renderers again (after the model was re-dressed).
    void ModelChange();
    /// Switches the glow off; the model stays wrapped where it is.
    void Hide();

    const engine::Handle<engine::GameObject>& Model() const { return _model; }
    const engine::Handle<engine::Wrapper3D>& Wrapper() const { return _wrapper; }

private:
    void Awake() override;
    void OnDisable() override;
    void FreeWrapper();

    engine::Handle<engine::GameObject> _model;
    engine::Handle<engine::Wrapper3D> _wrapper;
};

}  // namespace game
