/*
 * Writes a small content folder to a scratch directory, cooks it into bundles and checks the
 * outcome in three places: the returned result, the files on disk, and what AssetService loads
 * back. The fixture registers the record and component classes before the first test, then puts
 * the same good content down again for every test. A test changes that content by writing over
 * single files and cooking again, so an error can be traced to the file just written. Error texts
 * are compared with their path and line, so a change in the cook's wording shows up here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetService.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "tests/ScratchFolder.h"
#include "tools/cook/Cook.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// One column of each shape the table reader has to convert: whole numbers, a number list, a
// decimal, a text list, a vector and plain text. The names given to Visit are the column headers,
// so "Price" in a header is an unknown field.
struct ItemConfig {
    int Id = 0;
    int NameText = 0;
    std::vector<int> Rewards;
    float Weight = 0;
    std::vector<std::string> Tags;
    engine::Vec3 Offset{0};
    std::string Waves;
    void Fields(engine::FieldVisitor& v) {
        v.Visit("Id", Id);
        v.Visit("NameText", NameText);
        // Refers marks a visited field as an id that must exist elsewhere. A NameText of 3 fails
        // with no text "3", because LanguageConfig has rows 1 and 2 alone.
        v.Refers("NameText", "text");
        v.Visit("Rewards", Rewards);
        // The list is flat, id then count. In 20:3|10:1 the ids 20 and 10 exist, while the counts
        // 3 and 1 match no row and still pass, so the check has to step over the counts.
        v.Refers("Rewards", "table:ItemConfig");
        v.Visit("Weight", Weight);
        v.Visit("Tags", Tags);
        v.Visit("Offset", Offset);
        // Declared as text although the cell looks like JSON; the loaded value is expected to be
        // the cell's characters, not a parsed object.
        v.Visit("Waves", Waves);
    }
};

/// A record whose text list holds "id:count" pairs, as reward and attack lists do.
struct LootConfig {
    int Id = 0;
    std::vector<std::string> Loot;
    void Fields(engine::FieldVisitor& v) {
        v.Visit("Id", Id);
        v.Visit("Loot", Loot);
        v.Refers("Loot", "table:ItemConfig");
    }
};

/// A record that shows pictures of a UI package, by name within "Public" and by whole URL.
struct ShopConfig {
    int Id = 0;
    std::string Icon;
    std::string Picture;
    void Fields(engine::FieldVisitor& v) {
        v.Visit("Id", Id);
        v.Visit("Icon", Icon);
        v.Refers("Icon", "ui:Public");
        v.Visit("Picture", Picture);
        v.Refers("Picture", "ui");
    }
};

// Its ids are what fields marked "text" are checked against, so the good content needs rows 1 and
// 2 here for the items and the sign.
struct LanguageConfig {
    int Id = 0;
    std::string English;
    void Fields(engine::FieldVisitor& v) {
        v.Visit("Id", Id);
        v.Visit("English", English);
    }
};

/// A component whose fields name a text and an icon, so that prefab references are checked.
class Sign final : public engine::Component {
public:
    int Text = 0;
    std::string Icon;
    // The template sets 2, which differs from this default, so a lost template value could not
    // pass unnoticed.
    float Height = 1;
    void Fields(engine::FieldVisitor& v) override {
        v.Visit("Text", Text);
        v.Refers("Text", "text");
        v.Visit("Icon", Icon);
        v.Refers("Icon", "icon");
        v.Visit("Height", Height);
    }
};

// A red picture of 16 by 12 with a single blue column at its left edge. The blue channel alone
// then tells the edge from the middle, which is how the padding of the sprite page is tested.
const char* StarSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="12">
<rect x="0" y="0" width="16" height="12" fill="#ff0000"/><rect x="0" y="0" width="1" height="12" fill="#0000ff"/>
</svg>)";

/// Writes a small but complete content folder, cooks it and reads the result back.
class CookTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The record names must equal the table file
    // names without .tsv: tables/Recipe.tsv has no class registered for it and is reported as an
    // unknown record class.
    static void SetUpTestSuite() {
        engine::ClassRegistry::AddRecord<ItemConfig>("ItemConfig");
        engine::ClassRegistry::AddRecord<LanguageConfig>("LanguageConfig");
        engine::ClassRegistry::AddRecord<LootConfig>("LootConfig");
        engine::ClassRegistry::AddRecord<ShopConfig>("ShopConfig");
        engine::ClassRegistry::AddComponent<Sign>("Sign");
    }

    void SetUp() override {
        _root = testsupport::ScratchFolder("norvane-cook");
        // Clears what an interrupted run may have left. Old output would make bundles count as
        // unchanged, and stray content would add errors or bundles.
        fs::remove_all(_root);
        Good();
        engine::Log::SetEcho(false);
    }
    void TearDown() override { fs::remove_all(_root); }

    // Takes a path relative to the content folder and replaces the whole file, making its parent
    // folders first. Binary mode keeps line ends as written. The stream is a temporary, so the
    // file is closed when the statement ends and a following Run reads it complete.
    void Put(const std::string& path, const std::string& text) {
        const fs::path file = _root / "content" / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    // Writes the base content that must cook without errors. It overwrites its own files but
    // removes no others, so calling it again after SetUp changes nothing. The files depend on each
    // other: the sign needs text 1 and the Star picture, the post needs the Lamp prefab and the
    // Signpost template, and the material needs the toon shader.
    void Good() {
        // The doubled backslash puts the two characters \n in the cell, since a real line break
        // would end the row. The cook turns them into a line break.
        Put("tables/LanguageConfig.tsv", "Id\tEnglish\n1\tHello\\nthere\n2\tBye\n");
        // Row 10 refers to row 20 further down and to itself, so references can be checked only
        // once all ids are known. The #note column and the # line must be dropped, and row 20
        // leaves every optional cell empty to show the defaults.
        Put("tables/ItemConfig.tsv",
            "Id\tNameText\t#note\tRewards\tWeight\tTags\tOffset\tWaves\n"
            "# a comment line\n"
            "10\t1\tignored\t20:3|10:1\t0.5\ta|b:c\t1:2:3\t{\"waves\": [1, 2]}\n"
            "20\t2\t\t\t\t\t\t\n");
        Put("templates/Signpost.json",
            R"({"tag": "Sign", "components": [{"class": "Sign", "Height": 2, "Text": 1, "Icon": "Star"}]})");
        // Holds both styles of comment, which strict JSON forbids, so the content reader has to
        // accept them. Board takes its body from a template and Lamp comes from another prefab.
        Put("bundles/Town/Post.prefab.json", R"(// a sign on a pole
            {"name": "Post", /* the pole */ "children": [
              {"name": "Board", "template": "Signpost", "tag": "Board"},
              {"prefab": "Town/Lamp", "name": "Lamp"}
            ]})");
        Put("bundles/Town/Lamp.prefab.json", R"({"name": "Lamp", "position": [0, 2, 0]})");
        Put("bundles/Town/Star.svg", StarSvg);
        // Has no picture of its own: it adds the pivot and border to Star.svg beside it, under the
        // same name.
        Put("bundles/Town/Star.sprite.json", R"({"pivot": [0.5, 0], "border": [1, 2, 3, 4]})");
        // Bones are numbered in the order listed: Root 0, Arm.R 1, Arm.L 2. The mirrored cylinder
        // is bound to Arm.R and its copy to Arm.L, and the named meshes load as Guard/Body and
        // Guard/Hat. Reordering bones or shapes changes the indices expected in the load test.
        Put("bundles/Town/Guard.model.json", R"({
            "skeleton": {"bones": [{"name": "Root"}, {"name": "Arm.R", "parent": "Root", "position": [1, 1, 0]},
                                   {"name": "Arm.L", "parent": "Root", "position": [-1, 1, 0]}]},
            "meshes": {
              "Body": {"shapes": [{"type": "box", "size": [1, 2, 1], "color": "#D9A441"},
                                  {"type": "cylinder", "radius": 0.2, "height": 1, "position": [1, 1, 0],
                                   "bone": "Arm.R", "mirrored": true, "mirrorBone": "Arm.L"}]},
              "Hat": {"shapes": [{"type": "cone", "radius": 0.5, "height": 0.5, "position": [0, 2, 0]}]}
            }})");
        Put("bundles/Town/Stone.material.json", R"({"shader": "toon", "properties": {"_Color": "#FFC94D"}})");
        // The family must be installed on the machine that runs the tests; otherwise this good
        // content fails with the same error that the "Comic Norvane" case expects.
        Put("bundles/Town/Title.font.json", R"({"family": "Noto Sans CJK SC", "weight": "Bold"})");
        Put("scenes/Square.scene.json", R"({"objects": [{"prefab": "Town/Post"}, {"name": "Sun"}]})");
        Put("shaders/toon.vert", "void main() {}\n");
    }

    // Cooks content into data beside it. The output stays between calls within one test, so a
    // second call meets the bundles of the first; the tests on skipping and on kept files rely on
    // that.
    cook::CookResult Run() {
        cook::CookOptions options;
        options.Content = _root / "content";
        options.Output = _root / "data";
        return cook::Cook(options);
    }

    // Puts the errors one to a line, for the message of a failed check.
    static std::string Joined(const cook::CookResult& result) {
        std::string all;
        for (const auto& e : result.Errors)
            all += e + "\n";
        return all;
    }

    // Holds content, the input, and data, the output. Deleting it therefore also discards earlier
    // cook results.
    fs::path _root;
};

