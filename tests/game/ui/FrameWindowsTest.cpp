#include "UiFixture.h"
#include "game/ui/UIChangeLevelMaskController.h"
#include "game/ui/UIConfirmBackController.h"

using game::UIChangeLevelMaskController;
using game::UIConfirmBackController;
using game::UiEnum;

namespace {

class FrameWindows : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        UIChangeLevelMaskController::SkillLoader() = [this](bool) { ++SkillLoads; };
        UIChangeLevelMaskController::LoadsDone() = [this] { return LoadsDone; };
    }
    void TearDown() override {
        UIChangeLevelMaskController::SkillLoader() = {};
        UiFixture::TearDown();
    }
    UIChangeLevelMaskController* OpenCover() {
        game::UiValues values{game::UiAction([this] { ++Opened; }), game::UiAction([this] { ++Closed; })};
        return dynamic_cast<UIChangeLevelMaskController*>(
            Ui().OpenWindow(UiEnum::Panel_ChangeLevelMask, game::UiLayer::High, game::UiPackageEnum::Battle,
                            false, game::WindowAnimationType::None, std::move(values)));
    }

    int SkillLoads = 0;
    int Opened = 0;
    int Closed = 0;
    bool LoadsDone = true;
};

TEST_F(FrameWindows, ConfirmRunsItsSuccessOnceAndStaysUp) {
    int success = 0, failure = 0;
    auto* dialog = UIConfirmBackController::ShowTipWIndow(
        "Leave the battle?", [&] { ++success; }, [&] { ++failure; });
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Modal());
    EXPECT_EQ(dialog->Text_body->Text(), "Leave the battle?");
    Seconds(0.3f);  // scaled in
    Tap(*dialog->Btn_Confirm);
    Tap(*dialog->Btn_Confirm);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(failure, 0);
    EXPECT_EQ(Playing(game::UiSound::Click), 2);  // the spent button still clicks
    EXPECT_TRUE(dialog->IsShowing());

    // Shown again while up: the same dialog takes the new text and actions.
    EXPECT_EQ(UIConfirmBackController::ShowTipWIndow("Give up the level?", [&] { success += 10; }, {}),
              dialog);
    EXPECT_EQ(dialog->Text_body->Text(), "Give up the level?");
    Tap(*dialog->Btn_Confirm);
    EXPECT_EQ(success, 11);
}

TEST_F(FrameWindows, CloseRunsTheFailureAfterTheCloseHasStarted) {
    int failure = 0;
    bool closingWhenRun = false;
    UIConfirmBackController* dialog = nullptr;
    dialog = UIConfirmBackController::ShowTipWIndow("Leave?", {}, [&] {
        ++failure;
        closingWhenRun = dialog->IsInUiTransition && dialog->Modal();
    });
    Seconds(0.3f);
    Tap(*dialog->Btn_Close);
    EXPECT_EQ(failure, 1);
    EXPECT_TRUE(closingWhenRun);
    Seconds(0.3f);
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_ConfirmBack));
    // Reopened without actions: its buttons only click, and close still closes.
    UIConfirmBackController::ShowTipWIndow("Leave?", {}, {});
    Seconds(0.3f);
    Tap(*dialog->Btn_Close);
    EXPECT_EQ(failure, 1);
    Seconds(0.3f);
    EXPECT_FALSE(dialog->IsShowing());
}

TEST_F(FrameWindows, CoverHoldsItsStepsAndClosesWhenTheHoldEnds) {
    // 0.2 s wait, then the 0.4 s "LoadTrans", then the 0.5 s hold: 1.1 s when loads are already done.
    UIChangeLevelMaskController* cover = OpenCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(Opened, 1);
    EXPECT_EQ(cover->SortingOrder(), 60);
    Seconds(0.1f);
    EXPECT_EQ(SkillLoads, 0);
    Seconds(0.2f);
    EXPECT_EQ(SkillLoads, 1);
    Seconds(0.7f);
    EXPECT_TRUE(cover->IsShowing());
    Seconds(0.2f);
    EXPECT_FALSE(cover->IsShowing());
    EXPECT_EQ(Closed, 1);
    EXPECT_FLOAT_EQ(cover->Pane()->GetChild("Graph_Cover")->Alpha(), 1);  // kept its last frame
}

TEST_F(FrameWindows, CoverWaitsForBundleLoadsAndPausesWithTheGame) {
    LoadsDone = false;
    UIChangeLevelMaskController* cover = OpenCover();
    engine::Time::SetTimeScale(0);
    Seconds(2);
    EXPECT_EQ(SkillLoads, 0);  // its count-downs wait on the fixed step
    engine::Time::SetTimeScale(1);
    Seconds(3);
    EXPECT_TRUE(cover->IsActComplete());
    EXPECT_TRUE(cover->IsShowing());
    LoadsDone = true;
    Frames(1);
    EXPECT_FALSE(cover->IsShowing());
    EXPECT_EQ(Closed, 1);

    // A second opening starts over.
    OpenCover();
    EXPECT_FALSE(cover->IsActComplete());
    EXPECT_EQ(Opened, 2);
}

TEST_F(FrameWindows, CoverSweptAwayByASwitchStartsNothing) {
    UIChangeLevelMaskController* cover = OpenCover();
    Seconds(0.1f);
    Ui().CloseAllWindow();  // a switch home while the next level was being set up
    EXPECT_FALSE(cover->IsShowing());
    Seconds(2);
    EXPECT_EQ(Closed, 0);
    EXPECT_EQ(SkillLoads, 0);

    // Its own road still starts the level.
    OpenCover();
    Seconds(1.2f);
    EXPECT_EQ(SkillLoads, 1);
    EXPECT_EQ(Closed, 1);
}

TEST_F(FrameWindows, MaskSurvivesTheSwitchSweep) {
    Ui().OpenHideMask();
    auto* dialog = UIConfirmBackController::ShowTipWIndow("Leave?", {}, {});
    Seconds(0.3f);
    // The mask (High) lies above the dialog (Middle): the dialog cannot be answered.
    EXPECT_FALSE(engine::UiRoot::Instance().Reaches(*dialog->Btn_Confirm));
    Ui().CloseAllWindow();
    Seconds(0.5f);
    EXPECT_TRUE(Ui().IsWindowOpen(UiEnum::Panel_HideMask));
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_ConfirmBack));
    EXPECT_TRUE(Ui().GetWindow<game::BaseUi>(UiEnum::Panel_HideMask)->IsMustSelfClose);
}

}  // namespace
