/*
 * Checks the equipment a player owns, wears and spends, and the goods that are credited to the
 * player's holdings. Each owned piece has an identity that keys its saved record; the worn tables
 * map a part to such an identity, in three groups. The tests change things through EquipServices
 * or GameItemServices, then compare the live lists, the raised events and the saved JSON, which
 * must agree. The fixture supplies small configuration tables, so the expected numbers follow from
 * the rows at its top.
 */
#include <nlohmann/json.hpp>

#include "game/actors/AttributeServices.h"
#include "game/battle/EquipServices.h"
#include "game/battle/GameItemServices.h"
#include "tests/game/battle/BattleTestSupport.h"
#include "tests/game/battle/EquipTestSupport.h"

using namespace game;
using CE = CustomEventType;
using equiptest::EquipRow;

namespace {

constexpr int Sword = 20001;    // weapon, quality 2, +50 % plain attack
constexpr int Helm = 20002;     // helmet, quality 1, random element
constexpr int Boots = 20006;    // shoes, quality 2
constexpr int EdgeRow = 10000;  // the lowest real-looking id: material, yet never listed by part
constexpr int ItemTableLevels = 6;

/// A player store with equipment rows and equipment stat rows of levels 1 to 6 (attack 100 x level).
class Equipment : public battletest::PlayerStore {
protected:
    void SetUp() override {
        PlayerStore::SetUp();
        // The configuration service is shared by the whole process, so it is emptied first and
        // holds nothing but the rows registered here.
        ConfigService::sharedInstance().Clear();
        equiptest::EquipTable({EquipRow(Sword, 0, 2, {"21000:50"}),
                               EquipRow(Helm, 1, 1, {"0"}, ElementType::Random), EquipRow(Boots, 5, 2),
                               EquipRow(EdgeRow, 5, 0)});
        std::vector<EquipDataConfig> levels;
        for (int level = 1; level <= ItemTableLevels; ++level) {
            EquipDataConfig row;
            row.Id = level;
            row.Attack = 100.0f * level;
            levels.push_back(row);
        }
        equiptest::Register<EquipDataConfigCategory>(std::move(levels));
        // This comes after the registrations so that the level rows are in place when it runs.
        AttributeServices::Instance().InitData();
    }
    void TearDown() override {
        // The small tables are removed again, so a later test in the same process does not find
        // them.
        ConfigService::sharedInstance().Clear();
        PlayerStore::TearDown();
    }

    EquipServices& Equips() { return EquipServices::Instance(); }
    // A missing key parses as an empty object, so callers can check its size without a special
    // case.
    nlohmann::json Saved(std::string_view key) {
        return nlohmann::json::parse(DataSaveHelper::GetString(key, "{}"));
    }
};

}  // namespace

TEST_F(Equipment, AFreshSaveWearsTheDefaultLooks) {
    Equips().InitEquipsdata();
    // The text is compared whole: a fresh save already has all three groups, each of them empty.
    EXPECT_EQ(DataSaveHelper::GetString(PlayerDataKey::EquipedIdentify, ""), R"({"0":{},"1":{},"2":{}})");
    // With nothing worn, each of the parts 1 to 5 falls back to its default look; the weapon is
    // asked for separately and falls back to 101.
    EXPECT_EQ(Equips().GetAllEquipedIds(), (std::vector<int>{102, 103, 104, 105, 106}));
    EXPECT_EQ(Equips().GetEquippedWeapon(), 101);
    EXPECT_FLOAT_EQ(Equips().UpGradeConsume[2], 1.5f);
}

TEST_F(Equipment, GrantedItemsGetTheirOwnIdentitiesAndTheSavedElement) {
    auto first = Equips().AddEquip(Helm);
    auto second = Equips().AddEquip(Helm);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->Identify(), second->Identify());
    const auto saved = Saved(PlayerDataKey::Equip);
    ASSERT_EQ(saved.size(), 2u);
    for (const auto& item : {first, second}) {
        EXPECT_EQ(item->EquipSaveData().Level, 1);
        EXPECT_EQ(item->EquipSaveData().CurrentExp, 0);
        // The row says Random, but the piece must hold one concrete element, drawn when it is
        // granted. The draw differs between runs, so only the range is checked here and the save
        // is then compared with the piece itself.
        const int element = static_cast<int>(item->EquipSaveData().ElementType);
        EXPECT_GE(element, 1001);
        EXPECT_LE(element, 1005);
        EXPECT_EQ(saved[std::to_string(item->Identify())]["ElementType"], element)
            << "the save keeps the element the item shows";
    }
    EXPECT_EQ(Equips().AddEquip(99999), nullptr) << "a row the table lacks is not granted";
}

