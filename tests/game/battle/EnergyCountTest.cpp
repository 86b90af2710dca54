/*
 * Checks how energy is spent, granted and regained against a clock the tests move by hand. The
 * state is a balance plus the time at which energy will be full, with a cap of 20 and one point
 * every 600 seconds. Once web time has arrived, a change moves the full time directly; before that
 * it is summed in OffLineUsePower and folded in when ArriveWebTime runs. The points missing are
 * the seconds left divided by 600, rounded down, plus one.
 */
#include <nlohmann/json.hpp>

#include "tests/game/battle/BattleTestSupport.h"

using namespace game;
using battletest::PlayerStore;

namespace {

class Energy : public PlayerStore {
protected:
    int64_t Full() { return Store().RecoverEnergyFullTime.Value(); }
    int Balance() { return Store().Energy.Value(); }
};

}  // namespace

TEST_F(Energy, ASpendFromFullStartsAPointEveryTenMinutes) {
    ArriveWebTime();
    Store().Energy.SetValue(20);
    ASSERT_TRUE(Store().UseEnergy(6));
    EXPECT_EQ(Balance(), 14);
    // Six missing points take 3600 seconds, less one because a remainder of exactly 3600 would
    // count as seven: 3600 / 600 + 1. With 3599 it is 5 + 1 = 6, which leaves 14.
    EXPECT_EQ(Full(), Now() + 3599);
    EXPECT_EQ(Clock().GetCurGasoline(), 14);
    EXPECT_EQ(Clock().GetNextRecoverTime(), 600);
    Advance(599);
    EXPECT_FALSE(Clock().GetIsRecover());
    EXPECT_EQ(Clock().GetNextRecoverTime(), 1);
    Advance(1);
    EXPECT_TRUE(Clock().GetIsRecover());
    EXPECT_TRUE(Clock().RecoverOne());
    EXPECT_EQ(Balance(), 15);
    EXPECT_FALSE(Clock().GetIsRecover());
    EXPECT_EQ(Clock().GetNextRecoverTime(), 600);
}

TEST_F(Energy, ChangesWhileRecoveringMoveTheFullTimeByTenMinutesAPoint) {
    ArriveWebTime();
    Store().Energy.SetValue(20);
    Store().UseEnergy(6);
    const int64_t first = Full();
    Advance(100);
    Store().UseEnergy(2);
    EXPECT_EQ(Full(), first + 1200);
    Store().AddEnergy(3, true);
    // Three points take 1800 seconds off. With 100 seconds gone, 2899 remain, so 4 + 1 = 5 are
    // missing and the clock shows 15.
    EXPECT_EQ(Full(), first + 1200 - 1800);
    EXPECT_EQ(Clock().GetCurGasoline(), 15);
    Store().AddEnergy(10, true);  // past the cap: recovery stops
    EXPECT_EQ(Balance(), 25);
    EXPECT_EQ(Full(), Now());
    EXPECT_EQ(Clock().GetCurGasoline(), 25);
    EXPECT_EQ(Clock().GetNextRecoverTime(), 0);
}

TEST_F(Energy, RecoveryStopsAtTheCap) {
    ArriveWebTime();
    Store().Energy.SetValue(20);
    Store().UseEnergy(2);
    Advance(24 * 3600);
    // The clock shows 20 while the stored balance is still 18; RecoverOne moves the balance one
    // point a call and refuses the third.
    EXPECT_EQ(Clock().GetCurGasoline(), 20);
    EXPECT_TRUE(Clock().RecoverOne());
    EXPECT_TRUE(Clock().RecoverOne());
    EXPECT_FALSE(Clock().RecoverOne());
    EXPECT_EQ(Balance(), 20);
    EXPECT_EQ(Clock().GetNextRecoverTime(), 0);
}

