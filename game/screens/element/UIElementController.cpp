/*
 * Runs the turntable window, where the order of _elementTypes decides what is shown: entry 0 is
 * the element in front, and the cells and the star transition follow from it. A touch becomes a
 * ring place in HitPlace; ElementClick then rotates the order, refills the cells, plays the
 * transition and starts the turn of the 3D ring. OnInit works on the widgets and objects that
 * GetAllComponent fetches, so these must be bound before its own steps run. Click listeners are
 * tracked by id, and those of the passive cells are replaced whenever the cells are refilled.
 */
#include "game/screens/element/UIElementController.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/scene/Renderers.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Transition.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/HeroSkill.h"
#include "game/config/LanguageHelper.h"
#include "game/config/SkillTables.h"
#include "game/effects/SE_Bloom.h"
#include "game/frame/StringHelper.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/AudioServices.h"
#include "game/screens/UIInfoMainController.h"
#include "game/screens/element/SkillCom.h"
#include "game/ui/UIServices.h"

namespace game {
namespace {

// Cells 0 to 3 get their click in AddEvent; from this slot on BindPassive sets it, because there
// the click depends on the lock.
constexpr int FirstPassiveSlot = 4;
constexpr int ElementCount = 5;

/// Which cells' "sparkle" each star transition plays, and at which label.
struct SparkleHook {
    int Star;  // 1..5
    const char* Label;
    std::vector<int> Cells;
};
// For example, the entry {3, "sparkle123", {1, 2, 3}} makes cells 1 to 3 sparkle when the star3
// transition reaches the label "sparkle123".
const std::vector<SparkleHook>& SparkleHooks() {
    static const std::vector<SparkleHook> hooks{
        {1, "sparkle0", {0}},     {1, "sparkle1", {1}},         {2, "sparkle0", {0}},
        {2, "sparkle12", {1, 2}}, {3, "sparkle0", {0}},         {3, "sparkle123", {1, 2, 3}},
        {4, "sparkle0", {0}},     {4, "sparkle123", {1, 2, 3}}, {4, "sparkle4", {4}},
        {5, "sparkle0", {0}},     {5, "sparkle123", {1, 2, 3}}, {5, "sparkle45", {4, 5}}};
    return hooks;
}

// Slots 4 and 5 become 2 and 3 in the id lookup.
int PassiveId(ElementType type, int slot) {
    return HeroSkillConfigCategory::CombinePassiveSkillId(static_cast<int>(type), slot - 2, 1);
}

/// The glow over the UI camera's picture, while the balls are on screen.
void SetBloom(bool on) {
    if (SE_Bloom* bloom = ScreenEffects.Get()) bloom->Actity(on);
}

// For slot 0 the element's enum value is itself the skill id, so renumbering ElementType would
// change which skill is looked up.
int SkillIdOf(ElementType type, int slot) {
    return slot == 0 ? static_cast<int>(type)
                     : HeroSkillConfigCategory::CombineSkillId(static_cast<int>(type), slot);
}

/// The wrapped objects draw with copies of their materials, so that nothing the window does to them
/// reaches the shared ones.
void CopyMaterials(engine::GameObject& object) {
    for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(true))
        for (auto& material : renderer->Materials)
            if (material) material = material->Clone();
}

}  // namespace

// The part before a slash is the owning component; the names cover controllers and transitions as
// well as child widgets. The list repeats by hand what GetAllComponent, SkillCom and BindPassive
// look up, so a renamed part has to be changed in both places.
std::vector<std::string> UIElementController::BoundChildren() {
    std::vector<std::string> names{"Btn_SkillCombine", "Graph_TurnTable", "Graph_TurnElement",
                                   "touchView",        "Com_Power",       "Com_Power/unLockState"};
    for (int k = 1; k <= 5; ++k)
        names.push_back(fmt::format("Com_Power/star{}", k));
    for (int k = 0; k < CellCount; ++k) {
        names.push_back(fmt::format("Com_Skill{}/Loader_Skill", k));
        names.push_back(fmt::format("Com_Skill{}/Text_StrengthLevel", k));
        names.push_back(fmt::format("Com_Skill{}/Text_SkillName", k));
        names.push_back(fmt::format("Com_Skill{}/isUnlock", k));
        names.push_back(fmt::format("Com_Skill{}/sparkle", k));
    }
    // Just the two passive cells carry this label; BindPassive writes the unlock condition into
    // it.
    names.push_back("Com_Skill4/TextTip");
    names.push_back("Com_Skill5/TextTip");
    return names;
}

