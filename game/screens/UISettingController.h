#pragma once

#include <string>

#include "game/ui/BaseUi.h"

namespace engine {
class Controller;
}

namespace game {

/// The settings window: music and sound-effect switches, the skill-button layout of battles, the next
/// display language, the version text and an evaluation button.
///
/// Made once by the window manager and kept for the run. It keeps no state of its own: every value it
/// shows is read from the audio service, the player data store or the language setting when it opens or
/// when one of its buttons changes it, and each change takes effect and is stored at once.
class UISettingController final : public BaseUi {
public:
    static constexpr int VersionText = 1000117;
    static constexpr int LanguageTitle = 1000108;
    static constexpr int MusicTitle = 1000103;
    static constexpr int AudioTitle = 1000104;
    static constexpr int SwitchOnText = 1000105;  ///< plus 1 for a switch that is selected (muted)
    static constexpr int LeftTitle = 4000205;
    static constexpr int DownTitle = 4000206;
    static constexpr int RightTitle = 4000207;
    /// The skill-button layouts, as stored in the player's CurrentSkillSort and as pages of "skillPos".
    static constexpr int SortDown = 0;
    static constexpr int SortLeft = 1;
    static constexpr int SortRight = 2;

    void OpenPanel() override;
    void SetText() override;
    void AddEvent() override;
    void DelEvent() override;
    void GetAllComponent() override;

    void OnClickBtn_Left() { ChooseSkillSort(SortLeft); }
    void OnClickBtn_Down() { ChooseSkillSort(SortDown); }
    void OnClickBtn_Right() { ChooseSkillSort(SortRight); }
    void OnClickBtn_Music();
    void OnClickBtn_Audio();
    void OnClickBtn_Language();
    void OnClickBtn_Evaluate() {}

    /// The application's version as the version text shows it.
    static std::string VersionName();

private:
    void ChooseSkillSort(int sort);
    void ShowSwitch(const engine::Handle<engine::Button>& button, bool selected);
    void SetTitle(const engine::Handle<engine::Button>& button, int textId);

    engine::Handle<engine::Button> Btn_Left;
    engine::Handle<engine::Button> Btn_Down;
    engine::Handle<engine::Button> Btn_Right;
    engine::Handle<engine::Button> Btn_Music;
    engine::Handle<engine::Button> Btn_Audio;
    engine::Handle<engine::Button> Btn_Language;
    engine::Handle<engine::Button> Btn_Evaluate;
    engine::Handle<engine::Label> Text_Version;
    engine::Handle<engine::Widget> _shadow;  // the backdrop of the pane; a touch on it closes the window
    engine::Handle<engine::Controller> skillPos;
};

}  // namespace game
