#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Widget.h"

namespace engine {
class Controller;
class Label;
class Loader;
class Picture;
class Transition;
}  // namespace engine

namespace game {

class HeroAi;
class HeroSkill;
class UIBattleController;

/// One of the battle screen's three skill buttons, showing the skill in one slot of the hero: its icon, the
/// cooldown as a shade that shrinks with the seconds left, the mana as a ring that closes once the cast is
/// affordable, and a lock while the slot is empty. Pressing a usable skill aims it (the hero shows its reach
/// and area) and hands the touch to the window's skill stick; a skill that locks on to its target is cast
/// at the press.
///
/// A plain object owned by the battle window, which builds it on its view and calls Update() every frame.
/// It holds the widgets by handle and the hero weakly: the hero of one battle is gone by the next, and
/// RefreshSkillData() binds the button again.
class UISkillButton {
public:
    UISkillButton(UIBattleController& parent, engine::Container& view);
    UISkillButton(const UISkillButton&) = delete;
    UISkillButton& operator=(const UISkillButton&) = delete;

    /// Pages of the controller "Lock".
    static constexpr int Unlocked = 0;
    static constexpr int Locked = 1;
    /// Pages of the controller "State": page 1 while the skill stick is held.
    static constexpr int Idle = 0;
    static constexpr int Held = 1;
    /// Below this many seconds of cooldown the seconds give way to the reload flash.
    static constexpr float ReloadTime = 0.1f;

    engine::Handle<engine::Container> _view;
    engine::Handle<engine::Loader> Loader_SkillIcon;
    engine::Handle<engine::Picture> Image_CoolDown;
    engine::Handle<engine::Controller> Con_ButtonLock;
    engine::Handle<engine::Loader> Loader_Cooling;
    engine::Handle<engine::Controller> StateController;
    engine::Handle<engine::Label> Text_Cooling;
    engine::Handle<engine::Transition> Tran_Reload;
    int _touchId = -1;
    int SkillIndex = 0;
    bool _canUseSkill = false;

    /// The slot's skill, or null.
    const std::shared_ptr<HeroSkill>& SkillData() const { return _skillData; }

    void Init(int index);
    void RegisterEvent();
    void RemoveEvent();
    /// Binds the button to the hero's skill of its slot, or locks it when the slot is empty.
    void RefreshSkillData();
    /// A skill in the slot, not cooling, affordable, no cast running and the battle fighting.
    bool CanUseSkill() const;
    void OnTouchBegin(engine::UiEvent& context);
    void OnTouchMove(engine::UiEvent& context);
    void OnTouchEnd(engine::UiEvent& context);
    /// The mana ring and the cooldown shade and seconds.
    void Update();
    void SetTextVisible(bool visible);

private:
    void GetComponent();
    void SetState(int page);

    UIBattleController* _parent;  // owns this button
    std::shared_ptr<HeroSkill> _skillData;
    std::weak_ptr<HeroAi> _hero;  // whose mana the ring shows
};

}  // namespace game
