// The result window drawn at the end of a real battle, won and lost, in English and both Chinese scripts on
// the shortest and the tallest phone screens, so that a person can judge it (build/tests/result/*.png): the
// banner or the quiet defeat, the level bar after a level gained, the goods with their frames, the button.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "engine/assets/BundleFormat.h"
#include "engine/scene/SceneRenderer.h"
#include "game/battle/PlayerDataServices.h"
#include "game/ui/UIServices.h"
#include "game/ui/UIVictoryController.h"
#include "tests/game/battle/DropFixture.h"

using namespace game;

namespace {

// Locale is what LC_ALL is set to; Tag goes into the test name and the picture's file name, so it
// has to be plain letters.
struct Script {
    const char* Locale;
    const char* Tag;
};

// The parameters are the script, the screen height in pixels and whether the battle was won.
class ResultShot : public droptest::Drops,
                   public ::testing::WithParamInterface<std::tuple<Script, int, bool>> {
protected:
    // Locale and screen size are set before the base SetUp, which brings the game up with them;
    // set afterwards, they would come too late for that start.
    void SetUp() override {
        setenv("LC_ALL", std::get<0>(GetParam()).Locale, 1);
        Width = 750;
        Height = std::get<1>(GetParam());
        Drops::SetUp();
    }
    // Draws a single frame and writes it as a PNG. Drawing is on for that frame alone, so the long
    // wait before it costs no rendering, and the pixels are read back before it is switched off
    // again.
    void Shot(const std::string& file) {
        engine::SceneRenderer::Get().SetDrawing(true);
        App().Frame(false);
        std::vector<uint8_t> pixels = App().GetHost().ReadPixels();
        engine::SceneRenderer::Get().SetDrawing(false);
        const auto png = engine::BundleCodec::EncodePng(
            engine::ImageData{App().GetHost().Width(), App().GetHost().Height(), pixels});
        const std::filesystem::path folder = std::filesystem::path(NORVANE_SHOT_DIR) / "result";
        // Creating a folder that exists already is no error, so all the parameter sets can share
        // it, and a picture from an earlier run is overwritten.
        std::filesystem::create_directories(folder);
        std::ofstream(folder / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
};

TEST_P(ResultShot, TheResultReadsWholeAndFinished) {
    const auto& [script, height, win] = GetParam();
    PlayerDataServices& player = PlayerDataServices::Instance();
    player.PlayerLevel.SetValue(3);
    player.PlayerExp.SetValue(200);
    player.InitData();
    // Six different kinds, which is why the reward list must show six entries below.
    const std::pair<GoodsId, int> goods[] = {{GoodsId::Gold, 439},          {GoodsId::Diamond, 12},
                                             {GoodsId::CrystalElement, 25}, {GoodsId::ForgeCoinBlue, 9},
                                             {GoodsId::ForgeCoinPurple, 3}, {GoodsId::ForgeCoinOrange, 1}};
    for (const auto& [kind, number] : goods)
        Service().GetDorpItem(kind, number, Away(), 0)->PickUp();
    Service().DropExp = 900;
    // A win opens the window directly with the value true; a loss goes through LevelFail, which
    // opens the same panel itself, so both branches end in the lookup that follows.
    if (win)
        UIServices::Instance().OpenWindow(UiEnum::Panel_Victory, UiLayer::Low, UiPackageEnum::Battle, false,
                                          WindowAnimationType::Scale, UiValues{true});
    else
        LevelServices::Instance().LevelFail();
    UIVictoryController* window = nullptr;
    ASSERT_TRUE(
        UIServices::Instance().TryGetOpeningWindow<UIVictoryController>(UiEnum::Panel_Victory, window));
    ASSERT_NE(window, nullptr);
    // The confirm button appears once the level bar has finished, so waiting for it puts the bar
    // in its final state for the picture.
    ASSERT_TRUE(RunUntil([&] { return window->Btn_Confirm->Visible(); }, 8));
    Seconds(0.5);  // the last pulse of the level badge settles
    EXPECT_GT(player.PlayerLevel.Value(), 3) << "the experience raised the level";
    EXPECT_EQ(window->List_Reward->NumItems(), 6);
    // For a win in simplified Chinese on the short screen this gives victory_hans_1334.png.
    Shot(std::string(win ? "victory" : "defeat") + "_" + script.Tag + "_" + std::to_string(height) + ".png");
}

// Three scripts, two heights and both outcomes make 12 tests.
INSTANTIATE_TEST_SUITE_P(Scripts, ResultShot,
                         ::testing::Combine(::testing::Values(Script{"en_GB.UTF-8", "en"},
                                                              Script{"zh_CN.UTF-8", "hans"},
                                                              Script{"zh_TW.UTF-8", "hant"}),
                                            ::testing::Values(1334, 1624), ::testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as Defeat_hant_1624. GoogleTest wants them unique
                             // and made of letters, digits and underscores, which the locale
                             // string itself would break.
                             return std::string(std::get<2>(info.param) ? "Victory_" : "Defeat_") +
                                    std::get<0>(info.param).Tag + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
