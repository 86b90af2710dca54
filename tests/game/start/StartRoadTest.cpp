// The start road on the real content: the loading window first, then the tables, the save and a new
// player's values, the queued bundles, and home; a start that cannot go on ends with its reason.

#include <fstream>
#include <iterator>

#include "engine/assets/AssetService.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Runtime.h"
#include "engine/host/Host.h"
#include "engine/ui/Widgets.h"
#include "game/battle/BattleServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/ProgressTables.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/AudioServices.h"
#include "game/platform/analytics/OutsideServices.h"
#include "game/start/SceneServices.h"
#include "tests/game/start/StartFixture.h"

namespace starttest {
namespace {

using game::GameController;
using game::PlayerDataServices;

/// "Player", 1 to 9999 without a leading zero, then three capitals from 'A' to 'Y' (Player4711KQB).
bool IsNewPlayerName(const std::string& name) {
    // The name is cut from both ends: six characters of prefix, the last three as letters and
    // whatever lies between as digits. Player4711KQB has 13 characters, so 13 - 6 - 3 leaves four
    // digits. The minimum of prefix plus four guarantees one digit and three letters, and keeps
    // the size subtraction below from wrapping around.
    const std::string prefix = "Player";
    if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + 4) return false;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 3);
    const std::string letters = name.substr(name.size() - 3);
    // The middle part has no fixed length, so its upper limit is checked here: Player12345KQB
    // would yield five digits and is refused. Refusing a leading zero also rules out the number 0
    // itself.
    if (digits.empty() || digits.size() > 4 || digits[0] == '0') return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    for (char c : letters)
        if (c < 'A' || c > 'Y') return false;
    return true;
}

// The InitConfig category stands for the tables as a whole. RunUntil polls this before each frame,
// so a test stops at the first frame boundary where the category exists and can look at the state
// of that moment.
bool TablesLoaded() {
    return game::ConfigService::sharedInstance().GetCategory(typeid(game::InitConfig)) != nullptr;
}

// The checks follow the start in time, so their order matters: window open without tables, tables
// in with the window still open, then home. RunUntil tests its condition before running a frame,
// which is what lets the test stop between two of these stages.
TEST_F(StartFixture, LandsHomeBehindTheLoadingWindowWithANewPlayer) {
    Start();
    ASSERT_TRUE(RunUntil(LoadingOpen, 2)) << Problems;
    // The tables wait until the loading window is on screen.
    EXPECT_FALSE(TablesLoaded());
    ASSERT_TRUE(RunUntil(TablesLoaded, 2));
    EXPECT_TRUE(LoadingOpen());
    EXPECT_FALSE(game::ServiceCallLog::Instance().Calls().empty())
        << "the outside services start right after";
    // The tables are in but the scene is still Init, which shows that they load before the switch
    // into home and not as part of it.
    EXPECT_EQ(game::SceneServices::Instance().CurScene(), game::SceneEnum::Init);

    // Home asks for a started controller with no switch running, so the closed window and the Idle
    // scene checked next belong to a finished switch.
    ASSERT_TRUE(RunUntil(Home)) << Problems;
    EXPECT_FALSE(LoadingOpen());
    EXPECT_EQ(game::SceneServices::Instance().CurScene(), game::SceneEnum::Idle);
    EXPECT_EQ(GameController::ExitCode(), 0);
    auto* resources = game::ResourcesService::Instance();
    ASSERT_NE(resources, nullptr);
    for (const char* bundle : {"MonsterCommon", "HeroCommom", "UIPrefab", "Sounds", "Music"})
        EXPECT_TRUE(resources->IsABLoaded(bundle)) << bundle;
    EXPECT_TRUE(game::AudioServices::Instance().IsLoaded);

    // The expected values are read from the same table row that start-up uses, so a change of the
    // content's starting values does not break the test.
    const auto* row =
        game::ConfigService::sharedInstance().Get<game::InitConfig>(GameController::InitConfigId);
    ASSERT_NE(row, nullptr);
    auto& player = PlayerDataServices::Instance();
    EXPECT_FALSE(player.IsNewPlayer.Value()) << "a second start must not give the values again";
    EXPECT_EQ(player.PlayerLevel.Value(), row->PlayerLevel);
    EXPECT_EQ(player.PlayerLastLevel.Value(), row->PlayerLevel);
    EXPECT_DOUBLE_EQ(player.Gold.Value(), row->Golds);
    EXPECT_EQ(player.Energy.Value(), row->Energy);
    EXPECT_DOUBLE_EQ(player.PlayerFight.Value(), GameController::NewPlayerFight);
    EXPECT_TRUE(IsNewPlayerName(player.PlayerName.Value())) << player.PlayerName.Value();
    EXPECT_EQ(player.LastLoadDataGameVersion.Value(), player.LastLoadDataGameVersion.DefaultValue());
    EXPECT_TRUE(fs::exists(SaveFile())) << "the switch into home writes the save";
}