TEST_F(Energy, ChangesBeforeWebTimeAreCountedAndFoldedIntoTheFullTime) {
    Store().Energy.SetValue(20);
    Store().RecoverEnergyFullTime.SetValue(Now() + 1000);
    ASSERT_TRUE(Store().UseEnergy(5));
    EXPECT_EQ(Balance(), 15);
    EXPECT_EQ(Store().OffLineUsePower.Value(), 5);
    EXPECT_EQ(Full(), Now() + 1000);
    EXPECT_EQ(Clock().GetCurGasoline(), 15);
    EXPECT_FALSE(Clock().GetIsRecover());
    EXPECT_EQ(Clock().GetNextRecoverTime(), 0);
    Store().AddEnergy(3, false);
    EXPECT_EQ(Store().OffLineUsePower.Value(), 2);
    ArriveWebTime();  // the recount runs at the first answer
    // The net 2 points spent add 1200 seconds to the 1000 left. At 2200 seconds 3 + 1 = 4 points
    // are missing, so the balance of 18 is recounted to 16.
    EXPECT_EQ(Full(), Now() + 2200);
    EXPECT_EQ(Store().OffLineUsePower.Value(), 0);
    EXPECT_EQ(Balance(), 16);
}

TEST_F(Energy, SpendingBeforeWebTimeCountsFromNowWhenTheFullTimeIsLongPast) {
    Store().Energy.SetValue(20);
    Store().RecoverEnergyFullTime.SetValue(Now() - 86400);
    Store().UseEnergy(5);
    ArriveWebTime();
    EXPECT_EQ(Balance(), 15);
    // A full time in the past is no base to add to, so the 5 points count from now: 5 * 600 - 1.
    EXPECT_EQ(Full(), Now() + 2999);
    EXPECT_EQ(Clock().GetNextRecoverTime(), 600);
}

TEST_F(Energy, GrantsBeforeWebTimeLeaveEnergyFull) {
    struct Case {
        int grant, balance;
    };
    // Each pass overwrites the one before, so only the last grant is folded in below. Grants count
    // as negative use.
    for (const Case& c : {Case{20, 20}, Case{25, 25}, Case{5, 20}}) {
        Store().Energy.SetValue(0);
        Store().OffLineUsePower.SetValue(0);
        Store().RecoverEnergyFullTime.SetValue(0);
        Store().AddEnergy(c.grant, false);  // a new player's start grant
        EXPECT_EQ(Store().OffLineUsePower.Value(), -c.grant);
    }
    ArriveWebTime();
    EXPECT_EQ(Balance(), 20);  // the last case: 5 granted, the clock says full
    EXPECT_LE(Full(), Now());
}

TEST_F(Energy, AGrantAboveTheCapBeforeWebTimeKeepsItsBalance) {
    Store().AddEnergy(25, false);
    ArriveWebTime();
    EXPECT_EQ(Balance(), 25);
}

TEST_F(Energy, AClockSetBackForfeitsTheBalanceAndStartsAWholeRefill) {
    ArriveWebTime();
    Store().Energy.SetValue(12);
    Store().RecoverEnergyFullTime.SetValue(Now() + 11999);  // just under a whole refill: counted
    EXPECT_EQ(Clock().GetCurGasoline(), 0);
    EXPECT_EQ(Balance(), 12) << "counting alone changes nothing";
    // One second more gives 12000 / 600 + 1 = 21 missing points, more than the cap, which is taken
    // as a clock set back.
    Store().RecoverEnergyFullTime.SetValue(Now() + 12000);
    EXPECT_EQ(Clock().GetCurGasoline(), 0);
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(Full(), Now() + 12000);
    Elapsed += 600;
    EXPECT_EQ(Clock().GetCurGasoline(), 0) << "the refill runs from there";
    Elapsed += 1;
    EXPECT_EQ(Clock().GetCurGasoline(), 1);
}

TEST_F(Energy, FullTimesPast2038AreKeptWhole) {
    Elapsed = (int64_t{1} << 31) - Start + 500;  // a few minutes past the 32-bit limit
    ArriveWebTime();
    Store().Energy.SetValue(20);
    Store().UseEnergy(1);
    // The sum must be made in 64 bits, as Start + Elapsed is already 2^31 + 500.
    EXPECT_EQ(Full(), Now() + 599);
    EXPECT_GT(Full(), int64_t{INT32_MAX});
    EXPECT_EQ(Clock().GetCurGasoline(), 19);
    ASSERT_TRUE(DataSaveHelper::SaveData());
    const auto saved = nlohmann::json::parse(DecipherWithOpenSsl());
    ASSERT_TRUE(saved["307"].is_number_integer());
    EXPECT_EQ(saved["307"].get<int64_t>(), Now() + 599);
}