// Follows each kind of asset from its source text to the loaded value, so a mismatch between what
// the cook writes and what the service reads fails here.
TEST_F(CookTest, GoodContentCooksAndLoadsBack) {
    const cook::CookResult result = Run();
    ASSERT_TRUE(result.Ok()) << Joined(result);
    // Bundle names are in lower case, so the folder Town gives town. Tables go together into
    // config, and the templates folder gives no bundle, since its content is merged into the
    // prefabs that name it.
    EXPECT_EQ(result.Written, (std::vector<std::string>{"config", "scenes", "shaders", "town"}));
    // The service is static, so it has to be pointed at this test's output before the first Get
    // call.
    engine::AssetService::SetDataFolder(_root / "data");

    auto items = engine::AssetService::GetTable("Config", "ItemConfig");
    ASSERT_TRUE(items);
    const Json& first = (*items)[0];
    // JSON is compared as text: the test framework cannot print a JSON value.
    EXPECT_EQ(first["Rewards"].dump(), "[20,3,10,1]");
    // A text list is split at | alone, so b:c stays whole, while the number list above is split at
    // both signs.
    EXPECT_EQ(first["Tags"].dump(), R"(["a","b:c"])");
    EXPECT_EQ(first["Offset"].dump(), "[1.0,2.0,3.0]");
    EXPECT_EQ(first["Waves"].get<std::string>(), "{\"waves\": [1, 2]}");
    EXPECT_FALSE(first.contains("#note"));
    EXPECT_EQ((*items)[1]["Rewards"].dump(), "[]") << "an empty list cell is an empty list";
    EXPECT_EQ((*items)[1]["Weight"].dump(), "0.0");
    EXPECT_EQ((*engine::AssetService::GetTable("config", "LanguageConfig"))[0]["English"].get<std::string>(),
              "Hello\nthere");

    auto post = engine::AssetService::GetJson("Town", "Post");
    ASSERT_TRUE(post);
    // The node was written with a template key. After cooking, that key is gone and the template's
    // components stand in the node itself, so the loader needs no templates.
    const Json& board = (*post)["children"][0];
    EXPECT_FALSE(board.contains("template"));
    EXPECT_EQ(board["tag"].get<std::string>(), "Board") << "the node's own value wins";
    EXPECT_EQ(board["components"][0]["Height"].dump(), "2")
        << "the template's value stays where not overridden";
    EXPECT_TRUE(engine::AssetService::GetJson("Scenes", "Square"));
    EXPECT_TRUE(engine::AssetService::GetJson("Town", "Stone"));
    EXPECT_EQ(*engine::AssetService::GetShader("Shaders", "toon.vert"), "void main() {}\n");

    auto font = engine::AssetService::GetFont("Town", "Title");
    ASSERT_TRUE(font);
    EXPECT_TRUE(fs::exists(font->Path)) << font->Path;
    EXPECT_EQ(font->Family, "Noto Sans CJK SC");

    auto body = engine::AssetService::GetMesh("Town", "Guard/Body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->BoneNames, (std::vector<std::string>{"Root", "Arm.R", "Arm.L"}));
    EXPECT_EQ(body->Colors[0], engine::Color::Hex(0xD9A441));
    // The mirrored copy comes after its original, so the last corner of the mesh belongs to the
    // copy, and 2 is the place of Arm.L in the bone list.
    EXPECT_EQ(body->BoneIndices.back().x, 2) << "the mirrored arm binds to the left bone";
    auto rig = engine::AssetService::GetSkeleton("Town", "Guard.skeleton");
    ASSERT_TRUE(rig);
    const auto poses = rig->ModelPoses();
    // In the rest pose, the inverse bind matrix of a bone must undo its model pose. Bone 1, Arm.R,
    // has an offset from its parent, so a matrix that ignored the offset would not give the
    // identity.
    const engine::Mat4 identity = body->InverseBindPoses[1] * poses[1];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(identity[c][r], c == r ? 1 : 0, 1e-5f);
        }
    EXPECT_TRUE(engine::AssetService::GetMesh("Town", "Guard/Hat"));

    auto star = engine::AssetService::GetSprite("Town", "Town", "Star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->Width, 16);
    EXPECT_EQ(star->Height, 12);
    EXPECT_EQ(star->Pivot, engine::Vec2(0.5f, 0));
    EXPECT_EQ(star->Border, engine::Vec4(1, 2, 3, 4));
    const engine::ImageData& page = *star->Texture;
    // A power of two shares no bit with the number below it: 32 & 31 is 0, while 24 & 23 is 16.
    EXPECT_EQ(page.Width & (page.Width - 1), 0) << "pages are powers of two";
    // Pixels are four bytes in rows, and offset 2 picks the blue one.
    auto pixel = [&](int x, int y) { return page.Pixels[(static_cast<size_t>(y) * page.Width + x) * 4 + 2]; };
    // The blue left column is repeated into the padding, so sampling at the edge stays blue.
    EXPECT_GT(pixel(star->X, star->Y + 5), 200);
    // Two pixels left of the sprite lies outside it, so this holds only if the padding is at least
    // two pixels wide and filled with the edge colour.
    EXPECT_GT(pixel(star->X - 2, star->Y + 5), 200);
    // Column 8 is in the red part, which proves that the blue readings come from the edge and not
    // from the whole picture.
    EXPECT_LT(pixel(star->X + 8, star->Y + 5), 50);
}

// A text list hides its ids inside strings, so each pair has to be taken apart for the check. Row
// 2 holds a bare 0, which no item has, and still passes: 0 stands for no reference. In row 3 only
// the middle pair is wrong, so checking just the first pair would miss it.
TEST_F(CookTest, EveryPairOfATextListNamesItsId) {
    Good();
    Put("tables/LootConfig.tsv", "Id\tLoot\n1\t10:3|20:1\n2\t0\n3\t20:2|30:1|10:5\n");
    const cook::CookResult result = Run();
    ASSERT_EQ(result.Errors.size(), 1u) << Joined(result);
    EXPECT_EQ(result.Errors[0], "content/tables/LootConfig.tsv:4: Loot: no table:ItemConfig \"30\"");
}

TEST_F(CookTest, SecondCookRewritesOnlyWhatChanged) {
    ASSERT_TRUE(Run().Ok());
    const auto town = fs::last_write_time(_root / "data" / "town");
    const auto config = fs::last_write_time(_root / "data" / "config");
    cook::CookResult again = Run();
    ASSERT_TRUE(again.Ok()) << Joined(again);
    EXPECT_TRUE(again.Written.empty());
    // The four are config, scenes, shaders and town.
    EXPECT_EQ(again.Skipped.size(), 4u);
    EXPECT_EQ(fs::last_write_time(_root / "data" / "town"), town);

    // Ids 1 and 2 both remain, so the references from items and prefabs still hold. Only the
    // wording differs, and town, which merely refers to text 1, must not be written again.
    Put("tables/LanguageConfig.tsv", "Id\tEnglish\n1\tHi\n2\tBye\n");
    again = Run();
    ASSERT_TRUE(again.Ok()) << Joined(again);
    EXPECT_EQ(again.Written, std::vector<std::string>{"config"});
    EXPECT_NE(fs::last_write_time(_root / "data" / "config"), config);

    fs::remove_all(_root / "content" / "scenes");
    again = Run();
    EXPECT_FALSE(fs::exists(_root / "data" / "scenes")) << "a bundle whose content is gone is removed";
}

// Puts one fault at a time into good content and expects exactly one error, which shows both that
// the fault is found and that it sets off no follow-up errors.
TEST_F(CookTest, EachKindOfBadContentIsNamedWithItsPlace) {
    struct Case {
        std::string File;
        std::string Text;
        std::string Expected;  // the start of the one error
        std::string Bundle;    // whose file must not be written
        // Defaulted so that cases which need no further files can leave it out.
        std::vector<std::pair<std::string, std::string>> Also{};  // other files the case adds first
    };
    // A UI package "Public" with one picture, for the tables that show it.
    const std::vector<std::pair<std::string, std::string>> publicIcons{
        {"ui/Public/Public.package.json", R"({"id": "pub00001"})"}, {"ui/Public/icons/Gold.svg", StarSvg}};
    const std::vector<Case> cases{
        {"bundles/Town/Lamp.prefab.json", "{\"name\": \"Lamp\",\n \"children\": [}",
         "content/bundles/Town/Lamp.prefab.json:2: bad JSON", "town"},
        {"bundles/Town/Lamp.prefab.json", R"({"name": "Lamp", "colour": 1})",
         "content/bundles/Town/Lamp.prefab.json: colour: unknown key", "town"},
        {"bundles/Town/Lamp.prefab.json", R"({"components": [{"class": "Lantern"}]})",
         "content/bundles/Town/Lamp.prefab.json: components[0].class: unknown class Lantern", "town"},
        {"bundles/Town/Lamp.prefab.json", R"({"components": [{"class": "Sign", "Text": 7}]})",
         "content/bundles/Town/Lamp.prefab.json: components[0].Text: no text \"7\"", "town"},
        {"bundles/Town/Lamp.prefab.json", R"({"components": [{"class": "Sign", "Icon": "Moon"}]})",
         "content/bundles/Town/Lamp.prefab.json: components[0].Icon: no icon \"Moon\"", "town"},
        {"bundles/Town/Lamp.prefab.json", R"({"children": [{"prefab": "Town/Tower"}]})",
         "content/bundles/Town/Lamp.prefab.json: children[0].prefab: no prefab named Town/Tower", "town"},
        {"bundles/Town/Lamp.prefab.json", R"({"template": "Lantern"})",
         "content/bundles/Town/Lamp.prefab.json: template: unknown template \"Lantern\"", "town"},
        {"bundles/Town/Pole.model.json", R"({"shapes": [{"type": "box", "bone": "Hand"}]})",
         "content/bundles/Town/Pole.model.json: shapes[0].bone: unknown bone", "town"},
        {"bundles/Town/Stone.model.json", R"({"shapes": []})",
         "content/bundles/Town/Stone.model.json: duplicate key \"Stone\" in bundle Town", "town"},
        {"bundles/Town/Guard.model.json",
         R"({"skeleton": {"bones": [{"name": "Root"}]}, "shapes": [{"type": "box", "mirrored": true, "mirrorBone": "Arm.L"}]})",
         "content/bundles/Town/Guard.model.json: shapes[0].mirrorBone: unknown bone \"Arm.L\"", "town"},
        {"bundles/Town/Guard.model.json", R"({"shapes": [{"type": "pyramid"}]})",
         "content/bundles/Town/Guard.model.json: shapes[0].type: unknown shape \"pyramid\"", "town"},
        {"bundles/Town/Stone.material.json", R"({"shader": "glass"})",
         "content/bundles/Town/Stone.material.json: shader: no shader \"glass\"", "town"},
        {"bundles/Town/Blank.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>",
         "content/bundles/Town/Blank.svg: width: no size", "town"},
        {"bundles/Town/Title.font.json", R"({"family": "Comic Norvane"})",
         "content/bundles/Town/Title.font.json: family: no installed font of the family \"Comic Norvane\"",
         "town"},
        {"bundles/Town/Lamp.txt", "?", "content/bundles/Town/Lamp.txt: no cooker", ""},
        {"tables/ItemConfig.tsv", "Id\tNameText\tPrice\n",
         "content/tables/ItemConfig.tsv:1: unknown field \"Price\"", "config"},
        {"tables/ItemConfig.tsv", "Id\tNameText\tRewards\tWeight\tTags\tOffset\tWaves\n5\t1\n6\t1\n5\t2\n",
         "content/tables/ItemConfig.tsv:4: duplicate id 5 (first on line 2)", "config"},
        {"tables/ItemConfig.tsv", "Id\tNameText\tRewards\tWeight\tTags\tOffset\tWaves\n5\t1\t99:1\n",
         "content/tables/ItemConfig.tsv:2: Rewards: no table:ItemConfig \"99\"", "config"},
        {"tables/ItemConfig.tsv", "Id\tNameText\tRewards\tWeight\tTags\tOffset\tWaves\n5\t3\n",
         "content/tables/ItemConfig.tsv:2: NameText: no text \"3\"", "config"},
        {"tables/ItemConfig.tsv", "Id\tNameText\tRewards\tWeight\tTags\tOffset\tWaves\n5\t1\t\theavy\n",
         "content/tables/ItemConfig.tsv:2: Weight: \"heavy\" is not a number", "config"},
        {"tables/ItemConfig.tsv", "Id\tNameText\tRewards\tWeight\tTags\tOffset\tWaves\n\n\n5\t1\t[1,\n",
         "content/tables/ItemConfig.tsv:4: bad JSON", "config"},
        {"tables/Recipe.tsv", "Id\n1\n", "content/tables/Recipe.tsv: unknown record class \"Recipe\"",
         "config"},
        {"bundles/Town/Bell.sound.json", R"({"length": 0.2, "layers": [{"wave": "kazoo"}]})",
         "content/bundles/Town/Bell.sound.json: layers[0].wave:", "town"},
        {"ui/Main/Main.package.json", R"({"components": {"Panel_Main": {"children": [{"type": "slider"}]}}})",
         "content/ui/Main/Main.package.json: components.Panel_Main.children[0].type: unknown component kind",
         "ui_main"},
        {"ui/Main/Main.package.json",
         R"({"components": {"Panel_Main": {"children": [{"type": "loader", "url": "ui://Public/Gold"}]}}})",
         "content/ui/Main/Main.package.json: components.Panel_Main.children[0].url: no item ui://Public/Gold",
         "ui_main"},
        {"tables/ShopConfig.tsv", "Id\tIcon\tPicture\n1\ticons/Gold\tui://Public/icons/Gold\n2\ticons/Moon\n",
         "content/tables/ShopConfig.tsv:3: Icon: no ui:Public \"icons/Moon\"", "config", publicIcons},
        {"tables/ShopConfig.tsv", "Id\tIcon\tPicture\n1\ticons/Gold\tui://Public/Gold\n",
         "content/tables/ShopConfig.tsv:2: Picture: no ui \"ui://Public/Gold\"", "config", publicIcons},
    };
    for (const Case& c : cases) {
        // Removes the output as well as the content. Without this, a bundle from an earlier case
        // would still be there and the check that it was not written would fail.
        fs::remove_all(_root);
        Good();
        for (const auto& [file, text] : c.Also)
            Put(file, text);
        Put(c.File, c.Text);
        const cook::CookResult result = Run();
        // A wrong count ends the whole test, so the cases after it do not run. It must come first,
        // because the next line reads Errors[0].
        ASSERT_EQ(result.Errors.size(), 1u) << c.File << " " << c.Text << "\n" << Joined(result);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the error begins with the expected text.
        EXPECT_EQ(result.Errors[0].rfind(c.Expected, 0), 0u) << result.Errors[0];
        if (!c.Bundle.empty()) {
            EXPECT_FALSE(fs::exists(_root / "data" / c.Bundle)) << c.Expected;
        }
        // Iterating a folder that does not exist throws, so this also needs the cook to create
        // data when a bundle fails.
        for (const auto& entry : fs::directory_iterator(_root / "data")) {
            EXPECT_NE(entry.path().extension(), ".tmp") << "no half-written file is left";
        }
    }
}

// Checks two kinds of source that are assembled while cooking: a sound described by layers, and a
// UI package that gathers its pictures and window files from its own folder.
TEST_F(CookTest, SoundsAreSynthesisedAndUiPackagesTakeTheirPictures) {
    Good();
    Put("bundles/Town/Bell.sound.json",
        R"({"length": 0.3, "layers": [{"wave": "sine", "pitch": "A5", "length": 0.3, "envelope": {"attack": 0.01, "release": 0.2}}]})");
    Put("ui/Main/Main.package.json",
        R"({"id": "main0001", "components": {"Panel_Main": {"width": 750, "height": 1624,
        "children": [{"type": "image", "sprite": "ui://Main/Star"}]}}})");
    Put("ui/Main/Star.svg", StarSvg);
    Put("ui/Main/Panel_Shop.window.json",
        R"({"Panel_Shop": {"width": 750, "height": 1624, "children": [{"type": "image", "sprite": "ui://Main/Star"}]}})");
    const cook::CookResult result = Run();
    ASSERT_TRUE(result.Ok()) << Joined(result);
    engine::AssetService::SetDataFolder(_root / "data");
    auto wav = engine::AssetService::GetBytes("Town", "Bell");
    ASSERT_NE(wav, nullptr);
    // The bound is 44 bytes for a plain WAV header plus a quarter second of 44100 two-byte
    // samples, 22050 bytes, so 22094. The sound asked for lasts 0.3 s, which leaves some room.
    EXPECT_GT(wav->size(), 44u + 2 * 44100 * 0.25);
    auto package = engine::AssetService::GetJson("UI_Main", "Main");
    ASSERT_NE(package, nullptr);
    EXPECT_EQ((*package)["sprites"]["Star"]["width"], 16.0);
    EXPECT_TRUE((*package)["components"].contains("Panel_Shop")) << "a window file joins its package";

    // The package file already defines Panel_Main, so a window file of that name must be refused
    // rather than replace it silently.
    Put("ui/Main/Panel_Main.window.json", R"({"Panel_Main": {"width": 750}})");
    const cook::CookResult twice = Run();
    ASSERT_EQ(twice.Errors.size(), 1u) << Joined(twice);
    EXPECT_EQ(twice.Errors[0].rfind(
                  "content/ui/Main/Panel_Main.window.json: Panel_Main: the package already has", 0),
              0u)
        << twice.Errors[0];
    // The failed cook must leave the first one's bundle in place, so its picture still loads.
    EXPECT_NE(engine::AssetService::GetSprite("UI_Main", "UI_Main", "Star"), nullptr);
}

