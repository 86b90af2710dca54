// The skill buttons and the skill stick of the battle screen, in a real battle of the whole game: the real
// "Battle" package, the real hero and its element picks, touched through the UI root as the host delivers
// touches.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/Controller.h"
#include "engine/ui/Root.h"
#include "engine/ui/Transition.h"
#include "engine/ui/Widgets.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroServices.h"
#include "game/battle/BattleServices.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/indicators/IndicatorServices.h"
#include "game/combat/input/InputServices.h"
#include "game/combat/input/UISkillButton.h"
#include "game/combat/input/UISkillHandShank.h"
#include "game/frame/EventServices.h"
#include "game/screens/UIBattleController.h"
#include "game/start/GameController.h"
#include "tests/game/start/StartFixture.h"

using namespace game;

namespace {

/// The whole game in the first level of the first chapter, with the battle screen open and the hero
/// standing; the skill events the buttons raise are written down in order.
class SkillHud : public starttest::StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        ASSERT_TRUE(StartInBattle(10000)) << Problems;
        Hud = UIServices::Instance().GetWindow<UIBattleController>(UiEnum::Panel_Battle);
        ASSERT_NE(Hud, nullptr);
        ASSERT_TRUE(Hud->SkillHandShank());
        Hero = HeroServices::Instance().GetMyHero();
        const auto token = ListenerToken::Make();
        EventServices::AddListener<int>(CustomEventType::InputTouchSKillBegin,
                                        EventCallBack<int>(token, [this](int slot) {
                                            Events.push_back("begin " + std::to_string(slot));
                                        }));
        EventServices::AddListener<bool>(
            CustomEventType::InputTouchSKillEnd,
            EventCallBack<bool>(token, [this](bool use) { Events.push_back(use ? "cast" : "cancel"); }));
    }

    UISkillButton& Button(int index) const { return *Hud->Com_Skill[static_cast<size_t>(index)]; }
    engine::Container& View(int index) const { return *Button(index)._view; }
    static int Page(const engine::Handle<engine::Controller>& controller) {
        return controller ? controller->SelectedIndex() : -1;
    }
    static engine::Vec2 Centre(const engine::Widget& widget) {
        return widget.LocalToRoot(widget.Size() * 0.5f);
    }

    static void Pointer(engine::PointerPhase phase, engine::Vec2 at) {
        const float s = engine::UiRoot::Instance().ContentScale();
        engine::UiRoot::Instance().HandlePointer({phase, engine::PointerButton::Primary, at.x * s, at.y * s});
    }
    /// Presses the button's middle and drags by `by` in ten steps, without lifting.
    void PressAndDrag(int index, engine::Vec2 by) {
        _at = Centre(View(index));
        Pointer(engine::PointerPhase::Down, _at);
        for (int i = 1; i <= 10 && by != engine::Vec2(0); ++i)
            Pointer(engine::PointerPhase::Move, _at + by * (static_cast<float>(i) / 10));
        _at += by;
    }
    void Release() { Pointer(engine::PointerPhase::Up, _at); }
    std::string Joined() const {
        std::string out;
        for (const std::string& e : Events)
            out += (out.empty() ? "" : ", ") + e;
        return out;
    }

    UIBattleController* Hud = nullptr;
    std::shared_ptr<HeroAi> Hero;
    std::vector<std::string> Events;

private:
    engine::Vec2 _at{0};
};

