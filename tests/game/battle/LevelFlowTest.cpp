// A level of chapter 1 played through the real game and content: its waves arriving in order and number,
// the next wave at the kill that clears the field, the win counted once, an unknown monster left out, the
// battle screen's counter and boss bar, leaving while the win counts down, and the element pick that alone
// starts the next level behind the cover.

#include <algorithm>
#include <set>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Widgets.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroServices.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterHooks.h"
#include "game/actors/monster/MonsterServices.h"
#include "game/battle/BattleMapServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/ChapterServices.h"
#include "game/battle/LevelServices.h"
#include "game/battle/MapAI.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/LanguageHelper.h"
#include "game/config/ProgressTables.h"
#include "game/config/RoleTables.h"
#include "game/frame/StringHelper.h"
#include "game/screens/UIBattleController.h"
#include "game/ui/UIConfirmBackController.h"
#include "game/ui/UIPauseController.h"
#include "game/ui/UISelectElementController.h"
#include "tests/game/start/StartFixture.h"

namespace {

using game::BattleServices;
using game::LevelServices;
using game::MonsterServices;
using game::UiEnum;

constexpr int ChapterOne = 10000;
constexpr int FirstLevel = 100001;

// Brings the real game into chapter 1's battle and gives the tests tools to drive its waves. Most
// tests swap in a small rule with Replay, then spawn and kill through Watch, KillAll or WinLevel.
// Spawned and ElementWindows add up over a whole test and are not reset between waves.
class LevelFlow : public starttest::StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        Start();
        ASSERT_TRUE(RunUntil(Home)) << Problems;
        game::GameController::Instance()->IdleIntoBattleScene(ChapterOne);
        // Home has just been true, so alone it could end this wait at once; the open battle window
        // shows that the battle has been reached.
        ASSERT_TRUE(RunUntil([] { return Home() && Hud() != nullptr; }, 30)) << Problems;
        // The hero stands by on a save that steers by hand; it must outlive the tests' waves.
        if (auto hero = game::HeroServices::Instance().GetMyHero()) hero->HP = game::Attribute(1e7f);
        // The hook is wrapped and not replaced: each opening is counted, then the window opens as
        // in the game.
        _opened = LevelServices::Flow.OpenSelectElement;
        LevelServices::Flow.OpenSelectElement = [this] {
            ++ElementWindows;
            if (_opened) _opened();
        };
    }
    void TearDown() override {
        // Flow is static and the wrapper holds `this`, so leaving it in place would let a later
        // test call into a destroyed fixture.
        LevelServices::Flow.OpenSelectElement = _opened;
        StartFixture::TearDown();
    }

    static MonsterServices& Monsters() { return MonsterServices::Instance(); }
    static game::UIBattleController* Hud() {
        // Stays null when the lookup finds no battle window, which callers use as the sign that
        // the battle is not up.
        game::UIBattleController* hud = nullptr;
        game::UIServices::Instance().TryGetOpeningWindow<game::UIBattleController>(UiEnum::Panel_Battle, hud);
        return hud;
    }
    static bool Open(UiEnum window) { return game::UIServices::Instance().IsWindowOpen(window); }

    /// Runs frames until `done`, writing down the config id of every monster as it appears.
    bool Watch(const std::function<bool()>& done, double seconds = 30) {
        return RunUntil(
            [&] {
                // Recording comes before the check, so monsters that appear in the very frame that
                // fulfils `done` are still written down. Identify keeps a monster that lives for
                // many frames from being listed twice. One that comes and goes while no Watch runs
                // is missed.
                for (const auto& monster : Monsters().Monsters())
                    if (_seen.insert(monster->Identify).second) Spawned.push_back(monster->Config()->Id);
                return done();
            },
            seconds);
    }
    /// Every monster alive now loses all its health once it stands on the tile (a monster takes no damage
    /// before); runs until the trees have reported their deaths. A wave that comes meanwhile is spared.
    bool KillAll() {
        // A copy, because the service's list changes while the frames run: the dead leave it and a
        // new wave may join it.
        const MonsterServices::List marked = Monsters().Monsters();
        return Watch(
            [&] {
                bool alive = false;
                for (const auto& monster : marked) {
                    // Death is read from the service's list and not from health. A monster at no
                    // health still counts as alive until its tree has reported it and it has been
                    // taken out.
                    if (std::find(Monsters().Monsters().begin(), Monsters().Monsters().end(), monster) ==
                        Monsters().Monsters().end())
                        continue;
                    alive = true;
                    // Tried again each frame, so a monster that is not yet active is hit as soon
                    // as it is.
                    if (monster->IsActive() && monster->HP.CurrentVal > 0) monster->SubHp(monster->HP.MaxVal);
                }
                // With nothing marked this is true at the first check, so an empty field counts as
                // cleared.
                return !alive;
            },
            10);
    }
    /// The monster ids wave `index` of the running rule spawns, in order.
    static std::vector<int> Expected(size_t index) {
        std::vector<int> ids;
        const auto& wave = Monsters().CreateData()->MonsterWaveDatas.at(index);
        // Ids and numbers are parallel lists: ids 20006, 20001, 20008 with numbers 1, 2, 1 give
        // 20006, 20001, 20001, 20008.
        for (size_t i = 0; i < wave.EntryCount(); ++i)
            ids.insert(ids.end(), static_cast<size_t>(wave.MonsterNum[i]), wave.MonsterId[i]);
        return ids;
    }
    /// A level row of the tables with its waves replaced by `rule`.
    game::LevelConfig WithWaves(const std::string& rule) {
        // Copied, so that changing the waves leaves the row in the shared table as it was.
        game::LevelConfig level =
            *game::ConfigService::sharedInstance().TryGet<game::LevelConfig>(FirstLevel);
        level.CreateMonsterData = rule;
        return level;
    }
    /// Plays the running level's waves with `rule` from its first wave, once the level's own fight has begun
    /// (so that its start does not cut into the rule's waves later).
    void Replay(const std::string& rule) {
        // Waits with RunUntil and not Watch, which keeps the level's own monsters out of Spawned.
        ASSERT_TRUE(RunUntil([] { return Monsters().IsCreateMonster(); }, 5));
        _custom = WithWaves(rule);
        // The field is emptied before the new rule goes in; otherwise monsters of the old waves
        // would stand among those the rule spawns and have to be killed with them.
        Monsters().RecycleAll();
        Monsters().InitCreateMonsterRule(_custom, false);
        Monsters().StartCreateLevelMonster();
    }
    /// Every wave of the running level killed as it comes.
    bool WinLevel() {
        const int waves = Monsters().CreateData()->WaveNum;
        for (int wave = 0; wave < waves; ++wave) {
            // CurWaves counts waves that have finished spawning, so wave 0 is complete once it
            // reads 1. Killing earlier would mark just the part of the wave that had come, and the
            // rest would be left standing.
            if (!Watch([wave] { return Monsters().CurWaves() > wave; }, 20)) return false;
            if (!KillAll()) return false;
        }
        // Read without running further frames: the win has to be settled by the time the last
        // death is reported.
        return LevelServices::Instance().IsSuccess();
    }

    std::vector<int> Spawned;
    int ElementWindows = 0;

