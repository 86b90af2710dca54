#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ListView.h"
#include "game/frame/save/ElementType.h"
#include "game/ui/BaseUi.h"

namespace engine {
class Controller;
class Wrapper3D;
}  // namespace engine

namespace game {
struct HeroSkillConfig;

/// The steps of the element choice that other parts of the game own: the player's hero's picks of an
/// element so far (0 when it has none, or when there is no hero), the pick itself, the switch to the next
/// level, and the bloom of the UI camera. Installed by those parts; an empty step is skipped.
struct SelectElementFlow {
    std::function<int(ElementType element)> ElementCount;
    std::function<void(ElementType element, int value)> AddElement;
    std::function<void()> StartLevelSwitch;
    std::function<void(bool on)> SetBloom;
};

/// The window between two levels of a chapter that offers a row of element balls drawn at random: a tap
/// shows what a ball would give (a new skill, the skill's next tier, or one more point at the top tier),
/// the select button gives it to the hero, and the window's hide starts the next level.
///
/// Made once by the window manager and opened after every won level that has a next level, while the
/// battle is paused. Each showing draws new balls from the "UIPrefab" bundle and each hiding destroys
/// them. Only the select button's own close starts the level switch: a window swept away for another
/// reason leaves the flow alone.
class UISelectElementController final : public BaseUi {
public:
    static constexpr int NewSkillText = 4000302;
    static constexpr int NextTierText = 4000303;
    static constexpr int TopTierText = 4000304;
    static constexpr const char* BallBundle = "UIPrefab";
    /// The controller "GetType" of the description panel.
    static constexpr int OneSkillPage = 0;
    static constexpr int TwoSkillsPage = 1;
    static constexpr int TextOnlyPage = 2;
    static constexpr int NothingChosenPage = 3;
    /// Where a ball sits inside its wrapper (units, y up; its depth well inside the UI camera's ±1000), how
    /// large it is drawn, and its turn about y, so its lit face looks at the player.
    static constexpr float BallDrop = 90;
    static constexpr float BallDepth = 300;
    static constexpr float BallScale = 100;
    static constexpr float BallTurn = 180;

    static inline SelectElementFlow Flow;

    void GetAllComponent() override;
    void AddEvent() override;
    void DelEvent() override;
    void OpenPanel() override;
    void ClosePanel() override;

    void SelectElement(engine::Widget& item);
    void OnClickBtn_Select();
    /// What choosing `type` would give: the skill rows shown, and the description.
    std::pair<std::vector<const HeroSkillConfig*>, std::string> GetElementExplain(ElementType type) const;

    /// The element offered by list item `index`; Pu when none.
    ElementType OfferedElement(int index) const;
    int SelectIndex() const { return selectIndex; }
    size_t BallCount() const;

    engine::Handle<engine::ListView> List_ElementSelect;
    engine::Handle<engine::Container> Com_GainElement;
    engine::Controller* GetType_Com = nullptr;  // owned by Com_GainElement, which lives with this window
    engine::Handle<engine::Container> Com_Skill_GainElement;
    engine::Handle<engine::Container> Com_SkillUpgrad_GainElement;
    engine::Handle<engine::Label> Text_SkillLevel_Skill;
    engine::Handle<engine::Label> Text_SkillLevel_SkillUpgrad;
    engine::Handle<engine::Label> Text_Title;
    engine::Handle<engine::Label> Text_Body;
    engine::Handle<engine::Button> Btn_Select;
    engine::Handle<engine::Widget> Image_Select;

protected:
    void OnShown() override;
    void OnHide() override;

private:
    void RefreshElementList();
    void ShowBall(int index, engine::Widget& item);
    void DestroyBalls();
    static void SetSkillIcon(const engine::Handle<engine::Container>& com, const HeroSkillConfig& skill);

    std::map<int, ElementType> _elementDatas;
    engine::Vec2 _selectImagePos{0};
    std::vector<engine::Handle<engine::Wrapper3D>> _wrappers;
    std::vector<engine::Handle<engine::GameObject>> _balls;
    int selectIndex = -1;
    bool _picked = false;  // the select button closed this showing
    int _clickId = 0;
};

}  // namespace game
