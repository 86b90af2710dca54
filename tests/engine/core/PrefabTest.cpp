/*
 * Builds objects from JSON prefabs and checks the names, fields, child paths and nesting that come
 * out, then feeds the checker one mistake at a time. Spinner is the test component: its Fields
 * method ties JSON keys to members, and the class registry lets the JSON name it. The fixture
 * registers Spinner before a test and shuts the Runtime down after it. A resolver installed for
 * nested prefabs is static state and is removed by the test that set it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// The order must match the name list given in Spinner::Fields.
enum class Mood { Calm, Angry };

class Spinner final : public Component {
public:
    float Speed = 1;
    int Count = 0;
    Color Tint;
    Mood Temper = Mood::Calm;
    std::vector<int> Ids;
    Handle<Transform> Hand;
    // Records whether Hand already pointed at a live object when Awake ran, which a check made
    // after instantiation could not tell.
    bool AwakeSawHand = false;

    // The strings are the JSON keys, so a key that is not visited here is reported as unknown.
    void Fields(FieldVisitor& v) override {
        v.Visit("Speed", Speed);
        v.Visit("Count", Count);
        v.Visit("Tint", Tint);
        // A name stands for the enumerator at its place in the list: "Angry" is second and gives
        // Mood::Angry. Reordering one side alone would load wrong moods.
        v.Visit("Temper", Temper, {"Calm", "Angry"});
        v.Visit("Ids", Ids);
        v.Visit("Hand", Hand);
    }

private:
    void Awake() override { AwakeSawHand = static_cast<bool>(Hand); }
};

// Sets every Spinner field on the root, while the Spinner on Cape names only its class. Cape is
// inactive, so searches with and without inactive objects give different counts.
Json Hero() {
    return Json::parse(R"({
        "name": "Hero", "tag": "Player", "layer": 9, "position": [1, 2, 3],
        "components": [{"class": "Spinner", "Speed": 2.5, "Count": 3, "Tint": "#FF7038",
                        "Temper": "Angry", "Ids": [4, 5], "Hand": "Body/Hand"}],
        "children": [{"name": "Body", "children": [{"name": "Hand"}]},
                     {"name": "Cape", "active": false, "components": [{"class": "Spinner"}]}]
    })");
}

class PrefabTest : public ::testing::Test {
protected:
    // Runs before each test, so the same name is registered several times in one process.
    void SetUp() override { ClassRegistry::AddComponent<Spinner>("Spinner"); }
    // Runs even when an ASSERT has left the test early, so no objects leak into the next one.
    void TearDown() override { Runtime::Get().Shutdown(); }
};

}  // namespace

TEST_F(PrefabTest, InstantiatesComponentsByClassNameWithTheirFields) {
    GameObject& hero = Prefab::Instantiate(Hero(), Runtime::Get().ActiveScene());
    EXPECT_EQ(hero.Name(), "Hero");
    EXPECT_EQ(hero.Tag(), "Player");
    EXPECT_EQ(hero.Layer(), 9);
    EXPECT_EQ(hero.GetTransform().Position(), Vec3(1, 2, 3));
    Spinner* spinner = hero.GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->ClassName(), "Spinner");
    EXPECT_FLOAT_EQ(spinner->Speed, 2.5f);
    EXPECT_EQ(spinner->Count, 3);
    EXPECT_EQ(spinner->Tint, Color::Hex(0xFF7038));
    EXPECT_EQ(spinner->Temper, Mood::Angry);
    EXPECT_EQ(spinner->Ids, (std::vector<int>{4, 5}));
    ASSERT_TRUE(spinner->Hand);
    EXPECT_EQ(spinner->Hand->Owner().Name(), "Hand");
    EXPECT_TRUE(spinner->AwakeSawHand) << "components wake once the whole prefab exists";
    GameObject& cape = hero.GetTransform().Find("Cape")->Owner();
    EXPECT_FALSE(cape.ActiveInHierarchy());
    // The flag includes inactive objects: the hero's own Spinner and the one on Cape make two, and
    // without Cape one is left.
    EXPECT_EQ(hero.GetComponentsInChildren<Spinner>(true).size(), 2u);
    EXPECT_EQ(hero.GetComponentsInChildren<Spinner>(false).size(), 1u);
}

TEST_F(PrefabTest, NestedPrefabsTakeTheOuterNodesKeys) {
    Json library = Json::object({{"hero", Hero()}});
    // The resolver hands out pointers into library, which must stay alive and unchanged while they
    // are used. The contains test comes first because [] on a missing key would insert a null
    // entry.
    Prefab::SetResolver([&](const std::string& key) -> const Json* {
        return library.contains(key) ? &library[key] : nullptr;
    });
    // Name and position replace the prefab's "Hero" and (1, 2, 3), while keys the node leaves out,
    // such as components and children, come from the prefab.
    Json node = Json::parse(R"({"prefab": "hero", "name": "Second", "position": [0, 0, 9]})");
    EXPECT_TRUE(Prefab::Check(node).empty());
    GameObject& second = Prefab::Instantiate(node, Runtime::Get().ActiveScene());
    EXPECT_EQ(second.Name(), "Second");
    EXPECT_EQ(second.GetTransform().Position(), Vec3(0, 0, 9));
    ASSERT_NE(second.GetComponent<Spinner>(), nullptr);
    // The path "Body/Hand" still resolves although the root now has another name.
    EXPECT_TRUE(second.GetComponent<Spinner>()->Hand);
    Prefab::SetResolver({});
}

TEST_F(PrefabTest, CheckNamesEveryKindOfBadContent) {
    EXPECT_TRUE(Prefab::Check(Hero()).empty());
    struct Case {
        // Hides the Json alias inside this struct only; Json::parse in the loop still means the
        // library type.
        const char* Json;
        const char* Key;
        const char* Message;
    };
    // Each entry holds a single mistake. Key is the path to it from the root, with array places
    // counted from 0.
    const Case cases[] = {
        {R"({"nmae": "x"})", "nmae", "unknown key"},
        {R"({"components": [{"class": "Spiner"}]})", "components[0].class", "unknown class Spiner"},
        {R"({"components": [{"class": "Spinner", "Sped": 1}]})", "components[0].Sped", "unknown key"},
        {R"({"components": [{"class": "Spinner", "Count": 1.5}]})", "components[0].Count",
         "expected a whole number"},
        {R"({"components": [{"class": "Spinner", "Temper": "Sad"}]})", "components[0].Temper",
         "expected one of its names"},
        {R"({"components": [{"class": "Spinner", "Tint": "#12"}]})", "components[0].Tint",
         "expected a colour"},
        {R"({"children": [{"components": [{"class": "Spinner", "Hand": "Nope"}]}]})",
         "children[0].components[0].Hand", "no object at path \"Nope\""},
        {R"({"prefab": "missing"})", "prefab", "no prefab named missing"},
        {R"({"layer": 40})", "layer", "layer must be 0 to 31"},
    };
    for (const Case& c : cases) {
        auto issues = Prefab::Check(Json::parse(c.Json));
        // Exactly one issue: a mistake must not set off further complaints about the same content.
        ASSERT_EQ(issues.size(), 1u) << c.Json;
        EXPECT_EQ(issues[0].Key, c.Key) << c.Json;
        EXPECT_NE(issues[0].Message.find(c.Message), std::string::npos)
            << c.Json << ": " << issues[0].Message;
    }
}