private:
    std::function<void()> _opened;
    // Identify values of the monsters already listed in Spawned.
    std::set<int> _seen;
    game::LevelConfig _custom;
};

TEST_F(LevelFlow, WavesComeInOrderAndNumberAndTheNextComesWhenTheFieldIsCleared) {
    const game::LevelConfig* level = LevelServices::Instance().CurLevelConfig;
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Id, FirstLevel);
    EXPECT_EQ(Hud()->MonsterNum(), Monsters().TotalMonsterNum());
    // The total is worked out again from the rule, entry by entry, so the service's own count is
    // checked against an independent one.
    int total = 0;
    for (size_t w = 0; w < Monsters().CreateData()->MonsterWaveDatas.size(); ++w)
        total += static_cast<int>(Expected(w).size());
    EXPECT_EQ(Monsters().TotalMonsterNum(), total);

    EXPECT_TRUE(Monsters().Monsters().empty()) << "nothing comes before the fight";
    const int waves = Monsters().CreateData()->WaveNum;
    // With a single wave, the checks on the next one waiting for a cleared field would have
    // nothing to test.
    ASSERT_GE(waves, 2);
    // Grows along with Spawned, which is never cleared: after the second wave both must hold the
    // ids of the first wave followed by those of the second.
    std::vector<int> expected;
    for (int wave = 0; wave < waves; ++wave) {
        ASSERT_TRUE(Watch([wave] { return Monsters().CurWaves() > wave; }, 20)) << wave << Problems;
        const std::vector<int> next = Expected(static_cast<size_t>(wave));
        expected.insert(expected.end(), next.begin(), next.end());
        EXPECT_EQ(Spawned, expected) << "up to wave " << wave;
        // No monster is killed in these two seconds, so a wave that came by time alone would raise
        // CurWaves here.
        Seconds(2);
        EXPECT_EQ(Monsters().CurWaves(), wave + 1) << "the next wave waits for the field to be cleared";
        for (const auto& monster : Monsters().Monsters())
            EXPECT_TRUE(monster->IsActive()) << "each came with its birth and stands on the tile";
        ASSERT_TRUE(KillAll());
    }
    EXPECT_TRUE(LevelServices::Instance().IsSuccess());
    EXPECT_FALSE(BattleServices::Instance().IsInFight);
    EXPECT_EQ(Hud()->CurMonsterNum(), 0);
}

