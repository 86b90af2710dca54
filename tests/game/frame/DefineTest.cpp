/*
 * Checks the shared definitions the game leans on: performance tiers, persistent root objects,
 * identity counters, layer masks and element names. Much of this state is static and outlives a
 * single test, so several expectations depend on being the first use in the process. The root
 * tests run against the engine runtime and shut it down afterwards, while the identity tests swap
 * the save for a counter in memory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/host/Device.h"
#include "game/frame/Define.h"
#include "game/frame/ElementHelper.h"
#include "game/frame/IdGenerate.h"
#include "game/frame/TagAndLayerHelper.h"

using game::Define;
using game::IdGenerate;

namespace {

constexpr double Frame = 1.0 / 30.0;

class Roots : public ::testing::Test {
protected:
    // Ends the runtime after each test so that roots made by one do not reach the next.
    void TearDown() override { engine::Runtime::Get().Shutdown(); }
};

/// The save's side of the identity counter, kept in memory here.
struct MemoryCounter final : game::IdCounterStore {
    int Value = 0;
    int LoadIdCounter() override { return Value; }
    void StoreIdCounter(int value) override { Value = value; }
};

}  // namespace

TEST(Performance, TiersFollowProcessorAndMemoryInMegabytes) {
    struct Case {
        int MHz, MB;
        bool Android;
        int Tier;
    };
    // Each row sits on or beside a threshold. The last two turn the Android flag off: at 1000 MHz
    // the tier still climbs from 2 to 3 between 2999 and 3000 MB, so a slow clock does not hold it
    // down there.
    const Case cases[] = {
        {3000, 8192, true, 3},                          // fast with more than 4 GB
        {3000, 4096, true, 2},                          // fast but only 4 GB
        {2400, 6144, true, 2},                          // middling with more than 3 GB
        {2400, 2048, true, 1},                          // 2 GB is too little for the middle tier
        {3000, 3072, true, 1}, {2200, 16384, true, 1},  // slow whatever the memory
        {0, 0, true, 1},       {1000, 2999, false, 2}, {1000, 3000, false, 3},
    };
    for (const Case& c : cases) {
        engine::DeviceFacts facts;
        facts.ProcessorMHz = c.MHz;
        facts.MemoryMB = c.MB;
        EXPECT_EQ(Define::PerformanceFor(facts, c.Android), c.Tier) << c.MHz << " MHz " << c.MB << " MB";
    }
    engine::DeviceFacts phone;
    phone.ProcessorMHz = 2800;
    phone.MemoryMB = 6144;
    // The facts must be in place before performance() is asked, since it takes no arguments. 2800
    // MHz with 6144 MB counts as fast with more than 4 GB, hence tier 3.
    engine::Device::SetFacts(phone);
    EXPECT_EQ(Define::performance(), 3);
    EXPECT_EQ(Define::QualityLevel(), 3);
    Define::SetQualityLevel(1);
    EXPECT_EQ(Define::QualityLevel(), 1);
}

TEST_F(Roots, EachRootIsOnePersistentObjectRemadeOnceDestroyed) {
    using Getter = engine::GameObject& (*)();
    const std::pair<Getter, const char*> roots[] = {
        {&Define::Root, "[Root]"},         {&Define::Sound, "[Sound]"},
        {&Define::Effect, "[Effect]"},     {&Define::Indicator, "[INDICATOR]"},
        {&Define::DorpItem, "[DORPITEM]"}, {&Define::UIRecycle, "[UIRecycle]"},
    };
    auto& runtime = engine::Runtime::Get();
    for (auto [get, name] : roots) {
        engine::GameObject& root = get();
        EXPECT_EQ(root.Name(), name);
        EXPECT_EQ(&root, &get());
        EXPECT_EQ(&root.GetScene(), &runtime.PersistentScene());
        // Destroy only marks the object and the frame below finishes the job. In between, the
        // getter must already refuse the marked root and answer with a new one.
        engine::GameObject::Destroy(root);
        EXPECT_NE(&get(), &root) << name;  // marked for destruction already counts as gone
        runtime.Frame(Frame);
        EXPECT_EQ(get().Name(), name);
    }
    // Shutdown takes the persistent scene's objects with it, so a getter has to notice that and
    // make its root again instead of returning a stale reference.
    runtime.Shutdown();
    EXPECT_EQ(Define::Root().Name(), "[Root]");
}

TEST(Ids, GameIdsCountFromOneForTheRun) {
    // Exact values hold only while nothing earlier in the process has drawn a game id.
    EXPECT_EQ(IdGenerate::GenerateGameId(), 1);
    EXPECT_EQ(IdGenerate::GenerateGameId(), 2);
    EXPECT_EQ(IdGenerate::GenerateGameId(), 3);
}

TEST(Ids, EquipmentIdentitiesContinueFromTheStoredCounterAndNeverRepeat) {
    auto store = std::make_shared<MemoryCounter>();
    store->Value = 41;  // the save knew identities up to 41
    // The test keeps its own share of the store so that it can read back what the generator wrote.
    IdGenerate::SetCounterStore(store);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        int id = IdGenerate::GenerateId();
        EXPECT_GT(id, 41);
        EXPECT_TRUE(seen.insert(id).second) << id;  // calls in the same instant never collide
    }
    // 41 + 1000 = 1041: the store holds the last identity handed out, so a later run that loads it
    // continues with 1042.
    EXPECT_EQ(store->Value, 1041);
    IdGenerate::ReserveUpTo(5000);  // an item loaded with a higher identity
    EXPECT_EQ(IdGenerate::GenerateId(), 5001);
    EXPECT_EQ(store->Value, 5001);
}

TEST(Ids, GuidsHaveTheStandardForm) {
    const std::string a = IdGenerate::GetOnlyIdWithGuidAndTime();
    const std::string b = IdGenerate::GetOnlyIdWithGuidAndTime();
    ASSERT_EQ(a.size(), 38u) << a;  // 36 characters, "-" and the first sequence number
    // In the pattern x stands for a lowercase hex digit and v for one of 8, 9, a or b; other
    // characters must match literally. The closing 1 requires this to be the first such id of the
    // process.
    const std::string pattern = "xxxxxxxx-xxxx-4xxx-vxxx-xxxxxxxxxxxx-1";
    for (size_t i = 0; i < a.size(); ++i) {
        const char c = a[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (pattern[i] == 'x')
            EXPECT_TRUE(hex) << a;
        else if (pattern[i] == 'v')
            EXPECT_NE(std::string("89ab").find(c), std::string::npos) << a;
        else
            EXPECT_EQ(c, pattern[i]) << a;
    }
    EXPECT_NE(a, b);
}

TEST(TagsAndLayers, MasksAndNames) {
    using game::TagAndLayerHelper;
    // Bit 9 is 512, and 41 gives the same mask because the shift count wraps at 32 (41 - 32 = 9).
    // 8704 is 8192 + 512, bits 13 and 9. As static_assert needs constants, these functions must
    // stay constexpr.
    static_assert(TagAndLayerHelper::OpenLayer(9) == 512);
    static_assert(TagAndLayerHelper::OpenLayer(41) == 512);
    static_assert(TagAndLayerHelper::GetOpenRoleLayer() == 8704);
    EXPECT_TRUE(TagAndLayerHelper::IsShadowTag("Hinder"));
    EXPECT_FALSE(TagAndLayerHelper::IsShadowTag("Ground"));
}

TEST(Elements, BallNamesAndRandomPicks) {
    EXPECT_EQ(game::ElementHelper::GetBallInABName(1001), "leiyuansu_eff");
    EXPECT_EQ(game::ElementHelper::GetBallInABName(1005), "fengyuansu_eff");
    EXPECT_EQ(game::ElementHelper::GetBallInABName(1000), "");
    EXPECT_EQ(game::ElementHelper::GetBallInABName(1009), "");
    // With even picks the chance that 200 draws miss one of five elements is about 2 in 10^19, so
    // the set comparison is stable without a fixed seed.
    std::set<int> picked;
    for (int i = 0; i < 200; ++i)
        picked.insert(game::ElementHelper::RandomElement());
    EXPECT_EQ(picked, (std::set<int>{1001, 1002, 1003, 1004, 1005}));
}
