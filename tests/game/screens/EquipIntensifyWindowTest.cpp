// The enhancement window built from the game's cooked "Main" package on a save of the test's own: a worn
// sword, three blue forge coins and a spare helmet.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/ui/Controller.h"
#include "game/battle/Equip.h"
#include "game/battle/EquipServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/frame/save/DataSaveHelper.h"
#include "game/screens/InfoBarWindows.h"
#include "game/screens/UIEquipIntensifyController.h"
#include "game/ui/UIServices.h"
#include "tests/game/CookedGameFixture.h"

using namespace game;

namespace {

constexpr int CommonSword = 11001;   // quality 0, weapon
constexpr int CommonHelmet = 11101;  // quality 0, helmet

// Opens the window on one small store for each test. The gold, coins, level and equips are set
// before OpenWindow, so the window's first look already has them; a test that changes save data
// later has to refresh the window itself.
class EquipIntensifyWindow : public gametest::CookedGameFixture {
protected:
    void SetUp() override {
        Width = 750;
        Height = 1624;
        CookedGameFixture::SetUp();
        // The process id keeps runs going on at the same time in separate folders. An id can come
        // round again, so whatever an earlier run left under the same name is deleted first.
        _folder = std::filesystem::path(::testing::TempDir()) /
                  ("norvane-enhance-window-" + std::to_string(getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        // The path is switched before the player values and equips are filled in, so that what
        // they store lands in the test's folder.
        DataSaveHelper::SetSavePath(_folder);
        auto& player = PlayerDataServices::Instance();
        player.PlayerLevel.SetValue(10);
        player.Gold.SetValue(5000);
        player.SetForgeCoinBlue(3);
        auto& equips = EquipServices::Instance();
        equips.InitEquipsdata();
        Sword = equips.AddEquip(CommonSword);
        // Only the sword is worn. The helmet stays loose, which is why it turns up in the window
        // as material.
        equips.Equip(0, 0, Sword->Identify());
        Helmet = equips.AddEquip(CommonHelmet);
        RegisterInfoBarWindows();
        auto& ui = UIServices::Instance();
        ui.AddPackage(UiPackageEnum::Public);
        ui.AddPackage(UiPackageEnum::Main);
        Window = ui.OpenWindow(UiEnum::Panel_EquipIntensify, UiLayer::Low, UiPackageEnum::Main, true,
                               WindowAnimationType::None)
                     ->As<UIEquipIntensifyController>();
        // A fatal failure here makes gtest skip the test body, so the tests can use Window without
        // checking it again.
        ASSERT_NE(Window, nullptr);
        Frames(2);
    }
    void TearDown() override {
        CookedGameFixture::TearDown();
        std::filesystem::remove_all(_folder);
    }

    // Rows run one ahead of the materials: Cell(1) is the coins and Cell(2) the helmet.
    engine::Widget& Cell(int row) {
        engine::Widget* cell = Window->List_Item->ItemAt(row);
        EXPECT_NE(cell, nullptr) << row;
        return *cell;
    }
    // Reads the text on the button, not ComsumeGold, so that a test can hold the two against each
    // other.
    std::string Cost() { return Window->Btn_Intensify->FindDeep("Text_Num")->PlainText(); }

    std::shared_ptr<Equip> Sword, Helmet;
    UIEquipIntensifyController* Window = nullptr;

private:
    std::filesystem::path _folder;
};

TEST_F(EquipIntensifyWindow, OpensOnTheWornItemWithEveryChildBound) {
    // The streamed part is evaluated only when the check fails, and by then Problems holds at
    // least one line, so front() has something to return.
    EXPECT_TRUE(std::none_of(Problems.begin(), Problems.end(), [](const std::string& line) {
        return line.find("Panel_EquipIntensify") != std::string::npos;
    })) << Problems.front();
    EXPECT_EQ(Window->Pane()->GetController("PanelState")->SelectedIndex(), 1);
    EXPECT_EQ(Window->items.size(), 2u);  // the coins, then the helmet
    EXPECT_EQ(Window->Pro_IntensifyExp->FindDeep("Text_CurLevel")->PlainText(), "1");
}

TEST_F(EquipIntensifyWindow, APickedMaterialIsPricedAndSpentByTheCommit) {
    Window->ItemClick(Cell(1));
    // Copied before the commit, because afterwards the price is back at 0 while the gold check
    // still needs the old one.
    const double cost = Window->ComsumeGold;
    EXPECT_GT(cost, 0);
    EXPECT_EQ(Cost(), FormatFixed(cost, 0));
    Window->OnClickBtn_Intensify();
    auto& player = PlayerDataServices::Instance();
    EXPECT_NEAR(player.Gold.Value(), 5000 - cost, 1e-6);
    EXPECT_EQ(player.ForgeCoinBlue(), 2);
    EXPECT_EQ(Sword->EquipSaveData().Level, Window->_curLevel);
    EXPECT_GT(Sword->EquipSaveData().Level, 1);
    EXPECT_TRUE(Window->selectItems.empty());
    EXPECT_EQ(Cost(), "0");
}

TEST_F(EquipIntensifyWindow, TheCostShownIsNeverBelowNothing) {
    // At the player's level only what fills the bar is paid, so a spare item with more gold invested in it
    // than the sword's last bar costs makes the running gold negative.
    Sword->EquipSaveData().Level = 10;
    Helmet->EquipSaveData().Level = 6;
    // The levels above were written straight into the equips' data, past the window, so they are
    // saved and the window refreshed before anything is picked.
    PlayerDataServices::Instance().SaveEquip();
    Window->PartClickRefresh();
    Window->ItemClick(Cell(2));
    // Secures the premise: with a cost of 0 or more, the text check below would say nothing about
    // negative sums.
    ASSERT_LT(Window->ComsumeGold, 0);
    EXPECT_EQ(Cost(), "0");
    Window->ItemClick(Cell(1));
    Window->ReduceClick(*Cell(1).As<engine::Container>()->FindDeep("Loader_Reduce"));
    EXPECT_EQ(Cost(), Window->ComsumeGold < 0 ? "0" : FormatFixed(Window->ComsumeGold, 0));
}

TEST_F(EquipIntensifyWindow, EveryCloseClearsTheSelection) {
    Window->ItemClick(Cell(1));
    ASSERT_FALSE(Window->selectItems.empty());
    // Closed another way than Back: the selection must not wait for the next commit.
    Window->ClosePanel();
    Frames(2);
    ASSERT_FALSE(Window->IsShowing());
    EXPECT_TRUE(Window->selectItems.empty());
    UIServices::Instance().OpenWindow(UiEnum::Panel_EquipIntensify, UiLayer::Low, UiPackageEnum::Main, true,
                                      WindowAnimationType::None);
    Frames(2);
    // Had the coin picked before closing survived, this commit would spend it and leave 2 blue
    // coins instead of 3.
    Window->OnClickBtn_Intensify();  // nothing picked: refused, nothing spent
    EXPECT_EQ(PlayerDataServices::Instance().ForgeCoinBlue(), 3);
    EXPECT_DOUBLE_EQ(PlayerDataServices::Instance().Gold.Value(), 5000);
}

}  // namespace