TEST_F(LevelFlow, ALevelIsWonOnceWhateverDiesAfter) {
    Replay(R"({"WaveNum":1,"MonsterWaveDatas":[{"MonsterId":[20001],"MonsterNum":[2],"MonsterLevel":[1]}]})");
    ASSERT_TRUE(WinLevel()) << Problems;
    // Taken before the element choice opens, so that its pause can be counted as exactly one more
    // below.
    const int pauses = BattleServices::Instance().PauseCount();
    // One made by hand dies during the win's wait, and another after the element choice paused the game.
    const auto& map = game::BattleMapServices::Instance().CurMap;
    // Made outside the rule, so its death comes on top of the kills that won the level and could
    // count as a second win.
    Monsters().CreateMonster(20001, 1, map->CenterPos + engine::Vec3(4, 0, 0));
    Seconds(0.5);
    ASSERT_TRUE(KillAll());
    ASSERT_TRUE(RunUntil([] { return Open(UiEnum::Panel_SelectElement); }, 12));
    Monsters().CreateMonster(20001, 1, map->CenterPos + engine::Vec3(4, 0, 0));
    Seconds(0.5);
    ASSERT_TRUE(KillAll());
    // As long as the choice was given to appear above, so a second win would have had time to open
    // another window.
    Seconds(12);
    EXPECT_EQ(ElementWindows, 1);
    EXPECT_EQ(BattleServices::Instance().PauseCount(), pauses + 1);
    EXPECT_EQ(BattleServices::Instance().PauseBits(), static_cast<int>(game::PauseState::GamePause));
}

TEST_F(LevelFlow, AnUnknownMonsterInAWaveIsLeftOutAndTheLevelCanStillBeWon) {
    // Six monsters are asked for, four of them with an id that has no config. Were those four
    // counted, the level would wait for kills that cannot come.
    Replay(
        R"({"WaveNum":1,"MonsterWaveDatas":[{"MonsterId":[99999,20001],"MonsterNum":[4,2],"MonsterLevel":[1,1]}]})");
    EXPECT_EQ(Monsters().TotalMonsterNum(), 2) << "the unknown monster is not counted";
    ASSERT_TRUE(Watch([] { return Monsters().CurWaves() == 1; }, 10));
    EXPECT_EQ(Spawned, (std::vector<int>{20001, 20001}));
    EXPECT_TRUE(Monsters().IsCreateMonsterCom());
    ASSERT_TRUE(KillAll());
    EXPECT_TRUE(LevelServices::Instance().IsSuccess());
}

