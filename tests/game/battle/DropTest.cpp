// The battle's drops on the real game and content: the count roll and the goods draw, equipment pooled by
// part and tallied by row, the tally, the potion, the pick-all and its deferral, and the pools.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Runtime.h"
#include "game/battle/GameItemServices.h"
#include "game/config/ConfigService.h"
#include "game/config/EquipTables.h"
#include "game/config/ProgressTables.h"
#include "game/frame/TimerService.h"
#include "tests/game/battle/DropFixture.h"

using namespace game;
using droptest::Drops;

namespace {

// Each entry reads count:share, and the shares are summed from the front until the sum reaches the
// roll. The case table pins both sides of each boundary.
TEST(DropRolls, CountRollTakesTheFirstShareThatReachesTheRoll) {
    const std::vector<std::string> three{"0:50", "1:30", "3:20"};
    const std::vector<std::string> short60{"2:60"};
    struct Case {
        const std::vector<std::string>* List;
        int Roll;
        int Count;
    };
    // The first list's running sums are 50, 80 and 100, so roll 50 still takes the first entry and
    // 51 the second, with count 1. The other list ends at 60, so roll 61 runs off its end and
    // yields 0 drops.
    for (const Case& c : {Case{&three, 0, 0}, Case{&three, 50, 0}, Case{&three, 51, 1}, Case{&three, 80, 1},
                          Case{&three, 81, 3}, Case{&three, 100, 3}, Case{&short60, 0, 2},
                          Case{&short60, 60, 2}, Case{&short60, 61, 0}, Case{&short60, 100, 0}})
        EXPECT_EQ(DropItemServices::CountForRoll(*c.List, c.Roll), c.Count) << "roll " << c.Roll;
    // With no shares to sum, even a roll of 0 must give 0 instead of reading a first entry.
    EXPECT_EQ(DropItemServices::CountForRoll({}, 0), 0);
}

TEST(DropRolls, GoodsDrawTakesTheFirstEntryWhoseRunningWeightReachesTheRoll) {
    // The two lists are matched by position: the second goods entry takes "3:2", which is its
    // largest number first and its smallest second.
    const auto weights =
        DropItemServices::BuildWeights({"100:0:0", "101:0:5", "104:0:5"}, {"1:1", "3:2", "9:4"});
    ASSERT_EQ(weights.size(), 3u);
    EXPECT_EQ(weights[1].GoodsId, GoodsId::Diamond);
    EXPECT_EQ(weights[1].MaxNum, 3);
    EXPECT_EQ(weights[1].MinNum, 2);
    // The weights 0, 5 and 5 give running sums 0, 5 and 10. Roll 0 is already reached by the
    // weightless first entry, 1 to 5 take the second and 6 to 10 the third.
    for (auto [roll, entry] : {std::pair{0, 0}, {1, 1}, {5, 1}, {6, 2}, {10, 2}})
        EXPECT_EQ(DropItemServices::EntryForRoll(weights, roll), entry) << "roll " << roll;
    // The result is an index, so -1 marks an empty list; 0 would name a first entry.
    EXPECT_EQ(DropItemServices::EntryForRoll({}, 0), -1);
}

/// An equipment row of the given part from the real table.
const EquipConfig* RowOfPart(int part, int skip = 0) {
    // skip is counted down only on rows of the wanted part, because the part test short-circuits.
    // RowOfPart(2, 1) therefore returns the second row of part 2, wherever rows of other parts lie
    // between.
    for (const EquipConfig* row : ConfigService::sharedInstance().GetAll<EquipConfig>())
        if (row->Part == part && skip-- == 0) return row;
    // Null means the table has too few rows of the part, so callers assert on the result before
    // using it.
    return nullptr;
}

TEST_F(Drops, EquipmentOfAnyPartDropsAsItsPartAndIsTalliedByItsRow) {
    const EquipConfig* first = RowOfPart(2);
    const EquipConfig* second = RowOfPart(2, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The entry names only the general Equip kind; the row's part, 2 here, turns it into Armor.
    // The drop calls below need that resolved kind, since the pools are keyed by it.
    const DropData entry(static_cast<int>(GoodsId::Equip), first->Id, 3, 1, 1);
    EXPECT_EQ(entry.GoodsId, GoodsId::Armor);

    // The drops are made out of the hero's reach, so nothing but the explicit PickUp calls below
    // can collect them.
    auto a = Service().GetDorpItem(entry.GoodsId, 1, Away(), first->Id);
    auto b = Service().GetDorpItem(entry.GoodsId, 1, Away(), second->Id);
    EXPECT_EQ(a->ItemData.Type, GoodsId::Armor);
    EXPECT_EQ(a->ItemData.Quality, first->Quality);
    EXPECT_EQ(a->ItemData.Id, first->Id);
    ASSERT_TRUE(a->GO) << "the armour's model";
    a->PickUp();
    b->PickUp();
    // Two pieces of one part stay two records, each with its own row and quality.
    ASSERT_EQ(Service().DropItems.Size(), 2u);
    EXPECT_EQ(Service().DropItems.At(first->Id).Id, first->Id);
    EXPECT_EQ(Service().DropItems.At(second->Id).Id, second->Id);
    EXPECT_EQ(Service().DropItems.At(second->Id).Quality, second->Quality);
    // Both went back to the armour pool, and the next armour drop reuses one of them.
    EXPECT_EQ(Service().DropItemPool[GoodsId::Armor].size(), 2u);
    // Two pieces wait in the pool and either may be handed out, so the check accepts both.
    auto c = Service().GetDorpItem(GoodsId::Armor, 1, Away(), first->Id);
    EXPECT_TRUE(c == a || c == b);
    c->PickUp();
    // The reused object was given the first row again, so its pick-up adds to that row's record: 1
    // + 1 = 2.
    EXPECT_EQ(Service().DropItems.At(first->Id).Number, 2);
}

TEST_F(Drops, GoodsOfOneKindTallyAsOneRecordAndTheTallyKeepsItsOrder) {
    Service().GetDorpItem(GoodsId::Diamond, 2, Away(), 0)->PickUp();
    Service().GetDorpItem(GoodsId::Gold, 5, Away(), 0)->PickUp();
    Service().GetDorpItem(GoodsId::Gold, 7, Away(), 0)->PickUp();
    // Diamond (101) was picked up before Gold (100), so the expected list follows the first
    // pick-up and not the goods id. The second gold drop joins the existing record, 5 + 7 = 12,
    // and does not move it.
    const std::vector<GameItem> goods = Service().CollectedGoods();
    ASSERT_EQ(goods.size(), 2u);
    EXPECT_EQ(goods[0].Type, GoodsId::Diamond);
    EXPECT_EQ(goods[1].Type, GoodsId::Gold);
    EXPECT_EQ(goods[1].Number, 12);
    EXPECT_TRUE(Service().IsPickAllItems());
}

TEST_F(Drops, AKillAddsTheLevelsExperienceAndDropsOnlyGoodsOfItsRanksList) {
    const LevelConfig* level = LevelServices::Instance().CurLevelConfig;
    ASSERT_NE(level, nullptr);
    const auto* row = ConfigService::sharedInstance().TryGet<DropConfig>(level->DropData);
    ASSERT_NE(row, nullptr);
    // The allowed kinds come from the same BuildWeights that parses the drop lists, so they are
    // compared in the form the drops carry. Entries of weight 0 are in the set too.
    std::set<GoodsId> allowed;
    for (const DropData& entry : DropItemServices::BuildWeights(row->GeneralDrop, row->GeneralDropItemNum))
        allowed.insert(entry.GoodsId);
    const int before = Service().DropExp;
    int drawn = 0;
    // Drops that already lie on the map are left out by remembering where the new ones begin in
    // the list.
    const size_t lying = Service().NotPickItem.size();
    for (int kill = 0; kill < 40; ++kill) {
        Service().DorpItem(MonsterType::General, Away());
        drawn += Service().LastDropCount();
    }
    // Experience is due for each of the 40 kills, including those whose count roll gives no drop.
    EXPECT_EQ(Service().DropExp, before + 40 * level->Exp);
    // No frame runs during the kills, so no drop can be collected in between and the list must
    // grow by exactly the number drawn.
    ASSERT_EQ(Service().NotPickItem.size(), lying + static_cast<size_t>(drawn));
    // At 45% a kill, 40 kills without a single drop have a chance of 0.55^40, about 4 in 10^11, so
    // the random draw does not make this check flaky.
    EXPECT_GT(drawn, 0) << "40 kills at 45% each give some drops";
    for (size_t i = lying; i < Service().NotPickItem.size(); ++i) {
        const GameItem& item = Service().NotPickItem[i]->ItemData;
        EXPECT_TRUE(allowed.count(item.Type)) << static_cast<int>(item.Type);
        EXPECT_GE(item.Number, 1);
    }
}

TEST_F(Drops, ADropBouncesThenSpinsAndIsPickedUpWhenTheHeroComesNear) {
    auto drop = Service().GetDorpItem(GoodsId::Gold, 3, Away(8), 0);
    EXPECT_EQ(drop->State(), ItemActionState::Born);
    // The number of bounces is random, so only its range can be checked. It has to be read now,
    // before any frame uses one up.
    const int bounces = drop->BouncesLeft();
    EXPECT_GE(bounces, DropItemBase::FewestBounces);
    EXPECT_LE(bounces, DropItemBase::MostBounces);
    // The height is latched while the frames run, because the drop is back at its rest height by
    // the time it unlocks.
    bool rose = false;
    ASSERT_TRUE(RunUntil([&] {
        rose = rose || drop->Position().y > 1;
        return !drop->IsLocked();
    }));
    EXPECT_TRUE(rose) << "the first bounce leaves the ground";
    EXPECT_EQ(drop->State(), ItemActionState::Turn);
    EXPECT_FLOAT_EQ(drop->Position().y, DropItemBase::RestHeight);
    ASSERT_TRUE(drop->Glow()) << "a glow of its quality";
    // Being a child of the drop's model, the glow moves with it and needs no position of its own.
    EXPECT_EQ(drop->Glow()->GetTransform().Parent(), &drop->GO->GetTransform());
    // The hero is moved to the drop, and the following frames must notice the distance themselves;
    // PickUp is not called here.
    Hero()->Transform->SetPosition(drop->Position());
    Frames(2);
    EXPECT_TRUE(Service().IsPickAllItems());
    EXPECT_EQ(Service().DropItems.At(static_cast<int>(GoodsId::Gold)).Number, 3);
    EXPECT_EQ(Service().ParticlePool[drop->ItemData.Quality].size(), 1u) << "the glow is parked";
}

TEST_F(Drops, APickAllSoonAfterAnotherWaitsAboutFiveSecondsAForcedOneNever) {
    auto first = Service().GetDorpItem(GoodsId::Gold, 1, Away(14), 0);
    ASSERT_TRUE(Landed(*first));
    // The forced call acts at once on a landed drop, with no frame in between.
    Service().PickAllItem(true);
    EXPECT_EQ(first->State(), ItemActionState::Fly);
    ASSERT_TRUE(RunUntil([&] { return Service().IsPickAllItems(); }, 5)) << "it flies to the hero";

    auto second = Service().GetDorpItem(GoodsId::Gold, 1, Away(14), 0);
    ASSERT_TRUE(Landed(*second));
    Service().PickAllItem(true);  // a fresh pick-all, then a plain one right after it
    // The forced call has just sent the drop flying. Setting it back to Turn gives the plain call
    // something to collect and makes a later Fly state proof that the deferred pick-all ran.
    second->SetAction(ItemActionState::Turn, false);
    const double asked = engine::Time::Now();
    Service().PickAllItem(false);
    EXPECT_TRUE(Service().IsPickAllPending());
    ASSERT_TRUE(RunUntil([&] { return second->State() == ItemActionState::Fly; }, 8));
    // The expected delay is two retry intervals, counted from the plain call. The 0.2 seconds of
    // slack allow for time advancing in whole frames.
    EXPECT_NEAR(engine::Time::Now() - asked, 2 * DropItemServices::PickAllRetry, 0.2);
}

TEST_F(Drops, APickAllDuringTheBounceFliesOnlyOnceItHasLanded) {
    auto drop = Service().GetDorpItem(GoodsId::Diamond, 1, Away(14), 0);
    Frames(2);
    // A forced call skips the waiting time but not the bounce: a locked drop stays in Born and
    // only remembers the request through WaitFly.
    Service().PickAllItem(true);
    EXPECT_EQ(drop->State(), ItemActionState::Born);
    EXPECT_TRUE(drop->WaitFly());
    ASSERT_TRUE(Landed(*drop));
    // Landed returns on the first frame that finds the drop unlocked, so the remembered request
    // must have been honoured in that same frame.
    EXPECT_EQ(drop->State(), ItemActionState::Fly);
}

TEST_F(Drops, ADropPickedUpMidBounceIsParkedAndBouncesAfreshWhenReused) {
    auto drop = Service().GetDorpItem(GoodsId::Gold, 2, Away(), 0);
    Frames(3);
    // PickUp works on a locked drop too, so the object enters the pool with its bounce unfinished.
    drop->PickUp();
    EXPECT_TRUE(Service().IsPickAllItems());
    EXPECT_EQ(drop->State(), ItemActionState::Idle);
    // The new place is 22 units from the old one, 10 to the left against 12 to the right, so a
    // position left over from the first use would fail the distance check.
    const engine::Vec3 at = Away(-10);
    auto again = Service().GetDorpItem(GoodsId::Gold, 2, at, 0);
    ASSERT_EQ(again, drop);
    EXPECT_EQ(again->State(), ItemActionState::Born);
    EXPECT_TRUE(again->IsLocked());
    // Only the ground plane is compared, since the height changes while bouncing. The 1.5 units
    // leave room for a small offset from the requested point.
    EXPECT_LT(glm::distance(engine::Vec2(again->Position().x, again->Position().z), engine::Vec2(at.x, at.z)),
              1.5f);
}

TEST_F(Drops, ThePotionHealsAFifthOfTheHerosHealthAndIsNotTallied) {
    auto hero = Hero();
    // A maximum of 1000 makes the fifth 200, so 300 becomes 500. The potion is created with number
    // 0, which shows that the amount healed does not come from its count.
    hero->HP = game::Attribute(1000);
    hero->HP.CurrentVal = 300;
    auto potion = Service().GetDorpItem(GoodsId::HpItem, 0, Away(), 0);
    potion->PickUp();
    EXPECT_FLOAT_EQ(hero->HP.CurrentVal, 500);
    EXPECT_TRUE(Service().DropItems.Empty());
}

TEST_F(Drops, LeavingTheBattlePicksUpWhatLiesAndEmptiesTheTallyAndThePools) {
    Service().GetDorpItem(GoodsId::HpItem, 0, Away(), 0);
    Service().GetDorpItem(GoodsId::Gold, 4, Away(), 0);
    Service().AddExp(30);
    // Leaving only starts a switch that runs over several frames, hence the wait for home before
    // the lists are checked. Both drops are still on the ground at this point.
    GameController::Instance()->BattleIntoIdle();
    ASSERT_TRUE(GameController::Instance()->IsSwitching());
    ASSERT_TRUE(RunUntil(Home, 20)) << Problems;
    EXPECT_TRUE(Service().NotPickItem.empty());
    EXPECT_TRUE(Service().DropItems.Empty());
    EXPECT_EQ(Service().DropExp, 0);
    EXPECT_TRUE(Service().DropItemPool.empty());
    EXPECT_TRUE(Service().ParticlePool.empty());
}

/// The game at home, before any battle has made a hero.
class NoHero : public starttest::StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        Start();
        ASSERT_TRUE(RunUntil(Home)) << Problems;
        // The test below depends on there being no hero, so setup stops if one exists.
        ASSERT_FALSE(HeroServices::Instance().GetMyHero());
    }
};