void UIElementController::OnInit() {
    BaseUi::OnInit();
    InitAnimData();
    // Degrees that bring ring place k to the front by the shorter way. Place 3 would need -216,
    // which is the same as 144.
    angles = {0, -72, -144, 144, 72};
    // The order that belongs to the ring before its first turn. From then on the list and the ring
    // have to move together, or a touched ball would show another element's skills.
    _elementTypes = {ElementType::Lei, ElementType::Bing, ElementType::Huo, ElementType::Tu,
                     ElementType::Feng};
    InitTurnTable();
    InitSkill(ElementType::Lei);
}

void UIElementController::GetAllComponent() {
    BaseUi::GetAllComponent();
    for (int k = 0; k < CellCount; ++k)
        Com_Skill[static_cast<size_t>(k)] = Bind<SkillCom>(fmt::format("Com_Skill{}", k));
    Btn_SkillCombine = Bind<engine::Button>("Btn_SkillCombine");
    Graph_TurnTable = Bind<engine::Graph>("Graph_TurnTable");
    Graph_TurnElement = Bind<engine::Graph>("Graph_TurnElement");
    touchView = Bind<engine::Widget>("touchView");
    Com_Power = Bind<engine::Container>("Com_Power");
    if (Com_Power) {
        // The array counts from 0 and the package from 1, so star[0] holds "star1".
        for (size_t k = 0; k < star.size(); ++k)
            star[k] = Com_Power->GetTransition(fmt::format("star{}", k + 1));
        unLockState = Com_Power->GetController("unLockState");
    }
    if (ResourcesService* resources = ResourcesService::Instance()) {
        obj = resources->GetObjFromBundlePool(TableTemplate, PrefabBundle);
        obj1 = resources->GetObjFromBundlePool(RingTemplate, PrefabBundle);
    }
    // The window still works without the objects: HitPlace finds nothing without the table, and
    // TurnRing does nothing without the ring.
    if (!obj || !obj1) engine::Log::Error("Panel_Element: the turntable of {} is missing", PrefabBundle);
}

void UIElementController::InitTurnTable() {
    for (const auto& object : {obj, obj1}) {
        if (!object) continue;
        engine::Transform& transform = object->GetTransform();
        transform.SetLocalScale(engine::Vec3(ObjectScale));
        const engine::Vec3 at = transform.LocalPosition();
        transform.SetLocalPosition({at.x, at.y, ObjectDepth});  // the wrapper keeps x and y
        CopyMaterials(*object);
    }
    // This wrapper's origin is also the point from which HitPlace measures where the markers are
    // drawn.
    _wrapper = AddWrapper(Graph_TurnTable, obj);
    _wrapper1 = AddWrapper(Graph_TurnElement, obj1);
}

engine::Handle<engine::Wrapper3D> UIElementController::AddWrapper(
    const engine::Handle<engine::Graph>& graph, const engine::Handle<engine::GameObject>& target) {
    // The empty handle returned here is a valid result that later users test for.
    if (!graph || graph->Parent() == nullptr || !target) return {};
    // The object's origin sits at the graph's centre, drawn just above it.
    auto wrapper = std::make_unique<engine::Wrapper3D>();
    wrapper->SetName(graph->Name() + "_Wrapper");
    // Touches on the turntable are read through touchView, so the wrapper takes none itself.
    wrapper->SetTouchable(false);
    wrapper->SetPosition(graph->X() + graph->Width() / 2, graph->Y() + graph->Height() / 2);
    wrapper->SetFollowHeight(graph->FollowHeight());
    engine::Container& parent = *graph->Parent();
    // The parent owns the wrapper from here on, which is why the window keeps just a handle to it.
    engine::Widget& added = parent.AddChildAt(std::move(wrapper), parent.ChildIndex(*graph) + 1);
    // Not tested for null, since the widget added was created as a Wrapper3D above.
    auto* made = added.As<engine::Wrapper3D>();
    made->SetTarget(target);
    return engine::Handle<engine::Wrapper3D>(made);
}