TEST_F(LevelFlow, TheCounterShowsWhatIsLeftAndNeverGoesBelowZero) {
    EXPECT_EQ(game::UIBattleController::MonsterNumText(3, 10), "[size=33][color=#AA2E1A]3[/color][/size]/10");
    game::UIBattleController& hud = *Hud();
    EXPECT_EQ(
        hud.Text_Chapter->Text(),
        game::StringHelper::Fmt(game::LanguageHelper::GetLanguage(game::UIBattleController::LevelText), 1));
    // At the start nothing has been killed, so what is left equals the total.
    EXPECT_EQ(hud.Text_Num->Text(), game::UIBattleController::MonsterNumText(Monsters().TotalMonsterNum(),
                                                                             Monsters().TotalMonsterNum()));
    hud.SetLevelInfo(2, 2, 2);
    // Three kills against a total of 2: the counter goes 2, 1, 0 and then stays at 0.
    for (int kill = 0; kill < 3; ++kill)
        hud.SetCurMonsterNum(1, nullptr);
    EXPECT_EQ(hud.CurMonsterNum(), 0);
    EXPECT_EQ(hud.Text_Num->Text(), "[size=33][color=#AA2E1A]0[/color][/size]/2");
    EXPECT_FALSE(hud.Btn_Pause->Touchable()) << "locked until the banner has gone";
    Seconds(1);
    EXPECT_TRUE(hud.Btn_Pause->Touchable());
}

TEST_F(LevelFlow, AnEliteOrBossIsAnnouncedAndItsBarParkedWhenItsHealthIsGone) {
    // One elite, two plain monsters and one boss, in that order, so the announcement has to change
    // from elite to boss within a single wave.
    Replay(
        R"({"WaveNum":1,"MonsterWaveDatas":[{"MonsterId":[20006,20001,20008],"MonsterNum":[1,2,1],"MonsterLevel":[1,1,1]}]})");
    game::UIBattleController& hud = *Hud();
    // Two on the field are the elite and the first plain monster. The boss comes last, so the
    // elite's text is still up.
    ASSERT_TRUE(Watch([] { return Monsters().Monsters().size() == 2; }, 5));
    EXPECT_EQ(hud.Text_BossQuality->Text(),
              game::LanguageHelper::GetLanguage(game::UIBattleController::EliteText));
    ASSERT_TRUE(Watch([] { return Monsters().CurWaves() == 1; }, 5));
    // Held by the test, so the monster can still be changed and read after the service lets go of
    // it.
    std::shared_ptr<game::MonsterAi> boss = Monsters().Boss;
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->Config()->Id, 20008) << "the last elite or boss spawned";
    EXPECT_EQ(hud.Text_BossQuality->Text(),
              game::LanguageHelper::GetLanguage(game::UIBattleController::BossText));
    EXPECT_EQ(hud.Text_BossName->Text(), game::LanguageHelper::GetLanguage(boss->Config()->Name));
    auto* bar = hud.Pro_Battle->As<engine::ProgressBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->Max(), boss->HP.MaxVal);
    Seconds(1.5);
    EXPECT_GT(bar->X(), 0) << "the bar slid in";
    boss->HP.CurrentVal = 0;  // gone before its tree has looked
    Seconds(0.1);
    EXPECT_FALSE(Monsters().Boss) << "cleared at no health";
    // Parked two screen widths to the left: on a screen 1080 wide that is -2160.
    EXPECT_FLOAT_EQ(bar->X(), -2.0f * static_cast<float>(engine::Screen::Width()));
}

TEST_F(LevelFlow, LeavingWhileTheWinCountsDownEndsItsClocks) {
    Replay(R"({"WaveNum":1,"MonsterWaveDatas":[{"MonsterId":[20001],"MonsterNum":[1],"MonsterLevel":[1]}]})");
    ASSERT_TRUE(WinLevel());
    // Called while the win's wait is still running, before the element choice has opened.
    game::GameController::Instance()->BattleIntoIdle();
    ASSERT_TRUE(RunUntil(Home, 30));
    // The other tests see the choice open within 12 s, so a clock that survived leaving would have
    // shown itself by now.
    Seconds(12);
    EXPECT_EQ(ElementWindows, 0);
    EXPECT_FALSE(Open(UiEnum::Panel_SelectElement));
    EXPECT_EQ(BattleServices::Instance().PauseBits(), 0) << "no pause is left set at home";
    // A value of 1 would mark a level as still running and have it offered for resuming at home.
    EXPECT_EQ(game::PlayerDataServices::Instance().LevelState.Value(), 0);
}