TEST_F(NoHero, APotionPickedUpWithNoHeroHealsNoOneAndTalliesNothing) {
    auto potion = DropItemServices::Instance().GetDorpItem(GoodsId::HpItem, 0, {0, 0, 0}, 0);
    // The hero lookup yields null here. The pick-up must still take the potion off the list of
    // lying drops, or IsPickAllItems would stay false.
    potion->PickUp();
    EXPECT_TRUE(DropItemServices::Instance().DropItems.Empty());
    EXPECT_TRUE(DropItemServices::Instance().IsPickAllItems());
}

TEST_F(Drops, TheSnapshotCarriesTheTallyAndTheExperienceBackIntoAResumedRun) {
    Service().GetDorpItem(GoodsId::Gold, 9, Away(), 0)->PickUp();
    Service().AddExp(40);
    RunningLevel running;
    LevelServices::Flow.SnapshotDrops(running);
    LevelSaveData snapshot;
    snapshot.SetData(running);
    // The live tally and experience are wiped so that the values checked below can only come from
    // the snapshot.
    Service().DropItems.Clear();
    Service().DropExp = 0;
    LevelServices::Flow.RecoverDrops(snapshot);
    EXPECT_EQ(Service().DropItems.At(static_cast<int>(GoodsId::Gold)).Number, 9);
    EXPECT_EQ(Service().DropExp, 40);
}

}  // namespace