// The save is deleted before each step, so a file found afterwards can only have been written by
// that step. Going home has already written one, hence the first removal. Pausing and quitting
// must each bring it back within a single frame, resuming must not.
TEST_F(StartFixture, MinimisingWritesTheSaveAndComingBackDoesNot) {
    Start();
    ASSERT_TRUE(RunUntil(Home)) << Problems;
    fs::remove(SaveFile());
    App().GetHost().SetPaused(true);
    App().Frame();
    EXPECT_TRUE(fs::exists(SaveFile()));
    fs::remove(SaveFile());
    App().GetHost().SetPaused(false);
    App().Frame();
    EXPECT_FALSE(fs::exists(SaveFile()));
    App().GetHost().RequestQuit();
    App().Frame();
    EXPECT_TRUE(fs::exists(SaveFile()));
}

// A second switch asked for while one runs is ignored whole: it neither starts a load nor writes the
// level state that its own road would write.
TEST_F(StartFixture, ASwitchAskedForDuringASwitchIsIgnored) {
    Start();
    ASSERT_TRUE(RunUntil(Home)) << Problems;
    auto& controller = *GameController::Instance();
    auto& player = PlayerDataServices::Instance();
    EXPECT_FALSE(game::AudioServices::Instance().IsBGMPause);
    // The switch is taken up inside the call: no frame runs before the checks below, yet the
    // controller is switching, the music is paused and the level state is 1.
    controller.IdleIntoBattleScene(10000);
    EXPECT_TRUE(controller.IsSwitching());
    EXPECT_TRUE(game::AudioServices::Instance().IsBGMPause) << "the loading window pauses the home music";
    EXPECT_EQ(player.LevelState.Value(), 1);
    // Accepted, this call would write level state 0, as the same call does at the end of the test.
    // The state staying at 1 is therefore the proof that it was dropped before touching the
    // player's data.
    controller.BattleIntoIdle();
    controller.IdleIntoBattleScene(10001);
    EXPECT_EQ(player.LevelState.Value(), 1);
    // Fifteen frames are not enough to close the window, because the two fixed waits alone come to
    // 0.6 s.
    Seconds(0.5);
    EXPECT_TRUE(LoadingOpen()) << "0.1 s, the load and 0.5 s at least";
    ASSERT_TRUE(RunUntil([&] { return !controller.IsSwitching(); }));
    EXPECT_FALSE(LoadingOpen());
    EXPECT_TRUE(game::AudioServices::Instance().IsBGMPause)
        << "closing it leaves the music to the next scene";
    EXPECT_EQ(game::SceneServices::Instance().CurScene(), game::SceneEnum::Scene_2);
    EXPECT_FALSE(game::BattleServices::Instance().IsInIdle());
    EXPECT_NE(Problems.find("asked for during a scene switch; ignored"), std::string::npos);

    // With the first switch over, the call ignored earlier is now accepted and writes its level
    // state at once, before any frame.
    controller.BattleIntoIdle();
    EXPECT_EQ(player.LevelState.Value(), 0);
    ASSERT_TRUE(RunUntil([&] { return !controller.IsSwitching(); }));
    EXPECT_EQ(game::SceneServices::Instance().CurScene(), game::SceneEnum::Idle);
}

// The start-up's loading window opens before the language table is read, in its package's English; once the
// tables and the save are in, it speaks the player's language for the rest of the load.
TEST_F(StartFixture, TheLoadingWindowTakesThePlayersScriptOnceTheTablesAreIn) {
    // The locale has to be in the environment before Start, since the language is settled during
    // the start.
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    Start();
    ASSERT_TRUE(RunUntil(LoadingOpen, 2)) << Problems;
    // The window is looked up anew on each call, and a missing window, pane or label gives
    // "(none)", so a lost widget shows as a failed comparison and not as a crash.
    auto loadingText = [] {
        game::BaseUi* loading = nullptr;
        game::UIServices::Instance().TryGetOpeningWindow<game::BaseUi>(game::UiEnum::Panel_Loading, loading);
        engine::Widget* text = loading != nullptr && loading->Pane() != nullptr
                                   ? loading->Pane()->FindDeep("Text_Loading")
                                   : nullptr;
        return text != nullptr && text->As<engine::Label>() != nullptr ? text->As<engine::Label>()->Text()
                                                                       : std::string("(none)");
    };
    EXPECT_EQ(loadingText(), "Loading...");
    ASSERT_TRUE(RunUntil(TablesLoaded, 2));
    ASSERT_TRUE(LoadingOpen());
    EXPECT_EQ(loadingText(), "載入中…");
}

