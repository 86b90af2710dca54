#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Root.h"
#include "game/frame/Singleton.h"

namespace game {
class HeroBarCom;
class HpBarCom;
class MonsterBarCom;

/// What a bar needs to know of the role that carries it: the role's identity (the key of its bar), the
/// object it stands on, and how far above that object's point the bar sits (its model row's BloodBarHigh).
struct BloodBarOwner {
    int Identify = 0;
    engine::Handle<engine::Transform> Transform;
    float BloodBarHigh = 0;
};

/// The full-screen overlay the bars, numbers and tips are drawn on, at sorting order 0 (Lowest), so that
/// every window of a higher layer draws over them. It takes no touches.
///
/// Made on first use and owned by the UI root; Instance() makes it again if the root was torn down.
/// Components finished during the UI tick go back to the pool at the layer's next tick, once it no
/// longer walks its children.
class BloodLayer final : public engine::Window {
public:
    static BloodLayer& Instance();

    /// Where a component goes among the others: monster bars under everything, so that in a crowd they
    /// never hide the hero's own bar or a number.
    enum class Depth { Top, Bottom };

    engine::Widget& Place(std::unique_ptr<engine::Widget> component, Depth depth = Depth::Top);
    /// Returns the component to the pool after this frame's tick.
    void Finish(engine::Widget& component);
    /// Returns the component to the pool now (never from inside the layer's own tick).
    void ReturnNow(engine::Widget& component);

    void Tick(float unscaledSeconds) override;
    engine::Widget* HitTest(const engine::Vec2& local) override;

private:
    std::vector<engine::Handle<engine::Widget>> _finished;
};

/// The battle overlays: one health bar per role, keyed by the role's identity, and the damage numbers
/// and head tips that pop above them.
///
/// A service for the run. Bars, numbers and tips are pooled components of the "Battle" package, placed
/// on the BloodLayer. The actors drive it: they add their bar when activated, update it each frame,
/// remove it when they die or are recycled, and show numbers and tips at their bar's centre. The maps
/// hold bars by handle, so a torn-down UI leaves entries that are simply made again.
class UiBloodServices final : public Singleton<UiBloodServices> {
public:
    static constexpr const char* HeroBarName = "Com_HeroBlood";
    static constexpr const char* MonsterBarName = "Com_MonsterBlood";
    static constexpr const char* NumberName = "Com_BloodNumber";
    static constexpr const char* TipName = "Com_HeadTip";

    /// The hero's bar, made on first request for that identity and (re)started at the hero's position.
    HeroBarCom* AddHeroHpBar(const BloodBarOwner& hero, float curHp, float hpPro, float mpPro);
    void HideHeroBarCom(int identify);
    /// The monster's bar, made on first request and (re)started; hidden while `isHide`.
    MonsterBarCom* AddMonsterBar(const BloodBarOwner& monster, float curHp, float hpPro, bool isHide);
    void HideMonsterBar(int identify);

    /// A floating number (BloodNum kinds) at a point of the UI root.
    void ShowHpNum(float value, int type, float pos_x, float pos_y);
    /// A floating icon (HeadTip kinds) at a point of the UI root.
    void ShowHeadTip(int type, float pos_x, float pos_y);

    HeroBarCom* HeroBar(int identify) const;
    MonsterBarCom* MonsterBar(int identify) const;
    size_t BarCount() const { return _heroBarComs.size() + _monsterBarComs.size(); }

private:
    friend class Singleton<UiBloodServices>;
    UiBloodServices();

    template <typename T>
    T* TakeBar(std::map<int, engine::Handle<engine::Widget>>& bars, int identify, const char* name,
               BloodLayer::Depth depth);
    static void RemoveBar(std::map<int, engine::Handle<engine::Widget>>& bars, int identify);
    static std::unique_ptr<engine::Widget> Take(const char* name);

    std::map<int, engine::Handle<engine::Widget>> _heroBarComs;
    std::map<int, engine::Handle<engine::Widget>> _monsterBarComs;
};

}  // namespace game
