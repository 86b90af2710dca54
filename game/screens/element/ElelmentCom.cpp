/*
 * Handles a touch on a ring item: its ring turns until the item is in front, then the combination
 * is checked. The order of each ring is class-wide and the running turns sit in one list for the
 * whole file, so the items of a ring work on the same state. ElementClick rotates the order at
 * once and lets the tween follow, so during a turn the order is already ahead of the picture.
 */
#include "game/screens/element/ElelmentCom.h"

#include <algorithm>

#include "game/battle/HeroSkillServices.h"
#include "game/config/SkillTables.h"
#include "game/screens/element/UISkillCombRuleController.h"
#include "game/ui/MorvHelper.h"
#include "game/ui/WidgetFind.h"

namespace game {
namespace {

/// The running turn of each ring, by the ring component; a ring has at most one.
std::vector<std::pair<engine::Handle<engine::Widget>, std::shared_ptr<engine::Tween>>>& Turns() {
    static std::vector<std::pair<engine::Handle<engine::Widget>, std::shared_ptr<engine::Tween>>> turns;
    return turns;
}

// Finds the ring's entry or adds an empty one, so the result is never null. It points into the
// vector, and adding another ring may move the entries, so it must not be kept across calls.
std::shared_ptr<engine::Tween>* TurnOf(const engine::Widget& ring) {
    for (auto& [widget, tween] : Turns())
        if (widget.Get() == &ring) return &tween;
    Turns().emplace_back(engine::Handle<engine::Widget>(const_cast<engine::Widget*>(&ring)), nullptr);
    return &Turns().back().second;
}

/// Keeps the icons upright while their ring turns.
void KeepUpright(engine::Container& ring) {
    // With the ring at 72 an icon gets -72, and the two cancel out.
    for (size_t i = 0; i < ring.ChildCount(); ++i)
        if (ring.ChildAt(i).As<ElelmentCom>() != nullptr) ring.ChildAt(i).SetRotation(-ring.Rotation());
}

}  // namespace

void ElelmentCom::ConstructFromPackage() {
    engine::Container::ConstructFromPackage();
    Loader_Element = engine::Handle<engine::Loader>(FindChildAs<engine::Loader>(this, "Loader_Element"));
    listInnerIndex = {0, 1, 2, 3, 4};
    listOutIndex = {0, 1, 2, 3, 4};
    // Degrees that bring place k to the front by the shorter way: place 3 would need 216, which is
    // written as -144.
    listAngle = {0, 72, 144, -144, -72};
    OnClick.Add([this](engine::UiEvent&) { ElementClick(); });
}

void ElelmentCom::InitData(ElementType elementType, int index) {
    // These slots fill in call order, while ElementClick writes the outer ring's item to slot 0
    // and the inner ring's to slot 1, so the outer ring's front item has to be set up first.
    if (index == 0 && UISkillCombRuleController::Instance != nullptr)
        UISkillCombRuleController::Instance->_elelments.emplace_back(this);
    _index = index;
    _elementType = elementType;
    const HeroSkillConfig* row = HeroSkillServices::Instance().GetElementData(elementType);
    if (Loader_Element && row != nullptr) Loader_Element->SetUrl(std::string(MorvHelper::Public) + row->Icon);
}

bool ElelmentCom::IsTurning(const engine::Widget& ring) {
    const std::shared_ptr<engine::Tween>* turn = TurnOf(ring);
    return *turn && (*turn)->Active();
}

void ElelmentCom::StopTurns() {
    for (auto& [widget, tween] : Turns()) {
        if (tween) tween->Kill(false);
        tween.reset();
    }
}

void ElelmentCom::ElementClick() {
    UISkillCombRuleController* screen = UISkillCombRuleController::Instance;
    engine::Container* ring = Parent();
    if (screen == nullptr || ring == nullptr) return;
    // A ring that is still turning takes no new touch: a turn begun mid-way would stop between places.
    if (IsTurning(*ring)) return;
    const bool outer = ring->Name() == OuterRing;
    if (!outer && ring->Name() != InnerRing) return;
    std::vector<int>& order = outer ? listOutIndex : listInnerIndex;
    // The screen is given the order as it stood before this touch; the list is rotated further
    // down.
    screen->ResetIndex(order, outer ? 0 : 1);
    if (screen->_elelments.size() < 2) screen->_elelments.resize(2);
    screen->_elelments[outer ? 0 : 1] = engine::Handle<ElelmentCom>(this);
    const float turn = listAngle[static_cast<size_t>(std::clamp(_index, 0, 4))];
    ResetIndex(order, _index);
    const float from = ring->Rotation();
    const engine::Handle<engine::Container> held(ring);
    std::shared_ptr<engine::Tween>& running = *TurnOf(*ring);
    running = engine::Tweens::To(from, from + turn, TurnSeconds, [held](float value) {
        if (!held) return;
        held->SetRotation(value);
        KeepUpright(*held);
    });
    running->SetTarget(engine::Handle<engine::Object>(ring)).OnComplete([] {
        if (UISkillCombRuleController::Instance != nullptr)
            UISkillCombRuleController::Instance->CheckElementCombine();
    });
}

void ElelmentCom::ResetIndex(std::vector<int>& list, int index) {
    // Index 0 is already in front, so nothing moves. With index 2, {0, 1, 2, 3, 4} becomes {2, 3,
    // 4, 0, 1}.
    if (index <= 0 || index >= static_cast<int>(list.size())) return;
    std::rotate(list.begin(), list.begin() + index, list.end());
}

}  // namespace game
