#include "game/start/StartGuide.h"

#include "game/battle/PlayerDataServices.h"
#include "game/frame/save/GuideType.h"

namespace game::startguide {

namespace {

/// Whether the tutorial's steps exist in this build.
constexpr bool TutorialInGame = false;
/// The progress of a guide that has started and not yet ended.
constexpr int Unfinished = -1;

}  // namespace

bool IsClear() {
    return !TutorialInGame;
}

void InitGuideData() {}

bool FirstGameDue() {
    auto& progress = PlayerDataServices::Instance().GuideRate.Get();
    const bool unfinished =
        progress.Contains(GuideType::firstGame) && progress.At(GuideType::firstGame) == Unfinished;
    return TutorialInGame && unfinished;
}

}  // namespace game::startguide
