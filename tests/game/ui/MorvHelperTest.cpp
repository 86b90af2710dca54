/*
 * Checks the static MorvHelper calls that put pictures and texts on widgets and run timed tweens,
 * against small equipment and item tables registered before each test. The base set-up runs first
 * and brings up the stage and the language table from which the equipment rows take their name.
 * Picture tests read one shared loader's address after each call, so the order of calls within a
 * test matters. Tween tests step frames with Seconds and compare positions, scales and callback
 * counts on the way and at the end.
 */
#include "UiFixture.h"
#include "game/battle/Equip.h"
#include "game/battle/EquipServices.h"
#include "game/config/EquipTables.h"
#include "game/frame/save/EquipSaveData.h"
#include "game/frame/save/GameItem.h"
#include "game/ui/MorvHelper.h"

using game::GameItem;
using game::GoodsId;
using game::MorvHelper;

namespace {

class MorvHelpers : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto& config = game::ConfigService::sharedInstance();
        auto equips = std::make_unique<game::EquipConfigCategory>();
        // The helm's quality 1 is what makes SetEquipBg show pzlan for it further down.
        equips->Data = {EquipRow(3001, "sword", 3), EquipRow(3002, "helm", 1)};
        config.Register(std::move(equips));
        auto items = std::make_unique<game::ItemConfigCategory>();
        game::ItemConfig gold;
        // The icon test gives its gold reward id 777, which has no row here, so a lookup by the
        // reward's own id would fail.
        gold.Id = 100;
        gold.Icon = "gold";
        items->Data = {gold};
        config.Register(std::move(items));
    }
    static game::EquipConfig EquipRow(int id, std::string icon, int quality) {
        game::EquipConfig row;
        row.Id = id;
        row.Icon = std::move(icon);
        row.Quality = quality;
        row.Name = uitest::HelloText;
        return row;
    }
    static GameItem Reward(GoodsId type, int id, int quality = 0) {
        GameItem item;
        item.Type = type;
        item.Id = id;
        item.Quality = quality;
        return item;
    }
    engine::Loader loader;
};

TEST_F(MorvHelpers, QualityFramesAndUnknownGradesLeaveTheLoader) {
    // Grades 0 to 4 and 9 have a frame; 5, 8 and -1 have none, so the accepted range has a gap.
    const std::pair<int, const char*> cases[] = {
        {0, "ui://Public/pzbai"},   {1, "ui://Public/pzlan"},  {2, "ui://Public/pzzi"},
        {3, "ui://Public/pzcheng"}, {4, "ui://Public/pzhong"}, {9, "ui://Public/pzlv"},
        {5, "ui://Public/before"},  {8, "ui://Public/before"}, {-1, "ui://Public/before"}};
    for (const auto& [quality, url] : cases) {
        // Reset for each case: otherwise grade 5 would be compared with the frame left by grade 9.
        loader.SetUrl("ui://Public/before");
        MorvHelper::SetItemBg(loader, Reward(GoodsId::Gold, 100, quality));
        EXPECT_EQ(loader.Url(), url) << quality;
    }
}

TEST_F(MorvHelpers, RewardIconsComeFromTheirKindOrTheirEquipment) {
    MorvHelper::SetItemIcon(loader, Reward(GoodsId::Gold, 777), false);
    EXPECT_EQ(loader.Url(), "ui://Public/gold");  // the kind's row, whatever the reward's id
    // The call also leaves the row it used in the static ItemConfig.
    ASSERT_NE(MorvHelper::ItemConfig, nullptr);
    EXPECT_EQ(MorvHelper::ItemConfig->Id, 100);

    MorvHelper::SetItemIcon(loader, Reward(GoodsId::Weapon, 3001), false);
    EXPECT_EQ(loader.Url(), "ui://Public/sword");

    auto owned = game::EquipServices::Instance().AddEquip(3002);
    ASSERT_NE(owned, nullptr);
    // With true the reward's id is an owned item's Identify(); with false it is a table row id
    // such as 3001.
    MorvHelper::SetItemIcon(loader, Reward(GoodsId::Helmet, owned->Identify()), true);
    EXPECT_EQ(loader.Url(), "ui://Public/helm");
    MorvHelper::SetEquipBg(loader, *owned);
    EXPECT_EQ(loader.Url(), "ui://Public/pzlan");
    MorvHelper::SetEquipIcon(loader, *owned);
    EXPECT_EQ(loader.Url(), "ui://Public/helm");
    engine::Label name;
    MorvHelper::SetEquipNameText(name, *owned);
    EXPECT_EQ(name.Text(), "Hello");

    // No such row: the loader keeps its picture and the miss is logged rather than followed.
    MorvHelper::SetItemIcon(loader, Reward(GoodsId::Weapon, 3999), false);
    EXPECT_EQ(loader.Url(), "ui://Public/helm");
    EXPECT_TRUE(Logged("warning: SetItemIcon: no equipment row for reward 3999"));
}

