/*
 * Checks the file helpers on a real temporary directory, the object helpers on a live runtime, and
 * the log helper through a captured log. Each Files test starts from an empty root and removes it
 * afterwards; each Objects test shuts the runtime down. Failures surface as exceptions with fixed
 * texts, which Message turns into strings to compare.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/frame/GameObjectHelper.h"
#include "game/frame/LogHelper.h"
#include "game/frame/PathHelper.h"
#include "tests/game/frame/LogCapture.h"

namespace fs = std::filesystem;
using game::FileHelper;

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart. Clearing the folder
        // first gets rid of what an aborted run with the same id may have left.
        root = fs::temp_directory_path() / ("gframe_files_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // Makes the parent folders first, because ofstream does not. The stream is a temporary, so the
    // text is flushed and closed before the function returns, and an existing file is replaced.
    void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    fs::path root;
};

// Runs the call and returns the text of a std::exception it throws, or an empty string if it
// returns normally. Exceptions of other types pass through and fail the test.
std::string Message(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

class Objects : public ::testing::Test {
protected:
    void TearDown() override { engine::Runtime::Get().Shutdown(); }
};

}  // namespace

TEST_F(Files, CheckPathCreatesOnlyWhenAsked) {
    const fs::path missing = root / "a" / "b";
    EXPECT_EQ(Message([&] { FileHelper::CheckPath(missing, false); }), "没有此路径:" + missing.string());
    FileHelper::CheckPath(missing, true);
    EXPECT_TRUE(fs::is_directory(missing));
    // The path exists by now, but a directory does not count as a file.
    EXPECT_FALSE(FileHelper::CheckFile(missing));
}

TEST_F(Files, ListingCleaningAndCopying) {
    // b is written before a so that the expected order cannot come from the order of creation.
    Write(root / "src" / "b.txt", "b");
    Write(root / "src" / "a.txt", "a");
    Write(root / "src" / "sub" / "c.txt", "c");
    std::vector<std::string> files;
    FileHelper::GetAllFiles(files, root / "src");
    EXPECT_EQ(files,
              (std::vector<std::string>{(root / "src" / "a.txt").string(), (root / "src" / "b.txt").string(),
                                        (root / "src" / "sub" / "c.txt").string()}));

    // The target already exists with an older a.txt: copying must merge into the folder and
    // overwrite the file.
    Write(root / "out" / "a.txt", "old");
    FileHelper::CopyDirectory(root / "src", root / "out");
    EXPECT_TRUE(FileHelper::CheckFile(root / "out" / "sub" / "c.txt"));
    std::ifstream copied(root / "out" / "a.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), "a");

    // Below itself is refused, whatever the case; a sibling whose name merely begins the same is not.
    EXPECT_EQ(Message([&] { FileHelper::CopyDirectory(root / "src", root / "SRC" / "inner"); }),
              "父目录不能拷贝到子目录！");
    // A bare prefix comparison of the two paths would take src2 for a folder inside src.
    FileHelper::CopyDirectory(root / "src", root / "src2");
    EXPECT_TRUE(FileHelper::CheckFile(root / "src2" / "a.txt"));
    FileHelper::CopyDirectory(root / "nothing", root / "made");  // a missing source copies nothing
    EXPECT_FALSE(fs::exists(root / "made"));

    // Empties the folder, sub included, but leaves the folder itself standing.
    FileHelper::CleanDirectory(root / "out");
    EXPECT_TRUE(fs::is_directory(root / "out"));
    EXPECT_TRUE(fs::is_empty(root / "out"));
}

TEST(Paths, CacheLivesInTheDataFolder) {
    EXPECT_EQ(game::PathHelper::cachePath().filename(), "Cache");
    EXPECT_FALSE(game::PathHelper::AtreamingAssetsPath().empty());
}

TEST(Logging, LinesGoToTheEngineLog) {
    gametest::LogCapture log;
    // This line must not turn up among the errors. LogError takes either an exception, whose
    // message it writes, or plain text.
    game::LogHelper::LogEditor("dropped");
    game::LogHelper::LogError(std::runtime_error("broken"));
    game::LogHelper::LogError("also broken");
    EXPECT_EQ(log.Errors, (std::vector<std::string>{"broken", "also broken"}));
}

TEST_F(Objects, TableLookupsAnswerTheTypeAskedFor) {
    auto& runtime = engine::Runtime::Get();
    engine::GameObject& main = runtime.CreateObject("bundle_main");
    engine::GameObject& model = runtime.CreateObject("model");
    engine::GameObject& other = runtime.CreateObject("other");
    auto& table = main.AddComponent<game::ReferenceCollector>();
    table.Add("model", engine::Handle<engine::Object>(model));
    table.Add("model", engine::Handle<engine::Object>(other));  // the first entry of a key wins
    // The table is a component and not a GameObject, which makes it the entry of the wrong type
    // for the lookup below.
    table.Add("table", engine::Handle<engine::Object>(table));

    EXPECT_EQ(game::GameObjectHelper::Get<engine::GameObject>(main, "model").Get(), &model);
    // A missing key or a wrong type gives an empty handle; only a missing table throws.
    EXPECT_FALSE(game::GameObjectHelper::Get<engine::GameObject>(main, "missing"));
    EXPECT_FALSE(
        game::GameObjectHelper::Get<engine::GameObject>(main, "table"));  // not an object of that type
    // Three adds leave two entries, as the repeated key counts once.
    EXPECT_EQ(game::GameObjectHelper::GetAll(main).size(), 2u);

    try {
        game::GameObjectHelper::Get<engine::GameObject>(model, "x");
        // FAIL records the failure and returns from the test, so with default settings the handler
        // below cannot swallow it.
        FAIL() << "no table, no answer";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "获取model的ReferenceCollector key失败, key: x");
        try {
            // Does nothing when no cause is nested, and then the FAIL after it is reached. With a
            // cause, control moves to the inner handler.
            std::rethrow_if_nested(error);
            FAIL() << "the cause is carried";
        } catch (const std::runtime_error& inner) {
            EXPECT_NE(std::string(inner.what()).find("model"), std::string::npos);
        }
    }
    EXPECT_EQ(Message([&] { game::GameObjectHelper::GetAll(model); }), "获取GetAll失败");
}

TEST_F(Objects, ChildrenAreSetActiveAndDestroyed) {
    auto& runtime = engine::Runtime::Get();
    engine::GameObject& parent = runtime.CreateObject("parent");
    engine::GameObject& child = runtime.CreateObject("child", &parent.GetTransform());
    engine::GameObject& grandchild = runtime.CreateObject("grandchild", &child.GetTransform());
    game::GameObjectHelper::SetChildrenActive(parent, false);
    // The object itself is switched along with its descendants, and each one's own flag changes
    // rather than being merely hidden by an inactive parent.
    EXPECT_FALSE(parent.ActiveSelf());
    EXPECT_FALSE(child.ActiveSelf());
    EXPECT_FALSE(grandchild.ActiveSelf());
    game::GameObjectHelper::SetChildrenActive(parent, true);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());

    engine::Handle<engine::GameObject> watched(child);
    game::GameObjectHelper::DestoryAllChild(parent);
    // The children leave the parent at once, before any frame runs. The objects end with the next
    // frame, and only then does the handle read as empty.
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
    runtime.Frame(1.0 / 30);
    EXPECT_FALSE(watched);
}