// An empty slot shows the lock and takes no aim; a pick of ice fills slot 0 with its first skill, ready to
// cast (full mana ring, no shade); a cooling skill shows its shade and seconds, and a skill the mana does
// not cover shows how far the ring has closed; neither takes a press, nor does any button outside a fight
// or during a cast.
TEST_F(SkillHud, ButtonsShowLockedReadyCoolingAndShortOfMana) {
    for (int i = 0; i < UIBattleController::SkillButtonCount; ++i)
        EXPECT_EQ(Page(Button(i).Con_ButtonLock), UISkillButton::Locked) << i;
    PressAndDrag(0, {0, 0});
    Release();
    EXPECT_EQ(Joined(), "") << "a locked button aims nothing";

    Hero->AddElement(ElementType::Bing, 1);
    UISkillButton& ice = Button(0);
    ASSERT_TRUE(ice.SkillData());
    EXPECT_EQ(ice.SkillData(), Hero->EquipedSkills[0]);
    EXPECT_EQ(Page(ice.Con_ButtonLock), UISkillButton::Unlocked);
    EXPECT_EQ(ice.Loader_SkillIcon->Url(), "ui://Public/icons/Bing1");
    EXPECT_EQ(Page(Button(1).Con_ButtonLock), UISkillButton::Locked);
    Seconds(0.1);  // the screen's own frames draw the button
    EXPECT_FLOAT_EQ(ice.Loader_Cooling->FillAmount(), 1) << "the mana covers the cast";
    EXPECT_FALSE(ice.Loader_SkillIcon->Grayed());
    EXPECT_FLOAT_EQ(ice.Image_CoolDown->FillAmount(), 0);
    EXPECT_FALSE(ice.Text_Cooling->Visible());

    HeroSkill& skill = *ice.SkillData();
    ASSERT_GE(skill.MaxCDTime, 2.6f);
    skill.IsCDing = true;
    struct Case {
        float Left;
        const char* Text;
    };
    for (const Case& c : {Case{2.6f, "3"}, Case{1.4f, "1"}, Case{0.55f, "0.6"}, Case{0.05f, ""}}) {
        skill.CurrentCDTime = c.Left;
        ice.Update();
        EXPECT_FLOAT_EQ(ice.Image_CoolDown->FillAmount(), c.Left / skill.MaxCDTime) << c.Left;
        EXPECT_EQ(ice.Text_Cooling->Text(), c.Text) << c.Left;
        EXPECT_TRUE(ice.Text_Cooling->Visible());
    }
    EXPECT_TRUE(ice.Tran_Reload->Playing()) << "the last tenth of a second flashes the rim";
    skill.CurrentCDTime = 2;
    PressAndDrag(0, {0, -80});
    Release();
    EXPECT_EQ(Joined(), "") << "a cooling skill takes no press";
    skill.finishCD();
    ice.Update();
    EXPECT_FLOAT_EQ(ice.Image_CoolDown->FillAmount(), 0);
    EXPECT_FALSE(ice.Text_Cooling->Visible());

    Hero->MP.CurrentVal = skill.MpUse * 0.3f;
    ice.Update();
    EXPECT_NEAR(ice.Loader_Cooling->FillAmount(), 0.3f, 1e-5f)
        << "the ring shows how much of the cost is there";
    EXPECT_TRUE(ice.Loader_SkillIcon->Grayed());
    PressAndDrag(0, {0, -80});
    Release();
    EXPECT_EQ(Joined(), "") << "a skill the mana does not cover takes no press";

    Hero->MP.CurrentVal = HeroAi::MaxMp;
    BattleServices::Instance().IsInFight = false;
    PressAndDrag(0, {0, -80});
    Release();
    EXPECT_EQ(Joined(), "") << "outside the fight no skill is aimed";
    BattleServices::Instance().IsInFight = true;
    PressAndDrag(0, {0, -80});
    Release();
    EXPECT_EQ(Joined(), "begin 0, cast");
    Seconds(0.2);  // the cast clip runs
    Events.clear();
    PressAndDrag(0, {0, -80});
    Release();
    EXPECT_EQ(Joined(), "") << "no skill is aimed while another is being cast";
}