TEST_F(LevelFlow, LeavingFromThePauseWindowKeepsTheBattleStillThroughTheSwitchAtFullTimeScale) {
    Hud()->OnClickBtn_Pause();
    Seconds(0.5);
    // The pause sets the time scale to 0, yet the windows opened below still have to react.
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    auto& windows = game::UIServices::Instance();
    windows.GetWindow<game::UIPauseController>(UiEnum::Panel_Pause)->OnClickBtn_BackWorld();
    Seconds(0.3);
    windows.GetWindow<game::UIConfirmBackController>(UiEnum::Panel_ConfirmBack)->OnClickBtn_Confirm();
    // Behind the loading window the battle stays still, yet the switch's waits run.
    EXPECT_EQ(BattleServices::Instance().PauseBits(), static_cast<int>(game::PauseState::GamePause));
    // Pause bit and time scale part here: the bit keeps the battle still, while a scale left at 0
    // would also stop the waits the switch needs to finish.
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // Used just for the failure message at the end, to tell how many monsters stood there before
    // leaving.
    const size_t monsters = Monsters().Monsters().size();
    ASSERT_TRUE(RunUntil(Home, 30));
    EXPECT_EQ(BattleServices::Instance().PauseBits(), 0) << "the tear-down clears it";
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(Monsters().Monsters().empty()) << monsters;
}

TEST_F(LevelFlow, OnlyTheElementPickStartsTheNextLevelBehindTheCover) {
    Replay(R"({"WaveNum":1,"MonsterWaveDatas":[{"MonsterId":[20001],"MonsterNum":[1],"MonsterLevel":[1]}]})");
    ASSERT_TRUE(WinLevel());
    ASSERT_TRUE(RunUntil([] { return Open(UiEnum::Panel_SelectElement); }, 12));
    // Swept away with every window: the level stays as it is.
    game::UIServices::Instance().CloseWindow(UiEnum::Panel_SelectElement);
    Seconds(1);
    EXPECT_FALSE(Open(UiEnum::Panel_ChangeLevelMask));
    // Closing the window without a pick must not count as choosing, so the level is still the
    // first one.
    EXPECT_EQ(LevelServices::Instance().CurLevelConfig->Id, FirstLevel);

    // Goes through the fixture's wrapper, which opens the real window again.
    LevelServices::Flow.OpenSelectElement();
    Seconds(0.2);
    auto* window =
        game::UIServices::Instance().GetWindow<game::UISelectElementController>(UiEnum::Panel_SelectElement);
    ASSERT_NE(window, nullptr);
    window->SelectElement(*window->List_ElementSelect->ItemAt(0));
    // Read before the click, because confirming sets off the change of level and the window may
    // not outlast it.
    const game::ElementType picked = window->OfferedElement(0);
    window->OnClickBtn_Select();
    // First the cover's opening, then its closing: waiting for it to be closed alone would succeed
    // at once, before the change had begun.
    ASSERT_TRUE(RunUntil([] { return Open(UiEnum::Panel_ChangeLevelMask); }, 2));
    ASSERT_TRUE(RunUntil([] { return !Open(UiEnum::Panel_ChangeLevelMask); }, 10));
    const game::LevelConfig* level = LevelServices::Instance().CurLevelConfig;
    EXPECT_EQ(level->LevelIndex, 2);
    EXPECT_TRUE(BattleServices::Instance().IsInFight);
    EXPECT_EQ(BattleServices::Instance().PauseBits(), 0);
    // The counter has to carry the new level's total and not the one of the level just won.
    EXPECT_EQ(Hud()->MonsterNum(), Monsters().TotalMonsterNum());
    EXPECT_EQ(game::HeroServices::Instance().GetMyHero()->Elements.At(picked), 1);
    const auto& snapshot = game::PlayerDataServices::Instance().LevelSaveData.Get();
    // Ends the test on an empty snapshot, which the lines below would otherwise dereference.
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->CurLevelId, level->Id) << "the snapshot names the level just entered";
    EXPECT_EQ(snapshot->MapId, game::BattleMapServices::Instance().CurMap->MapConfigId);
    EXPECT_TRUE(Watch([] { return !Monsters().Monsters().empty(); }, 3)) << "its first wave comes";
}

}  // namespace

