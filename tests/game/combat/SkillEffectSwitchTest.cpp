// The element looks of a skill model: read from a prefab, shown at once, blended, and stopped.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderers.h"
#include "game/combat/skills/SkillAiBase.h"
#include "game/combat/skills/SkillEffectSwitch.h"

namespace {

using game::ElementType;
using game::SkillEffectSwitch;
using Json = nlohmann::ordered_json;

// An ice lance that can take thunder: a body colour, a spark colour, a frost shell's scale, and a crackle
// that only the thunder look shows. The fire look lacks the last material on purpose.
const char* const LancePrefab = R"({
  "name": "Lance",
  "components": [{
    "class": "SkillEffectSwitch",
    "HeroSkillSwitchDatas": [
      {"ElementType": 1002,
       "HeroSkillMaterialDatas": [
         {"GO": "Body", "ShaderName": "_Color", "ChangeType": "Color", "Color": "#6FD6FF"},
         {"GO": "Sparks", "ChangeType": "ParStartColor", "Color": "#BFF0FF"},
         {"GO": "Shell", "ChangeType": "Sacle", "ScaleValue": 1}],
       "HeroSkillStateDatas": [{"GO": "Crackle", "ChangeType": "Active", "Active": false},
                               {"GO": "Frost", "ChangeType": "Color", "Active": true}]},
      {"ElementType": 1001,
       "HeroSkillMaterialDatas": [
         {"GO": "Body", "ShaderName": "_Color", "ChangeType": "Color", "Color": "#B07CFF"},
         {"GO": "Sparks", "ChangeType": "ParStartColor", "Color": "#E6D6FF"},
         {"GO": "Shell", "ChangeType": "Sacle", "ScaleValue": 2}],
       "HeroSkillStateDatas": [{"GO": "Crackle", "ChangeType": "Active", "Active": true},
                               {"GO": "Frost", "ChangeType": "Color", "Active": false}]},
      {"ElementType": 1003,
       "HeroSkillMaterialDatas": [
         {"GO": "Body", "ShaderName": "_Color", "ChangeType": "Color", "Color": "#FF7038"},
         {"GO": "Sparks", "ChangeType": "ParStartColor", "Color": "#FFC94D"}],
       "HeroSkillStateDatas": []}
    ]
  }],
  "children": [
    {"name": "Body", "components": [{"class": "MeshRenderer"}]},
    {"name": "Sparks", "components": [{"class": "ParticleSystem", "StartColor": "#FFFFFF",
                                       "StartColorAlt": "#000000", "RandomColor": true}]},
    {"name": "Shell", "scale": [0.5, 0.5, 0.5]},
    {"name": "Crackle"},
    {"name": "Frost"}
  ]
})";

// Each test gets a lance of its own: SetUp builds the prefab into the active scene and TearDown
// shuts the runtime down, so no look or running blend passes from one test to the next. The tests
// drive the switch through Looks and read the outcome from the child objects it names.
class SkillEffectSwitchTest : public ::testing::Test {
protected:
    // The prefab names its components by class, so the kinds are registered before the first SetUp
    // builds one.
    static void SetUpTestSuite() {
        engine::RegisterSceneComponents();
        engine::RegisterParticleComponents();
        SkillEffectSwitch::Register();
    }
    void SetUp() override {
        // The scene owns the object; _root and Looks only point into it and must not be used after
        // Shutdown.
        _root = &engine::Prefab::Instantiate(Json::parse(LancePrefab), engine::Runtime::Get().ActiveScene());
        Looks = _root->GetComponent<SkillEffectSwitch>();
        ASSERT_NE(Looks, nullptr);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Runtime::Get().Shutdown();
    }
    // Steps whole engine frames of 1/30 s. The added half rounds to the nearest frame, so that a
    // product just under a whole number loses none: 0.5 s gives 15 frames, 0.2 s gives 6, 1.1 s
    // gives 33.
    static void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5f); ++i)
            engine::Runtime::Get().Frame(1.0 / 30.0);
    }
    engine::GameObject& Root() const { return *_root; }
    // What Find returns is dereferenced unchecked, so the name must be that of a child in the
    // prefab.
    engine::GameObject& Child(const char* name) const { return _root->GetTransform().Find(name)->Owner(); }
    // Reads the renderer's own property block, where the looks write under their ShaderName. A
    // body no look has touched has no "_Color" there.
    engine::Color BodyColor() const {
        return Child("Body").GetComponent<engine::Renderer>()->Block().GetColor("_Color");
    }
    engine::ParticleSystem& Sparks() const { return *Child("Sparks").GetComponent<engine::ParticleSystem>(); }
    float ShellScale() const { return Child("Shell").GetTransform().LocalScale().x; }

    SkillEffectSwitch* Looks = nullptr;

