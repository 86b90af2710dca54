#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ListView.h"
#include "game/battle/AttributeIcon.h"
#include "game/frame/save/GameItem.h"
#include "game/ui/BaseUi.h"

namespace engine {
class Transition;
class Wrapper3D;
}  // namespace engine

namespace game {
struct RoleBaseAttr;

/// The window that celebrates the player's level-ups on the home screen: it rolls the level counter up
/// from the last rewarded level to the current one, brings in seven hero attributes at both levels row by
/// row, slides in the rewards of every level gained, grants them, and shows the confirm button.
///
/// Made once by the window manager and opened by the home screen's check while a level reward is pending;
/// its one opening value is the action that runs once the player has closed it (the check again). The
/// burst of light is a pooled effect taken from "UIPrefab" for each showing and returned when it hides.
/// Timers and tweens started by one showing hold the window by handle and stop at the next opening.
class UIUpGradeController final : public BaseUi {
public:
    static constexpr int ConfirmText = 4000402;
    static constexpr int FanfareSound = 20006;
    static constexpr int LevelRollSound = 20012;
    static constexpr int HeroId = 1000;
    static constexpr int AttributeRows = 7;
    static constexpr const char* EffectName = "UI_Levelup";
    static constexpr const char* EffectBundle = "UIPrefab";
    static constexpr float StartDelay = 0.2f;     ///< game seconds from shown to the first roll and row
    static constexpr float RollDelay = 0.2f;      ///< game seconds before the first roll of the counter
    static constexpr float FillSeconds = 0.5f;    ///< a row's highlight filling in
    static constexpr float FadeSeconds = 0.8f;    ///< a row's new value fading in
    static constexpr float BurstSeconds = 1.2f;   ///< the last burst plays out before the effect goes off
    static constexpr float EffectScale = 50;      ///< UI units an effect unit spans
    static constexpr float RewardBgStartX = -626; ///< where the rewards' panel waits off screen

    /// The attribute rows in the order they are shown, with their icon.
    static constexpr std::array<AttributeIcon, AttributeRows> RowIcons{
        AttributeIcon::shengming, AttributeIcon::gongji,    AttributeIcon::fangyu, AttributeIcon::baoji,
        AttributeIcon::naili,     AttributeIcon::mingzhong, AttributeIcon::shanbi};
    static std::string IconName(AttributeIcon icon);
    /// The values of the rows for a hero level row, "f0"; 0 where the row has no plain attack or defence.
    static std::array<std::string, AttributeRows> RowValues(const RoleBaseAttr& attr);

    /// Every child, controller and transition the window binds, for the content check.
    static std::vector<std::string> BoundChildren();

    void SetValues(const UiValues& values) override;
    void AddEvent() override;
    void DelEvent() override;
    void SetText() override;
    void GetAllComponent() override;
    void OpenPanel() override;
    void ClosePanel() override;

    /// Fills the window for a level-up from `last` to `level`: its rewards, the level and both rows' values.
    void InitData(int last, int level);
    /// One step of the level counter from `level` towards `max`.
    void TextScroll(int level, int max, bool wait);
    /// Brings in attribute row `i` and, after the last, the rewards.
    void AttributeAnim(int i);
    /// Grants every reward in list order and marks the levels as rewarded.
    void GetReward();
    void ListRewardsItemRender(int index, engine::Widget& item);

    const std::vector<GameItem>& Rewards() const { return rewards; }
    /// The row widget of attribute `index`, or null.
    engine::Container* AttributeRow(int index) const;
    bool RewardsGranted() const { return _granted; }
    const engine::Handle<engine::GameObject>& Effect() const { return go; }

    engine::Handle<engine::Label> Text_Level;
    engine::Handle<engine::ListView> List_UpAttributes;
    engine::Handle<engine::ListView> List_Rewards;
    engine::Transition* scrollAnim = nullptr;  // owned by the content pane, which lives with this window
    engine::Handle<engine::Button> Btn_Confirm;
    engine::Handle<engine::Container> Com_ScrollText;
    engine::Transition* ScrollText = nullptr;  // owned by Com_ScrollText
    engine::Handle<engine::Widget> Graph_UpEffect;
    engine::Handle<engine::Widget> rewardbg;
    engine::Transition* rewardMove = nullptr;  // owned by the content pane

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    void LoadEffect();
    void PlayBurst();
    void ReturnEffect();
    void SetScrollTexts(int first, int second);
    /// Runs `step` after `seconds` on the fixed step, unless the window has been opened again meanwhile.
    void After(float seconds, std::function<void()> step);
    bool Current(int showing) const { return showing == _showing; }
    engine::Label* RowText(int row, const char* name) const;

    std::vector<GameItem> rewards;
    UiAction _onCloseAct;
    engine::Handle<engine::Wrapper3D> _wrapper;
    engine::Handle<engine::GameObject> go;
    engine::Handle<engine::Label> Text1;
    engine::Handle<engine::Label> Text2;
    int _showing = 0;  // counts openings, so steps left from an earlier showing know they are stale
    bool _granted = false;
    int _confirmClick = 0;
};

}  // namespace game