namespace {

TEST_F(LevelFlow, ALevelLeftUnfinishedIsOfferedAtHomeAndResumedWhereItBegan) {
    Replay(R"({"WaveNum":1,"MonsterWaveDatas":[{"MonsterId":[20001],"MonsterNum":[1],"MonsterLevel":[1]}]})");
    ASSERT_TRUE(WinLevel());
    ASSERT_TRUE(RunUntil([] { return Open(UiEnum::Panel_SelectElement); }, 12));
    auto& windows = game::UIServices::Instance();
    auto* choice = windows.GetWindow<game::UISelectElementController>(UiEnum::Panel_SelectElement);
    choice->SelectElement(*choice->List_ElementSelect->ItemAt(1));
    const game::ElementType picked = choice->OfferedElement(1);
    auto hero = game::HeroServices::Instance().GetMyHero();
    // Set before the pick is confirmed, because the snapshot is taken as the next level begins and
    // must carry these values.
    hero->HP.CurrentVal = 4321;  // wounded, so that the resume has a health of its own to bring back
    hero->MP.CurrentVal = 17;
    // Drops the test's share of the hero, so that it does not keep the old one alive through
    // leaving and coming back.
    hero.reset();
    choice->OnClickBtn_Select();
    ASSERT_TRUE(RunUntil([] { return Open(UiEnum::Panel_ChangeLevelMask); }, 2));
    ASSERT_TRUE(RunUntil([] { return !Open(UiEnum::Panel_ChangeLevelMask); }, 10));
    const int second = LevelServices::Instance().CurLevelConfig->Id;
    auto& data = game::PlayerDataServices::Instance();
    // A copy of the snapshot itself: resuming may write the stored one anew, and the checks below
    // need the values from before.
    const game::LevelSaveData snapshot = *data.LevelSaveData.Get();
    EXPECT_EQ(snapshot.ChapterId, ChapterOne);
    EXPECT_FLOAT_EQ(snapshot.Hp, 4321);

    game::GameController::Instance()->BattleIntoIdle();
    ASSERT_TRUE(RunUntil(Home, 30));
    // As if the game had been closed inside the level: its state still says a level runs. Meanwhile the
    // map selects another chapter, which the resume must not enter.
    data.LevelState.SetValue(1);
    // Makes the selected chapter differ from the snapshot's, so a resume that followed the
    // selection would end in 10001 and fail the chapter check.
    data.ChangeSelectChapterId(data.SelectHardType.Value(), 10001);
    ASSERT_TRUE(LevelServices::Instance().IsForceQult());
    // Asks the player first: the level is resumed when the confirm window is accepted.
    LevelServices::Instance().CheckLevelState();
    Seconds(0.5);
    ASSERT_TRUE(Open(UiEnum::Panel_ConfirmBack));
    windows.GetWindow<game::UIConfirmBackController>(UiEnum::Panel_ConfirmBack)->OnClickBtn_Confirm();
    ASSERT_TRUE(RunUntil([] { return Home() && Hud() != nullptr; }, 30)) << Problems;
    EXPECT_EQ(LevelServices::Instance().CurLevelConfig->Id, second) << "the level the snapshot began";
    EXPECT_EQ(game::ChapterServices::Instance().CurChapterConfig()->Id, ChapterOne)
        << "in the snapshot's chapter";
    EXPECT_EQ(game::BattleMapServices::Instance().CurMap->MapConfigId, snapshot.MapId) << "on its tile";
    EXPECT_EQ(data.LevelState.Value(), 1);
    hero = game::HeroServices::Instance().GetMyHero();
    EXPECT_EQ(hero->Elements.At(picked), 1) << "its pick came back";
    EXPECT_FLOAT_EQ(hero->HP.CurrentVal, snapshot.Hp) << "with the health it began with";
    // Compared within 1 and not exactly: for a snapshot of 17, 16 to 18 would pass.
    EXPECT_NEAR(hero->MP.CurrentVal, snapshot.MP, 1);
    EXPECT_EQ(hero->GetResurgenceNumber(), snapshot.ResurgenceNumber);
    EXPECT_TRUE(Watch([] { return !Monsters().Monsters().empty(); }, 3)) << "from its first wave";
}

}  // namespace

