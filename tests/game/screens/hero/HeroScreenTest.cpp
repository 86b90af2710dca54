// The hero screen on the real content after a real start-up: putting an item on and taking it off change
// the preview's model and the power at once, the slots' hints follow what is owned, the list puts the worn
// item first, and reopening the screen shows one preview and the attribute page.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/ui/Controller.h"
#include "engine/ui/UiRenderer.h"
#include "game/actors/AttributeServices.h"
#include "game/actors/hero/HeroEquipController.h"
#include "game/actors/hero/HeroServices.h"
#include "game/battle/EquipServices.h"
#include "game/effects/RenderModelToTex.h"
#include "game/screens/UIEquipInfoController.h"
#include "game/screens/UIHeroController.h"
#include "game/screens/hero/EquipCom.h"
#include "game/screens/hero/EquipInfoCom.h"
#include "game/ui/UIServices.h"
#include "tests/game/start/StartFixture.h"

namespace {

using game::UIHeroController;

constexpr int KnightsHelm = 11121;
constexpr int IronHelm = 11111;
constexpr int GoldSword = 11041;

class HeroScreen : public starttest::StartFixture {
protected:
    UIHeroController& Open() {
        auto* window = game::UIServices::Instance().OpenWindow(game::UiEnum::Panel_Hero, game::UiLayer::Low,
                                                               game::UiPackageEnum::Main, false,
                                                               game::WindowAnimationType::None);
        auto* hero = dynamic_cast<UIHeroController*>(window);
        EXPECT_NE(hero, nullptr);
        Seconds(0.5);
        return *hero;
    }
    static int Power() {
        auto& attributes = game::AttributeServices::Instance();
        return static_cast<int>(attributes.GetFightingCapacity(*attributes.GetPlayerData()));
    }
    static std::vector<int> Dressed() {
        const auto& model = game::HeroServices::Instance().PreLoadHero;
        std::vector<int> ids = model->EquipIds();
        ids.push_back(model->WeaponId());
        return ids;
    }
    static int Wrappers(UIHeroController& hero) {
        int count = 0;
        for (size_t i = 0; i < hero.Pane()->ChildCount(); ++i)
            count += hero.Pane()->ChildAt(i).As<engine::Wrapper3D>() != nullptr ? 1 : 0;
        return count;
    }
};

TEST_F(HeroScreen, EquipAndUnequipChangeTheModelAndThePowerAtOnce) {
    Start();
    ASSERT_TRUE(RunUntil(Home)) << Problems;
    auto& equips = game::EquipServices::Instance();
    auto helm = equips.AddEquip(KnightsHelm);
    equips.AddEquip(IronHelm);
    auto sword = equips.AddEquip(GoldSword);
    UIHeroController& hero = Open();
    const int bare = Power();
    EXPECT_EQ(hero.Pane()->FindDeep("Text_Strength")->PlainText(), std::to_string(bare));
    ASSERT_NE(hero.Preview(), nullptr);
    EXPECT_EQ(hero.Preview()->Model().Get(), game::HeroServices::Instance().PreLoadHero->GO.Get());

    // A bare slot whose part has items shows the hint; one without items does not.
    EXPECT_EQ(hero.SlotOf(1)->isState->SelectedIndex(), 1);
    EXPECT_EQ(hero.SlotOf(2)->isState->SelectedIndex(), 0);

    hero.SlotOf(1)->BtnOnClick();
    Seconds(1);
    EXPECT_EQ(hero.Page(), 1);
    ASSERT_EQ(hero.ListItems().size(), 2u);
    EXPECT_EQ(hero.ListItems()[0]->Identify(), helm->Identify()) << "the stronger helmet first";

    hero.EquipItem(helm, 0);
    // The model and the stats are the new ones before any frame has run.
    EXPECT_EQ(Dressed()[0], KnightsHelm);
    const int helmed = Power();
    EXPECT_GT(helmed, bare);
    EXPECT_EQ(UIHeroController::_curFight, helmed);
    Seconds(2);
    EXPECT_EQ(hero.Pane()->FindDeep("Text_Strength")->PlainText(), std::to_string(helmed));
    EXPECT_EQ(hero.SlotOf(1)->_equip, helm);
    EXPECT_EQ(hero.SlotOf(1)->isState->SelectedIndex(), 0) << "nothing stronger is owned";

    hero.SlotOf(0)->BtnOnClick();
    Seconds(1);
    hero.EquipItem(sword, 0);
    EXPECT_EQ(Dressed().back(), GoldSword);
    Seconds(2);

    // The right click takes the helmet off: default look, lower power, the slot bare and hinting.
    const int armed = Power();
    hero.SlotOf(1)->UnEquip();
    EXPECT_EQ(Dressed()[0], game::EquipServices::DefaultLookId + 1);
    EXPECT_EQ(Dressed().back(), GoldSword);
    EXPECT_LT(Power(), armed);
    EXPECT_EQ(hero.SlotOf(1)->_equip, nullptr);
    EXPECT_EQ(hero.SlotOf(1)->isState->SelectedIndex(), 1);
    EXPECT_FALSE(hero.SlotOf(1)->Text_StrengthLevel->Visible());
    EXPECT_FALSE(equips.Equippeds.Contains(1));
    Seconds(2);
    EXPECT_EQ(hero.Pane()->FindDeep("Text_Strength")->PlainText(), std::to_string(Power()));

    // A right click on a bare slot clears its pictures and changes nothing else.
    const int before = Power();
    hero.SlotOf(2)->Loader_Icon->SetUrl("ui://Public/icons/Gold");
    hero.SlotOf(2)->UnEquip();
    EXPECT_EQ(hero.SlotOf(2)->Loader_Icon->Url(), "");
    EXPECT_EQ(Power(), before);
}

TEST_F(HeroScreen, ReopeningShowsOnePreviewAndTheAttributePage) {
    Start();
    ASSERT_TRUE(RunUntil(Home)) << Problems;
    game::EquipServices::Instance().AddEquip(KnightsHelm);
    UIHeroController& hero = Open();
    hero.SlotOf(1)->BtnOnClick();
    Seconds(1);
    ASSERT_TRUE(UIHeroController::isClickEquip);
    hero.ClosePanel();
    Seconds(0.5);
    UIHeroController& again = Open();
    EXPECT_EQ(&again, &hero);
    EXPECT_EQ(again.Page(), 0);
    EXPECT_FALSE(UIHeroController::isClickEquip);
    EXPECT_EQ(Wrappers(again), 1) << "the last opening's wrapper went with it";

    // The slot's list flag survived the closing: its next tap shows the list without the slide-in, and the
    // list is up all the same.
    ASSERT_TRUE(again.SlotOf(1)->isClick);
    again.SlotOf(1)->BtnOnClick();
    Seconds(0.5);
    auto* list = again.Pane()->FindDeep("Com_EquipList");
    EXPECT_TRUE(list->Visible());
    EXPECT_EQ(list->Alpha(), 1.0f);
}

TEST_F(HeroScreen, ListOrderAndPopUpRules) {
    Start();
    ASSERT_TRUE(RunUntil(Home)) << Problems;
    // Sockets by quality, and titles by attribute.
    for (auto [quality, sockets] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 0}, {8, 0}, {9, 3}})
        EXPECT_EQ(game::UIEquipInfoController::SocketsOf(quality), sockets) << quality;
    EXPECT_EQ(game::UIEquipInfoController::GetTextId(game::AttributeIcon::shengming), 2000201);
    EXPECT_EQ(game::UIEquipInfoController::GetTextId(game::AttributeIcon::shanbi), 2000207);
    // The counter's difference and the drag's turn.
    EXPECT_EQ(UIHeroController::DifferenceText(1500, 1320), "-180");
    EXPECT_EQ(UIHeroController::DifferenceText(1500, 1600), "+100");
    EXPECT_EQ(UIHeroController::DifferenceText(7, 7), "0");
    EXPECT_NEAR(UIHeroController::DragAngle(1.0f / 30, 300, 320), 19.1, 0.05);

    // Equal power, quality and level: the higher configuration id first.
    auto& equips = game::EquipServices::Instance();
    std::vector<std::shared_ptr<game::Equip>> list{equips.AddEquip(11022), equips.AddEquip(11026),
                                                   equips.AddEquip(11024)};
    ASSERT_EQ(list[1]->FightingCapacity(), list[0]->FightingCapacity());
    ASSERT_EQ(list[2]->FightingCapacity(), list[0]->FightingCapacity());
    UIHeroController::SortEquip(list);
    EXPECT_EQ(list[0]->EquipSaveData().EqupeId, 11026);
    EXPECT_EQ(list[2]->EquipSaveData().EqupeId, 11022);
    // Three helmets with one worn: row 1 is highlighted, since the worn one is on top.
    equips.AddEquip(IronHelm);
    auto worn = equips.AddEquip(IronHelm);
    equips.AddEquip(KnightsHelm);
    equips.Equip(0, 1, worn->Identify());
    UIHeroController& hero = Open();
    hero.SlotOf(1)->BtnOnClick();
    Seconds(1);
    ASSERT_EQ(hero.ListItems().size(), equips.GetEquipsByPart(1).size());
    ASSERT_GE(hero.ListItems().size(), 3u);
    EXPECT_EQ(hero.ListItems()[0], worn);
    auto* rows = hero.Pane()->FindDeep("List_Equip")->As<engine::ListView>();
    EXPECT_TRUE(rows->ItemAt(1)->As<engine::Container>()->FindDeep("Btn_Equip")->Visible());
    EXPECT_FALSE(rows->ItemAt(0)->As<engine::Container>()->FindDeep("Btn_Equip")->Visible());
    EXPECT_EQ(rows->ItemAt(0)->As<engine::Container>()->GetController("isEquiped")->SelectedIndex(), 1);
}

}  // namespace
