/*
 * Checks the shared config service from registering tables to reading their rows. Tables get in
 * either one at a time through Register or all together through PreLoad, which reads them from a
 * bundle written by the test. Rows are then looked up by record type and id, and the pointers
 * handed out refer to the service's own rows. Since the service is a single instance, tables left
 * by one test would be met by the next, so the fixture clears it on both sides of each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/config/ConfigService.h"
#include "game/config/ConfigTables.h"
#include "game/config/EquipTables.h"
#include "game/config/ProgressTables.h"
#include "game/config/RoleTables.h"
#include "game/frame/assets/ResourcesService.h"
#include "tests/game/assets/AssetFixture.h"

using namespace game;

namespace {

// Builds a table whose rows have just an id, in the order given and without checking for repeats,
// so a test can also make a table that Register must refuse.
template <typename TCategory>
std::unique_ptr<TCategory> Table(std::initializer_list<int> ids) {
    auto table = std::make_unique<TCategory>();
    for (int id : ids)
        table->Data.emplace_back().Id = id;
    return table;
}

class ConfigServiceTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        Config().Clear();
    }
    // The tables are dropped before the base fixture is torn down, and the bundle is unloaded last
    // so that the next test's "config" is read from its own file.
    void TearDown() override {
        Config().Clear();
        AssetFixture::TearDown();
        engine::AssetService::Unload("config");  // the engine keeps loaded bundles across tests
    }
    static ConfigService& Config() { return ConfigService::sharedInstance(); }
};

TEST_F(ConfigServiceTest, RowsByIdAndInAuthoringOrder) {
    auto table = Table<HeroLevelDataCategory>({3, 1, 2});
    // Rows are filled in before Register, which takes ownership; afterwards the local pointer is
    // null and the row is reached through the service.
    table->Data[0].Hp = 300;
    Config().Register(std::move(table));

    ASSERT_NE(Config().Get<HeroLevelData>(3), nullptr);
    EXPECT_EQ(Config().Get<HeroLevelData>(3)->Hp, 300);
    EXPECT_EQ(Config().Get<HeroLevelData>(4), nullptr);

    const auto first = Config().GetAll<HeroLevelData>();
    const auto second = Config().GetAll<HeroLevelData>();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->Id, 3);
    EXPECT_EQ(first[1]->Id, 1);
    EXPECT_EQ(first[2]->Id, 2);
    // Comparing the lists compares pointers, so equality means the same row objects and not just
    // equal contents.
    EXPECT_EQ(first, second);  // new lists, the same shared rows
    EXPECT_EQ(first[0], Config().Get<HeroLevelData>(3));

    // A registered table without rows still counts as present: GetAll gives an empty list here,
    // where a table that was not registered makes it throw.
    Config().Register(Table<InitConfigCategory>({}));
    EXPECT_TRUE(Config().GetAll<InitConfig>().empty());
}

TEST_F(ConfigServiceTest, AMissingTableIsAnErrorForGetButNotForTryGet) {
    // Caught by hand so that the text can be compared too. FAIL returns from the test instead of
    // throwing, so the handler cannot swallow it.
    try {
        Config().Get<MonsterLevelData>(1);
        FAIL() << "no error";
    } catch (const ConfigError& error) {
        EXPECT_STREQ(error.what(), "ConfigComponent not found key: game::MonsterLevelData");
    }
    EXPECT_THROW(Config().GetAll<MonsterLevelData>(), ConfigError);
    EXPECT_EQ(Config().TryGet<MonsterLevelData>(1), nullptr);
    EXPECT_EQ(Config().GetCategory(typeid(MonsterLevelData)), nullptr);
}

TEST_F(ConfigServiceTest, DuplicateIdsAndDuplicateTablesAreRefused) {
    // The refused table must leave nothing behind, or the Register on the next line would fail as
    // a second table of the same type.
    EXPECT_THROW(Config().Register(Table<ItemConfigCategory>({100, 101, 100})), ConfigError);
    Config().Register(Table<ItemConfigCategory>({100}));
    EXPECT_THROW(Config().Register(Table<ItemConfigCategory>({200})), ConfigError);
    // The first table survives the refused one: id 100 is still found.
    EXPECT_NE(Config().Get<ItemConfig>(100), nullptr);
}

TEST_F(ConfigServiceTest, ACloneSharesNothingWithItsRowAndStartsEmpty) {
    auto table = Table<EquipConfigCategory>({101});
    table->Data[0].SupplyMoney = {100, 110};
    table->Data[0].DeSerialize(
        {"101", "0", "2", "", "0", "0", "0", "", "", "1001", "0", "5", "100|110", "0"});
    ASSERT_FALSE(table->Data[0].IsEmpty());
    Config().Register(std::move(table));

    const EquipConfig* row = Config().Get<EquipConfig>(101);
    auto clone = row->Clone();
    auto* copy = dynamic_cast<EquipConfig*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // IsEmpty tells whether the record itself was read from a row, not whether its fields hold
    // values: the clone reports true although its id is already 101.
    EXPECT_TRUE(copy->IsEmpty());
    EXPECT_EQ(copy->Id, 101);
    EXPECT_EQ(copy->ElementType, ElementType::Lei);
    copy->Quality = 4;
    // Growing the clone's list shows that the vector was copied as well; the row keeps its two
    // entries while the clone has three.
    copy->SupplyMoney.push_back(120);
    EXPECT_EQ(row->Quality, 2);
    EXPECT_EQ(row->SupplyMoney, (std::vector<int>{100, 110}));
}

/// The tables come from the configuration bundle, read through the resource service; entries that are
/// not tables of a known record are passed over.
TEST_F(ConfigServiceTest, PreLoadReadsTheTablesOfTheConfigurationBundle) {
    RegisterConfigTables();
    engine::BundleWriter writer;
    writer.AddText("ItemConfig", engine::EntryType::Table,
                   R"([{"Id": 100, "Quality": 1, "Icon": "icons/Gold", "TypeNumber": [1, 2, 30]},
                       {"Id": 101, "Icon": "icons/Diamond"}])");
    // "Notes" is passed over for its entry type, "Unknown" because no record has that name, though
    // it is a Table entry.
    writer.AddText("Notes", engine::EntryType::Json, R"({"Id": 1})");
    writer.AddText("Unknown", engine::EntryType::Table, R"([{"Id": 1}])");
    Write("config", writer);
    // PreLoad reads through this component, so it has to exist before the call, as does the
    // written bundle.
    engine::Runtime::Get().CreateObject("Resources").AddComponent<ResourcesService>();

    Config().PreLoad();
    const ItemConfig* gold = Config().Get<ItemConfig>(100);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->Quality, 1);
    EXPECT_EQ(gold->Icon, "icons/Gold");
    EXPECT_EQ(gold->TypeNumber, (std::vector<int>{1, 2, 30}));
    // The second row leaves out Quality and TypeNumber and is still loaded: a missing field is
    // accepted, while a field the record lacks is an error.
    EXPECT_EQ(Config().GetAll<ItemConfig>().size(), 2u);

    // A second PreLoad starts again from the same bundle.
    Config().PreLoad();
    // Still 2 rows and no error for a table registered twice, so the second load replaces the
    // first instead of adding to it.
    EXPECT_EQ(Config().GetAll<ItemConfig>().size(), 2u);
}

class BadTableTest : public ConfigServiceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadTableTest, PreLoadStopsAtIt) {
    RegisterConfigTables();
    engine::BundleWriter writer;
    writer.AddText("ItemConfig", engine::EntryType::Table, GetParam());
    Write("config", writer);
    engine::Runtime::Get().CreateObject("Resources").AddComponent<ResourcesService>();
    // Each kind of bad table must surface as ConfigError; an exception of the JSON library's own
    // type would fail this check.
    EXPECT_THROW(Config().PreLoad(), ConfigError);
}

INSTANTIATE_TEST_SUITE_P(Tables, BadTableTest,
                         ::testing::Values(R"([{"Id": 100}, {"Id": 100}])",        // a duplicate id
                                           R"([{"Id": 100, "Quality": "high"}])",  // a cell of the wrong type
                                           R"([{"Id": 100, "Colour": 1}])",        // a field the record lacks
                                           R"({"Id": 100})"));                     // not a list of rows

}  // namespace
