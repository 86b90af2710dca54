#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/ui/BaseUi.h"

namespace engine {
class Controller;
}

namespace game {

/// The information bar over the home screens: level, name, power, energy with its count-down, gold and
/// diamonds, and the bottom row of five tabs that switches between the home windows.
///
/// Made once by the window manager on the first home entry and kept for the run; opened with every
/// home entry and closed with all windows before a battle. Its listeners exist only while it is shown,
/// and only then does it move recovered energy into the balance (one point a frame at most). Children
/// are held by handle.
class UIInfoMainController final : public BaseUi {
public:
    static constexpr int TabCount = 5;
    static constexpr int HomeTab = 2;  ///< the page of the tab row that the home screen answers to
    static constexpr int TabSound = 20007;
    static constexpr int NotAvailableText = 1002009;  ///< toast of the tabs whose screens do not exist
    static constexpr float CountSeconds = 1;          ///< how long the gold and diamond counters run
    /// Title text ids of the tabs "Btn_0" .. "Btn_4".
    static constexpr std::array<int, TabCount> TabTitles{1000004, 1000002, 1000001, 1000003, 1000005};

    UIInfoMainController();

    /// Shows or hides the tab row (`state`) and the power display (`hideFight` true shows it).
    void HideBottom(bool state, bool hideFight);
    void CloseOtherPanel(game::UiEnum uiEnum);

    void UpgradeDiamond();
    void UpGradeGold();
    void UpGradeEnergy();
    void UpGradePlayerLevel();
    void UpGradeFight();
    void ChangeName();

    void OnClickBtn_NameVIP() {}
    void OnClickBtn_Energy() {}
    void OnClickBtn_Coin() {}
    void OnClickBtn_Diamond() {}
    void OnClickBtn_0() { OnClickUnavailableTab(0); }
    void OnClickBtn_1() { OnClickWindowTab(1, game::UiEnum::Panel_Hero); }
    void OnClickBtn_2() { OnClickWindowTab(2, game::UiEnum::Panel_Main); }
    void OnClickBtn_3() { OnClickWindowTab(3, game::UiEnum::Panel_Element); }
    void OnClickBtn_4() { OnClickUnavailableTab(4); }

    void OpenPanel() override;
    void AddEvent() override;
    void DelEvent() override;
    void SetText() override;
    void GetAllComponent() override;
    void OnUpdate() override;

    /// The page of the tab row (the tab that shows as current); -1 before the bar is first shown.
    int CurrentTab() const;

protected:
    void OnInit() override;

private:
    /// The tab at a position, 0 .. TabCount - 1.
    engine::Handle<engine::Button>& BottomTab(int index);
    void OnClickWindowTab(int tab, game::UiEnum target);
    void OnClickUnavailableTab(int tab);
    /// A tab has the focus when it is the current page and the window it opens is open.
    bool TabHasFocus(int tab) const;
    /// Counts a currency's title to `amount` over a second, or writes it at once when either end is
    /// too large to count through in full.
    void CountTitle(const engine::Handle<engine::Button>& button, double amount, int& counter);
    void StepEnergy();
    void SetRecoverText(const std::string& text);
    void SetTitle(const engine::Handle<engine::Button>& button, const std::string& text);
    void SetLabel(const engine::Handle<engine::Label>& label, const std::string& text);

    engine::Handle<engine::Label> Text_PalyerLevel;
    engine::Handle<engine::Label> Text_Fight;
    engine::Handle<engine::Label> Text_PlayerName;
    engine::Handle<engine::Button> Btn_NameVIP;
    engine::Handle<engine::Button> Btn_Energy;
    engine::Handle<engine::Label> Text_RecoverTime;
    engine::Handle<engine::Button> Btn_Coin;
    engine::Handle<engine::Button> Btn_Diamond;
    engine::Handle<engine::Widget> Com_Bottom;
    // The five tabs, "Btn_0" .. "Btn_4" inside "Com_Bottom".
    engine::Handle<engine::Button> Btn_0_Bottom, Btn_1_Bottom, Btn_2_Bottom, Btn_3_Bottom, Btn_4_Bottom;
    engine::Handle<engine::Controller> c1_Com;
    engine::Handle<engine::Graph> Graph_ScreenEffectBase;
    engine::Handle<engine::Widget> _powerIcon;
    engine::Handle<engine::Widget> _powerDecoration;  // "n53", shown and hidden with the power
    std::vector<game::UiEnum> _mainUiEnums;
    std::vector<std::pair<engine::Handle<engine::Widget>, int>> _tabClicks;
    // Each bumps with every count of its balance, so a superseded counter leaves the text alone.
    int _goldCount = 0;
    int _diamondCount = 0;
};

}  // namespace game
