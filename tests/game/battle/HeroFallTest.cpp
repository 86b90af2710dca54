// The player's hero falling in a level of chapter 1, played through the real game and content: the revive
// offer 1.2 s later, its count-down, paying for a revive with diamonds or too few of them, giving up, a
// second fall that loses the level outright, and the wave the fall interrupted going on after a revive.

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Widgets.h"
#include "game/actors/RoleAiAnimatorBase.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroServices.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/LevelServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/LanguageHelper.h"
#include "game/config/ProgressTables.h"
#include "game/frame/CustomEventType.h"
#include "game/frame/EventServices.h"
#include "game/ui/ToastLayer.h"
#include "game/ui/UIResurgenceController.h"
#include "game/ui/UIServices.h"
#include "tests/game/start/StartFixture.h"
#include "tests/game/ui/TouchSupport.h"

namespace {

using game::BattleServices;
using game::HeroServices;
using game::LevelServices;
using game::MonsterServices;
using game::UiEnum;
using game::UIResurgenceController;

constexpr int ChapterOne = 10000;
constexpr int FirstLevel = 100001;

class HeroFall : public starttest::StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        ASSERT_TRUE(StartInBattle(ChapterOne)) << Problems;
        // The monsters must not fell the hero on their own: the tests decide when it falls.
        Hero()->HP = game::Attribute(1e7f);
        _openDefeat = LevelServices::Flow.OpenDefeat;
        LevelServices::Flow.OpenDefeat = [this] {
            ++Defeats;
            if (_openDefeat) _openDefeat();
        };
        game::EventServices::AddListener<int>(game::CustomEventType::ShowLowHpWarn, _onWarn);
        game::EventServices::AddListener<bool>(game::CustomEventType::HandShankSiwtch, _onSticks);
    }
    void TearDown() override {
        game::EventServices::RemoveListener<bool>(game::CustomEventType::HandShankSiwtch, _onSticks);
        game::EventServices::RemoveListener<int>(game::CustomEventType::ShowLowHpWarn, _onWarn);
        LevelServices::Flow.OpenDefeat = _openDefeat;
        StartFixture::TearDown();
    }

    static std::shared_ptr<game::HeroAi> Hero() { return HeroServices::Instance().GetMyHero(); }
    static MonsterServices& Monsters() { return MonsterServices::Instance(); }
    static bool Offered() { return game::UIServices::Instance().IsWindowOpen(UiEnum::Panel_Resurgence); }
    static UIResurgenceController& Window() {
        return *game::UIServices::Instance().GetWindow<UIResurgenceController>(UiEnum::Panel_Resurgence);
    }
    /// The hero's health goes to nothing; its tree fells it at its next tick.
    void Fell() {
        Hero()->HP.CurrentVal = 0;
        ASSERT_TRUE(RunUntil([] { return !Hero()->IsActive(); }, 1));
        EXPECT_FALSE(BattleServices::Instance().IsInFight);
    }
    /// Fells the hero and runs until the offer has scaled in and listens to its buttons.
    void FellAndOffer() {
        Fell();
        ASSERT_TRUE(RunUntil(Offered, 2));
        Seconds(0.3);
    }
    static void Tap(const engine::Handle<engine::Button>& button) {
        ASSERT_TRUE(button);
        uitest::TapCentre(*button);
    }
    /// The hero's animator's current base-layer state.
    static std::string State(game::HeroAi& hero) {
        if (!hero.AiAnimator || !hero.AiAnimator->Animator) return "";
        return hero.AiAnimator->Animator->GetCurrentStateInfo(0).Name;
    }
    static void SetDiamonds(int diamonds) { game::PlayerDataServices::Instance().Diamond.SetValue(diamonds); }
    static int Diamonds() { return game::PlayerDataServices::Instance().Diamond.Value(); }
    /// A level row of chapter 1 with its waves replaced by `rule`, played from its first wave.
    void Replay(const std::string& rule) {
        ASSERT_TRUE(RunUntil([] { return Monsters().IsCreateMonster(); }, 5));
        _custom = *game::ConfigService::sharedInstance().TryGet<game::LevelConfig>(FirstLevel);
        _custom.CreateMonsterData = rule;
        Monsters().RecycleAll();
        Monsters().InitCreateMonsterRule(_custom, false);
        Monsters().StartCreateLevelMonster();
    }

    int Defeats = 0;
    std::vector<int> Warnings;
    std::vector<bool> Sticks;

