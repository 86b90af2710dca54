// Every monster of the tables on its real, cooked model: the rig's bones stand where the skeleton puts them,
// each shooting attack has its muzzle, and the animator plays every attack through its events, the warning
// before the blow and the blow before the end, the way the monster code will drive it.

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationEventRelay.h"
#include "engine/animation/Animator.h"
#include "engine/app/App.h"
#include "engine/assets/AssetService.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Renderers.h"
#include "game/actors/monster/ShootPoint.h"

namespace {

using Json = nlohmann::ordered_json;
// Run turns seconds into frames with this, so the waits below are right only while a simulated
// frame lasts a thirtieth of a second.
constexpr int FramesPerSecond = 30;

/// Writes down the events the monster's clips send, in order, as the monster's relay would hear them.
class Heard final : public engine::AnimationEventRelay {
public:
    std::vector<std::string> Names;
    void OnAnimationEvent(const engine::AnimationEvent& event) override { Names.push_back(event.Name); }
    /// The position of the first `name` at or after `from`, or -1.
    int Find(const std::string& name, int from = 0) const {
        // A negative start is raised to 0 before the cast, which would otherwise turn it into a
        // huge index. The -1 of a failed search can therefore be passed back in as `from`.
        for (size_t i = static_cast<size_t>(std::max(from, 0)); i < Names.size(); ++i) {
            if (Names[i] == name) return static_cast<int>(i);
        }
        return -1;
    }
};

// No monster code runs here: the test sets the animator's parameters by hand and reads back its
// states and the events it sent. One app serves the whole suite.
class MonsterModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::AppOptions options;
        options.Host.Offscreen = true;
        options.Host.SimulatedTime = true;
        options.DataFolder = NORVANE_COOKED_DATA;
        _app = new engine::App(options);
        _app->SetDrawing(false);
        engine::ClassRegistry::AddComponent<Heard>("Heard");
        // Must come before a model is instantiated: the muzzle check reads the ShootPoint
        // component from the model itself and doesn't add one.
        game::ShootPoint::Register();
    }
    static void TearDownTestSuite() {
        delete _app;
        _app = nullptr;
    }

    static const Json& Table(const char* name) {
        // Keeps each table alive for the rest of the program, so the row pointers that Row hands
        // out stay valid. A table that failed to load is asked for again on the next call.
        static std::map<std::string, std::shared_ptr<const Json>> kept;
        auto& table = kept[name];
        if (!table) table = engine::AssetService::GetTable("config", name);
        if (!table) throw std::runtime_error(std::string("no table ") + name);
        return *table;
    }
    static const Json* Row(const char* table, long long id) {
        for (const Json& row : Table(table)) {
            if (row["Id"].get<long long>() == id) return &row;
        }
        return nullptr;
    }
    static void Run(double seconds) {
        // The cast drops part frames: 3.5 seconds give 105 frames, 0.05 would give 1.
        for (int i = 0; i < static_cast<int>(seconds * FramesPerSecond); ++i)
            _app->Frame(false);
    }

    static engine::App* _app;
};

engine::App* MonsterModelTest::_app = nullptr;

/// The attack ids of a monster row by slot.
std::vector<long long> Attacks(const Json& monster) {
    std::vector<long long> ids;
    // The table stores the ids as strings. Their order must be kept, since an id's index is the
    // slot that names its trigger and finds its muzzle.
    for (const Json& entry : monster["AttackIds"])
        ids.push_back(std::stoll(entry.get<std::string>()));
    return ids;
}