void UIElementController::OpenPanel() {
    BaseUi::OpenPanel();
    SetBloom(true);
    // Refills the cells so that levels and unlocks gained while the window was closed show up. It
    // also gives the passive cells their clicks back, which DelEvent removed and AddEvent does not
    // restore.
    if (!_elementTypes.empty()) InitSkill(_elementTypes[0]);
    // Caps every shader at this level of detail from now on; closing leaves the cap as it is.
    engine::GlobalShaderValues::Instance().SetMaximumLod(MaximumShaderLod);
    engine::GlobalShaderValues::Instance().SetFloat("_ShadowPlaneY", ShadowPlaneY);
    engine::Log::Info("yuansu cloud shadow");
}

void UIElementController::ClosePanel() {
    BaseUi::ClosePanel();
    SetBloom(false);
    // A star transition left running would go on firing its sparkle hooks after the window has
    // closed.
    for (engine::Transition* transition : star)
        if (transition != nullptr) transition->Stop();
}

// Has to be paired with DelEvent: a second call in a row would overwrite the stored ids, and the
// earlier listeners could no longer be removed.
void UIElementController::AddEvent() {
    BaseUi::AddEvent();
    for (int k = 0; k < FirstPassiveSlot; ++k) {
        SkillCom* cell = Cell(k);
        if (cell == nullptr) continue;
        // The listener holds a handle instead of the raw pointer, so a click for a cell that is
        // gone does nothing.
        const engine::Handle<SkillCom> held(cell);
        _cellClicks[static_cast<size_t>(k)] = cell->OnClick.Add([this, held](engine::UiEvent&) {
            if (held) OpenIntensifyPanel(*held);
        });
    }
    if (touchView) {
        _touchClick =
            touchView->OnClick.Add([this](engine::UiEvent& event) { ElementClick(event.Position); });
    }
    ListenClick(Btn_SkillCombine, [this] { OnClickBtn_SkillCombine(); });
}

void UIElementController::DelEvent() {
    BaseUi::DelEvent();  // the combination button
    // Runs over all six cells, so the passive clicks set by BindPassive go as well. An id of 0
    // means that no listener is set.
    for (int k = 0; k < CellCount; ++k) {
        int& id = _cellClicks[static_cast<size_t>(k)];
        if (SkillCom* cell = Cell(k); cell != nullptr && id != 0) cell->OnClick.Remove(id);
        id = 0;
    }
    // The turntable's touch goes too, or every reopening would turn the ring once more per touch.
    if (touchView && _touchClick != 0) touchView->OnClick.Remove(_touchClick);
    _touchClick = 0;
}

// Takes any number: outside 0 to 5, or for a cell that was not bound, the result is null, which
// callers have to check.
SkillCom* UIElementController::Cell(int index) const {
    return index >= 0 && index < CellCount ? Com_Skill[static_cast<size_t>(index)].Get() : nullptr;
}

void UIElementController::SetUnlockPage(ElementType type) {
    if (unLockState != nullptr)
        unLockState->SetSelectedIndex(HeroSkillServices::Instance().GetUnLockNum(type) - 1);
}

void UIElementController::InitSkill(ElementType type) {
    auto& skills = HeroSkillServices::Instance();
    SetUnlockPage(type);
    const std::vector<const HeroSkillConfig*> rows = skills.GetAllSkill(type);
    for (int s = 0; s < CellCount; ++s) {
        SkillCom* cell = Cell(s);
        if (cell == nullptr) continue;
        // The config rows are taken in slot order; a slot without a row keeps the icon it had.
        if (static_cast<size_t>(s) < rows.size()) cell->SetIcon(rows[static_cast<size_t>(s)]->Icon);
        // Must be set before the passive loop below, because BindPassive uses it to find the
        // cell's entry in _cellClicks.
        cell->index = s;
    }
    for (int s = 0; s < FirstPassiveSlot; ++s) {
        SkillCom* cell = Cell(s);
        if (cell == nullptr) continue;
        const int id = SkillIdOf(type, s);
        const bool unlocked = skills.IsSkillUnlock(id);
        cell->SetCtrState(unlocked ? SkillCom::UnlockedPage : SkillCom::LockedPage);
        cell->SetGrayed(!unlocked);
        // A locked battle skill takes no touch at all, unlike a locked passive, which stays
        // touchable to explain itself with a toast.
        cell->SetTouchable(unlocked);
        if (unlocked) cell->InitData(skills.GetSkill(id));
    }
    for (int s = FirstPassiveSlot; s < CellCount; ++s) {
        if (SkillCom* cell = Cell(s)) BindPassive(*cell, PassiveId(type, s), type);
    }
    SetUnlockPage(type);  // asking may have unlocked a skill whose rule is met now
}

