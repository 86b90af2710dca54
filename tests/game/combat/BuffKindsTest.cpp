// The buff kinds that work on a role, on a real monster model from the cooked bundles: holds and their
// control states, slows and the role's pace, burns with their looping flames, element tints on the
// model's own material, the landing watch under gravity, pushes, jumps and sinking, and what recycling
// leaves behind (nothing).

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderers.h"
#include "engine/scene/SceneRenderer.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleAiAnimatorBase.h"
#include "game/actors/RoleAiBase.h"
#include "game/actors/RoleAnimatorEvent.h"
#include "game/actors/RoleMove.h"
#include "game/actors/tree/RoleTasks.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/combat/buffs/BuffKinds.h"
#include "game/combat/buffs/BurningBuff.h"
#include "game/combat/buffs/DeControlStateBuff.h"
#include "game/combat/buffs/MotionBuffs.h"
#include "game/combat/buffs/ShaderEffectBuff.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/ParticleService.h"
#include "game/frame/save/ElementType.h"
#include "tests/game/CookedGameFixture.h"

using namespace game;

namespace {

constexpr const char* Model = "Monster_Slime";
constexpr const char* ModelBundle = "MonsterCommon";
// The material the bundle's content shares; the tint test compares a role's skin with it to see
// that tints stay off it.
constexpr const char* SkinMaterial = "MonsterCommon/materials/MonsterSkin";
/// The burning after a fire hit, with its looping flames.
constexpr int BurnRow = 100311;

/// A role on the slime's cooked model: its rigid body, its animator, its skin.
class Slime final : public RoleAiBase {
public:
    // Builds the role on a pooled model, which may be one an earlier slime gave back. The base
    // class goes first, then the parts that hang on the model's components. shared_from_this needs
    // a shared_ptr owner, so a Slime must be made through MakeSlime and not on the stack.
    void Active(int id) override {
        RoleAiBase::Active(id);
        GO = ResourcesService::Instance()->GetObjFromBundlePool(Model, ModelBundle, engine::Vec3(50, 0, 50));
        Transform = GO->GetTransform();
        Rigidbody = GO->GetComponent<engine::Rigidbody>();
        RoleMove = std::make_shared<game::RoleMove>(shared_from_this(), *Rigidbody);
        auto animator = std::make_shared<RoleAiAnimatorBase>();
        animator->Init<RoleAnimatorEvent>(*GO->GetComponent<engine::Animator>());
        AiAnimator = animator;
        // Prepares the model for tinting; the tint tests rely on each model having a material of
        // its own afterwards.
        ShaderEffectBuff::InitParam(*GO);
        // A round 1000, so the burn test can read the damage straight off what is left.
        HP = game::Attribute(1000);
        ActiveState = 1;
    }
    std::shared_ptr<RoleAiBase> FindTarget() override { return nullptr; }
    // Scales with the role's pace: a slow of 0.3 leaves 0.7 and so a speed of 3.5.
    float GetMoveSpeed() override { return 5 * AiSacle; }