/// What a damaged install lacks, and the name the error must give.
struct Missing {
    // Each case sets either Bundle or Table and leaves the other null; the null one makes the test
    // skip that kind of damage.
    const char* Bundle;  ///< a cooked bundle file removed before start
    const char* Table;   ///< or a table of the config bundle whose start row is removed
    // This is searched for as a substring of the start-up error, quotation marks included where
    // the case has them.
    const char* Named;
};

class StartFailure : public StartFixture, public ::testing::WithParamInterface<Missing> {
protected:
    // A save that does not exist reads as an empty string, so comparing two readings also catches
    // a save that appears in between.
    std::string ReadSave() const {
        std::ifstream in(SaveFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    /// Rewrites the config bundle without the row of `table` that start-up needs.
    void DropStartRow(const std::string& table) {
        // This runs before Start, so the asset service must first be pointed at the private copy.
        // The ASSERT macros used here return from the function on failure, which is why it has to
        // stay void.
        const fs::path file = Data() / engine::BundleFormat::FileName("config");
        engine::AssetService::SetDataFolder(Data());
        auto bundle = engine::AssetService::LoadBundle("config");
        ASSERT_NE(bundle, nullptr);
        engine::BundleWriter writer;
        for (const std::string& key : bundle->Keys()) {
            auto rows = bundle->GetTable(key);
            ASSERT_NE(rows, nullptr) << key;
            nlohmann::ordered_json kept = nlohmann::ordered_json::array();
            for (const auto& row : *rows) {
                // Only the named table loses its row; an equal Id in another table is kept. A row
                // without an Id counts as 0.
                if (key != table || row.value("Id", 0) != GameController::InitConfigId) kept.push_back(row);
            }
            writer.AddText(key, engine::EntryType::Table, kept.dump());
        }
        // The loaded bundle is dropped so that the coming start reads the rewritten file.
        engine::AssetService::Unload("config");
        std::string error;
        ASSERT_TRUE(writer.Write(file, &error)) << error;
    }
};

TEST_P(StartFailure, EndsWithAnErrorNamingWhatIsMissing) {
    const Missing& missing = GetParam();
    if (missing.Bundle != nullptr) fs::remove(Data() / engine::BundleFormat::FileName(missing.Bundle));
    if (missing.Table != nullptr) DropStartRow(missing.Table);
    Start();
    ASSERT_TRUE(RunUntil([] { return GameController::ExitCode() != 0; }, 10)) << Problems;
    EXPECT_NE(GameController::StartupError().find(missing.Named), std::string::npos)
        << GameController::StartupError();
    EXPECT_NE(Problems.find("start-up cannot go on"), std::string::npos);
    // The save is read as soon as the failure is known and before the next frame, the one in which
    // the app quits, so the comparison below covers exactly what quitting does.
    const std::string before = ReadSave();
    App().Frame();
    EXPECT_TRUE(App().GetHost().Quitting());
    EXPECT_FALSE(LoadingOpen()) << "the loading window never stays up after a failed start";
    EXPECT_EQ(ReadSave(), before) << "quitting a failed start never stores a half-made player";
}

INSTANTIATE_TEST_SUITE_P(
    Content, StartFailure,
    ::testing::Values(Missing{"sounds", nullptr, "\"sounds\""}, Missing{"music", nullptr, "\"music\""},
                      Missing{"config", nullptr, "\"config\""}, Missing{"ui_load", nullptr, "\"Load\""},
                      Missing{"ui_public", nullptr, "\"Public\""}, Missing{"scenes", nullptr, "\"Init\""},
                      Missing{nullptr, "InitConfig", "InitConfig"}),
    [](const ::testing::TestParamInfo<Missing>& info) {
        // GoogleTest needs these names to be unique and made of letters, digits and underscores,
        // so a second case for the same bundle or table would need another naming.
        return std::string(info.param.Bundle != nullptr ? info.param.Bundle : info.param.Table);
    });

}  // namespace
}  // namespace starttest
