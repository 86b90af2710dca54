/*
 * Turns a skill button's touch into an aim and then a cast or a cancel. Moves feed the aim and the
 * indicator's colour; the release judges the last squared displacement and parks the stick.
 * isBegin gates both, so a touch that never began here changes nothing.
 */
#include "game/combat/input/UISkillHandShank.h"

#include "engine/ui/Widgets.h"
#include "game/battle/BattleServices.h"
#include "game/combat/indicators/IndicatorServices.h"
#include "game/combat/input/InputServices.h"

namespace game {

UISkillHandShank::UISkillHandShank(engine::Widget& parent, engine::Container& view)
    : UIHandShankBase(parent, view) {
    DefaultHandShankPos = {0, -1000, 0};
    Park();
}

void UISkillHandShank::onTouchBegin(engine::UiEvent& context) {
    CanelSkill = false;
    isBegin = true;
    engine::Container& view = *Com_HandShank;
    if (const engine::Widget* button = context.Current.Get()) {
        const engine::Vec2 centre = button->LocalToRoot(button->Size() * 0.5f);
        const engine::Widget* parent = view.Parent();
        const engine::Vec2 at = parent != nullptr ? parent->RootToLocal(centre) : centre;
        view.SetPosition(at.x, at.y);
    }
    // Measured only after the view has moved, because the local position depends on where the view
    // stands.
    _touchPos = LocalTouchPos(context);
    InputServices::Instance().LockTarget = true;
    // The UI sends the rest of this touch to the button it began on, which forwards it here.
}

void UISkillHandShank::onTouchMove(engine::UiEvent& context) {
    if (!isBegin) return;
    InputServices& input = InputServices::Instance();
    CureentPos = LocalTouchPos(context);
    const engine::Vec3 fromPress = CureentPos - _touchPos;
    // 11 units give 121 and free the aim; exactly 10 give 100 and do not. Once freed, coming back
    // near the press does not lock it again during this touch.
    if (glm::dot(fromPress, fromPress) > LockTargetSlopSqr) {
        input.LockTarget = false;
    } else if (input.LockTarget) {
        // The aim indicator keeps the aim on the target by itself.
        PlaceKnob(DefaultAxesPos);
        return;
    }
    Offset();
    engine::Vec3 d = CureentPos - DefaultAxesPos;
    const float h = glm::dot(d, d);
    _tempDirection = h;
    // h keeps the unclamped distance for the cancel ring. With both offsets at 100, a finger 150
    // out is clamped to 100 and sends a share of 1, one at 50 sends 0.25, and past 200 the
    // indicator turns red.
    if (h > OffsetX * OffsetY) {
        CureentPos = engine::SafeNormalize(d) * OffsetX;
        Offset();
        d = CureentPos - DefaultAxesPos;
    }
    const float cancelRing = 2 * OffsetX;
    IndicatorServices::Instance().ChangeMyIndicatorColor(
        cancelRing * cancelRing < h ? IndicatorClolr::Red : IndicatorClolr::Default);
    input.SetSkillInput(d, glm::dot(d, d) / (OffsetX * OffsetY));
    PlaceKnob(CureentPos);
}

void UISkillHandShank::onTouchEnd(engine::UiEvent& context) {
    (void)context;
    if (!isBegin) return;
    InputServices& input = InputServices::Instance();
    const float cancelRing = 2 * OffsetX;
    // Must read _tempDirection before the reset below. A touch that kept the lock leaves it at 0
    // and so casts, unless the battle is paused.
    CanelSkill = cancelRing * cancelRing < _tempDirection || BattleServices::Instance().IsPause();
    input.TouchSkillEnd(!CanelSkill);
    _tempDirection = 0;
    Park();
    input.SetSkillInput(engine::Vec3(0), 0);
    isBegin = false;
    IndicatorServices::Instance().ChangeMyIndicatorColor(IndicatorClolr::Default);
}

void UISkillHandShank::Park() {
    CureentPos = DefaultAxesPos;
    PlaceKnob(DefaultAxesPos);
    if (engine::Container* view = Com_HandShank.Get())
        view->SetPosition(DefaultHandShankPos.x, DefaultHandShankPos.y);
}

}  // namespace game