    // Looks the material up at each call instead of keeping it, so it shows what the renderer is
    // using at that moment.
    engine::Material& Skin() const {
        return *GO->GetComponentInChildren<engine::Renderer>()->Materials.front();
    }
    float AnimatorSpeed() const { return GO->GetComponent<engine::Animator>()->Speed(); }
};

ElementValue Fire(float attack) {
    ElementValue value;
    value.AddNew(ElementType::Huo, attack);
    return value;
}

/// The cooked game with the monsters' and the fire skills' bundles and the game's buff kinds.
class BuffKindsTest : public gametest::CookedGameFixture {
protected:
    // The role classes and buff kinds are registered after the game is up and before any slime is
    // made, since making one and hurting it depends on both.
    void SetUp() override {
        Width = 400;
        Height = 200;
        CookedGameFixture::SetUp();
        RegisterRoleClasses();
        InstallBuffKinds();
        for (const char* bundle : {"HeroCommom", "MonsterCommon", "FireSkill"})
            ResourcesService::Instance()->LoadBundle(bundle);
    }
    // Buffs() belongs to the class and not to one role, so it would outlive the test; it is
    // emptied before the game goes down.
    void TearDown() override {
        RoleAiBase::Buffs() = {};
        CookedGameFixture::TearDown();
    }
    void Frame() { Frames(1); }
    /// One frame of the game with the role's buffs stepped by it, as the hero's and monsters' updates do.
    void Step(RoleAiBase& role) {
        // The frame goes first, so physics has moved the body and DeltaTime is that of the same
        // frame when the buffs are stepped.
        Frame();
        // Recycling can take the role's buff list away, hence the check.
        if (role.BuffFactory) role.BuffFactory->Update(engine::Time::DeltaTime() * AiBase::GetAiTimeScale());
    }
    // The shared_ptr has to exist before Active runs, because Active calls shared_from_this.
    static std::shared_ptr<Slime> MakeSlime() {
        auto slime = std::make_shared<Slime>();
        slime->Active(0);
        return slime;
    }
    static const HurtConfig& Row(int id) { return *ConfigService::sharedInstance().Get<HurtConfig>(id); }
    // Starts looping flames at the origin, belonging to nobody yet; the burn they are given to
    // hangs them on its role.
    static ParticleService::Effect Flames() {
        return ParticleService::Instance().ShowLoopParticle(Row(BurnRow).Effect, Row(BurnRow).ABName,
                                                            engine::Vec3(0), engine::Vec3(0), 1, true);
    }
    // True when the effect is showing and sits directly under the role's own transform, not merely
    // somewhere below the model.
    static bool OnRole(const ParticleService::Effect& effect, const RoleAiBase& role) {
        return effect && effect->ActiveInHierarchy() && effect->GetTransform().Parent() == &*role.Transform;
    }
};

TEST_F(BuffKindsTest, AHoldOfTheSameEffectReplacesTheOldOneAndLeavesOneInstance) {
    auto slime = MakeSlime();
    int firstEnds = 0, secondEnds = 0;
    auto& buffs = *slime->BuffFactory;
    // The first hold is the longer one, 1 against 0.5, so the end of the state at 0.5 further down
    // proves that the newer hold replaced it instead of adding to it.
    buffs.AddBuff(
        std::make_shared<DeControlStateBuff>(1, *slime, DeControlStateEnum::BeHitHigh, [&] { ++firstEnds; }));
    buffs.AddBuff(std::make_shared<DeControlStateBuff>(0.5f, *slime, DeControlStateEnum::BeHitHigh,
                                                       [&] { ++secondEnds; }));
    // Another effect is no match for the hit, so this hold lives beside it: three were added and
    // two remain.
    buffs.AddBuff(std::make_shared<DeControlStateBuff>(0.5f, *slime, DeControlStateEnum::Thunder, nullptr));
    EXPECT_EQ(buffs.Count(), 2u);
    // Being replaced is not an end in its own right, so the first hold's end action must not run,
    // neither here nor later.
    EXPECT_EQ(firstEnds, 0);
    EXPECT_TRUE(slime->ControlState->IsLoseControl());
    EXPECT_TRUE(slime->ControlState->IsThunder());

    buffs.Update(0.5f);  // lands on zero: over, ended at the next step
    EXPECT_TRUE(slime->ControlState->IsLoseControl());
    // The end test comes before each step, so a hold that reached zero in the last update is found
    // and removed in this one.
    buffs.Update(0.1f);
    EXPECT_FALSE(slime->ControlState->IsLoseControl()) << "the one instance went with the second hold";
    EXPECT_FALSE(slime->ControlState->IsThunder());
    EXPECT_EQ(firstEnds, 0);
    EXPECT_EQ(secondEnds, 1);
}

TEST_F(BuffKindsTest, ANewerSlowSetsThePaceAtOnceAndTheLastOneBringsItBack) {
    auto slime = MakeSlime();
    // The pace becomes 1 - 0.3 = 0.7, and both the animator and the movement speed of 5 * 0.7
    // follow it.
    slime->SlowSpeed(0.3f, 1);
    EXPECT_FLOAT_EQ(slime->AiSacle, 0.7f);
    EXPECT_FLOAT_EQ(slime->AnimatorSpeed(), 0.7f);
    EXPECT_FLOAT_EQ(slime->RoleMove->MoveSpeed(), 3.5f);
    // The newer slow counts from the full pace, giving 1 - 0.5 = 0.5, and not from the slowed one,
    // which would give 0.35.
    slime->SlowSpeed(0.5f, 1);
    EXPECT_FLOAT_EQ(slime->AiSacle, 0.5f) << "not 1 in between";
    ASSERT_NE(slime->BuffFactory->GetBuff<IceSlowSpeedBuff>(), nullptr);
    EXPECT_FLOAT_EQ(slime->BuffFactory->GetBuff<IceSlowSpeedBuff>()->Speed(), 0.5f);
    EXPECT_EQ(slime->ControlState->IsDeControlStateEffect(DeControlStateEnum::SlowSpped), true);

    // The first update runs past the duration of 1 and the second one finds the slow over and ends
    // it.
    slime->BuffFactory->Update(1.1f);
    slime->BuffFactory->Update(0.1f);
    EXPECT_FLOAT_EQ(slime->AiSacle, 1);
    EXPECT_FLOAT_EQ(slime->AnimatorSpeed(), 1);
    EXPECT_EQ(slime->BuffFactory->GetBuff<IceSlowSpeedBuff>(), nullptr);

    // A freeze ends the running slow with its end action, stops the animator and thaws it later.
    slime->SlowSpeed(0.3f, 2);
    slime->AddControl(nullptr, ControlData(DeControlStateEnum::Frozen, 1, 0, {}));
    EXPECT_EQ(slime->BuffFactory->GetBuff<IceSlowSpeedBuff>(), nullptr);
    // The freeze leaves the pace at 1 and stops the animator on its own, so a frozen role shows 1
    // here and 0 there.
    EXPECT_FLOAT_EQ(slime->AiSacle, 1);
    EXPECT_TRUE(slime->ControlState->IsFrozen());
    EXPECT_FLOAT_EQ(slime->AnimatorSpeed(), 0);
    slime->BuffFactory->Update(1.1f);
    slime->BuffFactory->Update(0.1f);
    EXPECT_FALSE(slime->ControlState->IsFrozen());
    EXPECT_FLOAT_EQ(slime->AnimatorSpeed(), 1);
}

TEST_F(BuffKindsTest, ABurnTicksOnTheRoleAndARefreshKeepsTheLongerTimeAndTheRhythm) {
    auto slime = MakeSlime();
    const HurtConfig& row = Row(BurnRow);
    const std::vector<int> types{static_cast<int>(ElementType::Huo)};
    auto first = Flames();
    // One hurt brings two buffs: the burn, which takes the flames over, and the fire tint.
    slime->HitIntervalHurt(row, first, Fire(100), types, {1});
    EXPECT_TRUE(OnRole(first, *slime));
    EXPECT_EQ(first->GetTransform().LocalPosition(), engine::Vec3(0));
    ASSERT_NE(slime->BuffFactory->GetBuff<ShaderEffectBuff>(), nullptr);
    EXPECT_EQ(slime->BuffFactory->GetBuff<ShaderEffectBuff>()->Tint(), ShaderEffectEnum::Fire);

    slime->BuffFactory->Update(0.25f);  // the first tick comes with the first step
    EXPECT_FLOAT_EQ(slime->HP.CurrentVal, 900);
    // Together with the 0.25 before, this makes one full interval, so the second tick is due and
    // another 100 goes.
    slime->BuffFactory->Update(0.75f);
    EXPECT_FLOAT_EQ(slime->HP.CurrentVal, 800);
    auto burn = slime->BuffFactory->GetBuff<BurningBuff>();
    ASSERT_NE(burn, nullptr);
    // Cut to 2 and then stepped by 0.25, the old burn has less time left than the refresh brings,
    // so the 3 expected below must come from the new one.
    burn->SetDuration(2);
    slime->BuffFactory->Update(0.25f);  // gathered toward the next tick
    ASSERT_FLOAT_EQ(burn->DelayTime(), 0.25f);

    auto second = Flames();
    slime->HitIntervalHurt(row, second, Fire(50), types, {1});
    auto refreshed = slime->BuffFactory->GetBuff<BurningBuff>();
    // The refresh puts a new buff in the list, so the pointer taken earlier no longer stands for
    // the burn at work.
    EXPECT_NE(refreshed, burn);
    EXPECT_FLOAT_EQ(refreshed->Duration(), 3);
    EXPECT_FLOAT_EQ(refreshed->DelayTime(), 0.25f) << "no extra tick at the refresh";
    EXPECT_FLOAT_EQ(slime->HP.CurrentVal, 800);
    EXPECT_FALSE(first->ActiveSelf()) << "the old flames went back to their pool";
    EXPECT_TRUE(OnRole(second, *slime));
    // The 0.25 carried over plus 0.5 makes 0.75, short of an interval, so nothing is lost yet. The
    // next 0.25 completes it and takes the new burn's 50, from 800 to 750.
    slime->BuffFactory->Update(0.5f);
    EXPECT_FLOAT_EQ(slime->HP.CurrentVal, 800);
    slime->BuffFactory->Update(0.25f);
    EXPECT_FLOAT_EQ(slime->HP.CurrentVal, 750) << "the new burn's damage from then on";

    // Another hurt row burns beside it.
    HurtConfig other = row;
    // Burns are told apart by the hurt row's Id, so a copy with another Id counts as a different
    // burn. It comes without flames, which a burn has to accept.
    other.Id = row.Id + 1000;
    slime->HitIntervalHurt(other, {}, Fire(10), types, {1});
    // GetBuff hands back a single buff of a kind, so two burns can be counted just by walking the
    // list.
    size_t burns = 0;
    for (size_t i = 0; i < slime->BuffFactory->Count(); ++i)
        burns += dynamic_cast<BurningBuff*>(slime->BuffFactory->At(i).get()) != nullptr;
    EXPECT_EQ(burns, 2u);

    // Forty steps of 0.1 make 4, more than the 3 the refreshed burn had left.
    for (int i = 0; i < 40; ++i)
        slime->BuffFactory->Update(0.1f);
    EXPECT_EQ(slime->BuffFactory->GetBuff<BurningBuff>(), nullptr);
    EXPECT_FALSE(second->ActiveSelf());
    // The flames must leave the role when the burn ends, or they would stay with the model when it
    // goes back to its pool.
    EXPECT_NE(second->GetTransform().Parent(), &*slime->Transform);
}

TEST_F(BuffKindsTest, FlamesForARoleWithoutItsModelGoBackAtOnce) {
    auto slime = MakeSlime();
    // A second hold on the list, so that a buff can still be added after the role has been
    // recycled.
    auto kept = slime->BuffFactory;
    slime->Recycle();
    auto flames = Flames();
    // With the model gone there is nothing to hang the flames on, so the burn has to give them
    // back while it is being added.
    kept->AddBuff(std::make_shared<BurningBuff>(*slime, BurnRow, flames, Fire(10),
                                                std::vector<int>{static_cast<int>(ElementType::Huo)},
                                                std::vector<float>{1}, 1, 3));
    EXPECT_FALSE(flames->ActiveSelf()) << "not left burning at the origin";
    EXPECT_EQ(ParticleService::Instance().LoopParticleCount(), 0u);
}

TEST_F(BuffKindsTest, ATintIsTheModelsOwnAndFadesUpAndDown) {
    auto slime = MakeSlime();
    // A second slime from the same content, there to show that one role's tint does not reach
    // another.
    auto other = MakeSlime();
    const auto shared = engine::RenderAssets::Get().MaterialOf(SkinMaterial);
    slime->SetShaderEffect(ShaderEffectEnum::Ice);
    engine::Material& skin = slime->Skin();
    EXPECT_NE(&skin, shared.get()) << "the content's material is left alone";
    EXPECT_TRUE(skin.IsKeywordEnabled("_VFX_ICE"));
    EXPECT_FALSE(other->Skin().IsKeywordEnabled("_VFX_ICE"));
    EXPECT_FALSE(shared->IsKeywordEnabled("_VFX_ICE"));
    const auto* ice = ConfigService::sharedInstance().Get<ShaderEffectParams>(102);
    EXPECT_EQ(skin.GetVector("_VfxCol"),
              engine::Vec4(ice->VFXColor[0], ice->VFXColor[1], ice->VFXColor[2], ice->VFXColor[3]));
    // The effect is switched on at once but starts at zero strength, so the colour grows in over
    // the steps instead of jumping.
    EXPECT_FLOAT_EQ(skin.GetFloat("_MixStr"), 0);

    auto tint = slime->BuffFactory->GetBuff<ShaderEffectBuff>();
    // Shortened to 1, so the 30 frames below, at 30 to the second, cover the whole rise and fall.
    tint->SetDuration(1);
    float top = 0;
    for (int i = 0; i < 30; ++i) {
        Step(*slime);
        // Keeps the highest strength seen, to catch a fade that runs past its target.
        top = std::max(top, skin.GetFloat("_MixStr"));
        if (i == 9) {
            EXPECT_GE(skin.GetFloat("_MixStr"), ice->MixVal) << "full strength after its fade time";
        }
    }
    EXPECT_LT(top, ice->MixVal + 0.1f) << "the last step passes the target only a little";
    EXPECT_LT(skin.GetFloat("_MixStr"), 0.05f) << "faded back down over its last fade time";
    // The loop used the time up; the end test at the start of this step removes the tint.
    Step(*slime);
    EXPECT_EQ(slime->BuffFactory->GetBuff<ShaderEffectBuff>(), nullptr);
    EXPECT_FALSE(skin.IsKeywordEnabled("_VFX_ICE"));
}

TEST_F(BuffKindsTest, ANewElementTakesTheTintOverAndTheSameOneGoesOn) {
    auto slime = MakeSlime();
    engine::Material& skin = slime->Skin();
    slime->SetShaderEffect(ShaderEffectEnum::Fire);
    // Lets some strength build up first, so that the zero after the change of element proves a
    // fresh start.
    for (int i = 0; i < 3; ++i)
        Step(*slime);
    EXPECT_GT(skin.GetFloat("_MixStr"), 0);

    auto& buffs = *slime->BuffFactory;
    // Tints of any element replace one another, so the fire keyword has to be off again before the
    // new one shows.
    buffs.AddBuff(std::make_shared<ShaderEffectBuff>(*slime, ShaderEffectEnum::Lei, 2));
    EXPECT_FALSE(skin.IsKeywordEnabled("_VFX_FIRE"));
    EXPECT_TRUE(skin.IsKeywordEnabled("_VFX_LIGHTING"));
    EXPECT_FLOAT_EQ(skin.GetFloat("_MixStr"), 0) << "a new element starts from nothing";
    Step(*slime);
    const float strength = skin.GetFloat("_MixStr");
    EXPECT_GT(strength, 0);

    // Asks for just 1 while the running tint has about 2 - 1/30 = 1.97 left, so the duration above
    // 1.9 must have been carried over.
    auto again = std::make_shared<ShaderEffectBuff>(*slime, ShaderEffectEnum::Lei, 1);
    buffs.AddBuff(again);
    EXPECT_EQ(buffs.Count(), 1u);
    EXPECT_FLOAT_EQ(again->Strength(), strength) << "the same element goes on from where it stands";
    EXPECT_GT(again->Duration(), 1.9f) << "and keeps the longer time";
    EXPECT_TRUE(skin.IsKeywordEnabled("_VFX_LIGHTING"));
    // The tint is made with the buff's plain constructor and so has no identity: it can be looked
    // up by kind but not by number.
    EXPECT_EQ(again->BuffId, 0);
}

TEST_F(BuffKindsTest, EachElementDrawsTheBodyInItsOwnColour) {
    // Four slimes side by side facing the battle camera: plain, burning, chilled and charged.
    const std::array<ShaderEffectEnum, 4> tints{ShaderEffectEnum::None, ShaderEffectEnum::Fire,
                                                ShaderEffectEnum::Ice, ShaderEffectEnum::Lei};
    std::vector<std::shared_ptr<Slime>> slimes;
    for (size_t i = 0; i < tints.size(); ++i) {
        auto slime = MakeSlime();
        // Without gravity the slimes stay where they are put, and the pixel is read at the right
        // height.
        slime->Rigidbody->SetUseGravity(false);
        // They stand at x = 0, 3.2, 6.4 and 9.6, so the camera at 4.8 looks at the middle of the
        // row.
        slime->Transform->SetPosition({static_cast<float>(i) * 3.2f, 0, 0});
        slime->Transform->SetEulerAngles({0, 180, 0});
        if (tints[i] != ShaderEffectEnum::None) slime->SetShaderEffect(tints[i]);
        slimes.push_back(slime);
    }
    // Ten frames bring a tint to full strength, as the fade test above measures for ice.
    for (int frame = 0; frame < 10; ++frame) {
        for (auto& slime : slimes)
            Step(*slime);
    }
    engine::GameObject& eye = engine::Runtime::Get().CreateObject("Eye");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.Background = engine::Color::Hex(0x5A6470);
    camera.FieldOfView = 40;
    eye.GetTransform().SetPosition({4.8f, 9, -6.5f});
    eye.GetTransform().SetEulerAngles({55, 0, 0});
    Frame();
    // Drawing is on for the one frame that is read back.
    engine::SceneRenderer::Get().SetDrawing(true);
    Frame();
    const std::vector<uint8_t> pixels = App().GetHost().ReadPixels();
    engine::SceneRenderer::Get().SetDrawing(false);
    const int width = App().GetHost().Width(), height = App().GetHost().Height();
    // Reads one pixel of a slime: the point 1 above its origin and half a unit toward the camera,
    // projected onto the screen.
    auto colour = [&](const Slime& slime) {
        const engine::Vec3 at =
            camera.WorldToScreenPoint(slime.Transform->Position() + engine::Vec3(0, 1, -0.5f));
        // Screen points count up from the bottom and pixel rows down from the top, so y is turned
        // over: with a height of 200, a point at 50 lies in row 149.
        const int x = static_cast<int>(at.x), y = height - 1 - static_cast<int>(at.y);
        EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height);
        // Four bytes to a pixel, row after row: x = 10 in row 2 of a picture 400 wide starts at
        // (800 + 10) * 4 = 3240.
        const size_t index = (static_cast<size_t>(y) * width + x) * 4;
        return engine::Vec3(pixels[index], pixels[index + 1], pixels[index + 2]);
    };
    const engine::Vec3 plain = colour(*slimes[0]), fire = colour(*slimes[1]), ice = colour(*slimes[2]),
                       thunder = colour(*slimes[3]);
    // Each tint pulls the body toward its element's colour, and none drowns it in black or white.
    EXPECT_GT(fire.x - fire.z, plain.x - plain.z + 30) << "fire is warmer";
    EXPECT_GT(ice.z - ice.x, plain.z - plain.x + 30) << "ice is colder";
    EXPECT_GT(thunder.z - thunder.y, plain.z - plain.y + 20) << "thunder is violet";
    for (const engine::Vec3& c : {fire, ice, thunder}) {
        // The three channels add up to 765 at most, so 740 is close to white and 200 is rather
        // dark.
        EXPECT_GT(c.x + c.y + c.z, 200) << "still bright";
        EXPECT_LT(c.x + c.y + c.z, 740) << "not washed out";
    }
}

