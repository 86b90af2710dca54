/*
 * Taps the settings window's controls and checks each choice in the places it must reach: the
 * service or store, the saved value and the texts on screen. Open runs the frames of the opening
 * animation, so a test can tap as soon as it returns. Saved values are read by key through the
 * save helper and not from the window, which shows that a tap alone is enough to record a choice.
 */
#include "engine/ui/Controller.h"
#include "game/config/LanguageHelper.h"
#include "game/frame/EventServices.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/media/AudioSourceBase.h"
#include "game/frame/save/DataSaveHelper.h"
#include "game/frame/save/PlayerDataKey.h"
#include "game/screens/UIInfoMainController.h"
#include "game/screens/UISettingController.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace game;
using screenstest::ScreensTest;

namespace {

class Settings : public ScreensTest {
protected:
    UISettingController& Open() {
        BaseUi* window = Ui().OpenWindow(UiEnum::Panel_Setting, UiLayer::High, UiPackageEnum::Main, true,
                                         WindowAnimationType::Scale);
        EXPECT_NE(window, nullptr);
        Run(0.3);  // the scale animation, after which the buttons listen
        return *dynamic_cast<UISettingController*>(window);
    }
    // Reads through Window, as State and Page do, so a test must set Window from Open() first.
    engine::Button& Button(const std::string& name) { return *Child(*Window, name).As<engine::Button>(); }
    // The state text is a child apart from the button's title, so it can change while the title
    // stays.
    std::string State(const std::string& name) { return Button(name).FindDeep("state")->PlainText(); }
    // Index into the pages down, left and right: 0, 1 and 2.
    int Page() { return Window->Pane()->GetController("skillPos")->SelectedIndex(); }
    // The default of -1 keeps a key that was never saved apart from a saved 0.
    static int Saved(std::string_view key) { return DataSaveHelper::GetInt(key, -1); }

    UISettingController* Window = nullptr;
};

}  // namespace

TEST_F(Settings, SwitchesMuteAtOnceAndKeepTheChoiceInTheSave) {
    AudioServices::Instance().InitData();
    Window = &Open();
    EXPECT_FALSE(Button("Btn_Music").Selected());
    EXPECT_EQ(State("Btn_Music"), "en1000105");

    Tap(Button("Btn_Music"));
    EXPECT_TRUE(AudioServices::Instance().IsBGMMute);
    // Checks the music source as well as the flag, since the flag alone would not silence
    // anything.
    EXPECT_TRUE(AudioServices::Instance().BgmAudioSource()->IsMute());
    EXPECT_TRUE(Button("Btn_Music").Selected());
    // A selected switch means muted: text 1000106 goes with muted and 1000105 with sound on.
    EXPECT_EQ(State("Btn_Music"), "en1000106");
    EXPECT_EQ(Saved(PlayerDataKey::IsBGMMute), 1);
    EXPECT_FALSE(AudioServices::Instance().IsMute) << "the music switch leaves sound effects alone";

    Tap(Button("Btn_Audio"));
    EXPECT_TRUE(AudioServices::Instance().IsMute);
    EXPECT_EQ(State("Btn_Audio"), "en1000106");
    EXPECT_EQ(Saved(PlayerDataKey::IsMute), 1);

    Tap(Button("Btn_Music"));
    EXPECT_FALSE(AudioServices::Instance().IsBGMMute);
    EXPECT_EQ(Saved(PlayerDataKey::IsBGMMute), 0);
    EXPECT_EQ(State("Btn_Music"), "en1000105");

    ASSERT_TRUE(DataSaveHelper::SaveData());
    EXPECT_TRUE(std::filesystem::exists(DataSaveHelper::DefaultFile()));
}

TEST_F(Settings, OpensOnTheSwitchesOfThePreviousRun) {
    Store().IsBGMMute.SetValue(1);
    // InitData has to come after the store is set, since it is what brings the saved switch into
    // the audio service.
    AudioServices::Instance().InitData();
    Window = &Open();
    EXPECT_TRUE(Button("Btn_Music").Selected());
    EXPECT_EQ(State("Btn_Music"), "en1000106");
    EXPECT_FALSE(Button("Btn_Audio").Selected());
    EXPECT_EQ(State("Btn_Audio"), "en1000105");
}

TEST_F(Settings, StoresTheSkillButtonLayoutAndAnnouncesIt) {
    int announced = 0;
    EventServices::AddListener(CustomEventType::RefreshSkillBtnSort,
                               EventCallBack<>(ListenerToken::Make(), [&announced] { ++announced; }));
    Window = &Open();
    EXPECT_EQ(Page(), UISettingController::SortDown);
    Tap(Button("Btn_Right"));
    EXPECT_EQ(Store().CurrentSkillSort.Value(), 2);
    EXPECT_EQ(Saved(PlayerDataKey::CurrentSkillSort), 2);
    EXPECT_EQ(announced, 1);
    Tap(Button("Btn_Left"));
    EXPECT_EQ(Saved(PlayerDataKey::CurrentSkillSort), 1);
    // The third tap and the third announcement: right, left, right.
    Tap(Button("Btn_Right"));

    Window->ClosePanel();
    Run(0.3);
    // The same value Btn_Right stored. Reopening must show page 2 without announcing it, so the
    // count stays at 3.
    Store().CurrentSkillSort.SetValue(2);
    Open();
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(announced, 3);
}

TEST_F(Settings, TheLanguageSwitchReTextsEveryOpenWindowAndIsKept) {
    auto* bar = dynamic_cast<UIInfoMainController*>(Ui().OpenWindow(
        UiEnum::Panel_InfoMain, UiLayer::InfoPanel, UiPackageEnum::Main, false, WindowAnimationType::None));
    ASSERT_NE(bar, nullptr);
    Window = &Open();
    const int before = LanguageHelper::SystemLanguage();
    // English comes from the device facts set in the fixture's SetUp, so the test does not depend
    // on the machine.
    ASSERT_EQ(before, static_cast<int>(LanguageNumber::English));
    EXPECT_EQ(TextOf(*Window, "Text_Version"), "en1000117" + UISettingController::VersionName());
    EXPECT_EQ(Button("Btn_Language").Title(), "en1000108");

    Tap(Button("Btn_Language"));
    const int after = LanguageHelper::SystemLanguage();
    EXPECT_NE(after, before);
    EXPECT_EQ(DataSaveHelper::GetInt(PlayerDataKey::SystemLanguage, -1), after);
    // Either Chinese script may follow English; the test takes the prefix from the language
    // actually chosen.
    const std::string script = after == static_cast<int>(LanguageNumber::ChineseTraditional) ? "繁" : "简";
    EXPECT_EQ(Button("Btn_Language").Title(), script + "1000108");
    EXPECT_EQ(Button("Btn_Left").Title(), script + "4000205");
    EXPECT_EQ(State("Btn_Music"), script + "1000105");
    // The bar was opened before the switch and is not reopened, so its text must have been
    // replaced in place.
    EXPECT_EQ(TextOf(*bar, "Btn_2"), script + "1000001") << "the bar below is re-texted too";
}

TEST_F(Settings, TouchingTheShadeClosesTheWindow) {
    Window = &Open();
    // The small package's shade covers the top 300 units, so the tap lands at (375, 150), above
    // the first button at y = 400. Its fill is fully transparent, yet it must still take the
    // touch.
    Tap(Child(*Window, "shadow"));
    // Gives the closing animation 12 frames to finish before the window is expected to be gone.
    Run(0.4);
    EXPECT_FALSE(Window->IsShowing());
    EXPECT_FALSE(Ui().IsWindowOpen(UiEnum::Panel_Setting));
}