TEST_F(CookTest, BakedShadowsFallWhereTheLightSends) {
    Good();
    // The box is 2 high with its centre at height 1, so it stands exactly on the ground.
    Put("bundles/Town/Crate.model.json",
        R"({"shapes": [{"type": "box", "size": [2, 2, 2], "position": [0, 1, 0]}]})");
    // Straight down: the shadow is the crate's footprint, the middle of a 10 x 10 area.
    Put("bundles/Town/CrateShadow.shadow.json",
        R"({"model": "Crate", "light": [0, -1, 0], "area": [-5, -5, 5, 5], "size": [20, 20], "strength": 0.5, "softness": 0})");
    const cook::CookResult result = Run();
    ASSERT_TRUE(result.Ok()) << Joined(result);
    engine::AssetService::SetDataFolder(_root / "data");
    auto image = engine::AssetService::GetImage("Town", "CrateShadow");
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->Width, 20);
    // Offset 3 is the alpha byte. The row length is written as 20, which is why the width is
    // asserted first.
    auto alpha = [&](int x, int y) { return image->Pixels[(static_cast<size_t>(y) * 20 + x) * 4 + 3]; };
    // Ten units over 20 pixels give 2 pixels a unit, so the footprint from -1 to 1 covers pixels 8
    // up to 12. Half strength is 127.5 of 255, hence the tolerance of 1. With softness 0 the edge
    // is sharp, so pixel 12 can be expected to be exactly 0.
    EXPECT_NEAR(alpha(10, 10), 128, 1) << "under the crate, at the shadow's strength";
    EXPECT_EQ(alpha(2, 2), 0) << "open ground";
    EXPECT_EQ(alpha(12, 10), 0) << "just past the crate's side";

    // A light that points upward throws no shadow on the ground, so it has to be an error about
    // the light key.
    Put("bundles/Town/CrateShadow.shadow.json",
        R"({"model": "Crate", "light": [0, 1, 0], "area": [-5, -5, 5, 5]})");
    const cook::CookResult upward = Run();
    ASSERT_EQ(upward.Errors.size(), 1u);
    EXPECT_NE(upward.Errors[0].find("light:"), std::string::npos) << upward.Errors[0];
}