private:
    engine::GameObject* _root = nullptr;
};

// Alpha is not compared.
void ExpectColor(const engine::Color& actual, const engine::Color& expected) {
    EXPECT_NEAR(actual.R, expected.R, 1e-3f);
    EXPECT_NEAR(actual.G, expected.G, 1e-3f);
    EXPECT_NEAR(actual.B, expected.B, 1e-3f);
}

TEST_F(SkillEffectSwitchTest, ReadsEveryLookWithItsObjectsAndTheCookRejectsWhatDoesNotFit) {
    ASSERT_EQ(Looks->HeroSkillSwitchDatas.size(), 3u);
    // The prefab gives no blend time, so this is the default that the blend tests below count on.
    EXPECT_FLOAT_EQ(Looks->ChangeUseTime, 1);
    const auto& thunder = Looks->HeroSkillSwitchDatas[1];
    EXPECT_EQ(thunder.ElementType, ElementType::Lei);
    ASSERT_EQ(thunder.HeroSkillMaterialDatas.size(), 3u);
    // The object's name in the prefab has become a reference to the child built with this very
    // instance.
    EXPECT_EQ(thunder.HeroSkillMaterialDatas[0].GO.Get(), &Child("Body"));
    EXPECT_EQ(thunder.HeroSkillMaterialDatas[2].ChangeType, game::HeroSkillSwitchChangeType::Sacle);
    EXPECT_EQ(thunder.HeroSkillStateDatas[0].GO.Get(), &Child("Crackle"));
    EXPECT_TRUE(engine::Prefab::Check(Json::parse(LancePrefab)).empty());

    Json bad = Json::parse(LancePrefab);
    // A reference into `bad`, so the two edits below change the document that is checked: one adds
    // a key the material entry does not know, the other names an object the prefab does not have.
    auto& look = bad["components"][0]["HeroSkillSwitchDatas"][0];
    look["HeroSkillMaterialDatas"][0]["Colour"] = "#FFFFFF";
    look["HeroSkillStateDatas"][0]["GO"] = "Nowhere";
    const auto issues = engine::Prefab::Check(bad);
    // Exactly two, or an intact entry was reported as well. The material entry stands before the
    // state entry, and the issues come in that order.
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_NE(issues[0].Key.find("HeroSkillMaterialDatas[0].Colour"), std::string::npos) << issues[0].Key;
    EXPECT_NE(issues[1].Message.find("Nowhere"), std::string::npos) << issues[1].Message;
}

TEST_F(SkillEffectSwitchTest, AStartShowsTheElementsLookAtOnceAndAnElementWithoutOneKeepsTheAuthoredLook) {
    // The prefab has no look for Tu. The element is still taken over, while colour, sparks and
    // scale stay as authored.
    Looks->InitData(ElementType::Tu);
    EXPECT_EQ(Looks->CurElementType, ElementType::Tu);
    EXPECT_FALSE(Child("Body").GetComponent<engine::Renderer>()->Block().Has("_Color"));
    EXPECT_TRUE(Sparks().RandomColor);
    EXPECT_FLOAT_EQ(ShellScale(), 0.5f);

    Looks->InitData(ElementType::Bing);
    // No frame has run since InitData, so everything checked from here on was written by the call
    // itself.
    ExpectColor(BodyColor(), engine::Color::Hex(0x6FD6FF));
    ExpectColor(Sparks().StartColor, engine::Color::Hex(0xBFF0FF));
    EXPECT_FALSE(Sparks().RandomColor);  // a constant start colour
    // ScaleValue is the scale itself, not a factor on the authored one, which would give 0.5 here.
    EXPECT_FLOAT_EQ(ShellScale(), 1);
    EXPECT_FALSE(Child("Crackle").ActiveSelf());
    // A state written as another kind is passed over by an immediate switch.
    EXPECT_TRUE(Child("Frost").ActiveSelf());
}