void UIElementController::BindPassive(SkillCom& cell, int skillId, ElementType type) {
    (void)type;
    auto& skills = HeroSkillServices::Instance();
    int& click = _cellClicks[static_cast<size_t>(cell.index)];
    // This runs on each refill, so the former click goes first. Otherwise the listeners would pile
    // up, and a passive that has just been unlocked would show the toast and open the pop-up on
    // one touch.
    if (click != 0) cell.OnClick.Remove(click);
    click = 0;
    const engine::Handle<SkillCom> held(&cell);
    if (skills.IsSkillUnlock(skillId)) {
        click = cell.OnClick.Add([this, held](engine::UiEvent&) {
            if (held) OpenIntensifyPanel(*held);
        });
        cell.SetCtrState(SkillCom::UnlockedPage);
        cell.SetGrayed(false);
        cell.InitData(skills.GetSkill(skillId));
        return;
    }
    click = cell.OnClick.Add([](engine::UiEvent&) {
        UIServices::Instance().ShowToast(LanguageHelper::GetLanguage(LockedPassiveToast));
    });
    cell.SetCtrState(SkillCom::LockedPage);
    cell.SetGrayed(true);
    cell.SetTouchable(true);
    const HeroSkillConfig* row = HeroSkillConfigCategory::GetSkill(skillId);
    // The hint is a language text with a placeholder that takes the row's unlock value. Without
    // the label or the row the old hint stays.
    if (auto* tip = cell.FindDeep("TextTip"); tip != nullptr && row != nullptr) {
        if (auto* label = tip->As<engine::Label>())
            label->SetText(
                StringHelper::Fmt(LanguageHelper::GetLanguage(PassiveUnlockHint), row->UnlockValue));
    }
}

// An index without a cell is ignored.
void UIElementController::InitSkillData(const std::shared_ptr<HeroSkill>& heroSkill, int index) {
    if (SkillCom* cell = Cell(index)) cell->InitData(heroSkill);
}

int UIElementController::HitPlace(engine::Vec2 rootPoint) const {
    // The UI camera is orthographic and looks straight down its depth, so the ray through the pointer
    // meets a marker when the pointer lies within the marker's radius of where the marker is drawn.
    if (!obj || !_wrapper) return -1;
    const engine::Vec2 origin = _wrapper->LocalToRoot({0, 0});
    // The radius is given in units of the 3D objects: 0.62 times 100 makes 62 UI units.
    const float reach = BallHitRadius * ObjectScale;
    int hit = -1;
    float nearest = std::numeric_limits<float>::max();
    for (int k = 0; k < ElementCount; ++k) {
        // The markers belong to the table, which TurnRing leaves alone, so a marker's number
        // stands for a place and not for an element. "Element1" gives place 0, the front.
        engine::Transform* marker = obj->GetTransform().FindDeep(MarkerPrefix + std::to_string(k + 1));
        if (marker == nullptr) continue;
        const engine::Vec3 world = marker->Position();
        // World y grows upwards and UI y downwards, hence the minus. With the origin at (400, 600)
        // a marker at x 100, y 50 is drawn at (500, 550); a touch at (530, 590) is 50 away and
        // within reach.
        const engine::Vec2 drawn = origin + engine::Vec2(world.x, -world.y);
        // Of two markers at equal depth the one with the lower number wins.
        if (glm::length(rootPoint - drawn) > reach || world.z >= nearest) continue;
        nearest = world.z;  // the marker nearest the camera takes the touch
        hit = k;
    }
    return hit;
}

void UIElementController::ElementClick(engine::Vec2 rootPoint) {
    PlayClickSound();
    const int k = HitPlace(rootPoint);
    // A touch beside the balls makes the click sound but changes nothing.
    if (k < 0) return;
    // The order is rotated first, since the steps below read the new front from entry 0. Touching
    // place 2 of {Lei, Bing, Huo, Tu, Feng} gives {Huo, Tu, Feng, Lei, Bing} and a turn of -144
    // degrees.
    ResetElements(_elementTypes, k);
    InitSkill(_elementTypes[0]);
    // Comes after InitSkill, whose unlock checks can raise the count read here.
    PlayAnim(HeroSkillServices::Instance().GetUnLockNum(_elementTypes[0]) - 1);
    TurnRing(angles[static_cast<size_t>(k)]);
}

