/*
 * Connects the drops to the fights that make them and to the level flow and windows that read
 * them. Deaths and the hero's reach feed DropItemServices, the level flow saves and restores its
 * contents, and the result and pause windows list them. The lambdas capture nothing and fetch the
 * service on each call.
 */
#include "game/start/DropHooks.h"

#include "game/actors/hero/HeroAi.h"
#include "game/actors/monster/MonsterHooks.h"
#include "game/battle/DropItemBase.h"
#include "game/battle/DropItemServices.h"
#include "game/battle/LevelServices.h"
#include "game/start/GameController.h"
#include "game/ui/UIPauseController.h"
#include "game/ui/UIServices.h"
#include "game/ui/UIVictoryController.h"

namespace game {
namespace {

constexpr float PrimeHeight = 1000;  ///< the priming drop is made this far over the map

DropItemServices& Drops() {
    return DropItemServices::Instance();
}

void InstallFeeds() {
    MonsterHooks& monsters = MonsterHooks::Instance();
    monsters.DropHpItem = [](engine::Vec3 pos) { Drops().GetDorpItem(GoodsId::HpItem, 0, pos, 0); };
    monsters.DorpItem = [](MonsterType rank, engine::Vec3 pos) { Drops().DorpItem(rank, pos); };
    monsters.PickAllItem = [](bool force) { Drops().PickAllItem(force); };
    HeroAi::Flow.PickUpItems = [](HeroAi& hero, float sqrSize) { Drops().PickUpNear(hero, sqrSize); };
}

void InstallLevelFlow() {
    LevelFlow& flow = LevelServices::Flow;
    flow.PickAllItem = [](bool force) { Drops().PickAllItem(force); };
    flow.IsPickAllItems = [] { return Drops().IsPickAllItems(); };
    flow.PickAllItemsNow = [] { Drops().PickAllItemsNow(); };
    flow.ClearLevelDropData = [] { Drops().ClearLevelDropData(); };
    // Goods and experience are stored together, matching what RecoverDrops below puts back.
    flow.SnapshotDrops = [](RunningLevel& running) {
        running.DropItems = Drops().DropItems;
        running.DropExp = Drops().DropExp;
    };
    flow.RecoverDrops = [](const LevelSaveData& snapshot) {
        // A snapshot may carry no goods at all; its experience is restored even then.
        if (snapshot.DropItems)
            for (const auto& [key, item] : *snapshot.DropItems)
                Drops().AddReward(item);
        // Assigned and not added, and after the rewards, so the total ends at exactly the
        // snapshot's figure whatever it was before.
        Drops().DropExp = snapshot.Exp;
    };
    flow.OpenDefeat = [] {
        // The defeat shares the victory's window; the false handed over is what sets this opening
        // apart.
        UIServices::Instance().OpenWindow(UiEnum::Panel_Victory, UiLayer::MiddleHigh, UiPackageEnum::Battle,
                                          true, WindowAnimationType::Scale, UiValues{false});
    };
}

void InstallWindows() {
    RegisterVictoryWindow();
    UIVictoryController::Flow.CollectedGoods = [] { return Drops().CollectedGoods(); };
    UIVictoryController::Flow.CollectedExp = [] { return Drops().DropExp; };
    UIVictoryController::Flow.BattleIntoIdle = [] {
        // The controller may already be gone, in which case the request is dropped.
        if (GameController* controller = GameController::Instance()) controller->BattleIntoIdle();
    };
    UIPauseController::Flow.CollectedGoods = [] { return Drops().CollectedGoods(); };
}

}  // namespace

void InstallDropHooks() {
    InstallFeeds();
    InstallLevelFlow();
    InstallWindows();
}

void PrimeDropPool() {
    // The pickup follows at once, so the drop does not stay behind on the map; when no drop is
    // made there is nothing to pick up.
    if (auto gold = Drops().GetDorpItem(GoodsId::Gold, 0, {0, PrimeHeight, 0}, 0)) gold->PickUp();
}

}  // namespace game