TEST_F(SkillEffectSwitchTest, ABlendEasesOutToTheNewLookOverItsTimeAndStatesSwitchAtOnce) {
    Looks->InitData(ElementType::Bing);
    Looks->StartTweenData(ElementType::Lei);
    // The element changes when the blend starts, not when it ends.
    EXPECT_EQ(Looks->CurElementType, ElementType::Lei);
    EXPECT_TRUE(Child("Crackle").ActiveSelf());
    EXPECT_FALSE(Child("Frost").ActiveSelf());  // a blend applies every state, whatever its kind

    Run(0.5f);
    // Quadratic ease-out: three quarters of the way at half the time.
    const engine::Color ice = engine::Color::Hex(0x6FD6FF), thunder = engine::Color::Hex(0xB07CFF);
    const engine::Color body = BodyColor();
    EXPECT_NEAR(body.R, ice.R + (thunder.R - ice.R) * 0.75f, 0.02f);
    // From 1 to 2 with 0.75 of the way done. A linear blend would stand at 1.5, and one frame of
    // lag would already fall outside the tolerance, since the scale moves about 0.033 a frame
    // here.
    EXPECT_NEAR(ShellScale(), 1.75f, 0.03f);

    // 18 more frames make 33, past the 30 that the blend takes, so the end values must be reached
    // and held.
    Run(0.6f);
    ExpectColor(BodyColor(), thunder);
    ExpectColor(Sparks().StartColor, engine::Color::Hex(0xE6D6FF));
    EXPECT_FLOAT_EQ(ShellScale(), 2);
}

TEST_F(SkillEffectSwitchTest, ASwitchToTheLookShowingOrToAMissingLookChangesNothing) {
    Looks->InitData(ElementType::Lei);
    Looks->StartTweenData(ElementType::Lei);
    // No look exists for Feng. Unlike InitData, a blend to a missing look leaves the current
    // element alone too.
    Looks->StartTweenData(ElementType::Feng);
    // Longer than a whole blend, so one started by mistake would have run to its end and shown.
    Run(1.1f);
    EXPECT_EQ(Looks->CurElementType, ElementType::Lei);
    ExpectColor(BodyColor(), engine::Color::Hex(0xB07CFF));
}

TEST_F(SkillEffectSwitchTest, MaterialsTheNewLookLacksAreNotBlended) {
    Looks->InitData(ElementType::Lei);
    Looks->StartTweenData(ElementType::Huo);
    Run(1.1f);
    ExpectColor(BodyColor(), engine::Color::Hex(0xFF7038));
    // It keeps the thunder look's 2 and does not fall back to the authored 0.5.
    EXPECT_FLOAT_EQ(ShellScale(), 2);  // the fire look names no shell
}

TEST_F(SkillEffectSwitchTest, StoppedBlendsWriteNothingMore) {
    Looks->InitData(ElementType::Bing);
    Looks->StartTweenData(ElementType::Lei);
    // 6 of 30 frames: 1 - 0.8 * 0.8 = 0.36 of the way, a scale of about 1.36.
    Run(0.2f);
    Looks->StopTweens();
    const engine::Color stopped = BodyColor();
    const float scale = ShellScale();
    // Time enough for the rest of the blend, had it gone on.
    Run(1);
    ExpectColor(BodyColor(), stopped);
    EXPECT_FLOAT_EQ(ShellScale(), scale);
    // Shows that the stop left the blend midway; a stop that jumped to the end would pass the
    // checks above.
    EXPECT_LT(scale, 2);
}

// A skill object that lets go of its model mid-blend leaves the pooled model as the blend had it.
TEST_F(SkillEffectSwitchTest, ARecycledSkillObjectStopsItsModelsBlends) {
    auto skill = std::make_shared<game::SkillAiBase>();
    // The skill is tied to the model by hand, without Init. SkillSwitch gets only an element
    // number, so the model set here is its way to the looks.
    skill->GO = &Root();
    skill->Transform = &Root().GetTransform();
    Looks->InitData(ElementType::Bing);
    skill->SkillSwitch(static_cast<int>(ElementType::Lei));
    Run(0.2f);
    skill->Recycle();
    // The skill lets go of the model, but the object itself lives on, so its colour and scale can
    // still be read below.
    EXPECT_FALSE(skill->GO);
    const engine::Color stopped = BodyColor();
    Run(1);
    ExpectColor(BodyColor(), stopped);
    EXPECT_LT(ShellScale(), 2);
}

}  // namespace
