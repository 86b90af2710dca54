/*
 * Drives the asset helper from request to result on a fake network and a private data folder: a
 * picture download that becomes a sprite and a cached png, and the lookup of built-in resources.
 * SetUp redirects the data folder, plugs in the transport and lets the HTTP client step with the
 * frame. DownloadSprite then turns the callback-style download into a plain return value by
 * running frames. The tests tell a network read from a cache read by the length of the transport's
 * request list.
 */
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "AssetFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/host/Device.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "game/frame/Define.h"
#include "game/frame/assets/ResourcesHelper.h"
#include "game/frame/assets/ResourcesService.h"

using engine::BundleWriter;
using engine::EntryType;
using game::ResourcesHelper;

namespace {

constexpr const char* PictureUrl = "https://cdn.test/art/pic.png";

/// A data folder of its own, a fake network that serves one picture, and a host for the download routine.
class HelperTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        // The facts are read, changed and written back whole, so only the data folder differs and
        // the cache files checked below land under the test's own folder.
        engine::DeviceFacts facts = engine::Device::Facts();
        facts.DataFolder = _folder / "data";
        engine::Device::SetFacts(facts);
        Network = std::make_shared<engine::FakeHttpTransport>();
        // Two by three pixels at four bytes each make the 24 bytes; the unequal sides would expose
        // a swapped width and height.
        const auto png =
            engine::BundleCodec::EncodePng(engine::ImageData{2, 3, std::vector<uint8_t>(24, 90)});
        Network->Answer(PictureUrl, 200, std::string(png.begin(), png.end()));
        engine::HttpClient::Instance().SetTransport(Network);
        // Stepping the client inside the frame is what lets the Frame() calls in DownloadSprite
        // move a transfer on.
        engine::Runtime::Get().AddSystem(engine::Phase::Loads, 1,
                                         [] { engine::HttpClient::Instance().Step(); });
        auto& object = engine::Runtime::Get().CreateObject("Host");
        Host = &object.AddComponent<game::ResourcesService>();
    }
    void TearDown() override {
        // The client is a singleton that outlives the fixture, so it lets go of the fake transport
        // first.
        engine::HttpClient::Instance().SetTransport(nullptr);
        AssetFixture::TearDown();
    }
    // Runs at most ten frames and stops early once the callback has run. The flag is kept apart
    // from the sprite because a failed download also calls back, with null: only the flag tells
    // that from a callback that never came.
    std::shared_ptr<const engine::Sprite> DownloadSprite(const std::string& id) {
        std::shared_ptr<const engine::Sprite> got;
        bool called = false;
        ResourcesHelper::DownLoad(
            *Host, PictureUrl, id,
            ResourcesHelper::SpriteCallback([&](std::shared_ptr<const engine::Sprite> s) {
                got = std::move(s);
                called = true;
            }));
        for (int i = 0; i < 10 && !called; ++i)
            Frame();
        EXPECT_TRUE(called);
        return got;
    }

    std::shared_ptr<engine::FakeHttpTransport> Network;
    engine::Component* Host = nullptr;
};

}  // namespace

TEST_F(HelperTest, DownloadsOnceThenReadsTheCachedCopy) {
    auto sprite = DownloadSprite("hero7");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Width, 2);
    EXPECT_EQ(sprite->Height, 3);
    EXPECT_EQ(sprite->Pivot, engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(std::filesystem::exists(_folder / "data" / "Cache" / "png" / "hero7.png"));
    EXPECT_EQ(Network->Requested().size(), 1u);

    auto again = DownloadSprite("hero7");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Height, 3);
    EXPECT_EQ(Network->Requested().size(), 1u) << "the cached copy is read instead";
}

TEST_F(HelperTest, FailuresGiveNothingAndKeepNoCopy) {
    Network->Forget(PictureUrl);
    EXPECT_FALSE(DownloadSprite("hero8"));
    EXPECT_FALSE(std::filesystem::exists(_folder / "data" / "Cache" / "png" / "hero8.png"));

    // Earlier requests may already be listed, so the refusal is proved by an unchanged count, not
    // by zero.
    const size_t asked = Network->Requested().size();
    ResourcesHelper::DownLoad(*Host, PictureUrl, "../../escape",
                              ResourcesHelper::SpriteCallback([](auto) {}));
    Frame();
    EXPECT_EQ(Network->Requested().size(), asked) << "a name that leaves the cache folder is refused";
    EXPECT_TRUE(Logged("error: bad cache name for " + std::string(PictureUrl)));
}

TEST_F(HelperTest, BuiltInResourcesArePooledAndMissingOnesThrow) {
    BundleWriter w;
    w.AddText("Effects/Glow", EntryType::Json, R"({"name": "Glow"})");
    Write("resources", w);
    auto* resources = game::ResourcesService::Instance();
    auto glow = resources->GetObjFromResourcesPool("Glow", "Effects/Glow");
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->Name(), "Glow@Effects/Glow");
    EXPECT_EQ(glow->GetTransform().Parent(), &game::Define::Root().GetTransform());
    EXPECT_TRUE(ResourcesHelper::Load("Effects/Glow"));

    auto made = ResourcesHelper::GetAsset("Effects/Glow", nullptr);
    EXPECT_EQ(made->GetTransform().Parent(), &game::Define::Root().GetTransform());
    try {
        ResourcesHelper::GetAsset("Nope", nullptr);
        // Reached only when GetAsset returns normally; without it a lookup that did not throw
        // would pass unnoticed.
        ADD_FAILURE() << "no throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Prefabs Nope not found!");
    }
}