TEST_F(Equipment, NewIdentitiesNeverMeetSavedOnes) {
    // The records are written straight into the store, as if loaded from an earlier session, and
    // InitEquipsdata then has to rebuild the owned and worn lists from them.
    for (int identify : {1, 2, 3}) {
        EquipSaveData record;
        record.EqupeId = Boots;
        record.Identify = identify;
        Store().EquipSaveDatas.Get().Set(identify, record);
    }
    Store().EquipedIdentify()[0].Set(5, 2);
    Equips().InitEquipsdata();
    ASSERT_EQ(Equips().MyEquips.size(), 3u);
    EXPECT_EQ(Equips().Equippeds.At(5)->Identify(), 2);
    // The last entry belongs to part 5, which now shows the worn row in place of the default 106.
    EXPECT_EQ(Equips().GetAllEquipedIds().back(), Boots);
    const int fresh = Equips().AddEquip(Sword)->Identify();
    EXPECT_GT(fresh, 3);
    // Three loaded records and one new make 4. A size of 3 would mean the new identity had
    // replaced a saved one.
    EXPECT_EQ(Store().EquipSaveDatas.Get().Size(), 4u) << "no saved record was overwritten";
}

TEST_F(Equipment, EquippingRaisesTheStatsThenThePowerRefresh) {
    const int sword = Equips().AddEquip(Sword)->Identify();
    Equips().Equip(0, 0, sword);
    // The order matters as well as the set: the stats are refreshed before the fighting power that
    // rests on them.
    EXPECT_EQ(Raised, (std::vector<CE>{CE::RefreshRoleEquippedData, CE::UpGradeFight}));
    EXPECT_EQ(Equips().GetEquippedWeapon(), Sword);
    Raised.clear();
    // The grant happens after the list was cleared, so the two events expected below also show
    // that granting raises none of its own.
    const int boots = Equips().AddEquip(Boots)->Identify();
    Equips().Equip(1, 5, boots);  // another group: only its table changes
    EXPECT_EQ(Raised, (std::vector<CE>{CE::RefreshRoleEquippedData, CE::UpGradeFight}));
    // Equippeds mirrors the group in use, which is 0 here, so a piece worn in group 1 appears only
    // in the saved table.
    EXPECT_FALSE(Equips().Equippeds.Contains(5));
    EXPECT_EQ(Store().EquipedIdentify().At(1).At(5), boots);
    Raised.clear();
    Equips().Equip(0, 3, 424242);
    EXPECT_TRUE(Raised.empty()) << "an identity not owned is never worn";
    EXPECT_FALSE(Store().EquipedIdentify().At(0).Contains(3));
}

TEST_F(Equipment, UnequippingRefreshesStatsAndPowerOnlyWhenSomethingCameOff) {
    const int sword = Equips().AddEquip(Sword)->Identify();
    Equips().Equip(0, 0, sword);
    Raised.clear();
    const std::string before = DataSaveHelper::GetString(PlayerDataKey::EquipedIdentify, "");
    // Part 4 is bare, so the call must raise nothing and leave the saved text as it was.
    Equips().UnEquip(0, 4);
    EXPECT_TRUE(Raised.empty());
    EXPECT_EQ(DataSaveHelper::GetString(PlayerDataKey::EquipedIdentify, ""), before);
    Equips().UnEquip(0, 0);
    EXPECT_EQ(Raised, (std::vector<CE>{CE::RefreshRoleEquippedData, CE::UpGradeFight}));
    EXPECT_FALSE(Equips().Equippeds.Contains(0));
    EXPECT_EQ(Equips().GetEquippedWeapon(), 101);
}

