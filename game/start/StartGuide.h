#pragma once

namespace game::startguide {

/// What start-up asks of the first-game tutorial. The tutorial itself is not in the game yet: no guide
/// runs, so none is ever due and start-up always lands home. The progress it would act on is read from
/// the save all the same, where the tutorial keeps it.

/// Every guide finished (or none in the game): the tutorial's packages need not load.
bool IsClear();
/// Sets the tutorial's overlay up before its first use; nothing while there is no tutorial.
void InitGuideData();
/// The first-game guide must run now: it was started (progress -1) and not finished.
bool FirstGameDue();

}  // namespace game::startguide