namespace {

TEST_F(LevelFlow, ATimedWaveFollowsItsDelayUnlessTheFieldIsClearedFirstAndWaitsWhileThePauseHolds) {
    // Here the waves also follow a clock: WaveTime is the delay of 3 s between them, which the
    // rules of the other tests do not set.
    Replay(R"({"MonsterCreateWaveType":1,"WaveNum":3,"WaveTime":3,"MonsterWaveDatas":[)"
           R"({"MonsterId":[20001],"MonsterNum":[1],"MonsterLevel":[1]},)"
           R"({"MonsterId":[20001],"MonsterNum":[1],"MonsterLevel":[1]},)"
           R"({"MonsterId":[20001],"MonsterNum":[1],"MonsterLevel":[1]}]})");
    ASSERT_TRUE(Watch([] { return Monsters().CurWaves() == 1; }, 2));
    auto& battle = BattleServices::Instance();
    battle.GamePause();
    // Longer than the whole delay, so a clock that ignored the pause would have brought the second
    // wave.
    Seconds(5);
    EXPECT_EQ(Monsters().CurWaves(), 1) << "the delay stands still while the battle is paused";
    battle.GameResume();
    // Still short of 3 s of battle; the next wait allows one second more, so the wave has to come
    // between 2.5 and 3.5 s after resuming.
    Seconds(2.5);
    EXPECT_EQ(Monsters().CurWaves(), 1);
    ASSERT_TRUE(Watch([] { return Monsters().CurWaves() == 2; }, 1)) << "3 s of battle after the first wave";
    EXPECT_EQ(Monsters().Monsters().size(), 2u) << "the first wave's monster still stands";
    ASSERT_TRUE(KillAll());
    // No time is added after the kill. The third wave's monster arrives while KillAll runs and is
    // spared, as it was not marked.
    EXPECT_EQ(Monsters().CurWaves(), 3) << "a cleared field brings the next wave at once";
}

}  // namespace

namespace {

TEST_F(LevelFlow, EveryEleventhKillGathersTheDrops) {
    int gatherings = 0;
    auto& hooks = game::MonsterHooks::Instance();
    const auto saved = hooks.PickAllItem;
    // Takes the place of the game's own hook without calling it, so drops are counted as gathered
    // but stay where they are.
    hooks.PickAllItem = [&gatherings](bool force) {
        EXPECT_FALSE(force);
        ++gatherings;
    };
    // Twelve and eleven kills make 23. The first gathering falls on kill 11 and leaves a count of
    // 1 after the wave. The second falls on kill 22, the tenth of the next wave, and again leaves
    // 1.
    Replay(R"({"WaveNum":2,"MonsterWaveDatas":[{"MonsterId":[20001],"MonsterNum":[12],"MonsterLevel":[1]},)"
           R"({"MonsterId":[20001],"MonsterNum":[11],"MonsterLevel":[1]}]})");
    ASSERT_TRUE(Watch([] { return Monsters().CurWaves() == 1; }, 5));
    ASSERT_TRUE(KillAll());
    EXPECT_EQ(gatherings, 1) << "the eleventh of twelve kills";
    // Counts kills since the last gathering, not the total: 12 less 11 is 1.
    EXPECT_EQ(Monsters().KillMonsterCount, 1);
    ASSERT_TRUE(Watch([] { return Monsters().CurWaves() == 2; }, 5));
    ASSERT_TRUE(KillAll());
    EXPECT_EQ(gatherings, 2) << "the twenty-second, counted on from the wave before";
    EXPECT_EQ(Monsters().KillMonsterCount, 1);
    hooks.PickAllItem = saved;
}

}  // namespace