// A skill that costs nothing shows a closed ring even with no mana at all, and a slot that loses its skill
// (a new battle's hero starts with none) locks its button and forgets the old skill: no cooldown of it
// shows under the lock and a press aims nothing.
TEST_F(SkillHud, AFreeSkillIsAffordableAndAnEmptiedSlotForgetsItsSkill) {
    Hero->AddElement(ElementType::Bing, 1);
    UISkillButton& ice = Button(0);
    HeroSkill& skill = *ice.SkillData();
    skill.MpUse = 0;
    Hero->MP.CurrentVal = 0;
    ice.Update();
    EXPECT_FLOAT_EQ(ice.Loader_Cooling->FillAmount(), 1);
    EXPECT_FALSE(ice.Loader_SkillIcon->Grayed());

    skill.IsCDing = true;
    skill.CurrentCDTime = 2;
    Hero->EquipedSkills.clear();
    Hud->HeroSkillChangeEvent(0);
    EXPECT_EQ(Page(ice.Con_ButtonLock), UISkillButton::Locked);
    EXPECT_EQ(ice.SkillData(), nullptr);
    ice.Text_Cooling->SetText("");
    Seconds(0.1);
    EXPECT_EQ(ice.Text_Cooling->Text(), "") << "no cooldown of the old skill";
    PressAndDrag(0, {0, -80});
    Release();
    EXPECT_EQ(Joined(), "");
}

// The stick jumps onto the pressed button; the drag aims with the squared share of its radius, the knob
// stops at the rim, and beyond twice the radius the aim turns red and a release there cancels. A release
// without a move, or a normal one, casts; one while the game is paused cancels.
TEST_F(SkillHud, TheStickAimsByTheSquaredShareAndCancelsFarOut) {
    Hero->AddElement(ElementType::Bing, 1);
    // Picked within the level and cast in it: its bundle loads now rather than at the next level's start.
    BattleServices::Instance().StartLoadSkill(false);
    UISkillHandShank& stick = *Hud->SkillHandShank();
    engine::Container& ring = *stick.Com_HandShank;
    const float radius = stick.OffsetX;
    ASSERT_GT(radius, 0);
    EXPECT_EQ(stick.DefaultAxesPos, engine::Vec3(radius, radius, 0)) << "the knob rests in the middle";
    EXPECT_LT(Centre(ring).y, 0) << "parked off screen";

    PressAndDrag(0, {0, 0});
    EXPECT_EQ(Joined(), "begin 0");
    EXPECT_EQ(HeroSkillServices::Instance().CurrentSKill, Hero->EquipedSkills[0]) << "the skill is aimed";
    EXPECT_EQ(Page(Button(0).StateController), UISkillButton::Held);
    EXPECT_NEAR(glm::length(Centre(ring) - Centre(View(0))), 0, 1e-3f) << "the stick sits on the button";
    EXPECT_TRUE(InputServices::Instance().LockTarget);
    Release();
    EXPECT_EQ(Joined(), "begin 0, cast") << "a press without a move casts at the target";
    EXPECT_EQ(HeroSkillServices::Instance().CurrentSKill, nullptr);
    EXPECT_EQ(Page(Button(0).StateController), UISkillButton::Idle);
    EXPECT_LT(Centre(ring).y, 0) << "parked again";
    Seconds(2);  // the cast plays out
    // The lance cools for longer than that; each press below must reach the stick.
    Hero->EquipedSkills[0]->finishCD();

    const engine::Color red = HtmlColor("#EF5353");
    struct Case {
        float Drag;      // share of the radius, straight up the screen
        float Distance;  // aim distance given to the hero
        bool Red;
        const char* Ends;
    };
    for (const Case& c : {Case{0.5f, 0.25f, false, "cast"}, Case{1.0f, 1, false, "cast"},
                          Case{1.8f, 1, false, "cast"}, Case{2.05f, 1, true, "cancel"}}) {
        Events.clear();
        PressAndDrag(0, {0, -c.Drag * radius});
        auto& input = InputServices::Instance();
        EXPECT_FALSE(input.LockTarget);
        EXPECT_NEAR(input.SkillDistance, c.Distance, 1e-4f) << c.Drag;
        EXPECT_NEAR(input.SkillDirection.z, 1, 1e-5f) << "up the screen aims forward";
        const engine::Widget& knob = *ring.GetChild("Loader_Axes");
        EXPECT_NEAR(glm::length(Centre(knob) - Centre(ring)), std::min(c.Drag, 1.0f) * radius, 1e-2f);
        EXPECT_EQ(IndicatorServices::Instance().PlayerSkillRange->SR->Tint == red, c.Red) << c.Drag;
        Release();
        EXPECT_EQ(Joined(), std::string("begin 0, ") + c.Ends) << c.Drag;
        EXPECT_FALSE(IndicatorServices::Instance().PlayerSkillRange->SR->Tint == red) << "white again";
        EXPECT_EQ(input.SkillDistance, 0);
        Seconds(2);
        Hero->EquipedSkills[0]->finishCD();
    }

    Events.clear();
    PressAndDrag(0, {0, -0.5f * radius});
    BattleServices::Instance().SysPause();
    Release();
    EXPECT_EQ(Joined(), "begin 0, cancel") << "a release while paused cancels";
    EXPECT_TRUE(stick.CanelSkill);
    BattleServices::Instance().SysResume();
}

