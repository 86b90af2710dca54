/*
 * Tests the lookups and calculations that sit on top of the attack, skill, element, hero and
 * monster tables. Each test registers just the rows it needs, asks the category's static functions
 * and compares with values that can be worked out from those rows. Many cases aim at the gaps,
 * such as a missing row, a list shorter than its ids or an id that is not listed, and note whether
 * the answer comes silently or with a logged error. Monster stats are also cached, so their
 * identity is tested along with their values.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/actors/ControlData.h"
#include "game/actors/RoleBaseAttr.h"
#include "game/config/AttackTables.h"
#include "game/config/RoleTables.h"
#include "game/config/SkillTables.h"
#include "tests/game/config/TableFixture.h"

using namespace game;

namespace {

// Plain numbers, because the element columns and query arguments used below hold ints and not the
// enum.
constexpr int Pu = static_cast<int>(ElementType::Pu);
constexpr int Lei = static_cast<int>(ElementType::Lei);
constexpr int Huo = static_cast<int>(ElementType::Huo);
constexpr int Feng = static_cast<int>(ElementType::Feng);

class QueriesTest : public configtest::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // The cache of built monster stats is static, so without this a test could be answered
        // from the rows of an earlier one.
        MonsterLevelDataCategory::Clear();
    }
};

float Distance(engine::Vec3 a, engine::Vec3 b) {
    return glm::distance(a, b);
}

}  // namespace

TEST_F(QueriesTest, HitAreasSitAroundTheirOwnerAlongItsOwnAxes) {
    engine::Transform& owner = engine::Runtime::Get().CreateObject("Owner").GetTransform();
    owner.SetPosition({1, 0, 1});
    struct Case {
        int dir;
        engine::Vec3 unturned, turned;  // owner facing +z, then turned 90 degrees to face +x
    };
    // With an offset of 2 from (1, 0, 1), direction 0 lies ahead, 1 to the left, 2 to the right
    // and 3 behind. Ahead is (1, 0, 3) while facing +z and (3, 0, 1) after the turn. Direction 7
    // is none of these and stays on the owner.
    const Case cases[] = {
        {0, {1, 0, 3}, {3, 0, 1}},   {1, {-1, 0, 1}, {1, 0, 3}}, {2, {3, 0, 1}, {1, 0, -1}},
        {3, {1, 0, -1}, {-1, 0, 1}}, {7, {1, 0, 1}, {1, 0, 1}},
    };
    ColliderFindConfig area;
    area.OffsetDis = 2;
    for (const Case& c : cases) {
        area.Dir = c.dir;
        owner.SetEulerAngles({0, 0, 0});
        // Compares by distance, since turning by 90 degrees in floats does not land exactly on
        // whole numbers.
        EXPECT_LT(Distance(ColliderFindConfigCategory::GetStartPos(area, owner), c.unturned), 1e-4f) << c.dir;
        owner.SetEulerAngles({0, 90, 0});
        EXPECT_LT(Distance(ColliderFindConfigCategory::GetStartPos(area, owner), c.turned), 1e-4f) << c.dir;
    }
    engine::Runtime::Get().Shutdown();  // the scene goes before the engine's own statics do
}

TEST_F(QueriesTest, AControlEffectCarriesTheRowAndTheDirectionAsGiven) {
    AttackConfig attack;
    attack.AttackControl = DeControlStateEnum::HitBack;
    attack.AttackControlTime = 0.4f;
    attack.HitForce = 12;
    const ControlData still = AttackConfigCategory::GetControlData(attack, {0, 0, 0});
    EXPECT_EQ(still.AttackControl, DeControlStateEnum::HitBack);
    EXPECT_FLOAT_EQ(still.AttackControlTime, 0.4f);
    EXPECT_FLOAT_EQ(still.HitForce, 12);
    EXPECT_EQ(still.Dir, engine::Vec3(0, 0, 0));
    // The direction is not brought to length 1: (3, 0, 4), of length 5, comes back as it went in.
    EXPECT_EQ(AttackConfigCategory::GetControlData(attack, {3, 0, 4}).Dir, engine::Vec3(3, 0, 4));
}

TEST_F(QueriesTest, SkillIdsRunTheDigitsTogether) {
    // Tier 0 adds no digit, so the answer is 1005 itself and not 10050.
    EXPECT_EQ(HeroSkillConfigCategory::CombineSkillId(1005, 0), 1005);
    EXPECT_EQ(HeroSkillConfigCategory::CombineSkillId(1002, 1), 10021);
    EXPECT_EQ(HeroSkillConfigCategory::CombineSkillId(1003, 3), 10033);
    // A passive id starts with the element raised by 1000, followed by both digits: 1003 becomes
    // 2003, then 1 and 2 give 200312.
    EXPECT_EQ(HeroSkillConfigCategory::CombinePassiveSkillId(1003, 1, 2), 200312);
    EXPECT_EQ(HeroSkillConfigCategory::CombinePassiveSkillId(1001, 2, 1), 200121);
    EXPECT_TRUE(Errors.empty());
    // The digits would read 10019999999, which is beyond what an int can hold, so the answer is 0
    // with an error.
    EXPECT_EQ(HeroSkillConfigCategory::CombineSkillId(1001, 9999999), 0) << "no id holds those digits";
    EXPECT_FALSE(Errors.empty());
}

TEST_F(QueriesTest, GetSkillFindsTheRowOfAnId) {
    std::vector<HeroSkillConfig> rows(2);
    // The rows are not in id order, so the lookup must go by id and not by position.
    rows[0].Id = 10012;
    rows[1].Id = 1001;
    rows[1].Icon = "lei";
    Register<HeroSkillConfigCategory>(rows);
    ASSERT_NE(HeroSkillConfigCategory::GetSkill(1001), nullptr);
    EXPECT_EQ(HeroSkillConfigCategory::GetSkill(1001)->Icon, "lei");
    EXPECT_EQ(HeroSkillConfigCategory::GetSkill(5), nullptr);
}

TEST_F(QueriesTest, ElementFactorsAnswerZeroWhereARowOrFactorIsMissing) {
    std::vector<ElementLevelData> rows(1);
    rows[0].Id = 4;
    // An element's position here selects its factor in Atk. Lei stands at 0 and gets 0.25, while
    // Huo first stands at 1, past the end of the single factor, and gets 0.
    rows[0].ElementType = {Lei, Huo, Huo};
    rows[0].Atk = {0.25f};  // fire is listed without a factor
    Register<ElementLevelDataCategory>(rows);
    EXPECT_FLOAT_EQ(ElementLevelDataCategory::GetElementLevelData(Lei, 4), 0.25f);
    EXPECT_FLOAT_EQ(ElementLevelDataCategory::GetElementLevelData(Huo, 4), 0);
    EXPECT_FLOAT_EQ(ElementLevelDataCategory::GetElementLevelData(Feng, 4), 0);
    // The two zeros above are silent. Only a level without any row is logged.
    EXPECT_TRUE(Errors.empty());
    EXPECT_FLOAT_EQ(ElementLevelDataCategory::GetElementLevelData(Lei, 99), 0);
    EXPECT_TRUE(Logged("ElementLevelData has no level 99"));
}

TEST_F(QueriesTest, SkillFactorsAreLookedForUnderEachElementInTurn) {
    std::vector<ElementLevelData> rows(1);
    ElementLevelData& row = rows[0];
    row.Id = 2;
    row.ElementType = {10091};
    // Ids and factors are matched by position, so 10011 takes the first entry of both factor
    // lists.
    row.LeiIds = {10011, 10031};
    row.LeiAtks = {1.5f};  // 10031 stands past the end of the thunder factors
    row.LeiCombineAtks = {1.6f};
    row.HuoIds = {10031, 10032};
    row.HuoAtks = {2, 3};
    row.HuoCombineAtks = {4, 5};
    Register<ElementLevelDataCategory>(rows);

    struct Case {
        std::vector<int> elements;
        int skill;
        float factor, combined;
    };
    // For {Lei, Huo} and 10031 the thunder position is 1 but there is only one factor, so the
    // search goes on to fire, where position 0 gives 2 and 4.
    const Case cases[] = {
        {{}, 10011, 0, 0},
        {{Lei}, 10011, 1.5f, 1.6f},
        {{Lei, Huo}, 10032, 3, 5},  // found through fire when thunder lacks it
        {{Lei, Huo}, 10031, 2, 4},  // thunder lists it beyond its factors: passed over
        {{Lei}, 10031, 0, 0},
        {{Pu}, 10091, 1.5f, 1.6f},  // no lists of its own: the row's elements with thunder's factors
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ElementLevelDataCategory::GetSkillHurtData(c.elements, c.skill, 2), c.factor)
            << c.skill;
        EXPECT_FLOAT_EQ(ElementLevelDataCategory::GetSkillCombineHurtData(c.elements, c.skill, 2), c.combined)
            << c.skill;
    }
    EXPECT_TRUE(Errors.empty());
    EXPECT_FLOAT_EQ(ElementLevelDataCategory::GetSkillHurtData({Lei}, 10011, 3), 0);
    EXPECT_TRUE(Logged("no level 3"));
}

TEST_F(QueriesTest, HeroStatsComeFromTheLevelWhicheverHeroAsks) {
    std::vector<HeroLevelData> rows(1);
    rows[0].Id = 3;
    rows[0].Hp = 900;
    rows[0].Atk = 50;
    rows[0].TuDef = 4;
    Register<HeroLevelDataCategory>(rows);
    const RoleBaseAttr attr = HeroLevelDataCategory::GetHeroData(5, 3);
    // The hero's id does not enter the result: 5 and 1000 get the same stats at level 3.
    EXPECT_EQ(attr, HeroLevelDataCategory::GetHeroData(1000, 3));
    EXPECT_FLOAT_EQ(attr.Hp, 900);
    // Only the defence that was set appears; the other elements get no entry of 0.
    EXPECT_EQ(attr.Defenses, (Dictionary<ElementType, float>{{ElementType::Tu, 4}}));
    EXPECT_EQ(HeroLevelDataCategory::GetHeroData(1000, 4), RoleBaseAttr{});
    EXPECT_TRUE(Logged("HeroLevelData has no level 4"));
}

TEST_F(QueriesTest, MonsterStatsAreBuiltOncePerLevelAndMonster) {
    std::vector<MonsterLevelData> rows(2);
    rows[0].Id = 2;  // the table's last row is level 1, not the highest level
    rows[0].MonsterIds = {20001};
    rows[0].Hp = {200};
    rows[1].Id = 1;
    rows[1].MonsterIds = {20001, 20002};
    rows[1].Hp = {100, 150};
    rows[1].Atk = {10, 15};
    Register<MonsterLevelDataCategory>(rows);

    EXPECT_EQ(MonsterLevelDataCategory::GetKey(3, 20001), "L3I20001");
    // The arguments are monster, then level. Monster 20002 stands at position 1 of level 1, which
    // gives 150 life and an attack of 15 under Pu.
    const auto second = MonsterLevelDataCategory::GetMonsterData(20002, 1);
    EXPECT_FLOAT_EQ(second->Hp, 150);
    EXPECT_EQ(second->Attacks, (Dictionary<ElementType, float>{{ElementType::Pu, 15}}));
    EXPECT_EQ(MonsterLevelDataCategory::GetMonsterData(20002, 1), second) << "the very same row";
    // This asks for monster 1 at level 20002. Its key differs, so a row of its own is built.
    EXPECT_NE(MonsterLevelDataCategory::GetMonsterData(1, 20002), second)
        << "swapped arguments are another key";
    EXPECT_FLOAT_EQ(MonsterLevelDataCategory::GetMonsterData(20001, 2)->Hp, 200);
    // Level 9 has no row, so the last one in table order answers, which is level 1 here. Falling
    // back to the highest level would have met a row that does not list 20002.
    EXPECT_FLOAT_EQ(MonsterLevelDataCategory::GetMonsterData(20002, 9)->Hp, 150)
        << "beyond the table: last row";
    EXPECT_FLOAT_EQ(MonsterLevelDataCategory::GetMonsterData(29999, 1)->Hp, 100) << "unlisted: first entries";

    MonsterLevelDataCategory::Clear();
    // As `second` still holds the old row, the new one cannot be placed at its address, so
    // differing pointers prove a rebuild.
    EXPECT_NE(MonsterLevelDataCategory::GetMonsterData(20002, 1), second);
    EXPECT_FLOAT_EQ(second->Hp, 150) << "a row handed out outlives the cache";
}

TEST_F(QueriesTest, AnEmptyMonsterTableGivesAnEmptyRow) {
    Register<MonsterLevelDataCategory>(std::vector<MonsterLevelData>{});
    // Even without rows the pointer can be read through; what it leads to is a default set of
    // stats.
    EXPECT_EQ(*MonsterLevelDataCategory::GetMonsterData(20001, 1), RoleBaseAttr{});
    EXPECT_FALSE(Errors.empty());
}
