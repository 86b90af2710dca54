#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/Widgets.h"
#include "game/frame/save/ElementType.h"
#include "game/ui/BaseUi.h"

namespace engine {
class Controller;
class Transition;
}  // namespace engine

namespace game {

class HeroSkill;
class SkillCom;

/// The element screen of the home tabs: a turntable of the five element balls drawn inside the window,
/// and for the element at the front six skill cells (the element skill, its three battle skills and two
/// passives), locked or unlocked with name and level. Touching a ball turns the ring until that ball is
/// at the front; an unlocked cell opens the skill-upgrade pop-up; the combination button leaves for the
/// combination rules.
///
/// Made once by the window manager. The two 3D objects come from the "UIPrefab" pool with the first
/// opening and stay with the window for the run, as do the ring's order and rotation, so reopening shows
/// the element that was in front. The UI bloom is on while the window is open.
class UIElementController final : public BaseUi {
public:
    static constexpr int CellCount = 6;
    static constexpr int PassiveUnlockHint = 3000601;
    static constexpr int LockedPassiveToast = 1002009;
    static constexpr const char* PrefabBundle = "UIPrefab";
    static constexpr const char* TableTemplate = "TurnTable";
    static constexpr const char* RingTemplate = "UI_ElementBall";
    static constexpr const char* MarkerPrefix =
        "Element";                             ///< "Element1".."Element5": ring places from the front
    static constexpr float ObjectScale = 100;  ///< UI units to one unit of the 3D objects
    static constexpr float ObjectDepth = 600;  ///< depth of both objects inside their wrappers
    static constexpr float TurnSeconds = 0.5f;
    /// How far from a ball place's centre a touch still hits it, in units of the 3D objects.
    static constexpr float BallHitRadius = 0.62f;
    static constexpr float ShadowPlaneY = -100.2f;
    static constexpr int MaximumShaderLod = 100;
    static constexpr int ShaderMaximumLod = 100;

    void AddEvent() override;
    void DelEvent() override;
    void GetAllComponent() override;
    void OpenPanel() override;
    void ClosePanel() override;

    void InitSkill(ElementType type);
    void InitSkillData(const std::shared_ptr<HeroSkill>& heroSkill, int index);
    /// A touch on the turntable at `rootPoint` (UI units from the root's top left).
    void ElementClick(engine::Vec2 rootPoint);
    static void ResetElements(std::vector<ElementType>& list, int index);
    void PlayAnim(int num);
    void OpenIntensifyPanel(SkillCom& cell);
    void OnClickBtn_SkillCombine();

    /// The ring place (0 the front) whose marker the ray through `rootPoint` hits, or -1.
    int HitPlace(engine::Vec2 rootPoint) const;
    /// The element at ring place k (0 the front).
    const std::vector<ElementType>& ElementTypes() const { return _elementTypes; }
    /// The ring's turn about its own up axis, in degrees, since it was made.
    float RingTurn() const { return _ringTurn; }
    bool IsTurning() const;
    SkillCom* Cell(int index) const;
    engine::GameObject* Ring() const { return obj1.Get(); }
    engine::GameObject* Table() const { return obj.Get(); }

    /// The names this window binds in its package, for the cook's check.
    static std::vector<std::string> BoundChildren();

    std::array<engine::Handle<SkillCom>, CellCount> Com_Skill;
    engine::Handle<engine::Button> Btn_SkillCombine;
    engine::Handle<engine::Graph> Graph_TurnTable;
    engine::Handle<engine::Graph> Graph_TurnElement;
    engine::Handle<engine::Widget> touchView;
    engine::Handle<engine::Container> Com_Power;
    std::array<engine::Transition*, 5> star{};  // owned by Com_Power, which lives with this window
    engine::Controller* unLockState = nullptr;  // owned by Com_Power
    engine::Handle<engine::GameObject> obj;
    engine::Handle<engine::GameObject> obj1;

protected:
    void OnInit() override;

private:
    void InitAnimData();
    void InitTurnTable();
    engine::Handle<engine::Wrapper3D> AddWrapper(const engine::Handle<engine::Graph>& graph,
                                                 const engine::Handle<engine::GameObject>& target);
    void SetUnlockPage(ElementType type);
    void BindPassive(SkillCom& cell, int skillId, ElementType type);
    void TurnRing(float degrees);

    std::vector<float> angles;
    std::vector<ElementType> _elementTypes;
    engine::Handle<engine::Wrapper3D> _wrapper;
    engine::Handle<engine::Wrapper3D> _wrapper1;
    std::array<int, CellCount> _cellClicks{};
    int _touchClick = 0;
    float _ringTurn = 0;
    std::shared_ptr<engine::Tween> _turn;
};

}  // namespace game
