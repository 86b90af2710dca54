#include "game/combat/input/UIMoveHandShank.h"

#include "engine/ui/Widgets.h"
#include "game/battle/BattleServices.h"
#include "game/combat/input/InputServices.h"
#include "game/combat/input/UIHandShankTest.h"
#include "game/frame/Clock.h"
#include "game/frame/TimerService.h"

namespace game {

namespace {

/// The ring under the knob, drawn over the whole stick.
constexpr const char* RingName = "Image_Ring";

}  // namespace

UIMoveHandShank::UIMoveHandShank(engine::Widget& parent, engine::Container& view)
    : UIHandShankBase(parent, view) {}

void UIMoveHandShank::ResetGComponentSize() {
    const HandShankTuning& tuning = UIHandShankTest::Current();
    Com_HandShank->SetSize(tuning.Com_HandShankSize, tuning.Com_HandShankSize);
    if (engine::Widget* ring = Com_HandShank->GetChild(RingName))
        ring->SetSize(tuning.Com_HandShankSize, tuning.Com_HandShankSize);
    const float r = tuning.GetOffset();
    DefaultAxesPos = {r, r, 0};
    // A stick resized from its authored size would otherwise show its knob off the middle until it moves.
    PlaceKnob(DefaultAxesPos);
}

void UIMoveHandShank::Offset() {
    const float r = UIHandShankTest::Current().GetOffset();
    CureentPos += engine::Vec3(r, r, 0);
}

void UIMoveHandShank::onTouchBegin(engine::UiEvent& context) {
    if (TouchBegin) return;
    touchId = PrimaryTouch;
    Com_HandShank->SetVisible(true);
    ResetGComponentSize();
    IsRemoteMove = false;
    TouchBegin = true;
    TouchMove = false;
    if (!IsOnView(context)) {
        const engine::Vec2 at = ParentTouchPos(context);
        Com_HandShank->SetPosition(at.x, at.y);
    }
    InputServices::Instance().TouchBegin();
    // The UI keeps sending this touch's moves and its end to the widget it began on, which forwards them.
}

void UIMoveHandShank::onTouchMove(engine::UiEvent& context) {
    if (!TouchBegin || touchId != PrimaryTouch) return;
    const HandShankTuning& tuning = UIHandShankTest::Current();
    InputServices& input = InputServices::Instance();
    CureentPos = LocalTouchPos(context);
    Offset();
    const engine::Vec3 d = CureentPos - DefaultAxesPos;
    const float sq = glm::dot(d, d);
    _tempDirection = sq;
    if (sq < tuning.DeadLength * tuning.DeadLength) {
        input.SetInput(engine::Vec3(0), 0);
        input.SetSqrAbsMoveDistance(0);
        CureentPos = DefaultAxesPos;
        PlaceKnob(DefaultAxesPos);
        TouchMove = false;
        return;
    }
    TouchMove = true;
    IsMoved = true;
    input.SetSqrAbsMoveDistance(sq);
    if (!IsRemoteMove) {
        IsRemoteMove = input.SetRemote2Dodge(tuning.RemoteMoveDistance);
        StartReleaseClock();
    }
    const float r = tuning.GetOffset();
    if (sq > r * r) CureentPos = DefaultAxesPos + engine::SafeNormalize(d) * r;
    input.SetInput(CureentPos - DefaultAxesPos, 1);
    PlaceKnob(CureentPos);
}

void UIMoveHandShank::onTouchEnd(engine::UiEvent& context) {
    (void)context;
    if (!TouchBegin || touchId != PrimaryTouch) return;
    InputServices& input = InputServices::Instance();
    if (!TouchMove && !IsMoved && BattleServices::Instance().IsInFight) input.ClickInput();
    if (IsRemoteMove) {
        input.SetIsDodge();
        IsRemoteMove = false;
    }
    ReleaseKnob();
    TouchBegin = false;
    IsMoved = false;
    input.SetInput(engine::Vec3(0), 0);
    input.TouchEnd();
    input.SetSqrAbsMoveDistance(0);
    StopReleaseClock();
    Com_HandShank->SetVisible(false);
}

void UIMoveHandShank::ReleaseKnob() {
    CureentPos = DefaultAxesPos;
    PlaceKnob(DefaultAxesPos);
}

void UIMoveHandShank::StartReleaseClock() {
    // Only the clock of the latest move may disarm: an older one running out would cut a fresh flick short.
    StopReleaseClock();
    RemoteReleaseClock = TimerService::Instance().Decrease(UIHandShankTest::Current().RemoteReleaseTimer,
                                                           [this] { ResetRemoteMove(); });
}

}  // namespace game
