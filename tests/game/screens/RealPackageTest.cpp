/*
 * Opens the information bar and the settings window on the game's own packages, so that a child
 * name the controllers use but the real layout lacks is noticed. The fixture first builds the
 * usual small packages and then swaps them for the real ones, after which the test reads texts,
 * probes touches and scans the log.
 */
#include "game/frame/media/AudioServices.h"
#include "game/screens/UIInfoMainController.h"
#include "game/screens/UISettingController.h"
#include "tests/game/screens/RealPackages.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace game;
using screenstest::ScreensTest;

namespace {

/// The game's own "Main" and "Public" packages in place of the small ones, read from their sources.
class RealPackages : public ScreensTest {
protected:
    // The swap has to follow the base SetUp, which loads the small packages that UseRealPackages
    // removes. A failed ASSERT in that helper counts as a fatal failure in SetUp, so googletest
    // skips the test body.
    void SetUp() override {
        ScreensTest::SetUp();
        screenstest::UseRealPackages({"Public", "Main"});
    }
};

}  // namespace

TEST_F(RealPackages, BindEveryChildTheBarAndTheSettingsUse) {
    ArriveWebTime();
    Store().Energy.SetValue(20);
    Store().UseEnergy(2);
    Store().Gold.SetValue(123456789);
    auto* bar = Ui().OpenWindow(UiEnum::Panel_InfoMain, UiLayer::InfoPanel, UiPackageEnum::Main, false,
                                WindowAnimationType::None);
    ASSERT_NE(bar, nullptr);
    Frame();
    EXPECT_EQ(TextOf(*bar, "Btn_Energy"), "18/20");
    EXPECT_EQ(TextOf(*bar, "Text_RecoverTime"), "10:00");
    // 123456789 is 123.456789 million, cut to two decimals and not rounded up to 123.46M.
    EXPECT_EQ(TextOf(*bar, "Btn_Coin"), "123.45M");
    EXPECT_EQ(TextOf(*bar, "Btn_3"), "en1000003");
    EXPECT_EQ(dynamic_cast<UIInfoMainController*>(bar)->CurrentTab(), UIInfoMainController::HomeTab);
    // Between its top and its tab row the bar leaves the screen to the home windows below.
    for (float y : {300.0f, 800.0f, 1300.0f})
        EXPECT_EQ(engine::UiRoot::Instance().HitTestRoot({375, y}), nullptr) << y;
    EXPECT_NE(engine::UiRoot::Instance().HitTestRoot({375, 1550}), nullptr) << "the tab row takes touches";

    auto* settings = Ui().OpenWindow(UiEnum::Panel_Setting, UiLayer::High, UiPackageEnum::Main, true,
                                     WindowAnimationType::Scale);
    ASSERT_NE(settings, nullptr);
    Run(0.3);
    EXPECT_EQ(TextOf(*settings, "Btn_Music"), "en1000103");
    EXPECT_EQ(Child(*settings, "Btn_Music").As<engine::Container>()->FindDeep("state")->PlainText(),
              "en1000105");
    Tap(Child(*settings, "Btn_Audio"));
    EXPECT_TRUE(AudioServices::Instance().IsMute);
    EXPECT_TRUE(Child(*settings, "Btn_Audio").As<engine::Button>()->Selected());
    // Extends the check beyond the few children named above to whatever logged a warning.
    for (const auto& [level, line] : Logged)
        EXPECT_NE(level, engine::LogLevel::Warning) << line;
}
