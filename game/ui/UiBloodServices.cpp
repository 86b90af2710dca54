/*
 * Keeps the battle overlay: one pooled bar per role identity, and short-lived numbers and tips,
 * placed as children of one full-screen layer. Take fetches a component from the pool and Place
 * puts it on the layer. Bars go back at once through RemoveBar, while numbers and tips wait in the
 * layer's queue, which Tick empties. The layer and the bars are held by handle, since the UI root
 * owns them and can be torn down on its own.
 */
#include "game/ui/UiBloodServices.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Package.h"
#include "game/ui/BloodNum.h"
#include "game/ui/HpBarCom.h"
#include "game/ui/UIServices.h"

namespace game {
namespace {

engine::Handle<engine::Widget>& SharedLayer() {
    static engine::Handle<engine::Widget> layer;
    return layer;
}

// Registers the class to build for a package item. The As<T> checks after each Take depend on it:
// without the registration they would fail and no bar, number or tip would show.
template <typename T>
void Bind(const char* item) {
    engine::UiPackage::SetExtension(engine::UiPackage::ItemUrl(UiPackageName(UiPackageEnum::Battle), item),
                                    [] { return std::make_unique<T>(); });
}

}  // namespace

BloodLayer& BloodLayer::Instance() {
    engine::Handle<engine::Widget>& shared = SharedLayer();
    if (auto* alive = shared.Get() ? shared->As<BloodLayer>() : nullptr) return *alive;
    auto layer = std::make_unique<BloodLayer>();
    layer->SetName("BloodLayer");
    layer->SetSortingOrder(static_cast<int>(UiLayer::Lowest));
    auto& added = static_cast<BloodLayer&>(engine::UiRoot::Instance().AddWindow(std::move(layer)));
    shared = engine::Handle<engine::Widget>(&added);
    return added;
}

engine::Widget& BloodLayer::Place(std::unique_ptr<engine::Widget> component, Depth depth) {
    const engine::UiRoot& root = engine::UiRoot::Instance();
    SetSize(root.Width(), root.Height());
    if (!IsShowing()) Show();
    component->SetTouchable(false);
    // Index 0 puts a new monster bar under the earlier ones too: with the hero's bar H, adding A
    // and then B gives B, A, H.
    return depth == Depth::Bottom ? AddChildAt(std::move(component), 0) : AddChild(std::move(component));
}

void BloodLayer::Finish(engine::Widget& component) {
    _finished.emplace_back(&component);
}

void BloodLayer::ReturnNow(engine::Widget& component) {
    // The parent test makes a repeated return harmless: a component that has already left the
    // layer is not handed to the pool twice.
    if (component.Parent() == this) engine::UiPool::Return(RemoveChild(component));
}

void BloodLayer::Tick(float unscaledSeconds) {
    Window::Tick(unscaledSeconds);
    // Emptied only after Window::Tick has returned, so no child is removed during it. Working on a
    // moved-out list means a Finish called from this loop queues for the next tick instead of
    // growing the list being walked.
    auto finished = std::move(_finished);
    _finished.clear();
    for (auto& handle : finished) {
        if (engine::Widget* component = handle.Get()) ReturnNow(*component);
    }
}

engine::Widget* BloodLayer::HitTest(const engine::Vec2& local) {
    (void)local;
    return nullptr;  // bars and numbers never stand in the way of a touch
}

UiBloodServices::UiBloodServices() {
    // Every component made from these items is of its overlay class, whoever asks the pool for it.
    Bind<HeroBarCom>(HeroBarName);
    Bind<MonsterBarCom>(MonsterBarName);
    Bind<BloodNum>(NumberName);
    Bind<HeadTip>(TipName);
}

std::unique_ptr<engine::Widget> UiBloodServices::Take(const char* name) {
    UIServices& ui = UIServices::Instance();
    ui.AddPackage(UiPackageEnum::Battle);
    std::unique_ptr<engine::Widget> component = ui.CreateRepeatGCom(UiPackageEnum::Battle, name);
    if (!component) engine::Log::Warning("the battle overlay has no component {}", name);
    return component;
}

// Returns the identity's living bar if there is one, otherwise takes and places a new one. On
// failure it returns null and leaves no map entry, so the next request tries again.
template <typename T>
T* UiBloodServices::TakeBar(std::map<int, engine::Handle<engine::Widget>>& bars, int identify,
                            const char* name, BloodLayer::Depth depth) {
    if (auto found = bars.find(identify); found != bars.end()) {
        if (engine::Widget* alive = found->second.Get()) {
            if (T* bar = alive->As<T>()) return bar;
        }
        bars.erase(found);  // the UI was torn down under it: make another
    }
    std::unique_ptr<engine::Widget> component = Take(name);
    if (!component || component->As<T>() == nullptr) {
        if (component) engine::Log::Warning("{} is not bound to its bar class", name);
        return nullptr;
    }
    engine::Widget& placed = BloodLayer::Instance().Place(std::move(component), depth);
    bars[identify] = engine::Handle<engine::Widget>(&placed);
    return placed.As<T>();
}

HeroBarCom* UiBloodServices::AddHeroHpBar(const BloodBarOwner& hero, float curHp, float hpPro, float mpPro) {
    HeroBarCom* bar = TakeBar<HeroBarCom>(_heroBarComs, hero.Identify, HeroBarName, BloodLayer::Depth::Top);
    if (bar == nullptr) return nullptr;
    bar->Follow(hero.Transform);
    // A role without a transform starts its bar at the origin.
    const engine::Vec3 at = hero.Transform ? hero.Transform->Position() : engine::Vec3(0);
    bar->Init(at, hero.BloodBarHigh, curHp, hpPro, mpPro);
    bar->SetVisible(true);
    return bar;
}

MonsterBarCom* UiBloodServices::AddMonsterBar(const BloodBarOwner& monster, float curHp, float hpPro,
                                              bool isHide) {
    MonsterBarCom* bar =
        TakeBar<MonsterBarCom>(_monsterBarComs, monster.Identify, MonsterBarName, BloodLayer::Depth::Bottom);
    if (bar == nullptr) return nullptr;
    bar->Follow(monster.Transform);
    const engine::Vec3 at = monster.Transform ? monster.Transform->Position() : engine::Vec3(0);
    bar->Init(at, monster.BloodBarHigh, curHp, hpPro);
    bar->SetVisible(!isHide);
    return bar;
}

void UiBloodServices::RemoveBar(std::map<int, engine::Handle<engine::Widget>>& bars, int identify) {
    auto found = bars.find(identify);
    if (found == bars.end()) return;
    // Copied out because erasing the entry destroys the handle in it. The bar then stops following
    // its role before it returns to the pool, so the next user does not inherit the old target. An
    // unknown identity does nothing.
    engine::Handle<engine::Widget> bar = found->second;
    bars.erase(found);
    if (engine::Widget* alive = bar.Get()) {
        alive->SetVisible(false);
        if (auto* bloodBar = alive->As<HpBarCom>()) bloodBar->Follow({});
        BloodLayer::Instance().ReturnNow(*alive);
    }
}

void UiBloodServices::HideHeroBarCom(int identify) {
    RemoveBar(_heroBarComs, identify);
}

void UiBloodServices::HideMonsterBar(int identify) {
    RemoveBar(_monsterBarComs, identify);
}

void UiBloodServices::ShowHpNum(float value, int type, float pos_x, float pos_y) {
    std::unique_ptr<engine::Widget> component = Take(NumberName);
    if (!component || component->As<BloodNum>() == nullptr) return;
    BloodLayer& layer = BloodLayer::Instance();
    // Place hands back the same component, whose class was checked above, so the result of As is
    // not tested again.
    auto& number = *layer.Place(std::move(component)).As<BloodNum>();
    number.Init(value, type, pos_x, pos_y);
    number.SetVisible(true);
    engine::Handle<engine::Widget> handle(&number);
    // The callback queues the number instead of returning it directly, as it may run while the
    // layer is ticking. It holds a handle because the UI can be torn down before the animation
    // ends.
    number.Show([handle] {
        if (handle) BloodLayer::Instance().Finish(*handle);
    });
}

void UiBloodServices::ShowHeadTip(int type, float pos_x, float pos_y) {
    std::unique_ptr<engine::Widget> component = Take(TipName);
    if (!component || component->As<HeadTip>() == nullptr) return;
    BloodLayer& layer = BloodLayer::Instance();
    auto& tip = *layer.Place(std::move(component)).As<HeadTip>();
    tip.Init(type, pos_x, pos_y);
    tip.SetVisible(true);
    engine::Handle<engine::Widget> handle(&tip);
    tip.Show([handle] {
        if (handle) BloodLayer::Instance().Finish(*handle);
    });
}

// Only looks up: a bar lost with the UI gives null, but its entry stays and still counts in
// BarCount until the bar is requested again or removed.
HeroBarCom* UiBloodServices::HeroBar(int identify) const {
    auto found = _heroBarComs.find(identify);
    engine::Widget* bar = found != _heroBarComs.end() ? found->second.Get() : nullptr;
    return bar != nullptr ? bar->As<HeroBarCom>() : nullptr;
}

MonsterBarCom* UiBloodServices::MonsterBar(int identify) const {
    auto found = _monsterBarComs.find(identify);
    engine::Widget* bar = found != _monsterBarComs.end() ? found->second.Get() : nullptr;
    return bar != nullptr ? bar->As<MonsterBarCom>() : nullptr;
}

}  // namespace game
