#include "game/effects/RenderModelToTex.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/Widgets.h"
#include "game/effects/SE_Bloom.h"

namespace game {

namespace {

void SetGlow(bool on) {
    if (SE_Bloom* bloom = ScreenEffects.Get()) bloom->Actity(on);
}

}  // namespace

void RenderModelToTex::Awake() {
    // The template's camera is a child object kept inactive: it only answers what the preview drew into.
    if (!Camera) Camera = engine::Handle<engine::Camera>(Owner().GetComponentInChildren<engine::Camera>(true));
}

void RenderModelToTex::Show(engine::Graph& holder, engine::Handle<engine::GameObject> model) {
    SetGlow(true);
    _model = model;
    SetModelPos();
    FreeWrapper();
    engine::Container* parent = holder.Parent();
    if (parent == nullptr) return;  // a holder outside any tree has nowhere to show the model
    auto wrapper = std::make_unique<engine::Wrapper3D>();
    wrapper->SetName(holder.Name() + "_Model");
    wrapper->SetTouchable(false);
    // The holder's own origin: its pivot point, where its content is placed.
    wrapper->SetPosition(holder.X() + holder.Pivot().x * holder.Width(),
                         holder.Y() + holder.Pivot().y * holder.Height());
    wrapper->SetTarget(_model);
    engine::Widget& added = parent->AddChildAt(std::move(wrapper), parent->ChildIndex(holder) + 1);
    _wrapper = engine::Handle<engine::Wrapper3D>(added.As<engine::Wrapper3D>());
}

void RenderModelToTex::FreeWrapper() {
    engine::Wrapper3D* old = _wrapper.Get();
    _wrapper = {};
    if (old == nullptr) return;
    // Forget the model first: taking the wrapper down must not reach the model it showed.
    old->SetTarget({});
    if (engine::Container* parent = old->Parent()) parent->RemoveChild(*old);
}

void RenderModelToTex::SetModelPos() {
    engine::GameObject* model = _model.Get();
    if (model == nullptr) return;
    model->SetActive(true);
    engine::Transform& transform = model->GetTransform();
    transform.SetLocalPosition(ModelPosition);
    transform.SetLocalScale({ModelScale, ModelScale, ModelScale});
    transform.SetLocalEulerAngles(ModelAngles);
}

void RenderModelToTex::ModelChange() {
    // Setting the target again moves parts added since onto the UI layer the wrapper draws.
    if (engine::Wrapper3D* wrapper = _wrapper.Get()) wrapper->SetTarget(_model);
}

void RenderModelToTex::Hide() {
    SetGlow(false);
}

void RenderModelToTex::OnDisable() {
    SetGlow(false);
    if (engine::Camera* camera = Camera.Get()) camera->SetTarget(nullptr);
    _model = {};
}

}  // namespace game