TEST_F(BuffKindsTest, RecyclingLeavesNoBuffEffectOnTheModelAndRunsNoEndAction) {
    auto slime = MakeSlime();
    int endActions = 0;
    // Everything started here lasts well beyond the recycling, so whatever is gone afterwards was
    // cleared by it and did not run out.
    slime->SlowSpeed(0.4f, 5);
    slime->HitIntervalHurt(Row(BurnRow), Flames(), Fire(10), {static_cast<int>(ElementType::Huo)}, {1});
    // The handle is taken now because the burn is gone from the role after the recycling.
    auto flames = slime->BuffFactory->GetBuff<BurningBuff>()->Effect();
    slime->BuffFactory->AddBuff(
        std::make_shared<DeControlStateBuff>(5, *slime, DeControlStateEnum::HitBack, [&] { ++endActions; }));
    slime->BuffFactory->AddBuff(
        std::make_shared<CheckOnGroundBuff>(*slime, 1, nullptr, nullptr, [&] { ++endActions; }));
    // Model and skin are taken before the recycling, which parts the role from its model; the
    // model lives on in the pool, so both can still be looked at.
    engine::GameObject& model = *slime->GO;
    engine::Material& skin = slime->Skin();
    ASSERT_TRUE(skin.IsKeywordEnabled("_VFX_FIRE"));

    slime->Recycle();
    // Neither the hold nor the landing watch may run its end action, since by then there is no
    // role left to act on.
    EXPECT_EQ(endActions, 0);
    EXPECT_FALSE(slime->ControlState->IsLoseControl());
    EXPECT_FALSE(skin.IsKeywordEnabled("_VFX_FIRE"));
    EXPECT_FALSE(skin.IsKeywordEnabled("_VFX_ICE"));
    // The slow had the animator at 0.6; left like that, the next role on this model would move too
    // slowly.
    EXPECT_FLOAT_EQ(model.GetComponent<engine::Animator>()->Speed(), 1) << "back to its own pace";
    EXPECT_FALSE(flames->ActiveSelf());
    EXPECT_FALSE(flames->GetTransform().IsChildOf(model.GetTransform())) << "the flames left the model";
    EXPECT_EQ(ParticleService::Instance().LoopParticleCount(), 0u);

    // The next role on that model starts untinted.
    auto next = MakeSlime();
    // The pool hands the same model out again, so anything left on it would show on this role.
    EXPECT_EQ(&*next->GO, &model);
    EXPECT_TRUE(next->Skin().IsKeywordEnabled("_VFX_NONE"));
}

