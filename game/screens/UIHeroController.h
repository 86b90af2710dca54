#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/math/Math.h"
#include "engine/ui/ListView.h"
#include "game/ui/BaseUi.h"

namespace engine {
class Controller;
class GameObject;
class Transition;
}  // namespace engine

namespace game {
class Clock;
class Equip;
class EquipCom;
class EquipInfoCom;
class RenderModelToTex;
struct PropertyData;

/// The hero screen between chapters: the hero as a 3D preview the player turns with a finger, the six
/// slots of the current equipment group, the eight attributes and the fighting power, and, once a slot is
/// tapped, the list of owned items of that slot's part to equip from.
///
/// Made once by the window manager and kept for the run; the slots, list rows and pop-ups reach it through
/// `Instance`. Its state between openings is only the page it was left on and the slots' list-opened flags;
/// everything shown is read again from the equipment service and the stats on each opening. The preview
/// template is taken from its pool while the screen is open and put back when it closes.
class UIHeroController final : public BaseUi {
public:
    static constexpr int PartCount = 6;
    static constexpr int ClickSound = 20001;
    static constexpr int StrengthTitle = 3001011;
    static constexpr int ObjectTitle = 2000108;
    static constexpr float RowSlide = 615;  ///< units a list row slides in from the right
    static constexpr float RowSlideSeconds = 0.1f;
    static constexpr float CardHeightFactor = 1.02f;
    static constexpr float CardSecondsPerRow = 1.0f / 12;
    static constexpr float CountSeconds = 0.4f;  ///< the power counter's run
    static constexpr float IdleShowReset = 0.1f;
    static constexpr float RandomShowSeconds = 10;
    static constexpr float TurnBackSeconds = 0.3f;
    static constexpr float FacingAngle = 180;

    /// The screen once it has been made; cleared when that screen is destroyed (the UI tree torn down), so
    /// the widgets and the enhancement screen never call into a dead window.
    static inline UIHeroController* Instance = nullptr;
    ~UIHeroController() override {
        if (Instance == this) Instance = nullptr;
    }
    static inline bool isClickEquip = false;
    static inline float _start = 0;
    static inline int _curFight = 0;

    void OpenPanel() override;
    void ClosePanel() override;
    void SetText() override;
    void AddEvent() override;
    void DelEvent() override;
    void GetAllComponent() override;

    void InitEquipListData(int part, bool isPlayAnim);
    void SetEquip(const std::shared_ptr<Equip>& equip, int index);
    void EquipToTop(int index, const std::shared_ptr<Equip>& equip);
    void SetAttributeText(const PropertyData& propertyData, bool isEquip);
    void SetPartEquip(bool setLevel);
    void ChangeModel();
    void SetClickState(const EquipCom* equipCom);
    void UnEquip(const std::shared_ptr<Equip>& equip);
    /// The whole equipping of an item from list row `index`: slot, service, model, stats, list, animation.
    void EquipItem(const std::shared_ptr<Equip>& equip, int index);

    /// Higher power first, then quality, level and configuration id.
    static void SortEquip(std::vector<std::shared_ptr<Equip>>& list);
    /// The item of the list worn in the current group (the last when several), or null.
    static std::shared_ptr<Equip> EquipedSort(const std::vector<std::shared_ptr<Equip>>& list);
    /// Whether the identity is worn in the current equipment group.
    static bool IsWorn(const Equip& equip);
    /// The difference text of the power counter: "+100", "-35", "0".
    static std::string DifferenceText(int start, int end);
    /// The preview's turn for a drag from `startX` to `x` in a frame of `frameTime` seconds, in degrees.
    static float DragAngle(float frameTime, float startX, float x);

    /// Windows children the screen binds, for the content check.
    static std::vector<std::string> BoundChildren();

    EquipCom* SlotOf(int part) const;
    RenderModelToTex* Preview() const;
    const std::vector<std::shared_ptr<Equip>>& ListItems() const { return _items; }
    int Page() const;
    float Angle() const { return ang; }

private:
    void InitEquipListData();
    void InitModel();
    void HideBtn();
    void SetSelectState(bool state, int i);
    void EquipItemClick(int i);
    void ChangeState(int index, int state);
    void CanNotClick(bool state);
    void PlayEnterAnim();
    void TextChange(int start, int end);
    void TextChangeCallback();
    void OnClickBtn_Strength();
    void OnClickBtn_StrengthPower() {}
    void OnClickBtn_Object() {}
    void OpenAttributeInfo();
    void OnClickBtn_Back();
    void OnTouchModelBegain(engine::UiEvent& event);
    void OnTouchModelMove(engine::UiEvent& event);
    void OnTouchModelEnd(engine::UiEvent& event);
    void DoRandomModeShow();
    void OnInit() override;
    void OnHide() override;

    EquipInfoCom* Row(int i) const;
    engine::GameObject* Model() const;
    engine::Transition* PaneTransition(const char* name) const;
    void SetRowChild(int i, const char* name, bool visible) const;
    void SetRowEquiped(int i, int page) const;

    engine::Handle<RenderModelToTex> _renderModelToTex;
    std::shared_ptr<Clock> _randomShowClock;
    engine::Handle<engine::Controller> _page;
    engine::Handle<engine::Controller> page;
    engine::Handle<engine::Loader> Loader_bg;
    std::array<engine::Handle<EquipCom>, PartCount> Com_Weapon;
    engine::Handle<engine::Button> Btn_StrengthPower;
    engine::Handle<engine::Label> Text_Strength;
    engine::Handle<engine::Label> Text_AddNum;
    engine::Handle<engine::Label> Text_AddNum1;
    engine::Handle<engine::Button> Btn_Strength;
    engine::Handle<engine::Button> Btn_Object;
    engine::Handle<engine::Graph> Graph_Hero;
    engine::Handle<engine::Graph> Graph_Pet;
    engine::Handle<engine::Button> Btn_Back;
    engine::Handle<engine::Container> Com_HeroAttribute;
    engine::Handle<engine::Button> BtnInfo;
    engine::Handle<engine::Container> Com_EquipList;
    engine::Handle<engine::ListView> List_Equip;
    engine::Handle<engine::Controller> ishasEquip;
    engine::Handle<EquipInfoCom> Com_EquipInfo;
    engine::Handle<engine::Graph> touchView;
    EquipInfoCom* _equipInfoCom = nullptr;  // declared by the layout, unused
    float _end = 0;
    int index = 0;
    engine::Vec2 _firstPos{0};
    float startX = 0, lastX = 0, ang = 0;
    std::vector<std::shared_ptr<Equip>> _items;
    bool _wornInList = false;  // the list's first row is the worn item
    std::vector<int> _touchListeners;
};

}  // namespace game