private:
    std::function<void()> _openDefeat;
    game::LevelConfig _custom;
    game::EventCallBack<int> _onWarn{game::ListenerToken::Make(), [this](int on) { Warnings.push_back(on); }};
    game::EventCallBack<bool> _onSticks{game::ListenerToken::Make(),
                                        [this](bool on) { Sticks.push_back(on); }};
};

TEST_F(HeroFall, TheOfferComesASecondAndAFifthAfterTheFallAndASecondFallLosesTheLevel) {
    Fell();
    EXPECT_EQ(Sticks, std::vector<bool>{false}) << "the touch controls go with the hero";
    Seconds(1.1);
    EXPECT_FALSE(Offered());
    Seconds(0.2);
    ASSERT_TRUE(Offered());
    EXPECT_EQ(Hero()->GetResurgenceNumber(), 1) << "counted as used once offered";
    EXPECT_EQ(Window().Text_Click->Text(), "5");
    EXPECT_EQ(Window().ResurgenceState->SelectedIndex(), UIResurgenceController::PricePage);
    EXPECT_EQ(Problems.find("has no child"), std::string::npos) << Problems;

    Seconds(0.3);
    SetDiamonds(100);
    Tap(Window().Btn_Resurgence);
    EXPECT_EQ(Diamonds(), 70);
    std::shared_ptr<game::HeroAi> hero = Hero();
    EXPECT_TRUE(hero->IsActive());
    EXPECT_EQ(hero->HP.CurrentVal, hero->HP.MaxVal);
    EXPECT_EQ(hero->MP.CurrentVal, game::HeroAi::MaxMp);
    EXPECT_TRUE(BattleServices::Instance().IsInFight);
    EXPECT_EQ(Sticks, (std::vector<bool>{false, true}));
    ASSERT_FALSE(Warnings.empty());
    EXPECT_EQ(Warnings.back(), 0) << "the low-health warning is cleared";
    ASSERT_TRUE(RunUntil([] { return !Offered(); }, 1));
    // It gets up and stays up: the death pose lets go of it.
    EXPECT_TRUE(RunUntil([&] { return State(*hero) == "Idle"; }, 2)) << State(*hero);
    Seconds(1);
    EXPECT_EQ(State(*hero), "Idle");

    // No revive is left: the level is lost 1.2 s after the second fall, with no offer.
    Fell();
    Seconds(1.1);
    EXPECT_EQ(Defeats, 0);
    Seconds(0.2);
    EXPECT_EQ(Defeats, 1);
    EXPECT_FALSE(Offered());
    EXPECT_FALSE(BattleServices::Instance().IsInFight);
}

TEST_F(HeroFall, TheCountDownStepsOnceASecondAndLosesTheLevelAfterTheLast) {
    FellAndOffer();
    UIResurgenceController& window = Window();
    EXPECT_EQ(window.Text_Click->Text(), "5");
    // The ring fills during each second and empties at each step, with the seconds shown.
    for (const char* shown : {"4", "3", "2", "1"}) {
        ASSERT_TRUE(RunUntil([&] { return window.Text_Click->Text() == shown; }, 1.1)) << shown;
        Seconds(0.5);
        EXPECT_NEAR(window.Image_CountDown->FillAmount(), 0.5f, 0.1f) << shown;
        EXPECT_EQ(Defeats, 0) << shown;
    }
    ASSERT_TRUE(RunUntil([this] { return Defeats > 0; }, 0.6));
    EXPECT_FALSE(window.IsCountingDown());
    ASSERT_TRUE(RunUntil([] { return !Offered(); }, 1));
    EXPECT_TRUE(Hero()->HP.CurrentVal <= 0) << "no revive";
    Seconds(2);
    EXPECT_EQ(Defeats, 1);
}