TEST_F(CookTest, MapTilesBakeTheirNavigation) {
    Good();
    // The centre lies at height -0.1 and the box is 0.2 thick, so its top is at height 0 and it
    // spans 0 to 100 in x and z.
    Put("bundles/Town/Plain.model.json",
        R"({"shapes": [{"type": "box", "size": [100, 0.2, 100], "position": [50, -0.1, 50], "color": "#7FB069"}]})");
    Put("bundles/Town/PlainNav.nav.json", R"({"model": "Plain"})");
    const cook::CookResult result = Run();
    ASSERT_TRUE(result.Ok()) << Joined(result);
    engine::AssetService::SetDataFolder(_root / "data");
    auto tile = engine::AssetService::GetBytes("Town", "PlainNav");
    ASSERT_NE(tile, nullptr);
    EXPECT_GT(tile->size(), 100u);

    // A model with no ground to stand on bakes nothing, and says so.
    Put("bundles/Town/Pole.model.json", R"({"shapes": [{"type": "cylinder", "radius": 0.1, "height": 9}]})");
    // The pole is only 0.2 across, so its top offers no room to stand. An empty result must be an
    // error that names the model key.
    Put("bundles/Town/PlainNav.nav.json", R"({"model": "Pole"})");
    const cook::CookResult bad = Run();
    ASSERT_EQ(bad.Errors.size(), 1u) << Joined(bad);
    EXPECT_NE(bad.Errors[0].find("PlainNav.nav.json: model:"), std::string::npos) << bad.Errors[0];
}

// A failed cook must neither damage the last good bundle nor count as done.
TEST_F(CookTest, ABrokenBundleKeepsItsOldFile) {
    ASSERT_TRUE(Run().Ok());
    const auto town = fs::last_write_time(_root / "data" / "town");
    Put("bundles/Town/Lamp.prefab.json", "{");
    EXPECT_FALSE(Run().Ok());
    EXPECT_EQ(fs::last_write_time(_root / "data" / "town"), town);
    // Valid again, but without the position of the first version, so town really has new content
    // to write. The other bundles are unchanged and must not be listed.
    Put("bundles/Town/Lamp.prefab.json", R"({"name": "Lamp"})");
    const cook::CookResult fixed = Run();
    EXPECT_EQ(fixed.Written, std::vector<std::string>{"town"}) << "the failed run did not record a hash";
}

}  // namespace
