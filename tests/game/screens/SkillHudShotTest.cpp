// The battle screen's skill buttons drawn over the real battle in their states: cooling with its shade and
// seconds, short of mana with its ring part-closed, and held with the skill stick on it and the aim on the
// ground, so that a person can judge the picture (build/tests/skill_hud.png) and the test can check that the
// shade darkens its button.

#include <fstream>

#include "engine/assets/BundleFormat.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/Root.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroServices.h"
#include "game/battle/BattleServices.h"
#include "game/combat/HeroSkill.h"
#include "game/combat/input/UISkillButton.h"
#include "game/screens/UIBattleController.h"
#include "game/start/GameController.h"
#include "tests/game/start/StartFixture.h"

namespace {

using namespace game;

class SkillHudShot : public starttest::StartFixture {
protected:
    std::vector<uint8_t> Draw(const char* file) {
        engine::SceneRenderer::Get().SetDrawing(true);
        App().Frame(false);
        std::vector<uint8_t> pixels = App().GetHost().ReadPixels();
        engine::SceneRenderer::Get().SetDrawing(false);
        const int width = App().GetHost().Width(), height = App().GetHost().Height();
        const std::vector<uint8_t> png =
            engine::BundleCodec::EncodePng(engine::ImageData{width, height, pixels});
        std::ofstream(std::string(NORVANE_SHOT_DIR "/") + file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return pixels;
    }
    /// Mean brightness (0..765) of the middle of a widget, from pixels in rows from the top.
    float Brightness(const std::vector<uint8_t>& pixels, const engine::Widget& widget) {
        const float s = engine::UiRoot::Instance().ContentScale();
        const engine::UiRect r = widget.RootRect();
        const int width = App().GetHost().Width();
        float sum = 0;
        int count = 0;
        for (int y = static_cast<int>((r.Y + r.Height * 0.3f) * s);
             y < static_cast<int>((r.Y + r.Height * 0.7f) * s); ++y) {
            for (int x = static_cast<int>((r.X + r.Width * 0.3f) * s);
                 x < static_cast<int>((r.X + r.Width * 0.7f) * s); ++x) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                sum += static_cast<float>(pixels[i] + pixels[i + 1] + pixels[i + 2]);
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<float>(count) : 0;
    }
    static void Pointer(engine::PointerPhase phase, engine::Vec2 at) {
        const float s = engine::UiRoot::Instance().ContentScale();
        engine::UiRoot::Instance().HandlePointer({phase, engine::PointerButton::Primary, at.x * s, at.y * s});
    }
};

TEST_F(SkillHudShot, CoolingShortOfManaAndHeldReadAtAGlance) {
    ASSERT_TRUE(StartInBattle(10000)) << Problems;
    auto* hud = UIServices::Instance().GetWindow<UIBattleController>(UiEnum::Panel_Battle);
    ASSERT_NE(hud, nullptr);
    std::shared_ptr<HeroAi> hero = HeroServices::Instance().GetMyHero();
    hero->AddElement(ElementType::Bing, 1);
    hero->AddElement(ElementType::Huo, 2);  // fire's second skill costs more than the first two
    hero->AddElement(ElementType::Feng, 1);
    ASSERT_EQ(hero->EquipedSkills.size(), 3u);
    Seconds(0.2);
    const engine::Widget& cooling = *hud->Btn_Skill0;
    const std::vector<uint8_t> ready = Draw("skill_hud_ready.png");

    HeroSkill& ice = *hero->EquipedSkills[0];
    ice.IsCDing = true;
    ice.CurrentCDTime = ice.MaxCDTime * 0.7f;
    const HeroSkill& fire = *hero->EquipedSkills[1];
    hero->MP.CurrentVal = (hero->EquipedSkills[2]->MpUse + fire.MpUse) / 2;  // enough for wind, not for fire
    const engine::Widget& held = *hud->Btn_Skill2;
    const engine::Vec2 press = held.LocalToRoot(held.Size() * 0.5f);
    Pointer(engine::PointerPhase::Down, press);
    for (int i = 1; i <= 10; ++i)
        Pointer(engine::PointerPhase::Move, press + engine::Vec2(-9.0f * i, -7.0f * i));
    Seconds(0.1);
    const std::vector<uint8_t> states = Draw("skill_hud.png");
    EXPECT_LT(Brightness(states, cooling), Brightness(ready, cooling) - 40) << "the shade darkens the button";
    EXPECT_NE(hud->Com_Skill[0]->Text_Cooling->Text(), "");
    EXPECT_LT(hud->Com_Skill[1]->Loader_Cooling->FillAmount(), 1);
    // Far beyond the stick the aim turns red: a release here would cancel.
    for (int i = 11; i <= 40; ++i)
        Pointer(engine::PointerPhase::Move, press + engine::Vec2(-9.0f * i, -7.0f * i));
    Seconds(0.1);
    Draw("skill_hud_cancel.png");
    Pointer(engine::PointerPhase::Up, press + engine::Vec2(-360, -280));
}

}  // namespace