TEST_F(BuffKindsTest, TheLandingWatchEndsOnceTheBodyFallsAsFastAsItRose) {
    auto slime = MakeSlime();
    // Without drag the body comes back down as fast as it went up, which is the very moment the
    // watch waits for.
    slime->Rigidbody->SetDrag(0);
    slime->Rigidbody->SetVelocity(engine::Vec3(0, 22.5f, 0));
    int landed = 0;
    float speedAtEnd = 0;
    auto watch = std::make_shared<CheckOnGroundBuff>(*slime, 1, nullptr, nullptr, [&] {
        ++landed;
        speedAtEnd = slime->Rigidbody->Velocity().y;
    });
    // The watch takes the upward speed from the body when it is made, so the velocity has to be
    // set before that.
    EXPECT_FLOAT_EQ(watch->StartSpeedY(), 22.5f);
    slime->BuffFactory->AddBuff(watch);
    // The frame limit keeps a watch that fails to end from hanging the test.
    for (int i = 0; i < 60 && landed == 0; ++i)
        Step(*slime);
    EXPECT_EQ(landed, 1);
    EXPECT_LE(speedAtEnd, -22.5f);
    // The lower bound comes to about -27.8, so the watch may be at most a little late.
    EXPECT_GT(speedAtEnd, -22.5f - 2 * 80 / 30.0f) << "ended in the frame it got there";

    // A body at rest ends it at once.
    slime->Rigidbody->SetVelocity(engine::Vec3(0));
    // With a start speed of 0 the condition holds from the beginning, and with gravity off nothing
    // else could bring it about.
    slime->Rigidbody->SetUseGravity(false);
    slime->BuffFactory->AddBuff(
        std::make_shared<CheckOnGroundBuff>(*slime, 1, nullptr, nullptr, [&] { ++landed; }));
    slime->BuffFactory->Update(0.1f);
    EXPECT_EQ(landed, 2);
}

