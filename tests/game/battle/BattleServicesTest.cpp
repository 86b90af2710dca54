// The battle's pause bits: who pauses the effects, the time scale they leave, the clocks that go on, and
// the preload list.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/battle/BattleServices.h"
#include "game/frame/TimerService.h"
#include "game/frame/media/ParticleService.h"

namespace {

using game::BattleServices;
using game::StateCheck;

/// Steps the game's clocks on the fixed step, as the game controller does.
class Clocks final : public engine::Component {
protected:
    void FixedUpdate() override { game::TimerService::Instance().Update(); }
};

class BattleServicesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Get().CreateObject("Clocks").AddComponent<Clocks>(); }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Runtime::Get().Shutdown();
    }
    static void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5); ++i)
            engine::Runtime::Get().Frame(1.0 / 30.0);
    }
    BattleServices& Battle = BattleServices::Instance();
};

TEST(StateCheckTest, RemovesOnlyABitThatIsSet) {
    StateCheck state;
    state.Add(1).Add(2).Add(2);
    EXPECT_EQ(state.CurrentState, 3);
    state.Remove(1).Remove(1);
    EXPECT_EQ(state.CurrentState, 2);
    EXPECT_TRUE(state.IsHaveState(2));
    EXPECT_FALSE(state.IsHaveState(1));
    state.Remove(2);
    EXPECT_FALSE(state.IsHaveAnyState());
}

// Each row: the calls made in order, then the bits, the time scale, and whether the actors and effects
// stand paused afterwards; the first pause pauses them once, the resume that clears the last bit resumes.
TEST_F(BattleServicesTest, PausesCountByBitsNotByCalls) {
    struct Case {
        const char* Calls;  // g: GamePause, G: GameResume, s: SysPause, S: SysResume
        int Bits;
        float Scale;
        bool EffectsPaused;
        int Pauses;
        int Resumes;
    };
    const Case cases[] = {
        {"gsS", 1, 1, true, 1, 0},  // the system resume leaves the won level's pause standing
        {"gsSG", 0, 1, false, 1, 1},
        {"ssS", 0, 1, false, 1, 1},  // a second system pause only adds its bit again
        {"G", 0, 1, false, 0, 1},    // a resume without a pause still resumes
        {"s", 2, 0, true, 1, 0},
        {"sgS", 1, 1, true, 1, 0},
    };
    for (const Case& c : cases) {
        const int pausesBefore = Battle.PauseCount();
        const int resumesBefore = Battle.ResumeCount();
        for (const char* call = c.Calls; *call != '\0'; ++call) {
            switch (*call) {
                case 'g':
                    Battle.GamePause();
                    break;
                case 'G':
                    Battle.GameResume();
                    break;
                case 's':
                    Battle.SysPause();
                    break;
                case 'S':
                    Battle.SysResume();
                    break;
            }
        }
        EXPECT_EQ(Battle.PauseBits(), c.Bits) << c.Calls;
        EXPECT_EQ(Battle.IsPause(), c.Bits != 0) << c.Calls;
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.Scale) << c.Calls;
        EXPECT_EQ(game::ParticleService::Instance().IsPause(), c.EffectsPaused) << c.Calls;
        EXPECT_EQ(Battle.PauseCount() - pausesBefore, c.Pauses) << c.Calls;
        EXPECT_EQ(Battle.ResumeCount() - resumesBefore, c.Resumes) << c.Calls;
        // Back to a running battle for the next row.
        Battle.SysResume();
        Battle.GameResume();
    }
}

TEST_F(BattleServicesTest, ClocksStopOnlyForTheSystemPause) {
    int ticks = 0;
    game::TimerService::Instance().Increase(0, 0.1f, [&] {
        ++ticks;
        return false;
    });
    Battle.GamePause();
    Seconds(1);
    const int whileGamePaused = ticks;
    EXPECT_GE(whileGamePaused, 8) << "the level-switch cover relies on clocks during the game's pause";
    Battle.SysPause();
    Seconds(1);
    EXPECT_EQ(ticks, whileGamePaused);
    Battle.SysResume();
    Seconds(1);
    EXPECT_GE(ticks, whileGamePaused + 8);
    Battle.GameResume();
    EXPECT_FALSE(Battle.IsPause());
}

TEST_F(BattleServicesTest, FlagsStartIdleAndPreloadEmptiesItsList) {
    EXPECT_TRUE(Battle.IsInIdle());
    EXPECT_FALSE(Battle.IsInFight);
    Battle.StartLoadSkill(true);
    EXPECT_TRUE(Battle.NeedPreLoadAsset.empty());
    // Without a resource service the names are dropped with the list, never kept for a later level.
    Battle.NeedPreLoadAsset = {"FireSkill", "FireSkill"};
    Battle.StartLoadSkill(false);
    EXPECT_TRUE(Battle.NeedPreLoadAsset.empty());
}

}  // namespace