TEST_F(MonsterModelTest, EveryMonsterStandsOnItsRigAndPlaysEachAttackThroughItsEvents) {
    int played = 0;
    for (const Json& monster : Table("MonsterDataConfig")) {
        const Json* model = Row("MonsterModelConfig", monster["ModelId"].get<long long>());
        ASSERT_NE(model, nullptr);
        const std::string bundle = (*model)["ModelAB"], name = (*model)["ModelName"];
        SCOPED_TRACE(name);
        auto made = engine::AssetService::Instantiate(bundle, name, engine::Runtime::Get().ActiveScene());
        ASSERT_TRUE(made);
        engine::GameObject& root = *made;
        auto* animator = root.GetComponentInChildren<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // Drops everything up to the first underscore, so a model "A_B" looks for
        // "models/B.skeleton". Without an underscore, npos + 1 wraps to 0 and the whole name is
        // used.
        auto rig = engine::AssetService::GetSkeleton(
            bundle, "models/" + name.substr(name.find('_') + 1) + ".skeleton");
        ASSERT_NE(rig, nullptr);
        for (size_t b = 0; b < rig->Names.size(); ++b) {
            engine::Transform* bone = root.GetTransform().FindDeep(rig->Names[b]);
            ASSERT_NE(bone, nullptr) << rig->Names[b];
            // FindDeep goes by name alone, so a skin object that shares a bone's name could be
            // returned in the bone's place.
            EXPECT_EQ(bone->Owner().GetComponent<engine::SkinnedMeshRenderer>(), nullptr)
                << rig->Names[b] << " must be a bone, not the skin";
            const std::string parent = rig->Parents[b] < 0 ? root.Name() : rig->Names[rig->Parents[b]];
            EXPECT_EQ(bone->Parent()->Owner().Name(), parent) << rig->Names[b];
        }
        // Sits on the animator's own object so that it hears the clips' events. It goes away with
        // the model, so the reference is dead after Destroy.
        auto& heard = animator->Owner().AddComponent<Heard>();
        Run(0.2);
        EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsTag("Idle"));

        const std::vector<long long> attacks = Attacks(monster);
        for (size_t slot = 0; slot < attacks.size(); ++slot) {
            const Json* attack = Row("AttackConfig", attacks[slot]);
            ASSERT_NE(attack, nullptr);
            const int kind = (*attack)["AttackType"].get<int>();
            SCOPED_TRACE(fmt::format("slot {} kind {}", slot, kind));
            // Find returns the first match, so events left over from the previous slot would pass
            // for this one's.
            heard.Names.clear();
            const std::string trigger = fmt::format("IsAttack_{}", slot);
            if (kind == 5 || kind == 7) {
                auto* muzzles = root.GetComponent<game::ShootPoint>();
                ASSERT_NE(muzzles, nullptr);
                ASSERT_NE(muzzles->Find(static_cast<int>(slot)), nullptr);
                EXPECT_TRUE(muzzles->Find(static_cast<int>(slot))->ShootPoint);
            }
            if (kind == 1) {  // a charge: the force phase, then the run, then the stop
                // The flags are set before the trigger so that they already hold when the animator
                // takes it. Lowering IsInForce then lets the run begin, and lowering IsRam lets it
                // stop and reach OnAttackEnd.
                animator->SetBool("IsAction", true);
                animator->SetBool("IsRam", true);
                animator->SetBool("IsInForce", true);
                animator->SetTrigger(trigger);
                Run(1.2);
                animator->SetBool("IsInForce", false);
                Run(0.8);
                EXPECT_EQ(animator->GetCurrentStateInfo(0).Name, "ChargeRun");
                animator->SetBool("IsRam", false);
                Run(1.0);
            } else if (kind == 2) {  // a defence: held while the attack runs
                animator->SetBool("IsAction", true);
                Run(0.5);
                EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsTag("IsAttack"));
                animator->SetBool("IsAction", false);
                Run(0.5);
                EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsTag("Idle"));
                // A defence is held by IsAction alone, with no trigger, so it skips the event
                // checks below and isn't counted in `played`.
                continue;
            } else if (kind == 3) {  // a fast run
                animator->SetBool("IsRun", true);
                Run(0.5);
                EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsTag("Move"));
                EXPECT_EQ(animator->GetCurrentStateInfo(0).Name, "Run");
                animator->SetBool("IsRun", false);
                Run(0.5);
                continue;
            } else if (kind == 4) {  // a flight: up, and circling until a dive starts
                animator->SetBool("IsAction", true);
                animator->SetTrigger(trigger);
                Run(1.5);
                EXPECT_GE(heard.Find("ChangeFlyState"), 0);
                EXPECT_FALSE(animator->GetCurrentStateInfo(0).IsTag("IsAttack")) << "a dive may be chosen";
                // IsAction stays true on purpose of the next slot: a dive has to start from the
                // circling state, and a later attack that reaches the end of the loop lowers the
                // flag.
                continue;
            } else {
                animator->SetTrigger(trigger);
                // The whole attack, OnAttackEnd included, has to fit into these 105 frames.
                Run(3.5);
            }
            const int end = heard.Find("OnAttackEnd");
            EXPECT_GE(end, 0);
            const bool shoots = kind == 5 || kind == 7;
            // A charge and a whirl strike from the attack's own update once they get going; a shot leaves on
            // its event.
            const int blow = shoots      ? heard.Find("ShootEvent")
                             : kind == 1 ? heard.Find("ChangeAttackMove")
                             : kind == 6 ? heard.Find("PlayLoopEffect")
                                         : heard.Find("AttackEvent");
            // A missing event gives -1, which is below any real index, so the order check alone
            // would pass without a blow. The warning needs its own check for the same reason.
            EXPECT_GE(blow, 0);
            EXPECT_LT(blow, end) << "the blow lands before the attack ends";
            if ((*attack)["WarningIndicator"].get<int>() == 1) {
                const int warning = heard.Find("ShowWarningIndicator");
                EXPECT_GE(warning, 0);
                EXPECT_LT(warning, blow) << "the warning shows before the blow";
            }
            // Ends a charge or a flight that still holds the flag; for the other attacks it is
            // already down.
            animator->SetBool("IsAction", false);
            Run(0.6);
            EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsTag("Idle") ||
                        animator->GetCurrentStateInfo(0).IsTag("Move"));
            ++played;
        }
        // Cleared so that a PlayAudio from an earlier attack can't stand in for the one expected
        // at death.
        heard.Names.clear();
        animator->SetBool("IsDie", true);
        Run(2);
        EXPECT_GE(heard.Find("DieEvent"), 0) << "the corpse may sink only after its death clip says so";
        EXPECT_GE(heard.Find("PlayAudio"), 0);
        engine::GameObject::Destroy(root);
    }
    // Keeps the test from passing on an empty or shrunken table. Defences, fast runs and flights
    // leave the loop early and don't count.
    EXPECT_GE(played, 15);
}

}  // namespace
