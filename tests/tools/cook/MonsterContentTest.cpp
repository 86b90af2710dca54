#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "tools/cook/ContentClasses.h"
#include "tools/cook/Cook.h"

namespace fs = std::filesystem;

namespace {

/// The game's real content, copied aside so that one monster at a time can be broken and cooked.
class MonsterContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { cook::RegisterContentClasses(); }

    void SetUp() override {
        _root = fs::temp_directory_path() / ("norvane-monsters-" + std::to_string(getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root);
        fs::copy(NORVANE_CONTENT_DIR, _root / "content", fs::copy_options::recursive);
        engine::Log::SetEcho(false);
    }
    void TearDown() override { fs::remove_all(_root); }

    /// Replaces the one place `from` stands in a content file; fails the test when it is not there.
    void Edit(const std::string& path, const std::string& from, const std::string& to) {
        const fs::path file = _root / "content" / path;
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        std::string body = text.str();
        const size_t at = body.find(from);
        ASSERT_NE(at, std::string::npos) << path << " no longer holds " << from;
        body.replace(at, from.size(), to);
        std::ofstream(file, std::ios::trunc) << body;
    }

    std::string Cook() {
        cook::CookOptions options;
        options.Content = _root / "content";
        options.Output = _root / "data";
        std::string all;
        for (const std::string& error : cook::Cook(options).Errors)
            all += error + "\n";
        return all;
    }

    fs::path _root;
};

TEST_F(MonsterContentTest, AShootingMonsterNeedsAMuzzleForEachShotAndEverySlotNeedsAnAttack) {
    const std::string MonsterCommon = "bundles/MonsterCommon/";
    // The imp's clip shoots, but its model loses every muzzle.
    Edit(MonsterCommon + "Monster_Imp.prefab.json",
         R"({"class": "ShootPoint", "AttackIndex": [0], "Muzzles": ["Muzzle0"]})",
         R"({"class": "CapsuleCollider"})");
    // The toad keeps a muzzle for its lob but not for its puddle.
    Edit(MonsterCommon + "Monster_Toad.prefab.json", R"("AttackIndex": [0, 1])", R"("AttackIndex": [0, 7])");
    // The goblin's only blow names a fourth attack, and the slime's second attack has no row.
    Edit(MonsterCommon + "clips/BipedThrust0.clip.json", R"("name": "AttackEvent", "int": 0)",
         R"("name": "AttackEvent", "int": 3)");
    Edit("tables/MonsterDataConfig.tsv", "\t100001:1\t", "\t100001:1|999999:1\t");
    Edit("tables/MonsterDataConfig.tsv", "\t100002:1\t", "\t100002\t");  // and the goblin's has no weight

    const std::string errors = Cook();
    EXPECT_NE(errors.find("MonsterDataConfig.tsv:8: bundles/MonsterCommon/Monster_Imp.prefab.json: has no "
                          "ShootPoint component, but bundles/MonsterCommon/clips/BipedThrow.clip.json: "
                          "events[5] shoots"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Monster_Toad.prefab.json: components[3].AttackIndex has no muzzle for attack slot "
                          "1 (attack 100039)"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("AttackIds: bundles/MonsterCommon/clips/BipedThrust0.clip.json: events[4] names "
                          "attack slot 3, but the monster has 1 attacks"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("MonsterDataConfig.tsv:4: AttackIds: no table:AttackConfig \"999999\""),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("MonsterDataConfig.tsv:5: AttackIds: \"100002\" (slot 0) needs an attack id and a "
                          "weight, a:b"),
              std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("Monster_Mushroom"), std::string::npos) << "an untouched shooter keeps its muzzle";
}

TEST_F(MonsterContentTest, TriggersBeyondTheAttacksMissingModelsAndWarningsLeftOnTheGroundAreNamed) {
    Edit("bundles/MonsterCommon/animators/Turtle.animator.json", R"("parameter": "IsAttack_0")",
         R"("parameter": "IsAttack_2")");
    Edit("tables/MonsterModelConfig.tsv", "Monster_Wisp", "Monster_Gone");
    // The watcher loses the beam it shoots.
    fs::remove(_root / "content/bundles/MonsterCommon/fxM31012Bullet0.prefab.json");
    // The toad's puddle is a pool, which never hides a warning handed to it.
    Edit("tables/AttackConfig.tsv", "1000391\t2.5\t0.4\t8\t0\t0\t0\t0\t0\t0\t",
         "1000391\t2.5\t0.4\t8\t0\t0\t0\t0\t0\t1\t");
    // The shoes that drop from a monster lose their look.
    fs::remove(_root / "content/bundles/DropItem1/DropShoes.prefab.json");
    const std::string errors = Cook();
    EXPECT_NE(errors.find("bundles/MonsterCommon/animators/Turtle.animator.json: layers[0].states[0]."
                          "transitions[0].conditions[0] names attack slot 2, but the monster has 2 attacks"),
              std::string::npos)
        << errors;
    EXPECT_NE(
        errors.find("ModelId: model 31060 has no prefab bundles/MonsterCommon/Monster_Gone.prefab.json"),
        std::string::npos)
        << errors;
    EXPECT_NE(errors.find("ItemConfig.tsv:19: ModelName: no prefab DropShoes in bundle DropItem1"),
              std::string::npos)
        << errors;
}

}  // namespace
