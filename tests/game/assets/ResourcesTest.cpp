/*
 * Covers the resource service over small bundles written to disk for each test: queued and direct
 * loading, lookups with their errors, pooled instances, unloading and sprites from atlases. The
 * fixture's Effects and Atlas build the bundle contents, and Write puts them under a file name
 * that the service then finds whatever the case of the requested name. Queued loads move on only
 * as frames run, while direct loads and pool requests give their result at once. The captured log
 * lines are shared by the tests that check errors, which clear them before the calls they measure.
 */
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "AssetFixture.h"
#include "engine/core/Transform.h"
#include "game/frame/Define.h"
#include "game/frame/assets/AltasServices.h"
#include "game/frame/assets/AssetsBundles.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/assets/ResourcesService.h"

using engine::BundleWriter;
using engine::EntryType;
using game::ResourcesService;

namespace {

/// A resource service on an object of the first scene, over bundles written into the data folder.
class ResourcesTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        Service = &engine::Runtime::Get().CreateObject("ResourcesService").AddComponent<ResourcesService>();
    }

    // One content serves several bundle names. The entry "herocommom" matches the bundle of that
    // name, so it is that bundle's main object, found when no asset name is given. The table entry
    // has no game object form and serves the typed lookups.
    static BundleWriter Effects() {
        BundleWriter w;
        w.AddText("herocommom", EntryType::Json, R"({"name": "herocommom"})");
        w.AddText("Role_attack_hit", EntryType::Json,
                  R"({"name": "Role_attack_hit", "position": [0, 1, 0]})");
        w.AddText("Numbers", EntryType::Table, R"([{"Id": 1}])");
        return w;
    }
    // Builds a one-sprite atlas. The page is 4 by 4 pixels at four bytes each, hence 64 bytes, and
    // it must be stored under the same ".page0" name that the atlas text refers to. x shifts the
    // sprite's one-pixel rectangle and has to stay within 0 to 3 to lie on the page.
    static BundleWriter Atlas(const std::string& atlas, const std::string& sprite, int x) {
        BundleWriter w;
        w.AddImage(atlas + ".page0", engine::ImageData{4, 4, std::vector<uint8_t>(64, 0)});
        w.AddText(atlas, EntryType::Atlas,
                  R"({"pages": [")" + atlas + R"(.page0"], "sprites": [{"name": ")" + sprite +
                      R"(", "page": 0, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "rect": [)" +
                      std::to_string(x) + R"(, 0, 1, 1]}]})");
        return w;
    }

    ResourcesService* Service = nullptr;
};

}  // namespace

TEST(AssetsBundles, NamesFilesAndMainObjects) {
    EXPECT_EQ(game::BundleName(game::AssetsBundles::HeroCommom), "HeroCommom");
    EXPECT_EQ(game::BundleFileName(game::AssetsBundles::LeiSkill), "leiskill");
    // Pins the number behind the enumerator, so inserting or reordering entries before it shows up
    // here.
    EXPECT_EQ(static_cast<int>(game::AssetsBundles::LeiSkill), 12);
    EXPECT_EQ(game::MainObjectName("Config"), "config");
    // The name is cut at its first dot, not its last, and lowered: "Map.Tiles.ab" gives "map" and
    // not "map.tiles".
    EXPECT_EQ(game::MainObjectName("Map.Tiles.ab"), "map");
}

TEST_F(ResourcesTest, QueuedLoadsCompleteOneAFrame) {
    Write("sounds", Effects());
    Write("herocommom", Effects());
    int soundsDone = 0;
    auto first = Service->LoadBundleAsync("Sounds");
    // Setting the callback after the call is early enough, because the load completes in a later
    // frame and not inside LoadBundleAsync.
    first->onComplete = [&] { ++soundsDone; };
    EXPECT_EQ(Service->LoadBundleAsync("sounds"), first) << "one entry for one bundle";
    Service->LoadBundleAsync("HeroCommom");
    EXPECT_FALSE(ResourcesService::asyncLoadCompleted);
    // Three requests were made, but the two for sounds share an entry, which leaves two pending.
    EXPECT_EQ(Service->PendingLoads(), 2u);

    Frame();  // both files may be read by now; only one completes
    EXPECT_EQ(soundsDone, 1);
    EXPECT_TRUE(Service->IsABLoaded("SOUNDS"));
    EXPECT_FALSE(Service->IsABLoaded("herocommom"));
    EXPECT_FALSE(ResourcesService::asyncLoadCompleted);
    Frame();
    EXPECT_TRUE(Service->IsABLoaded("HeroCommom"));
    EXPECT_TRUE(ResourcesService::asyncLoadCompleted);

    // Already cached: completes on the next frame without reading the file again.
    std::filesystem::remove(_folder / "sounds");
    auto cached = Service->LoadBundleAsync("Sounds");
    EXPECT_TRUE(cached->isCached);
    // A request for a cached bundle does not turn the flag back to false, although its callback
    // still waits for the next frame.
    EXPECT_TRUE(ResourcesService::asyncLoadCompleted);
    bool ran = false;
    cached->onComplete = [&] { ran = true; };
    Frame();
    EXPECT_TRUE(ran);
    EXPECT_EQ(Service->PendingLoads(), 0u);
}

