/*
 * Checks asset bundles end to end: a test fills a BundleWriter, writes it into a scratch folder
 * and reads it back through AssetService, then compares values, pointers and the number of logged
 * lines. AssetService and the log are reached through static calls, so the fixture points both at
 * itself before a test and undoes that afterwards. One sample bundle is shared by several tests
 * under different names, which means a change to its content also changes what they expect. Beyond
 * the plain getters, the tests cover damaged files, queued loads, unloading, nested prefabs and
 * sliced sprites.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetService.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/ScratchFolder.h"

namespace fs = std::filesystem;
using engine::AssetService;
using engine::BundleWriter;
using engine::EntryType;
using Json = nlohmann::ordered_json;

namespace {

/// A fresh data folder for each test, with the log's warnings counted.
class AssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder =
            testsupport::ScratchFolder("norvane-assets");
        // A run that was stopped half-way may have left bundles here, so the folder is emptied
        // before it is made again.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        AssetService::SetDataFolder(_folder);
        engine::Log::SetEcho(false);
        // The listener holds `this`, so it has to be gone before the fixture is; TearDown clears
        // it first. Other log levels are ignored, and the prefix lets a test tell a warning from
        // an error.
        engine::Log::SetListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) Lines.emplace_back("warning: " + std::string(line));
            if (level == engine::LogLevel::Error) Lines.emplace_back("error: " + std::string(line));
        });
    }
    // A test that loads a bundle under a new name has to add that name to the list below, or the
    // bundle stays loaded for the next test in the same process. Few tests load all five, so
    // Unload must accept a name that isn't loaded.
    void TearDown() override {
        engine::Log::SetListener({});
        // CTest gives each test a process of its own; this keeps a run of the whole program honest too.
        for (const char* name : {"things", "a", "b", "doors", "parts"})
            AssetService::Unload(name);
        fs::remove_all(_folder);
    }

    // Puts the bundle where AssetService will look for it and returns its path, so that a test can
    // damage the file afterwards. A failed write is reported with the writer's message but doesn't
    // stop the test.
    fs::path Write(const std::string& name, const BundleWriter& writer) {
        const fs::path file = _folder / engine::BundleFormat::FileName(name);
        std::string error;
        EXPECT_TRUE(writer.Write(file, &error)) << error;
        return file;
    }

    // Builds one bundle with ten entries that cover every type the getters are tested on. Values
    // are picked to be told apart after a round trip: table ids out of order, a different colour
    // at each vertex, a bone index other than zero.
    static BundleWriter Sample() {
        BundleWriter w;
        w.AddText("Door", EntryType::Json, R"({"name": "Door", "children": [{"prefab": "Hinge"}]})");
        w.AddText("Hinge", EntryType::Json, R"({"name": "Hinge", "position": [1, 0, 0]})");
        w.AddText("ItemConfig", EntryType::Table, R"([{"Id": 3, "Name": "Gem"}, {"Id": 1, "Name": "Key"}])");
        engine::MeshData mesh;
        mesh.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh.Normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        mesh.Colors = {engine::Color::Hex(0xFF0000), engine::Color::Hex(0x00FF00),
                       engine::Color::Hex(0x0000FF)};
        mesh.BoneIndices = {{1, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}};
        mesh.BoneWeights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
        mesh.Indices = {0, 1, 2};
        mesh.BoneNames = {"Root", "Arm"};
        // The two poses differ, so swapping them or filling both with the identity would show.
        mesh.InverseBindPoses = {engine::Mat4(1), engine::Mat4(2)};
        mesh.ComputeBounds();
        w.AddMesh("Tri", mesh);
        engine::SkeletonData skeleton;
        skeleton.Names = {"Root", "Arm"};
        // -1 marks a bone without a parent; Arm refers to Root by its place in Names, which is 0.
        skeleton.Parents = {-1, 0};
        skeleton.Positions = {{0, 0, 0}, {0, 1, 0}};
        skeleton.Rotations = {engine::Quat(1, 0, 0, 0), engine::FromEuler({0, 90, 0})};
        w.AddSkeleton("Rig", skeleton);
        // Four bytes a pixel: 4 * 4 * 4 = 64. The one byte set below is the first of pixel (2, 1),
        // at (1 * 4 + 2) * 4 = 24, which is the corner where the Star rectangle starts.
        engine::ImageData page{4, 4, std::vector<uint8_t>(64, 0)};
        page.Pixels[(1 * 4 + 2) * 4 + 0] = 200;  // pixel (2, 1)
        w.AddImage("Icons.page0", page);
        w.AddText("Icons", EntryType::Atlas,
                  R"({"pages": ["Icons.page0"], "sprites": [{"name": "Star", "page": 0, "rect": [2, 1, 2, 3],
                      "pivot": [0.5, 0], "border": [1, 0, 1, 0]}]})");
        w.AddText("Body", EntryType::Font, R"({"family": "Sans", "path": "/fonts/sans.ttc", "face": 2})");
        w.AddText("toon.vert", EntryType::Shader, "void main() {}\n");
        w.Add("blob", EntryType::Raw, {1, 2, 3});
        return w;
    }

    std::vector<std::string> Lines;
    fs::path _folder;
};

TEST_F(AssetTest, EveryEntryTypeComesBackAsWritten) {
    Write("Things", Sample());
    // Written as "Things", loaded as "THINGS" and named "things": letter case must not matter in a
    // bundle's name.
    auto bundle = AssetService::LoadBundle("THINGS");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Name(), "things");
    // Keys keep the order in which they were added; sorted by name, "Body" would come first.
    EXPECT_EQ(bundle->Keys().front(), "Door");
    EXPECT_EQ(bundle->Keys().size(), 10u);

    auto table = AssetService::GetTable("Things", "ItemConfig");
    ASSERT_TRUE(table);
    EXPECT_EQ((*table)[0]["Id"], 3);  // authoring order, not id order
    EXPECT_EQ((*table)[1]["Name"], "Key");
    EXPECT_EQ((*AssetService::GetJson("things", "Door"))["name"], "Door");

    auto mesh = AssetService::GetMesh("Things", "Tri");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Positions[1], engine::Vec3(1, 0, 0));
    EXPECT_EQ(mesh->Colors[2], engine::Color::Hex(0x0000FF));
    EXPECT_EQ(mesh->BoneIndices[0].x, 1);
    EXPECT_EQ(mesh->BoneNames[1], "Arm");
    EXPECT_EQ(mesh->InverseBindPoses[1], engine::Mat4(2));
    EXPECT_EQ(mesh->BoundsMax, engine::Vec3(1, 1, 0));
    // Compares pointers, not contents: the second call has to hand out the very same object.
    EXPECT_EQ(AssetService::GetMesh("Things", "Tri"), mesh) << "decoded once, then cached";

    auto rig = AssetService::GetSkeleton("Things", "Rig");
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->Parents[1], 0);
    EXPECT_NEAR(rig->Rotations[1].y, engine::FromEuler({0, 90, 0}).y, 1e-6);

    auto star = AssetService::GetSprite("Things", "Icons", "Star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->Width, 2);
    EXPECT_EQ(star->Height, 3);
    EXPECT_EQ(star->Border, engine::Vec4(1, 0, 1, 0));
    EXPECT_EQ(star->Texture->Pixels[(1 * 4 + 2) * 4], 200);
    // The rectangle's corner over the page size: 2 / 4 = 0.5 and 1 / 4 = 0.25, with v counted from
    // row 0 and not flipped.
    EXPECT_EQ(star->UvMin(), engine::Vec2(0.5f, 0.25f));
    EXPECT_EQ(AssetService::GetSprite("Things", "Icons", "Star"), star);

    EXPECT_EQ(AssetService::GetFont("Things", "Body")->FaceIndex, 2);
    EXPECT_EQ(*AssetService::GetShader("Things", "toon.vert"), "void main() {}\n");
    EXPECT_EQ(*AssetService::GetBytes("Things", "blob"), (std::vector<uint8_t>{1, 2, 3}));
    // Nothing above may have logged a warning or an error, even where the values came back right.
    EXPECT_TRUE(Lines.empty());
}

TEST_F(AssetTest, DamagedFilesAreRefusedWhole) {
    const fs::path file = Write("Things", Sample());
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* What;
        std::string Bytes;
    };
    // One flipped bit leaves the length as it was, so a reader that compared only sizes would let
    // this file through.
    std::string flipped = whole;
    flipped[flipped.size() / 2] ^= 0x40;
    const std::vector<Case> cases{{"cut at the end", whole.substr(0, whole.size() - 1)},
                                  {"cut halfway", whole.substr(0, whole.size() / 2)},
                                  {"one byte changed", flipped},
                                  {"empty", ""}};
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before Open reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.Bytes;
        std::string error;
        EXPECT_FALSE(engine::Bundle::Open(file, &error)) << c.What;
        EXPECT_FALSE(error.empty()) << c.What;
    }
    // The loop leaves its last case, the empty file, in place, and that is what the service is
    // asked to load. It must log a single line naming the bundle and must not count the bundle as
    // loaded.
    Lines.clear();
    EXPECT_FALSE(AssetService::LoadBundle("Things"));
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_NE(Lines[0].find("things"), std::string::npos);
    EXPECT_FALSE(AssetService::IsLoaded("Things"));
}

TEST_F(AssetTest, MissingBundleOrKeyWarnsOnceAndGivesNull) {
    Write("Things", Sample());
    // No bundle was loaded beforehand: a getter loads what it needs, and here it finds no file.
    // The result is null with one warning, which repeats the name as the caller spelled it.
    EXPECT_FALSE(AssetService::GetMesh("Nowhere", "Tri"));
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_NE(Lines[0].find("warning: "), std::string::npos);
    EXPECT_NE(Lines[0].find("Nowhere"), std::string::npos);
    Lines.clear();
    EXPECT_FALSE(AssetService::GetMesh("Things", "Gone"));
    // The key exists, but as Json. It gets a line of its own, so the two failed calls make two.
    EXPECT_FALSE(AssetService::GetMesh("Things", "Door")) << "an entry of another type is not a mesh";
    ASSERT_EQ(Lines.size(), 2u);
    EXPECT_NE(Lines[0].find("Gone"), std::string::npos);
    Lines.clear();
    // Here the bundle and the atlas are both found and only the sprite's name is wrong, so the
    // message has to name the sprite.
    EXPECT_FALSE(AssetService::GetSprite("Things", "Icons", "Moon"));
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_NE(Lines[0].find("Moon"), std::string::npos);
}

TEST_F(AssetTest, QueuedLoadsCompleteOneAFrameInOrder) {
    Write("A", Sample());
    Write("B", Sample());
    // The callbacks write to this local by reference, so the queue has to be drained before the
    // test returns.
    std::vector<std::string> done;
    AssetService::LoadBundleAsync("A", [&](bool ok) { done.push_back(ok ? "a" : "a failed"); });
    AssetService::LoadBundleAsync("B", [&](bool ok) { done.push_back(ok ? "b" : "b failed"); });
    AssetService::LoadBundleAsync("a", [&](bool ok) { done.push_back(ok ? "a again" : "a failed"); });
    AssetService::LoadBundleAsync("Missing",
                                  [&](bool ok) { done.push_back(ok ? "missing" : "missing failed"); });
    // Four requests make three loads, since "A" and "a" are the same bundle. Nothing is loaded and
    // no callback runs until Update is called.
    EXPECT_EQ(AssetService::PendingCount(), 3u) << "asking twice for A queues one load";
    EXPECT_FALSE(AssetService::IsLoaded("A"));

    AssetService::Update();
    // One Update loads one bundle and then runs every callback waiting for it, in the order they
    // were added.
    EXPECT_EQ(done, (std::vector<std::string>{"a", "a again"}));
    EXPECT_TRUE(AssetService::IsLoaded("A"));
    EXPECT_FALSE(AssetService::IsLoaded("B"));
    AssetService::Update();
    EXPECT_TRUE(AssetService::IsLoaded("B"));
    // The third Update reaches the bundle that has no file. Its callback is still called, with
    // false, and one line is logged.
    Lines.clear();
    AssetService::Update();
    EXPECT_EQ(done.back(), "missing failed");
    EXPECT_EQ(Lines.size(), 1u);
    EXPECT_EQ(AssetService::PendingCount(), 0u);

    // A bundle already loaded completes on the next frame without touching its file.
    fs::remove(_folder / "a");
    AssetService::LoadBundleAsync("A", [&](bool ok) { done.push_back(ok ? "cached" : "cached failed"); });
    // Even a loaded bundle goes through the queue, so a caller can count on its callback not
    // running inside LoadBundleAsync.
    EXPECT_EQ(AssetService::PendingCount(), 1u);
    AssetService::Update();
    EXPECT_EQ(done.back(), "cached");
    AssetService::Update();  // an empty queue is no error
}

TEST_F(AssetTest, UnloadDropsOnlyThatBundleAndItsCache) {
    Write("A", Sample());
    Write("B", Sample());
    // These pointers are held to the end of the test. Besides showing that they outlive the
    // unload, that keeps their addresses in use, so a reloaded object can't match them by chance
    // in the last two checks.
    auto mesh = AssetService::GetMesh("A", "Tri");
    auto sprite = AssetService::GetSprite("A", "Icons", "Star");
    auto other = AssetService::GetMesh("B", "Tri");
    AssetService::Unload("a");
    EXPECT_FALSE(AssetService::IsLoaded("A"));
    EXPECT_TRUE(AssetService::IsLoaded("B"));
    EXPECT_EQ(AssetService::GetMesh("B", "Tri"), other);
    EXPECT_EQ(mesh->Positions.size(), 3u) << "what was handed out stays valid";
    EXPECT_EQ(sprite->Texture->Width, 4);
    EXPECT_NE(AssetService::GetMesh("A", "Tri"), mesh) << "a getter after an unload reads the file again";
    EXPECT_NE(AssetService::GetSprite("A", "Icons", "Star"), sprite);
}

// A prefab reference with a slash names another bundle, as "Parts/Bolt" does, while a bare one
// such as "Hinge" is looked up in the bundle of the prefab that holds it. Parts is never loaded by
// hand, so Instantiate has to fetch it. The "name" beside the reference replaces the prefab's own,
// which is why Bolt is found as LeftBolt yet keeps its scale of 2.
TEST_F(AssetTest, InstantiatesPrefabsWithNestedOnesFromAnyBundle) {
    BundleWriter doors = Sample();
    doors.AddText(
        "Gate", EntryType::Json,
        R"({"name": "Gate", "children": [{"prefab": "Parts/Bolt", "name": "LeftBolt"}, {"prefab": "Hinge"}]})");
    Write("Doors", doors);
    BundleWriter parts;
    parts.AddText("Bolt", EntryType::Json, R"({"name": "Bolt", "scale": [2, 2, 2]})");
    Write("Parts", parts);
    engine::Scene scene("Test");
    auto gate = AssetService::Instantiate("Doors", "Gate", scene);
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->Name(), "Gate");
    ASSERT_NE(scene.Find("Gate/LeftBolt"), nullptr);
    EXPECT_EQ(scene.Find("Gate/LeftBolt")->GetTransform().LocalScale(), engine::Vec3(2));
    ASSERT_NE(scene.Find("Gate/Hinge"), nullptr);
    Lines.clear();
    // An unknown prefab gives null and one logged line.
    EXPECT_FALSE(AssetService::Instantiate("Doors", "Window", scene));
    EXPECT_EQ(Lines.size(), 1u);
}

}  // namespace

TEST_F(AssetTest, SlicedSpritesKnowWhetherTheirMiddleIsClear) {
    // An 8 x 8 page: a frame whose ring of border pixels is opaque around a clear middle, and the same
    // frame with one visible pixel in the middle.
    engine::ImageData page{8, 8, std::vector<uint8_t>(8 * 8 * 4, 0)};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Columns 0 and 3 are the sides of the left frame, 4 and 7 those of the right one;
            // rows 0 and 3 close both. Only the alpha byte, at offset 3, is set.
            const bool ring = y == 0 || y == 3 || x == 0 || x == 3 || x == 4 || x == 7;
            if (ring) page.Pixels[(y * 8 + x) * 4 + 3] = 255;
        }
    }
    page.Pixels[(1 * 8 + 5) * 4 + 3] = 1;  // faint, but visible: inside the second frame
    BundleWriter w;
    w.AddImage("Frames.page0", page);
    // A border of 1 on each side of a 4 x 4 rectangle leaves a 2 x 2 middle. For Filled that is x
    // 5 to 6 and y 1 to 2, which contains the faint pixel at (5, 1). Plain is fully transparent
    // but has no border, so it must not count as hollow.
    w.AddText("Frames", EntryType::Atlas, R"({"pages": ["Frames.page0"], "sprites": [
        {"name": "Clear", "page": 0, "rect": [0, 0, 4, 4], "pivot": [0.5, 0.5], "border": [1, 1, 1, 1]},
        {"name": "Filled", "page": 0, "rect": [4, 0, 4, 4], "pivot": [0.5, 0.5], "border": [1, 1, 1, 1]},
        {"name": "Plain", "page": 0, "rect": [0, 4, 4, 4], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]}]})");
    Write("Parts", w);
    EXPECT_TRUE(AssetService::GetSprite("Parts", "Frames", "Clear")->HollowCentre);
    EXPECT_FALSE(AssetService::GetSprite("Parts", "Frames", "Filled")->HollowCentre);
    EXPECT_FALSE(AssetService::GetSprite("Parts", "Frames", "Plain")->HollowCentre) << "no slices, no middle";
}