TEST_F(HeroFall, ALongFrameMovesTheCountDownOneStepOnly) {
    FellAndOffer();
    UIResurgenceController& window = Window();
    ASSERT_EQ(window.CurrentCount(), 5);
    // A frame of 1.5 s, cut to the longest the engine allows, at a time scale that makes it 2.5 s of battle.
    engine::Time::SetTimeScale(2.5f / static_cast<float>(engine::Time::MaxFrame));
    engine::Runtime::Get().Frame(1.5);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(window.CurrentCount(), 4);
    EXPECT_FLOAT_EQ(window.CurrentTime(), UIResurgenceController::StepSeconds);
    EXPECT_EQ(Defeats, 0);
}

TEST_F(HeroFall, TwentyNineDiamondsOnlyToastAndThirtyRevive) {
    FellAndOffer();
    UIResurgenceController& window = Window();
    SetDiamonds(29);
    const size_t toasts = game::ToastLayer::Instance().Playing();
    const int count = window.CurrentCount();
    Tap(window.Btn_Resurgence);
    EXPECT_EQ(Diamonds(), 29);
    EXPECT_EQ(game::ToastLayer::Instance().Playing(), toasts + 1);
    EXPECT_FALSE(Hero()->IsActive());
    EXPECT_TRUE(Offered());
    Seconds(1.1);
    EXPECT_EQ(window.CurrentCount(), count - 1) << "the count-down goes on";

    SetDiamonds(30);
    Tap(window.Btn_Resurgence);
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_TRUE(Hero()->IsActive());
    EXPECT_FALSE(window.IsCountingDown());
}

TEST_F(HeroFall, ARevivePressedInTheLastSecondHoldsAndGivingUpLosesAtOnce) {
    FellAndOffer();
    UIResurgenceController& window = Window();
    ASSERT_TRUE(RunUntil([&] { return window.CurrentCount() == 1 && window.CurrentTime() < 0.2f; }, 6));
    SetDiamonds(30);
    Tap(window.Btn_Resurgence);
    EXPECT_TRUE(Hero()->IsActive());
    Seconds(1.5);
    EXPECT_EQ(Defeats, 0) << "the count-down stopped with the revive";
    EXPECT_FALSE(Offered());

    // A revive per life: this is the level's last offer, so a new one is granted by hand to reach it again.
    Hero()->ChangeResurgenceNumber(-1);
    FellAndOffer();
    Tap(window.Btn_GiveUp);
    EXPECT_EQ(Defeats, 1) << "lost at once";
    EXPECT_FALSE(window.IsCountingDown());
    EXPECT_FALSE(BattleServices::Instance().IsInFight);
    Seconds(6);
    EXPECT_EQ(Defeats, 1);
    EXPECT_FALSE(Offered());
}

TEST_F(HeroFall, TheWaveTheFallInterruptedComesWholeAfterAReviveAndTheLevelIsWon) {
    Replay(R"({"WaveNum":2,"MonsterWaveDatas":[{"MonsterId":[20001],"MonsterNum":[6],"MonsterLevel":[1]},)"
           R"({"MonsterId":[20001],"MonsterNum":[2],"MonsterLevel":[1]}]})");
    ASSERT_TRUE(RunUntil([] { return Monsters().Monsters().size() >= 2; }, 3));
    FellAndOffer();
    const size_t spawned = Monsters().Monsters().size();
    EXPECT_LT(spawned, 6U);
    Seconds(1);
    EXPECT_EQ(Monsters().Monsters().size(), spawned) << "nothing comes while the hero is down";
    SetDiamonds(30);
    Tap(Window().Btn_Resurgence);
    ASSERT_TRUE(RunUntil([] { return Monsters().CurWaves() == 1; }, 5)) << "the wave finishes spawning";
    EXPECT_EQ(Monsters().Monsters().size(), 6U);
    // The risen hero fights the rest of the level on its own and wins it.
    HeroServices::Instance().SetHeroControlState(game::HeroControlState::Auto);
    ASSERT_TRUE(RunUntil([] { return Monsters().CurWaves() == 2; }, 60)) << "and the next follows";
    EXPECT_TRUE(RunUntil([] { return LevelServices::Instance().IsSuccess(); }, 60));
    EXPECT_EQ(Defeats, 0);
}

}  // namespace