// Thunder's first skill locks on to the target: the press casts it at once and the stick never leaves its
// parking place.
TEST_F(SkillHud, ALockOnSkillIsCastAtThePress) {
    Hero->AddElement(ElementType::Lei, 1);
    ASSERT_EQ(Button(0).Loader_SkillIcon->Url(), "ui://Public/icons/Lei1");
    PressAndDrag(0, {0, 0});
    EXPECT_EQ(Joined(), "begin 0, cast");
    EXPECT_EQ(HeroSkillServices::Instance().CurrentSKill, nullptr) << "the indicators are hidden at once";
    EXPECT_LT(Centre(*Hud->SkillHandShank()->Com_HandShank).y, 0);
    Pointer(engine::PointerPhase::Move, Centre(View(0)) + engine::Vec2(0, -100));
    Release();
    EXPECT_EQ(Joined(), "begin 0, cast") << "the rest of the touch casts nothing more";
}

// Each saved layout puts the three buttons where the package marks them, at once when the choice changes;
// every layout keeps the buttons on the screen, apart, and clear of the pause button.
TEST_F(SkillHud, TheButtonsFollowTheSavedLayout) {
    std::ifstream in(std::string(NORVANE_CONTENT_DIR) + "/ui/Battle/Battle.package.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto package = nlohmann::json::parse(text.str(), nullptr, true, true);
    auto marked = [&](const std::string& name) {
        for (const auto& child : package["components"]["Panel_Battle"]["children"])
            if (child.value("name", "") == name)
                return engine::Vec2(child["x"].get<float>(), child["y"].get<float>());
        ADD_FAILURE() << "no " << name;
        return engine::Vec2(0);
    };
    // Positions that follow the bottom edge move with the screen's height.
    const float shift = engine::UiRoot::Instance().Height() - 1624;
    const engine::UiRect pause = Hud->Btn_Pause->RootRect();
    auto& sort = PlayerDataServices::Instance().CurrentSkillSort;
    for (int layout : {1, 2, 0}) {
        sort.SetValue(layout);
        EventServices::Broadcast(CustomEventType::RefreshSkillBtnSort);
        for (int i = 0; i < UIBattleController::SkillButtonCount; ++i) {
            const std::string mark = layout == 0
                                         ? "Btn_Skill" + std::to_string(i)
                                         : "SkilComPos" + std::to_string(layout) + "_" + std::to_string(i);
            const engine::Vec2 want = marked(mark) + engine::Vec2(0, shift);
            EXPECT_EQ(View(i).Position(), want) << layout << " " << i;
            const engine::UiRect r = View(i).RootRect();
            EXPECT_GE(r.X, 0);
            EXPECT_LE(r.X + r.Width, 750);
            EXPECT_LE(r.Y + r.Height, engine::UiRoot::Instance().Height());
            EXPECT_GT(r.Y, pause.Y + pause.Height);
            for (int j = 0; j < i; ++j) {
                const engine::UiRect o = View(j).RootRect();
                const bool apart = r.X >= o.X + o.Width || o.X >= r.X + r.Width || r.Y >= o.Y + o.Height ||
                                   o.Y >= r.Y + r.Height;
                EXPECT_TRUE(apart) << "layout " << layout << ": buttons " << j << " and " << i << " overlap";
            }
        }
    }
    EXPECT_EQ(Hud->Pane()->FindDeep("SkilComPos1_0"), nullptr) << "the marks are gone once read";
}

}  // namespace