void UIElementController::TurnRing(float degrees) {
    if (!obj1) return;
    // The callback runs many times and cannot change its own by-value captures, so what it carries
    // from one step to the next is held through shared pointers.
    auto previous = std::make_shared<float>(0.0f);
    auto kept = std::make_shared<std::vector<engine::Quat>>();
    const engine::Handle<engine::GameObject> ring = obj1;
    _turn = engine::Tweens::To(0.0f, degrees, TurnSeconds, [this, ring, previous, kept](float value) {
        if (!ring) return;
        engine::Transform& transform = ring->GetTransform();
        // Taken on the first step, before the ring is moved; read any later, the balls would be
        // held at an angle that already includes part of the turn.
        if (kept->empty())
            for (size_t i = 0; i < transform.ChildCount(); ++i)
                kept->push_back(transform.Child(i).Rotation());
        // Adds just the change since the last step, so the turn starts from whatever rotation the
        // ring has. Going from 0 to -30 and then to -72 applies -30 and -42.
        transform.SetLocalRotation(transform.LocalRotation() * engine::FromEuler({0, value - *previous, 0}));
        _ringTurn += value - *previous;
        *previous = value;
        // The balls ride round the ring but keep facing the player.
        for (size_t i = 0; i < transform.ChildCount() && i < kept->size(); ++i)
            transform.Child(i).SetRotation((*kept)[i]);
    });
    // The callback writes _ringTurn, so the tween is tied to this window.
    _turn->SetTarget(engine::Handle<engine::Object>(this));
}

bool UIElementController::IsTurning() const {
    return _turn && _turn->Active();
}

void UIElementController::ResetElements(std::vector<ElementType>& list, int index) {
    // Index 0 is the front already. Rotating keeps the neighbours' order, just as turning the ring
    // does.
    if (index <= 0 || index >= static_cast<int>(list.size())) return;
    std::rotate(list.begin(), list.begin() + index, list.end());
}

void UIElementController::PlayAnim(int num) {
    int which = 0;
    // ElementClick passes the unlocked count less one: three unlocked skills give 2 and play
    // star2. With 0, when just one is unlocked, nothing plays.
    if (num >= 1 && num <= 3) which = num;
    if (num == 4 || num == 5) which = 4;
    if (which == 0) return;
    if (engine::Transition* transition = star[static_cast<size_t>(which - 1)]) transition->Play();
}

void UIElementController::InitAnimData() {
    for (const SparkleHook& hook : SparkleHooks()) {
        engine::Transition* transition = star[static_cast<size_t>(hook.Star - 1)];
        if (transition == nullptr) continue;
        std::vector<engine::Handle<SkillCom>> cells;
        for (int c : hook.Cells)
            cells.emplace_back(Cell(c));
        // The hook keeps its own copy of the handles and stays on the transition when the window
        // closes, so it is set once and not on each opening.
        transition->SetHook(hook.Label, [cells] {
            for (const auto& cell : cells)
                if (cell)
                    if (engine::Transition* sparkle = cell->GetTransition("sparkle")) sparkle->Play();
        });
    }
}

void UIElementController::OpenIntensifyPanel(SkillCom& cell) {
    AudioServices::Instance().Play2DSound(UiSound::Click);
    // The pop-up receives a handle to the touched cell, and through the cell it can reach the
    // skill slot.
    UIServices::Instance().OpenWindow(UiEnum::Panel_SkillIntensify, UiLayer::InfoPanel, UiPackageEnum::Main,
                                      true, WindowAnimationType::Scale,
                                      UiValues{engine::Handle<SkillCom>(&cell)});
}

void UIElementController::OnClickBtn_SkillCombine() {
    auto& ui = UIServices::Instance();
    // The main bar is looked up each time and may be absent, in which case the switch of windows
    // goes ahead without it.
    if (auto* bar = ui.GetWindow<UIInfoMainController>(UiEnum::Panel_InfoMain)) bar->HideBottom(false, false);
    ui.OpenWindow(UiEnum::Panel_SkillCombRule, UiLayer::Lowest, UiPackageEnum::Main, true,
                  WindowAnimationType::None);
    // Closed last, after the rules window has been asked to open.
    ui.CloseWindow(UiEnum::Panel_Element);
}

}  // namespace game