TEST_F(MorvHelpers, CountingTextTakesASecondByDefaultAndShowsWholeNumbers) {
    engine::Label counter;
    counter.SetText("100");
    int started = 0, done = 0;
    MorvHelper::TextChange(
        counter, 0, 250, [&] { ++started; }, [&] { ++done; });
    // The start action has run by the time TextChange returns, before a frame is stepped.
    EXPECT_EQ(started, 1);
    Seconds(0.5f);
    const int shown = std::stoi(counter.Text());
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 250);
    // std::stoi stops quietly at a decimal point, so the text itself has to be searched for one.
    EXPECT_EQ(counter.Text().find('.'), std::string::npos);
    EXPECT_EQ(done, 0);
    Seconds(0.6f);
    EXPECT_EQ(counter.Text(), "250");
    EXPECT_EQ(done, 1);
}

TEST_F(MorvHelpers, BannerSlidesInThenUnfolds) {
    auto owner = std::make_unique<engine::Container>();
    engine::Widget& banner = owner->AddChild(std::make_unique<engine::Container>());
    int done = 0;
    MorvHelper::DoShowTipAnim(banner, [&] { ++done; });
    // It waits 1.2 screen widths to the left, which is -900 on a screen 750 wide.
    EXPECT_FLOAT_EQ(banner.X(), -1.2f * MorvHelper::ScreenWidth());
    Seconds(0.55f);
    // Half of 750: the slide has ended, while the unfolding has not yet reached half height.
    EXPECT_FLOAT_EQ(banner.X(), 375);
    EXPECT_LT(banner.Scale().y, 0.5f);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(banner.Scale().y, 1);
    EXPECT_TRUE(banner.PivotAsAnchor());
    EXPECT_EQ(done, 1);
}

TEST_F(MorvHelpers, RecipesEndWhereTheySayAndSurviveTheirWidgetDying) {
    auto owner = std::make_unique<engine::Container>();
    engine::Widget& seal = owner->AddChild(std::make_unique<engine::Container>());
    int done = 0;
    MorvHelper::DoScaleSeal(seal, {}, [&] { ++done; });
    EXPECT_TRUE(seal.Visible());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(seal.Scale().x, 1);
    EXPECT_EQ(done, 1);

    MorvHelper::DoAlpha(
        seal, {}, [&] { ++done; }, false);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(seal.Alpha(), 0);
    EXPECT_EQ(done, 2);

    // Both moves end by running their action once, at the end.
    MorvHelper::HorizontalMove(
        seal, {}, [&] { ++done; }, true, 0);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(seal.X(), MorvHelper::LayoutCentreX);
    EXPECT_EQ(done, 3);
    MorvHelper::DoScale(
        seal, {}, [&] { ++done; }, false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(seal.Scale().x, 0);
    EXPECT_EQ(done, 4);

    // Destroying the owner destroys seal too, so seal must not be used after the reset. The count
    // staying at 4 shows that the move's end action was dropped with its widget.
    MorvHelper::DoMove(seal, {0, 0}, {100, 200}, {}, [&] { ++done; });
    owner.reset();  // the screen goes away mid-move
    Seconds(1);
    EXPECT_EQ(done, 4);
}

}  // namespace
