// Every kind of indicator laid on the real battle ground of the first chapter and drawn, so that a person
// can judge the picture (build/tests/indicators.png) and the test can check that each kind stands out
// from the ground.

#include <fstream>

#include "engine/assets/BundleFormat.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneRenderer.h"
#include "game/combat/indicators/IndicatorServices.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/frame/IdGenerate.h"
#include "game/start/GameController.h"
#include "tests/game/start/StartFixture.h"

namespace {

using game::IndicatorServices;

class IndicatorShot : public starttest::StartFixture {
protected:
    /// The point of the ground under the middle of the screen.
    static engine::Vec3 ViewCentre(const engine::Camera& camera, int width, int height) {
        const engine::Ray ray = camera.ScreenPointToRay({width / 2.0f, height / 2.0f});
        return ray.At(-ray.Origin.y / ray.Direction.y);
    }
    static std::shared_ptr<game::WarningIndicator> Warn(int attackId, engine::Vec3 at, engine::Vec3 facing) {
        const auto* attack = game::ConfigService::sharedInstance().Get<game::AttackConfig>(attackId);
        auto w = IndicatorServices::Instance().ShowWarningIndicator(
            {attack, game::IdGenerate::GenerateGameId(), {}}, false);
        w->SetPos(at, facing);
        return w;
    }
};

TEST_F(IndicatorShot, EveryKindReadsOverTheBattleGround) {
    Start();
    ASSERT_TRUE(RunUntil(Home)) << Problems;
    game::GameController::Instance()->IdleIntoBattleScene(10000);
    ASSERT_TRUE(RunUntil([] { return !game::GameController::Instance()->IsSwitching(); })) << Problems;
    Seconds(1);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const int width = App().GetHost().Width(), height = App().GetHost().Height();
    const engine::Vec3 c = ViewCentre(*camera, width, height);

    IndicatorServices& service = IndicatorServices::Instance();
    service.InitMyHeroIndicator();  // as the battle window does when it shows
    // The hero's side, on the left: the reach of a moving skill with its aim, and a straight aim.
    const engine::Vec3 hero = c + engine::Vec3(-2.5f, 0, 2);
    const engine::Vec3 landing = hero + engine::Vec3(1.5f, 0, 1.5f);
    service.PlayerSkillRange->Show("gongjifanwei", -1, hero, 3.5f, 0);
    service.PlayerSkillRange->MoveHandAction(hero);
    service.PlayerSkillIndicator->Show("AimCircle", 3, landing, 1, 0);
    // The service pools plain indicators but keeps no shown list of them: the caller holds what it shows.
    const auto shown = service.ShowIndicator("AimBox", hero, 1, 1);
    auto& straight = *shown;
    straight.SR->Size = {1.2f, 5};
    straight.GObj->GetTransform().SetRotation(engine::LookRotation({-1, 0, -1}));
    // The monsters' side: a sweep, a thrust, a slam and a stomp wave, the last two with bars filling.
    auto sweep = Warn(100008, c + engine::Vec3(3, 0, 4), {0, 0, -1});
    auto thrust = Warn(100002, c + engine::Vec3(4.5f, 0, -1), {-1, 0, 0});
    auto slam = Warn(100006, c + engine::Vec3(-1.5f, 0, -5), {0, 0, -1});
    auto wave = Warn(100028, c + engine::Vec3(4, 0, -6.5f), {0, 0, -1});
    Seconds(0.45);
    ASSERT_EQ(service.UpdateList().size(), 2u) << "both bars still filling";

    engine::SceneRenderer::Get().SetDrawing(true);
    App().Frame(false);
    const std::vector<uint8_t> pixels = App().GetHost().ReadPixels();
    engine::SceneRenderer::Get().SetDrawing(false);
    engine::ImageData image{width, height, pixels};
    const std::vector<uint8_t> png = engine::BundleCodec::EncodePng(image);
    std::ofstream(NORVANE_SHOT_DIR "/indicators.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    auto colour = [&](engine::Vec3 world) {
        const engine::Vec3 at = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(at.x), y = height - 1 - static_cast<int>(at.y);
        EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height);
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return engine::Vec3(pixels[i], pixels[i + 1], pixels[i + 2]);
    };
    const engine::Vec3 ground = colour(c + engine::Vec3(5, 0, 8));
    for (const auto& warning : {sweep, thrust, slam, wave}) {
        const engine::Vec3 inside = colour(warning->GObj->GetTransform().TransformPoint({0, 0, 2}));
        EXPECT_GT(inside.x - inside.y, ground.x - ground.y + 30)
            << "red over the ground: " << warning->Identify;
    }
    const engine::Vec3 aim = colour(landing);
    EXPECT_GT(aim.x + aim.y + aim.z, ground.x + ground.y + ground.z + 60)
        << "the aim is brighter than the ground";
}

}  // namespace