TEST_F(Equipment, ASpentItemLeavesItsPartAndTheSave) {
    const int sword = Equips().AddEquip(Sword)->Identify();
    Equips().Equip(0, 0, sword);
    // Spending a worn piece must also clear its part; otherwise the worn table would keep an
    // identity that no longer has a record.
    Equips().RemoveEquip(sword);
    Equips().RemoveEquip(sword);  // no longer owned: nothing
    EXPECT_TRUE(Equips().MyEquips.empty());
    EXPECT_FALSE(Equips().Equippeds.Contains(0));
    EXPECT_TRUE(Store().EquipedIdentify().At(0).Empty());
    EXPECT_EQ(Saved(PlayerDataKey::Equip).size(), 0u);
    EXPECT_EQ(Equips().GetEquip(sword), nullptr);
}

TEST_F(Equipment, MaterialsListCoinsThenSpareItemsBestFirst) {
    Store().AddBlueForgeCoin(3);
    Store().AddOrangeForgeCoin(2);
    auto setLevel = [](const std::shared_ptr<Equip>& item, int level) {
        item->EquipSaveData().Level = level;
    };
    auto worse = Equips().AddEquip(Boots);  // quality 2
    auto better = Equips().AddEquip(Helm);  // quality 1
    // Both pieces get the same level, so only quality can order them. A lower quality number ranks
    // higher, which puts the helmet first.
    setLevel(worse, 5);
    setLevel(better, 5);
    auto edge = Equips().AddEquip(EdgeRow);
    auto worn = Equips().AddEquip(Sword);
    // A worn piece is not spare, so the sword must be absent from the materials, as must the
    // default look added next.
    Equips().Equip(0, 0, worn->Identify());
    Equips().AddEquip(105);  // a default look
    const auto materials = Store().GetIntensifyMaterial();
    ASSERT_EQ(materials.size(), 5u);
    EXPECT_EQ(materials[0], GameItem::CreateGameItem(116, 3, 0, 0));
    EXPECT_EQ(materials[1], GameItem::CreateGameItem(118, 2, 0, 0));
    // A spare piece is listed under the general kind 30000 with its identity as Id, not its row,
    // so that one exact piece can be spent.
    EXPECT_EQ(materials[2], GameItem::CreateGameItem(30000, 1, 1, better->Identify()));
    EXPECT_EQ(materials[3], GameItem::CreateGameItem(30000, 1, 2, worse->Identify()));
    // The edge piece has quality 0 but is still level 1, and it comes after the level 5 pieces:
    // quality alone does not decide the order.
    EXPECT_EQ(materials[4].Id, edge->Identify());
    // The edge row is of part 5 too, so the list would hold two pieces if it were not left out by
    // its id.
    const auto shoes = Equips().GetEquipsByPart(5);
    ASSERT_EQ(shoes.size(), 1u) << "row 10000 is no equipment of a part";
    EXPECT_EQ(shoes[0], worse);
}

TEST_F(Equipment, AnItemsPowerFollowsItsLevelAndItsLevelIsSaved) {
    auto sword = Equips().AddEquip(Sword);
    // The power is worked out from the level at the time of the call: 50% of 100 at level 1, and
    // 50% of 400 = 200 once the level is 4.
    EXPECT_FLOAT_EQ(sword->FightingCapacity(), 50) << "half of level 1's attack";
    sword->EquipSaveData().Level = 4;
    // Changing the level touches only the record in memory; SaveEquip writes it out.
    Store().SaveEquip();
    EXPECT_FLOAT_EQ(sword->FightingCapacity(), 200);
    EXPECT_EQ(Saved(PlayerDataKey::Equip)[std::to_string(sword->Identify())]["Level"], 4);
    Equips().AddEquip(Boots);  // the save's dictionary grows; the item still reaches its own record
    EXPECT_EQ(sword->EquipSaveData().Level, 4);
}

