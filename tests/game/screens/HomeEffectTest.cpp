// The home screen's difficulty frame on the real content after a real start-up: made once, shown through
// the window's wrapper in the material of the selected difficulty, drawn round the map, and swapped
// when the chooser picks another open difficulty.

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/host/Host.h"
#include "engine/render/Material.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Renderers.h"
#include "engine/ui/Root.h"
#include "engine/ui/UiRenderer.h"
#include "game/battle/ChapterServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/ProgressTables.h"
#include "game/screens/UIMainController.h"
#include "tests/game/start/StartFixture.h"

namespace {

using game::UIMainController;

class HomeEffect : public starttest::StartFixture {
protected:
    UIMainController& HomeWindow() {
        auto* home = game::UIServices::Instance().GetWindow<UIMainController>(game::UiEnum::Panel_Main);
        EXPECT_NE(home, nullptr);
        return *home;
    }
    /// The window's wrappers: the frame's should be the only one.
    static std::vector<engine::Wrapper3D*> Wrappers(UIMainController& home) {
        std::vector<engine::Wrapper3D*> found;
        auto* pane = home.Pane();
        for (size_t i = 0; i < pane->ChildCount(); ++i)
            if (auto* wrapper = pane->ChildAt(i).As<engine::Wrapper3D>()) found.push_back(wrapper);
        return found;
    }
    static const engine::Material& Look(engine::GameObject& effect) {
        return *effect.GetComponentInChildren<engine::MeshRenderer>(true)->Materials.at(0);
    }
    /// The line colour of a difficulty's own material, as cooked.
    static engine::Color LineOf(int hardType) {
        auto material = engine::RenderAssets::Get().MaterialOf(
            fmt::format("uiprefab/{}{}", UIMainController::EffectMaterial, hardType));
        EXPECT_NE(material, nullptr) << hardType;
        return material ? material->GetColor("_Color") : engine::Color{};
    }
    /// The sum of the colour channels of a window pixel at (x, y) units from the top left.
    int Brightness(float x, float y) {
        auto& host = App().GetHost();
        const auto pixels = host.ReadPixels();
        const float scale = engine::UiRoot::Instance().ContentScale();
        const int px = static_cast<int>(x * scale), py = static_cast<int>(y * scale);
        const size_t at = (static_cast<size_t>(py) * host.Width() + px) * 4;
        return pixels[at] + pixels[at + 1] + pixels[at + 2];
    }
};

TEST_F(HomeEffect, ShowsTheSelectedDifficultysFrameAndSwapsItWithTheChooser) {
    Start();
    ASSERT_TRUE(RunUntil(Home)) << Problems;
    EXPECT_EQ(Problems.find("UI_Difficulty"), std::string::npos) << Problems;
    UIMainController& home = HomeWindow();
    auto& data = game::PlayerDataServices::Instance();
    ASSERT_EQ(data.SelectHardType.Value(), 0);

    const auto wrappers = Wrappers(home);
    ASSERT_EQ(wrappers.size(), 1u);
    engine::Wrapper3D& wrapper = *wrappers[0];
    ASSERT_TRUE(wrapper.Target());
    engine::GameObject& effect = *wrapper.Target();
    EXPECT_TRUE(effect.ActiveInHierarchy());
    EXPECT_EQ(effect.Layer(), engine::Camera::UiLayer) << "world cameras leave it to the wrapper";
    EXPECT_EQ(wrapper.Position(), data.ScreenEffectPos);
    ASSERT_GT(data.ScreenEffectSize.x, 0) << "the bar measured the map area before home opened";
    EXPECT_EQ(effect.GetTransform().Child(0).LocalScale(),
              engine::Vec3(data.ScreenEffectSize.x, data.ScreenEffectSize.y, 0));
    EXPECT_EQ(Look(effect).GetColor("_Color"), LineOf(0));

    // Drawn: the line just inside the frame's left edge lights up, the map in the middle stays as it
    // was.
    const float lineX = data.ScreenEffectPos.x + 5,
                lineY = data.ScreenEffectPos.y + data.ScreenEffectSize.y / 2;
    const float midX = data.ScreenEffectPos.x + data.ScreenEffectSize.x / 2;
    App().SetDrawing(true);
    effect.SetActive(false);
    Seconds(0.1);
    const int bareLine = Brightness(lineX, lineY), bareMiddle = Brightness(midX, lineY);
    effect.SetActive(true);
    Seconds(0.1);
    EXPECT_GT(Brightness(lineX, lineY), bareLine + 30);
    EXPECT_EQ(Brightness(midX, lineY), bareMiddle);
    App().SetDrawing(false);

    // A locked difficulty leaves the frame as it is; an open one swaps its look at once.
    const int hardList = UIMainController::DifficultyCount - 1 - 1;  // the list runs from the hardest down
    home.ClickHardType(hardList, nullptr);
    EXPECT_EQ(data.SelectHardType.Value(), 0);
    EXPECT_EQ(Look(effect).GetColor("_Color"), LineOf(0));
    // Finishing the chapter the first hard one waits for opens the difficulty.
    const int firstHard = game::ChapterConfigCategory::GetMainChapterByHard(1).at(0);
    const auto* row = game::ConfigService::sharedInstance().Get<game::ChapterConfig>(firstHard);
    ASSERT_NE(row, nullptr);
    data.UnlockChapter.Get().Set(row->UnlockChapterId, game::ChapterServices::Complete);
    home.ClickHardType(hardList, nullptr);
    EXPECT_EQ(data.SelectHardType.Value(), 1);
    EXPECT_EQ(Look(effect).GetColor("_Color"), LineOf(1));
    EXPECT_NE(LineOf(1), LineOf(0));
    EXPECT_EQ(Wrappers(home).size(), 1u) << "the same object, re-dressed";
}

}  // namespace