TEST_F(BuffKindsTest, PushesJumpsAndSinkingMoveTheRoleAtItsPace) {
    auto slime = MakeSlime();
    slime->Rigidbody->SetUseGravity(false);
    slime->Transform->SetPosition({50, 0, 50});
    // Half pace, so the push has to cover half the distance in the same number of frames.
    slime->ChangeAiScale(0.5f);
    int pushes = 0;
    slime->BuffFactory->AddBuff(std::make_shared<HitBack>(
        *slime, engine::Vec3(1, 0, 0), 12, 0, 0.5f, nullptr, [&] { ++pushes; }, nullptr));
    for (int i = 0; i < 10; ++i)
        Step(*slime);
    // The callback runs once for every step of the push.
    EXPECT_EQ(pushes, 10);
    // Ten frames of 1/30 at speed 12 and half pace move the role by 10 * 12 * 0.5 / 30 = 2, from
    // 50 to 52.
    EXPECT_NEAR(slime->Transform->Position().x, 50 + 10 * 12 * 0.5f / 30, 0.01f);

    slime->ResetAiScale();
    const engine::Vec3 start = slime->Transform->Position();
    // Follows the top of the arc, which has to be caught on the way because the role is back down
    // when the loop ends.
    float highest = start.y;
    auto jump = std::make_shared<JumpBuff>(*slime, engine::Vec3(0, 10, 3), 40, 0, nullptr, nullptr, nullptr);
    slime->BuffFactory->AddBuff(jump);
    int frames = 0;
    // Waits for the whole list to empty. The push went along x, so the checks below look at height
    // and z alone.
    while (slime->BuffFactory->Count() > 0 && frames < 60) {
        Step(*slime);
        highest = std::max(highest, slime->Transform->Position().y);
        ++frames;
    }
    // Rising at 10 and slowed by 40, the jump takes 0.25 up and 0.25 down, which is 15 frames.
    EXPECT_NEAR(frames, 2 * 10 / 40.0f * 30, 2) << "up and down again";
    // The top of such an arc is 10 * 10 / 80 = 1.25; the tolerance allows for moving in whole
    // frames.
    EXPECT_NEAR(highest - start.y, 10 * 10 / (2 * 40.0f), 0.3f);
    EXPECT_NEAR(slime->Transform->Position().y, start.y, 0.4f);
    EXPECT_GT(slime->Transform->Position().z, start.z + 1);

    // A dead monster sinks for its time, then is recycled once.
    const float before = slime->Transform->Position().y;
    slime->BuffFactory->AddBuff(std::make_shared<MonsterDieDownBuff>(0, 1, slime));
    // Taken before the sinking ends, because the role has let go of its model by then.
    engine::GameObject& model = *slime->GO;
    // Stops as soon as the role has lost its model, or after 45 frames if that does not happen.
    for (int i = 0; i < 45 && slime->GO; ++i)
        Step(*slime);
    EXPECT_FALSE(slime->GO) << "recycled at the end";
    EXPECT_NEAR(model.GetTransform().Position().y, before - 1, 0.1f);
    // Two roles are made in a row on purpose: a model handed back twice would be given to both of
    // them.
    auto next = MakeSlime();
    auto another = MakeSlime();
    EXPECT_NE(&*next->GO, &*another->GO) << "the model was parked once, not twice";
}

}  // namespace