TEST_F(ResourcesTest, LookupsAndTheirErrors) {
    Write("herocommom", Effects());
    EXPECT_THROW(Service->GetAsset("HeroCommom"), std::runtime_error);
    try {
        Service->GetAsset("HeroCommom", "Thing");
    } catch (const std::runtime_error& error) {
        // Both names appear lowered in the message: "HeroCommom" and "Thing" were asked for.
        EXPECT_STREQ(error.what(), "not found asset: herocommom thing");
    }
    Service->LoadBundle("HeroCommom");
    EXPECT_EQ(Service->GetAsset("HEROCOMMOM")->Name, "herocommom");
    // The list keeps the order in which the entries were added and their original case, unlike the
    // lookups, which ignore case.
    EXPECT_EQ(Service->GetAllAsset("HeroCommom"),
              (std::vector<std::string>{"herocommom", "Role_attack_hit", "Numbers"}));
    EXPECT_TRUE(Service->GetAsset<nlohmann::ordered_json>("Numbers", "HeroCommom"));

    // Drops earlier output so that the exact comparison below sees just the two failed lookups.
    Lines.clear();
    EXPECT_FALSE(Service->GetAsset<engine::MeshData>("Numbers", "HeroCommom")) << "another type";
    EXPECT_FALSE(Service->GetObjFromBundlePool("Missing", "HeroCommom"));
    EXPECT_EQ(Lines, (std::vector<std::string>{"error: Numbers not in HeroCommom",
                                               "error: Missing not in HeroCommom"}));
    // A failed request must not register a pool under its name, or later requests would find a
    // pool with nothing behind it.
    EXPECT_FALSE(game::ObjectPoolHelper::Instance().HasPool("Missing@HeroCommom"));
}

TEST_F(ResourcesTest, PooledInstancesAreNamedAndReused) {
    Write("herocommom", Effects());
    auto hit = Service->GetObjFromBundlePool("Role_attack_hit", "HeroCommom", engine::Vec3(4, 0, 0));
    ASSERT_TRUE(hit) << "the bundle is loaded on demand";
    EXPECT_EQ(hit->Name(), "Role_attack_hit@HeroCommom");
    EXPECT_EQ(hit->GetTransform().Parent(), &game::Define::Root().GetTransform());
    EXPECT_EQ(hit->GetTransform().Position(), engine::Vec3(4, 0, 0));

    // The instance carries its pool's name, asset then "@" then bundle, which is the key it was
    // popped under. Popping it again must also undo the parking: it becomes active and moves back
    // from the pool's root to the game's.
    game::ObjectPoolHelper::Instance().Push(hit);
    auto again = Service->GetObjFromBundlePool("Role_attack_hit", "HeroCommom");
    EXPECT_EQ(again, hit);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->GetTransform().Parent(), &game::Define::Root().GetTransform());
    // The one instance is in use again, so this request makes a second object with the same name.
    auto other = Service->GetObjFromBundlePool("Role_attack_hit", "HeroCommom");
    EXPECT_NE(other, hit);
    EXPECT_EQ(other->Name(), "Role_attack_hit@HeroCommom");
}

TEST_F(ResourcesTest, UnloadDropsOnlyTheNamedBundleAndItsCache) {
    Write("herocommom", Effects());
    Write("sounds", Effects());
    Service->LoadBundle("Sounds");
    Service->LoadBundle("HeroCommom");
    auto made = Service->GetGameObject("HeroCommom", "Role_attack_hit");
    ASSERT_TRUE(made);
    // The single instance made above is what the count of 1 stands for.
    EXPECT_EQ(Service->abInfos().at("herocommom").refCount, 1);

    Service->UnloadBundle("Sounds");  // a bundle with no instances out goes at once, alone
    EXPECT_FALSE(Service->IsABLoaded("sounds"));
    EXPECT_THROW(Service->GetAsset("sounds"), std::runtime_error);
    EXPECT_FALSE(engine::AssetService::IsLoaded("sounds"));
    EXPECT_TRUE(Service->IsABLoaded("herocommom"));
    EXPECT_TRUE(engine::AssetService::IsLoaded("herocommom"));

    // The instance made above is still held here, and the service drops its entry for the bundle
    // all the same.
    Service->UnloadBundle("HeroCommom");
    EXPECT_FALSE(Service->IsABLoaded("herocommom"));
    auto reloaded = Service->LoadBundleAsync("HeroCommom");
    EXPECT_FALSE(reloaded->isCached) << "an unloaded bundle is read again";
}

TEST_F(ResourcesTest, SpritesAreCachedByBundleAtlasAndName) {
    // Both atlases call their sprite "Ring", so a cache keyed by sprite name alone would return
    // the first one for both.
    Write("indicators", Atlas("Indicators", "Ring", 0));
    Write("marks", Atlas("Marks", "Ring", 2));
    Write("herocommom", Effects());
    auto& atlases = game::AltasServices::Instance();
    auto ring = atlases.GetSprite("Ring", "Indicators", "Indicators");
    auto other = atlases.GetSprite("Ring", "Marks", "Marks");
    ASSERT_TRUE(ring) << ::testing::PrintToString(Lines);
    ASSERT_TRUE(other);
    EXPECT_NE(ring, other) << "two atlases with one sprite name each give their own";
    // Other casing of bundle and atlas must lead to the same cache entry, hence the very same
    // sprite pointer.
    EXPECT_EQ(atlases.GetSprite("Ring", "indicators", "INDICATORS"), ring);

    Lines.clear();
    EXPECT_FALSE(atlases.GetSprite("Cross", "Indicators", "Indicators"));
    EXPECT_TRUE(Lines.empty()) << "a sprite the atlas lacks is no error";
    // This bundle has no atlas entry, which is logged, whereas a sprite absent from an existing
    // atlas stays silent. The message says that the atlas has no Ring sprite.
    EXPECT_FALSE(atlases.GetSprite("Ring", "HeroCommom", "HeroCommom"));
    EXPECT_EQ(Lines, (std::vector<std::string>{"error: 图集中没有Ring精灵"}));
}