TEST_F(Equipment, DisplayRowsComeInTheirOrderAndSkipZeros) {
    RoleBaseAttr attr;
    attr.Hp = 10;
    attr.Attacks.Set(ElementType::Pu, 0);
    attr.Defenses.Set(ElementType::Pu, 3);
    attr.Dodge = 1;
    attr.CritValue = 0.5f;
    const auto rows = Equips().GetAttribute(attr);
    std::vector<AttributeIcon> order;
    // Only the icons are kept, so this checks which rows appear and in what order, not their
    // values. Five fields are set above and five rows come back; untouched fields give none.
    for (const auto& [icon, value] : rows)
        order.push_back(icon);
    EXPECT_EQ(order, (std::vector<AttributeIcon>{AttributeIcon::gongji, AttributeIcon::shengming,
                                                 AttributeIcon::fangyu, AttributeIcon::shanbi,
                                                 AttributeIcon::baojishanghai}));
}

TEST_F(Equipment, GoodsGoToTheirHoldings) {
    // For plain goods the Id is the kind itself, while for an equipment kind it is the row given
    // as the last argument.
    EXPECT_EQ(GameItem::CreateGameItem(100, 50, 0, 0).Id, 100);
    EXPECT_EQ(GameItem::CreateGameItem(30002, 1, 1, Helm).Id, Helm);
    const GameItem gold = GameItem::CreateGameItem(100, 50, 0, 0);
    EXPECT_EQ(gold.Clone(), gold);

    Store().Energy.SetValue(20);
    GameItemServices::Instance().GetGameItem(GameItem::CreateGameItem(102, 5, 0, 0));
    EXPECT_EQ(Store().Energy.Value(), 25) << "a grant may pass the cap";
    GameItemServices::Instance().GetGameItem(gold);
    EXPECT_EQ(Store().Gold.Value(), 50);
    GameItemServices::Instance().GetGameItem(GameItem::CreateGameItem(104, 7, 0, 0));
    EXPECT_EQ(Store().CrystalElement.Value(), 7);

    // Comparing a dump of the whole save catches a change to any holding, not just the ones this
    // test reads.
    const std::string before = DataSaveHelper::DumpForTests();
    for (int nothing : {2000, 3000, 4001})
        GameItemServices::Instance().GetGameItem(GameItem::CreateGameItem(nothing, 3, 0, 0));
    // A record that names no kind, made in code or read from a save without one, is no gold.
    GameItem kindless;
    kindless.Number = 40;
    // An unset kind is 0 while gold is 100, so a record without a kind cannot be credited as gold
    // by default.
    EXPECT_EQ(static_cast<int>(kindless.Type), 0);
    GameItemServices::Instance().GetGameItem(kindless);
    GameItem read;
    ASSERT_TRUE(ReadSaveJson(nlohmann::ordered_json::parse(R"({"Id":100,"Number":40})"), read));
    EXPECT_EQ(static_cast<int>(read.Type), 0);
    GameItemServices::Instance().GetGameItem(read);
    // The row is valid but the count is 0, so no piece may be granted.
    GameItemServices::Instance().GetGameItem(GameItem::CreateGameItem(30001, 0, 0, Sword));
    EXPECT_EQ(DataSaveHelper::DumpForTests(), before);

    // A count of 2 makes two separate pieces with an identity each, not one record holding a
    // number.
    GameItemServices::Instance().GetGameItem(GameItem::CreateGameItem(30001, 2, 2, Sword));
    ASSERT_EQ(Equips().MyEquips.size(), 2u);
    EXPECT_NE(Equips().MyEquips[0]->Identify(), Equips().MyEquips[1]->Identify());

    // The checks sit on the edges of the ranges: 30000 is inside and 29999 and 30007 are outside
    // for equipment, while 4199 is the last game item before 4200.
    EXPECT_FALSE(GameItemServices::IsEquip(29999));
    EXPECT_TRUE(GameItemServices::IsEquip(30000));
    EXPECT_TRUE(GameItemServices::IsEquip(GoodsId::Shoes));
    EXPECT_FALSE(GameItemServices::IsEquip(30007));
    EXPECT_TRUE(GameItemServices::IsGameItem(static_cast<GoodsId>(4000)));
    EXPECT_TRUE(GameItemServices::IsGameItem(static_cast<GoodsId>(4199)));
    EXPECT_FALSE(GameItemServices::IsGameItem(static_cast<GoodsId>(4200)));
}
