// The equipment widgets built from the game's cooked "Main" package: each item is made as its class,
// and their texts and selections follow the rules of the enhancement screen.

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Package.h"
#include "game/battle/EquipServices.h"
#include "game/config/EquipTables.h"
#include "game/screens/hero/EquipPart.h"
#include "game/screens/hero/EquipWidgets.h"
#include "game/screens/hero/Item.h"
#include "game/ui/UIServices.h"
#include "tests/game/CookedGameFixture.h"

namespace {

// Fixture that makes the game's widget classes and the "Main" package available before each test.
// Tests then create items by name, cast them with As to the game class and check the texts and
// icons they show.
class EquipWidgets : public gametest::CookedGameFixture {
protected:
    void SetUp() override {
        CookedGameFixture::SetUp();
        // Registered before any Create call, so that package items are built as the game classes
        // the tests cast to.
        game::RegisterEquipWidgets();
        game::UIServices::Instance().AddPackage(game::UiPackageEnum::Main);
    }
};

TEST_F(EquipWidgets, PackageItemsAreMadeAsTheirClasses) {
    auto cell = engine::UiPackage::Create("Main", game::Item::ItemName);
    ASSERT_NE(cell, nullptr);
    auto* item = cell->As<game::Item>();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->Com_Equip && item->Text_Num && item->Loader_Reduce);

    auto tab = engine::UiPackage::Create("Main", game::EquipPart::ItemName);
    ASSERT_NE(tab, nullptr);
    EXPECT_NE(tab->As<game::EquipPart>(), nullptr);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty collection.
    EXPECT_TRUE(Problems.empty()) << Problems.front();
}

TEST_F(EquipWidgets, CellCountText) {
    struct Case {
        int cur, max, lv;
        const char* shown;
    };
    auto cell = engine::UiPackage::Create("Main", game::Item::ItemName);
    auto& item = *cell->As<game::Item>();
    // A level above 0 wins over the counts: 2, 5, 7 gives "Lv.7". With level 0 or -1 the counts
    // show, as "2/5", or as the maximum alone when the current count is 0.
    for (const Case& c : {Case{0, 5, -1, "5"}, Case{2, 5, -1, "2/5"}, Case{2, 5, 7, "Lv.7"}, Case{0, 5, 0, "5"},
                          Case{0, 3, 1, "Lv.1"}}) {
        item.SetTextNum(c.cur, c.max, c.lv);
        EXPECT_EQ(item.Text_Num->Text(), c.shown) << c.cur << " " << c.max << " " << c.lv;
    }
}

TEST_F(EquipWidgets, TabClearsAndFillsTheFrameBesideIt) {
    auto holder = std::make_unique<engine::Container>();
    // The frame shares the tab's parent because InitData reaches it from there; the orphan below
    // has no such sibling and throws.
    holder->AddChild(engine::UiPackage::Create("Main", "Com_EquipIcon")).SetName("Com_Equip");
    auto& tab = *holder->AddChild(engine::UiPackage::Create("Main", game::EquipPart::ItemName)).As<game::EquipPart>();
    auto* icon = holder->FindDeep("Loader_Icon")->As<engine::Loader>();
    // A picture is set first, so the empty address after InitData(nullptr) proves that it was
    // cleared.
    icon->SetUrl("ui://Public/icons/Gold");
    tab.InitData(nullptr);
    EXPECT_EQ(icon->Url(), "");

    game::EquipSaveData record;
    record.EqupeId = 11011;
    record.Identify = 7;
    record.Level = 1;
    game::Equip equip(record);
    // Stops the test here if the tables have no entry for the id, since the configuration is
    // dereferenced below.
    ASSERT_NE(equip.EquipConfig(), nullptr);
    tab.InitData(&equip);
    EXPECT_EQ(icon->Url(), std::string("ui://Public/") + equip.EquipConfig()->Icon);

    // A tab whose parent has no icon frame is a package error.
    auto lonely = std::make_unique<engine::Container>();
    auto& orphan = *lonely->AddChild(engine::UiPackage::Create("Main", game::EquipPart::ItemName)).As<game::EquipPart>();
    EXPECT_THROW(orphan.InitData(nullptr), std::runtime_error);
}

TEST_F(EquipWidgets, BarePartSelectsNoExperienceAndKeepsTheFactor) {
    const auto selection = game::EquipPart::SelectionOf(3);
    EXPECT_EQ(selection.Part, 3);
    // With nothing worn on part 3 the experience is 0, while the consume value stays unset, which
    // differs from a stored 0.
    EXPECT_EQ(selection.CurrentExp, 0);
    EXPECT_FALSE(selection.UpGradeConsume.has_value());
}

}  // namespace
