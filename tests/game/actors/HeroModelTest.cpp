/*
 * Builds dressed heroes through CombineSkinnedHelper on an off-screen engine and checks the merged
 * mesh, its materials and its lifetime, then the clips that move the rig. HeroModelTest starts the
 * app, tables and bundle and gathers log problems; HeroMovesTest builds on it with one packed hero
 * and a relay that turns clip events into strings. Its tests set animator parameters, run frames
 * until a state or tag is reached, then search the recorded events. Tables and bundle have to be
 * in place before a hero is created. The packing and HeroMonoBase tests run without the fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventRelay.h"
#include "engine/animation/Animator.h"
#include "engine/app/App.h"
#include "engine/assets/MeshData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderers.h"
#include "engine/scene/SceneRenderer.h"
#include "game/actors/hero/CombineSkinnedHelper.h"
#include "game/actors/hero/HeroEquipController.h"
#include "game/actors/hero/HeroMonoBase.h"
#include "game/config/ConfigService.h"
#include "game/config/EquipTables.h"
#include "game/config/ProgressTables.h"
#include "game/config/RoleTables.h"
#include "game/frame/assets/ResourcesService.h"
#include "tests/game/actors/RoleFixture.h"

using namespace game;

namespace {

/// The default look: helmet to shoes, then the training sword.
const std::vector<int> DefaultBody{102, 103, 104, 105, 106};
constexpr int DefaultWeapon = 101;
/// A full set of the best items and an element sword.
const std::vector<int> BestBody{11141, 11241, 11341, 11441, 11541};
constexpr int ThunderWeapon = 11022;

/// The engine on an off-screen host over the game's cooked content, with the resource service and the
/// tables, and the log's warnings and errors collected.
class HeroModelTest : public ::testing::Test {
protected:
    // The listener goes in before the app starts, so a warning raised while starting or while
    // reading tables also lands in Problems. The resource component must exist before Instance()
    // is used to load the hero bundle.
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::SetListener([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) Problems.emplace_back(line);
        });
        _app = roletest::OffscreenApp(NORVANE_COOKED_DATA);
        engine::Runtime::Get().CreateObject("Resources").AddComponent<ResourcesService>();
        ConfigService::sharedInstance().PreLoad();
        ResourcesService::Instance()->LoadBundle(CombineSkinnedHelper::HeroBundle);
    }
    // The listener captures this fixture, so it is cleared before the fixture dies, but after the
    // app is gone, which lets messages from the shutdown still reach Problems.
    void TearDown() override {
        ConfigService::sharedInstance().Clear();
        _app.reset();
        engine::Log::SetListener({});
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            _app->Frame(false);
    }
    // The merged renderer sits on the bone root itself, not on the model's top object. A hero
    // without a bone root gives null, which callers assert on before use.
    static engine::SkinnedMeshRenderer* Renderer(const HeroEquipController& hero) {
        return hero.Bone ? hero.Bone->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
    }
    // Counts through the whole model, so a part that kept its own renderer would push the number
    // above one. A model that is gone counts as zero.
    static size_t RendererCount(const HeroEquipController& hero) {
        return hero.GO ? hero.GO->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true).size() : 0;
    }
    // Matches any part of a collected line, so a test need not know the prefix the logger puts
    // around a message.
    bool Logged(const std::string& part) const {
        return std::any_of(Problems.begin(), Problems.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    engine::App& App() { return *_app; }

    std::vector<std::string> Problems;

private:
    std::unique_ptr<engine::App> _app;
};

// Compares the merged result with its sources: triangle counts, submesh split, materials, bone
// names and uvs are each traced back to the parts' own assets or the rig.
TEST_F(HeroModelTest, TheBattleHeroIsOneMeshOnTheRigWithTheBodyPackedAndTheWeaponApart) {
    auto hero = CombineSkinnedHelper::CreateHeroModel("Hero", DefaultBody, DefaultWeapon, true);
    ASSERT_TRUE(hero->GO);
    ASSERT_TRUE(hero->Bone);
    EXPECT_EQ(hero->Bone->Name(), "Bones");
    EXPECT_EQ(hero->Bone->GetTransform().Position(), engine::Vec3(0));

    // Every worn part and the sword are in the one mesh, drawn as two submeshes.
    engine::SkinnedMeshRenderer* renderer = Renderer(*hero);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(RendererCount(*hero), 1u) << "the parts left nothing of their own on the model";
    // The controller hands out weak references; locking here keeps the mesh alive for the checks
    // below, and the next comparison proves that the renderer draws this very object.
    auto data = hero->MeshData().lock();
    ASSERT_TRUE(data);
    EXPECT_EQ(data.get(), renderer->Data().get());
    // The expected total is summed from the unmerged part meshes, found through each item's table
    // row, so a part that was dropped or merged twice would show as a wrong count.
    size_t partTriangles = 0;
    for (int id : DefaultBody) {
        const auto* row = ConfigService::sharedInstance().Get<EquipConfig>(id);
        auto mesh = ResourcesService::Instance()->GetAsset<engine::MeshData>("parts/Body/" + row->ModelName,
                                                                             row->ABName);
        ASSERT_TRUE(mesh) << row->ModelName;
        partTriangles += mesh->TriangleCount();
    }
    auto sword = ResourcesService::Instance()->GetAsset<engine::MeshData>("parts/Weapons/Default_Weapon",
                                                                          "HeroCommom");
    ASSERT_TRUE(sword);
    EXPECT_EQ(data->TriangleCount(), partTriangles + sword->TriangleCount());
    // Five body parts share the packed material and collapse into submesh 0; the sword, with a
    // material of its own, has to follow as submesh 1. The material list below keeps the same
    // order.
    ASSERT_EQ(data->Submeshes.size(), 2u);
    EXPECT_EQ(data->Submeshes[1].Count, sword->Indices.size()) << "the sword is the second submesh";

    // The body's material is the model's own copy of CombineMaterial over the packed texture; the sword
    // keeps the parts' own material.
    ASSERT_EQ(renderer->Materials.size(), 2u);
    auto packed = hero->Texture().lock();
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->Width(), CombineSkinnedHelper::COMBINE_TEXTURE_MAX);
    EXPECT_EQ(renderer->Materials[0]->GetTexture(CombineSkinnedHelper::COMBINE_DIFFUSE_TEXTURE), packed);
    // Writing the packed texture into the shared material would show it on every model that uses
    // that material, so body slot 0 must differ from the shared one, while sword slot 1 must be
    // the shared one.
    auto shared = engine::RenderAssets::Get().MaterialOf("HeroCommom/CombineMaterial");
    EXPECT_NE(renderer->Materials[0], shared) << "a copy: the shared material keeps no hero's texture";
    EXPECT_EQ(renderer->Materials[1], engine::RenderAssets::Get().MaterialOf("HeroCommom/PartLit"));

    // Every bone the parts name is one of the rig's, found below "Bones".
    EXPECT_EQ(renderer->BoundBones(), data->BoneNames.size());
    for (const std::string& bone : data->BoneNames)
        EXPECT_NE(hero->Bone->GetTransform().FindDeep(bone), nullptr) << bone;

    // The body's uvs moved into the packed cells; the parts' own meshes keep theirs (they have none).
    ASSERT_EQ(data->Uvs.size(), data->Positions.size());
    // Packing scales each part's uvs into its cell, so a value outside 0 to 1 would sample beyond
    // the packed texture.
    for (const engine::Vec2& uv : data->Uvs) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
    }
    EXPECT_TRUE(sword->Uvs.empty());
    EXPECT_TRUE(Problems.empty()) << Problems.front();
}

// Holds nothing but weak references to the old dress and runs no frame between the changes, so
// each expiry shows that ChangeEquip itself let go of the resource instead of leaving it for a
// later frame.
TEST_F(HeroModelTest, RedressingKeepsOneRendererAndFreesTheFirstDressAtOnce) {
    auto hero = CombineSkinnedHelper::CreateHeroModel("Hero", DefaultBody, DefaultWeapon, true);
    std::weak_ptr<engine::GpuMesh> firstMesh = hero->Mesh();
    std::weak_ptr<engine::Texture> firstTexture = hero->Texture();
    ASSERT_FALSE(firstMesh.expired());
    ASSERT_FALSE(firstTexture.expired());

    // The last argument chooses packing. With false no texture is built, so the weak Texture() is
    // empty after the change, whereas the battle dress above had one.
    hero->ChangeEquip(BestBody, ThunderWeapon, false);
    EXPECT_TRUE(firstMesh.expired()) << "the battle dress's mesh went with the re-dress";
    EXPECT_TRUE(firstTexture.expired()) << "and so did its packed texture";
    EXPECT_TRUE(hero->Texture().expired()) << "a preview dress packs nothing";
    std::weak_ptr<engine::GpuMesh> secondMesh = hero->Mesh();

    hero->ChangeEquip(DefaultBody, DefaultWeapon, false);
    EXPECT_TRUE(secondMesh.expired());
    EXPECT_EQ(RendererCount(*hero), 1u);
    EXPECT_EQ(hero->EquipIds(), DefaultBody);

    // Unpacked, each part is its own submesh with its own material.
    engine::SkinnedMeshRenderer* renderer = Renderer(*hero);
    ASSERT_NE(renderer, nullptr);
    // Five body parts plus the weapon make six submeshes, and a material for each; packed, the
    // same dress has two.
    EXPECT_EQ(renderer->Data()->Submeshes.size(), DefaultBody.size() + 1);
    EXPECT_EQ(renderer->Materials.size(), DefaultBody.size() + 1);

    // The part objects were only sources: none is left once the frame ends.
    Frames(1);
    // The part objects are looked up by asset name plus bundle suffix. Names from both dresses are
    // checked, so leftovers of the first, the second or the third dressing would be found.
    for (const char* part : {"Default_Helmet", "Default_Weapon", "Helmet5"})
        EXPECT_EQ(engine::Runtime::Get().Find(std::string(part) + "@herocommom"), nullptr) << part;
}

// The weak references are declared outside the scope of the hero, so nothing in the test keeps the
// resources alive once that scope closes. Whatever is still reachable after the frames below is
// held by the engine.
TEST_F(HeroModelTest, TheMergedMeshAndTextureDieWithTheModel) {
    std::weak_ptr<engine::GpuMesh> mesh;
    std::weak_ptr<const engine::MeshData> data;
    std::weak_ptr<engine::Texture> texture;
    {
        auto hero = CombineSkinnedHelper::CreateHeroModel("Hero", DefaultBody, DefaultWeapon, true);
        mesh = hero->Mesh();
        data = hero->MeshData();
        texture = hero->Texture();
        // Drawing is switched on for one frame alone, which puts the mesh and texture through the
        // render queue; a queue that kept its entries would then show up as a resource that does
        // not expire.
        engine::SceneRenderer::Get().SetDrawing(true);
        Frames(1);  // drawn once, so the frame's queue has held them too
        engine::SceneRenderer::Get().SetDrawing(false);
        engine::GameObject::Destroy(*hero->GO);
        // The controller may outlive its model (a hero recycled later): it holds none of them.
    }
    Frames(2);
    EXPECT_TRUE(mesh.expired());
    EXPECT_TRUE(data.expired());
    EXPECT_TRUE(texture.expired());
}

TEST_F(HeroModelTest, TheBattleHeroLooksLitAndUntintedThroughThePackedTexture) {
    // The same dress once packed and once in the parts' own materials: the packed cells must be white, or
    // the battle hero would come out darker than the preview.
    auto packed = CombineSkinnedHelper::CreateHeroModel("Hero", DefaultBody, DefaultWeapon, true);
    auto own = CombineSkinnedHelper::CreateHeroModel("Hero", DefaultBody, DefaultWeapon, false);
    // The second hero stands at x 4 and the camera at x 2, midway between them, so both faces are
    // seen at mirrored angles and under matching conditions.
    own->GO->GetTransform().SetPosition({4, 0, 0});
    // Both turned to face the camera.
    packed->GO->GetTransform().SetEulerAngles({0, 180, 0});
    own->GO->GetTransform().SetEulerAngles({0, 180, 0});
    engine::GameObject& eye = engine::Runtime::Get().CreateObject("Eye");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.Background = engine::Color::Hex(0x000000);
    camera.FieldOfView = 40;
    eye.GetTransform().SetPosition({2, 9, -6.5});
    eye.GetTransform().SetEulerAngles({55, 0, 0});
    // One frame passes undrawn after everything is placed, then a single drawn frame supplies the
    // picture. The pixels are copied out before drawing is switched off again.
    Frames(1);
    engine::SceneRenderer::Get().SetDrawing(true);
    Frames(1);
    const std::vector<uint8_t> pixels = App().GetHost().ReadPixels();
    engine::SceneRenderer::Get().SetDrawing(false);
    const int width = App().GetHost().Width(), height = App().GetHost().Height();
    // The middle of each face, where the skin shows.
    auto face = [&](const HeroEquipController& hero) {
        const engine::Vec3 at =
            camera.WorldToScreenPoint(hero.GO->GetTransform().Position() + engine::Vec3(0, 2.2f, -0.6f));
        const int x = static_cast<int>(at.x), y = height - 1 - static_cast<int>(at.y);
        EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height);
        const size_t index = (static_cast<size_t>(y) * width + x) * 4;
        return std::array<int, 3>{pixels[index], pixels[index + 1], pixels[index + 2]};
    };
    const auto battle = face(*packed), preview = face(*own);
    // The comparison below would also pass if both heroes were equally dark, so this sets a floor
    // on the first channel by itself.
    EXPECT_GT(battle[0], 150) << "the skin is lit, not darkened by the packed texture";
    // The two heroes stand in different places, so their pixels need not be identical; a
    // difference of up to 12 steps per channel is accepted.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(battle[c], preview[c], 12) << "channel " << c;
}

// An id without a table row must cost that item alone: the problem is logged, and the other items
// and the weapon still produce a mesh with triangles.
TEST_F(HeroModelTest, AMissingItemIsAConfigurationErrorAndTheRestIsWorn) {
    auto hero = CombineSkinnedHelper::CreateHeroModel("Hero", {102, 99999, 106}, DefaultWeapon, true);
    EXPECT_TRUE(Logged("no EquipConfig row 99999"));
    engine::SkinnedMeshRenderer* renderer = Renderer(*hero);
    ASSERT_NE(renderer, nullptr);
    EXPECT_GT(renderer->Data()->TriangleCount(), 0u);
}

TEST_F(HeroModelTest, OnlyBonesTheRigHasAreCollected) {
    auto hero = CombineSkinnedHelper::CreateHeroModel("Hero", DefaultBody, DefaultWeapon, false);
    // The candidate bones are everything below the bone root; the root itself is left out.
    std::vector<engine::Transform*> rig;
    for (auto* transform : hero->Bone->GetComponentsInChildren<engine::Transform>(true))
        if (transform != &hero->Bone->GetTransform()) rig.push_back(transform);
    engine::GameObject& part = engine::Runtime::Get().CreateObject("Tailed");
    auto& smr = part.AddComponent<engine::SkinnedMeshRenderer>();
    auto mesh = std::make_shared<engine::MeshData>();
    // Three names go in and two bones come out. The missing one stands in the middle, so the test
    // also shows that the bones after it keep their order: Hips, then Head.
    mesh->BoneNames = {"Hips", "Tail", "Head"};
    // One bind pose per bone name keeps the hand-made mesh consistent; the GPU mesh stays null,
    // because this test never draws it.
    mesh->InverseBindPoses.assign(3, engine::Mat4(1));
    smr.SetMesh(nullptr, mesh);
    std::vector<engine::Transform*> bones;
    CombineSkinnedHelper::CollectBones(bones, smr, rig);
    ASSERT_EQ(bones.size(), 2u) << "the tail has no namesake on the hero";
    EXPECT_EQ(bones[0]->Owner().Name(), "Hips");
    EXPECT_EQ(bones[1]->Owner().Name(), "Head");
}

// Each cell holds its corner in x and y and its size in z and w. The counts cover full squares
// such as 9 as well as 2, 5 and 6, which do not fill a square grid evenly.
TEST(HeroPacking, CellsFillOneSquareWithoutOverlap) {
    for (size_t count : {1u, 2u, 5u, 6u, 9u}) {
        const auto rects = CombineSkinnedHelper::PackRects(count);
        ASSERT_EQ(rects.size(), count);
        for (size_t i = 0; i < count; ++i) {
            EXPECT_GE(rects[i].x, 0.0f);
            EXPECT_LE(rects[i].x + rects[i].z, 1.0f + 1e-6f);
            EXPECT_LE(rects[i].y + rects[i].w, 1.0f + 1e-6f);
            for (size_t j = 0; j < i; ++j) {
                // Two cells are apart when one ends before the other begins on either axis. The
                // small tolerance lets neighbours touch: a cell from 0 to 0.5 and one starting at
                // 0.5 count as apart despite rounding.
                const bool apart = rects[i].x >= rects[j].x + rects[j].z - 1e-6f ||
                                   rects[j].x >= rects[i].x + rects[i].z - 1e-6f ||
                                   rects[i].y >= rects[j].y + rects[j].w - 1e-6f ||
                                   rects[j].y >= rects[i].y + rects[i].w - 1e-6f;
                EXPECT_TRUE(apart) << count << ": cells " << i << " and " << j;
            }
        }
    }
    // An empty list is a valid answer for no parts, with no division by a zero grid size.
    EXPECT_TRUE(CombineSkinnedHelper::PackRects(0).empty());
}

// The link takes any config row at Init and checks its type when it is read: before Init it gives
// null, a hero row comes back, and a row of another type throws logic_error from GetConfig.
TEST(HeroMonoBaseTest, ReadsTheHerosRowAndRefusesAnother) {
    // No app runs here, so the test registers the components itself, and at the end shuts the
    // runtime down itself to leave no objects for the next test.
    engine::RegisterEngineComponents();
    engine::GameObject& model = engine::Runtime::Get().CreateObject("Model");
    auto& link = model.AddComponent<HeroMonoBase>();
    EXPECT_EQ(link.GetConfig(), nullptr);
    HeroDataConfig hero;
    hero.Id = 1000;
    link.Init(nullptr, hero, 7);
    ASSERT_NE(link.GetConfig(), nullptr);
    EXPECT_EQ(link.GetConfig()->Id, 1000);
    auto& wrong = engine::Runtime::Get().CreateObject("Other").AddComponent<HeroMonoBase>();
    EquipConfig item;
    wrong.Init(nullptr, item, 8);
    EXPECT_THROW(wrong.GetConfig(), std::logic_error);
    engine::Runtime::Get().Shutdown();
}

}  // namespace

namespace {

/// The hero's animator on its real clips, with a relay that writes down every event the clips send.
class HeroMovesTest : public HeroModelTest {
protected:
    // The base set-up comes first because building the hero needs the tables and the bundle. The
    // closing frame lets the animator settle in its starting state before a test sets parameters.
    void SetUp() override {
        HeroModelTest::SetUp();
        Hero = CombineSkinnedHelper::CreateHeroModel("Hero", DefaultBody, DefaultWeapon, true);
        Animator = Hero->GO->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(Animator, nullptr);
        auto& relay = Hero->GO->AddComponent<engine::AnimationEventRelay>();
        // Events with a number are stored as name, space and value, and those without as the bare
        // name, so a test asks for "AttackEvent 0" but for plain "PlayerRoll". The names are
        // string literals, so the captured pointers stay valid after the loop.
        for (const char* name : {"AttackEvent", "ForwardForceEvent", "PlayAudio", "SkillEvent",
                                 "PlayLoopEffect", "LockDirectionEvent", "PlayEffect"})
            relay.BindInt(name, [this, name](int value) {
                Events.push_back(std::string(name) + " " + std::to_string(value));
            });
        for (const char* name : {"PlayerMove", "PlayerRoll", "TurnToTarget", "AttackFLyEnd"})
            relay.BindVoid(name, [this, name] { Events.emplace_back(name); });
        Frames(1);
    }
    // Looks for the whole entry anywhere since set-up; the list is not cleared between phases, so
    // a hit says that the event came, not when.
    bool Heard(const std::string& event) const {
        return std::find(Events.begin(), Events.end(), event) != Events.end();
    }
    std::string Tag() const { return Animator->GetCurrentStateInfo(0).Tag; }
    std::string State() const { return Animator->GetCurrentStateInfo(0).Name; }
    /// Runs frames until the base layer is in a state of that tag; false after two seconds without.
    bool RunToTag(const std::string& tag) {
        // The tag is read before each step, so a state already reached costs no frame. Sixty
        // frames at 1/30 second make the two seconds, and the check after the loop covers the last
        // one.
        for (int i = 0; i < 60; ++i) {
            if (Tag() == tag) return true;
            Frames(1);
        }
        return Tag() == tag;
    }

    std::shared_ptr<HeroEquipController> Hero;
    engine::Animator* Animator = nullptr;
    std::vector<std::string> Events;
};

// Game code addresses parameters by name, so a renamed or retyped one would break it without a
// compile error. This list pins both.
TEST_F(HeroMovesTest, TheControllerDeclaresWhatTheHerosCodeSets) {
    const auto& controller = Animator->GetController();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->Relay, "HeroAnimatorEvent");
    const std::vector<std::pair<std::string, engine::ParameterType>> parameters{
        {"IsMove", engine::ParameterType::Bool},        {"Attack", engine::ParameterType::Trigger},
        {"Roll", engine::ParameterType::Trigger},       {"IsHit", engine::ParameterType::Trigger},
        {"IsUseKill", engine::ParameterType::Trigger},  {"SkillAniIndex", engine::ParameterType::Int},
        {"HitFly", engine::ParameterType::Bool},        {"WinIndex", engine::ParameterType::Int},
        {"FastAttack", engine::ParameterType::Trigger}, {"IsDie", engine::ParameterType::Bool},
        {"Resurgence", engine::ParameterType::Trigger}, {"Vertigo", engine::ParameterType::Trigger}};
    for (const auto& [name, type] : parameters) {
        const int index = controller->ParameterIndex(name);
        // A missing name gives a negative index. The assert has to stop the test here, since the
        // cast below would turn that index into a huge one.
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(controller->Parameters[static_cast<size_t>(index)].Type, type) << name;
    }
    EXPECT_GE(controller->StateIndex(0, "Idle"), 0);
    EXPECT_EQ(Tag(), "Idle");
    EXPECT_EQ(Animator->GetInteger("WinIndex"), -1) << "no victory pose until a level is won";
    // Every sound a clip asks for is a sound of the game.
    for (const auto& state : controller->Layers[0].States) {
        ASSERT_TRUE(state.Clip) << state.Name;
        // For PlayAudio the event's number is the id of a sound row, so a clip edited to use an
        // unknown id fails here with the state that plays it.
        for (const auto& event : state.Clip->Events) {
            if (event.Name == "PlayAudio") {
                EXPECT_NE(ConfigService::sharedInstance().TryGet<SoundConfig>(event.Int), nullptr)
                    << state.Name << " plays " << event.Int;
            }
        }
    }
}

// Each blow has two phases, tagged IsAttack and then AttackEnd. A new Attack trigger is set once
// AttackEnd is reached, which is where the chain accepts the next blow; without one the chain runs
// out into Idle.
TEST_F(HeroMovesTest, TheAttackChainHitsAtItsMarkedFramesAndSettles) {
    Animator->SetTrigger("Attack");
    ASSERT_TRUE(RunToTag("IsAttack"));
    EXPECT_EQ(State(), "Attack1");
    ASSERT_TRUE(RunToTag("AttackEnd"));
    EXPECT_TRUE(Heard("AttackEvent 0"));
    EXPECT_TRUE(Heard("PlayAudio 30001"));
    EXPECT_TRUE(Heard("PlayEffect 0"));
    EXPECT_TRUE(Heard("LockDirectionEvent 1"));
    // The next tap during the recovery goes on to the second blow, then the third.
    Animator->SetTrigger("Attack");
    ASSERT_TRUE(RunToTag("IsAttack"));
    EXPECT_EQ(State(), "Attack2");
    ASSERT_TRUE(RunToTag("AttackEnd"));
    Animator->SetTrigger("Attack");
    ASSERT_TRUE(RunToTag("IsAttack"));
    EXPECT_EQ(State(), "Attack3");
    ASSERT_TRUE(RunToTag("AttackEnd"));
    EXPECT_TRUE(Heard("AttackEvent 2"));
    // Left alone, the hero unlocks its facing and goes back to idle.
    ASSERT_TRUE(RunToTag("Idle"));
    EXPECT_TRUE(Heard("LockDirectionEvent 0"));
}

TEST_F(HeroMovesTest, DashRollCastsAndPosesPlayFromAnywhere) {
    // IsMove is a held value, not a trigger, so the hero keeps running until it is cleared further
    // down. Twenty frames, about two thirds of a second, leave time for a footstep.
    Animator->SetBool("IsMove", true);
    ASSERT_TRUE(RunToTag("Move"));
    Frames(20);
    EXPECT_TRUE(Heard("PlayerMove")) << "footsteps while running";

    Animator->SetTrigger("FastAttack");
    ASSERT_TRUE(RunToTag("IsFastAttack"));
    Frames(20);
    EXPECT_TRUE(Heard("ForwardForceEvent 3"));
    EXPECT_TRUE(Heard("AttackEvent 3")) << "the dash's blow is the fourth normal attack, row 2003";
    EXPECT_TRUE(Heard("PlayLoopEffect 3"));

    // Set while the dash is still under way, so the roll has to interrupt it within two frames.
    Animator->SetTrigger("Roll");
    Frames(2);
    EXPECT_EQ(State(), "Roll");
    EXPECT_TRUE(Heard("PlayerRoll"));

    // Running is switched off before the cast, so that the hero can come to rest in Idle
    // afterwards. The skill index is set ahead of the trigger, because the transition picks its
    // state by that number: 2 leads to Skill2.
    Animator->SetBool("IsMove", false);
    Animator->SetInteger("SkillAniIndex", 2);
    Animator->SetTrigger("IsUseKill");
    ASSERT_TRUE(RunToTag("IsInSkill"));
    EXPECT_EQ(State(), "Skill2");
    Frames(15);
    EXPECT_TRUE(Heard("SkillEvent 0"));
    ASSERT_TRUE(RunToTag("Idle"));

    Animator->SetInteger("WinIndex", 1);
    Frames(2);
    EXPECT_EQ(State(), "Win1");
    // The pose is held by the number itself, so it needs to go back to -1 before the hero can
    // return to Idle.
    Animator->SetInteger("WinIndex", -1);
    ASSERT_TRUE(RunToTag("Idle"));

    Animator->SetBool("HitFly", true);
    ASSERT_TRUE(RunToTag("Hit"));
    EXPECT_EQ(State(), "HitFly");
    // HitFly keeps the hero in the air while true; the end event is expected after it is cleared.
    Animator->SetBool("HitFly", false);
    Frames(10);
    EXPECT_TRUE(Heard("AttackFLyEnd"));

    // Death comes last, as nothing here brings the hero back for a further move.
    Animator->SetBool("IsDie", true);
    Frames(2);
    EXPECT_EQ(State(), "Die");
}

}  // namespace
