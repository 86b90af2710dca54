/*
 * Runs one element choice per showing. GetAllComponent binds the widgets and builds a 3D wrapper
 * for each list item; OnShown then resets the view and draws an element and a ball for each item.
 * A tap goes to SelectElement, which stores the index and previews the gain, and the select button
 * hands that element over and closes the window. OnHide clears the showing's data and, after a
 * real pick, may start the level switch. The list index ties items, _elementDatas and _wrappers
 * together.
 */
#include "game/ui/UISelectElementController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Controller.h"
#include "engine/ui/UiRenderer.h"
#include "game/battle/HeroSkillServices.h"
#include "game/config/LanguageHelper.h"
#include "game/config/SkillTables.h"
#include "game/frame/Define.h"
#include "game/frame/ElementHelper.h"
#include "game/frame/StringHelper.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/AudioServices.h"
#include "game/ui/MorvHelper.h"
#include "game/ui/WidgetFind.h"

namespace game {
namespace {

// A missing row yields an empty name, so the explanation texts can still be formatted.
std::string SkillName(const HeroSkillConfig* skill) {
    return skill != nullptr ? LanguageHelper::GetLanguage(skill->Name) : std::string();
}

std::string LevelText(const HeroSkillConfig& skill) {
    return "Lv." + std::to_string(skill.SkillLevel);
}

}  // namespace

void UISelectElementController::GetAllComponent() {
    BaseUi::GetAllComponent();
    List_ElementSelect = Bind<engine::ListView>("List_ElementSelect");
    Com_GainElement = Bind<engine::Container>("Com_GainElement");
    if (!Com_GainElement) {
        // Without the description panel the window cannot explain a pick; it binds nothing more.
        engine::Log::Error(
            "Panel_SelectElement has no component Com_GainElement; the element choice is not bound");
        return;
    }
    GetType_Com = Com_GainElement->GetController("GetType");
    Com_Skill_GainElement =
        engine::Handle<engine::Container>(FindChildAs<engine::Container>(Com_GainElement.Get(), "Com_Skill"));
    Com_SkillUpgrad_GainElement = engine::Handle<engine::Container>(
        FindChildAs<engine::Container>(Com_GainElement.Get(), "Com_SkillUpgrad"));
    Text_SkillLevel_Skill = engine::Handle<engine::Label>(
        FindChildAs<engine::Label>(Com_Skill_GainElement.Get(), "Text_SkillLevel"));
    Text_SkillLevel_SkillUpgrad = engine::Handle<engine::Label>(
        FindChildAs<engine::Label>(Com_SkillUpgrad_GainElement.Get(), "Text_SkillLevel"));
    Text_Title =
        engine::Handle<engine::Label>(FindChildAs<engine::Label>(Com_GainElement.Get(), "Text_Title"));
    Text_Body = engine::Handle<engine::Label>(FindChildAs<engine::Label>(Com_GainElement.Get(), "Text_Body"));
    Btn_Select = Bind<engine::Button>("Btn_Select");
    Image_Select = Bind<engine::Widget>("Image_Select");
    // SelectElement moves the mark, so its layout position is kept here for OnShown to restore.
    if (Image_Select) _selectImagePos = Image_Select->Position();
    // One wrapper per ball place, just above the item's "Graph_Element", so the ball shows on it.
    const int count = List_ElementSelect ? List_ElementSelect->NumItems() : 0;
    for (int k = 0; k < count; ++k) {
        engine::Widget* item = List_ElementSelect->ItemAt(k);
        auto* com = item != nullptr ? item->As<engine::Container>() : nullptr;
        engine::Widget* graph = com != nullptr ? com->FindDeep("Graph_Element") : nullptr;
        if (graph == nullptr || graph->Parent() == nullptr) {
            // The empty handle keeps _wrappers in step with the list: if item 1 has no graph, the
            // ball of item 2 still finds its wrapper at index 2.
            _wrappers.emplace_back();
            continue;
        }
        auto wrapper = std::make_unique<engine::Wrapper3D>();
        wrapper->SetName("Wrapper_Element");
        wrapper->SetTouchable(false);
        // ShowBall lowers the ball by the same BallDrop, so the two offsets cancel and the ball
        // sits on the graph's centre. For a graph at (20, 40) sized 100 by 100, the wrapper goes
        // to (70, 0) and the ball appears 90 below it, at (70, 90).
        wrapper->SetPosition(graph->X() + graph->Width() / 2, graph->Y() + graph->Height() / 2 - BallDrop);
        engine::Container& parent = *graph->Parent();
        engine::Widget& added = parent.AddChildAt(std::move(wrapper), parent.ChildIndex(*graph) + 1);
        _wrappers.emplace_back(added.As<engine::Wrapper3D>());
    }
}

void UISelectElementController::AddEvent() {
    BaseUi::AddEvent();
    ListenClick(Btn_Select, [this] { OnClickBtn_Select(); });
    if (List_ElementSelect) {
        _clickId = List_ElementSelect->OnClickItem.Add(
            [this](engine::Widget& item, engine::UiEvent&) { SelectElement(item); });
    }
}

void UISelectElementController::DelEvent() {
    BaseUi::DelEvent();  // the select button's click
    // An id of 0 means no listener is registered; resetting it below makes a second DelEvent
    // harmless to the list.
    if (List_ElementSelect && _clickId != 0) List_ElementSelect->OnClickItem.Remove(_clickId);
    _clickId = 0;
}

void UISelectElementController::OpenPanel() {
    _picked = false;
    BaseUi::OpenPanel();
    if (Flow.SetBloom) Flow.SetBloom(true);
}

void UISelectElementController::ClosePanel() {
    BaseUi::ClosePanel();
    if (Flow.SetBloom) Flow.SetBloom(false);
}

// Undoes what a tap changed in the last showing: the mark's place, the button and the description
// page. selectIndex needs no reset here, since it starts at -1 and OnHide puts it back.
void UISelectElementController::OnShown() {
    BaseUi::OnShown();
    if (Image_Select) Image_Select->SetPosition(_selectImagePos.x, _selectImagePos.y);
    if (Btn_Select) Btn_Select->SetVisible(false);
    if (GetType_Com != nullptr) GetType_Com->SetSelectedIndex(NothingChosenPage);
    RefreshElementList();
}

void UISelectElementController::RefreshElementList() {
    _elementDatas.clear();
    const int count = List_ElementSelect ? List_ElementSelect->NumItems() : 0;
    // All elements are drawn before the first ball is made, because ShowBall reads its element
    // from _elementDatas. Nothing here rejects an element that was already drawn.
    for (int k = 0; k < count; ++k)
        _elementDatas[k] = static_cast<ElementType>(ElementHelper::RandomElement());
    for (int k = 0; k < count; ++k) {
        if (engine::Widget* item = List_ElementSelect->ItemAt(k)) ShowBall(k, *item);
    }
}

void UISelectElementController::ShowBall(int index, engine::Widget& item) {
    (void)item;
    ResourcesService* resources = ResourcesService::Instance();
    const std::string name = ElementHelper::GetBallInABName(static_cast<int>(_elementDatas[index]));
    // Returning early leaves _elementDatas untouched, so an item without a ball can still be
    // tapped and chosen.
    if (resources == nullptr || !resources->IsABLoaded(BallBundle)) return;  // the balls are only a look
    engine::Handle<engine::GameObject> ball = resources->GetObjFromBundlePool(name, BallBundle);
    if (!ball) return;
    engine::Transform& transform = ball->GetTransform();
    transform.SetLocalPosition({0, -BallDrop, BallDepth});
    transform.SetLocalScale(engine::Vec3(BallScale));
    transform.SetLocalEulerAngles({0, BallTurn, 0});
    // Recorded before the wrapper lookup, so DestroyBalls also reaches a ball that found no
    // wrapper.
    _balls.push_back(ball);
    if (static_cast<size_t>(index) < _wrappers.size()) {
        if (engine::Wrapper3D* wrapper = _wrappers[static_cast<size_t>(index)].Get())
            wrapper->SetTarget(ball);
    }
}

size_t UISelectElementController::BallCount() const {
    size_t alive = 0;
    // A handle turns empty once its object is gone, so this can be lower than the size of _balls.
    for (const auto& ball : _balls)
        alive += ball ? 1 : 0;
    return alive;
}

void UISelectElementController::SelectElement(engine::Widget& item) {
    auto* com = item.As<engine::Container>();
    if (com == nullptr || !List_ElementSelect) return;
    engine::Widget* content = com->FindDeep("Content");
    engine::Container* pane = Pane();
    if (content != nullptr && pane != nullptr && Image_Select) {
        // Into the mark's own parent, which the tall-screen rules may have moved inside the pane.
        engine::Container* parent = Image_Select->Parent() != nullptr ? Image_Select->Parent() : pane;
        // The item's content and the mark can have different parents, so the content's origin goes
        // through root coordinates into the mark's parent before it is used as a position.
        const engine::Vec2 at = parent->RootToLocal(content->LocalToRoot({0, 0}));
        Image_Select->SetPosition(at.x, at.y);
    }
    if (Btn_Select) Btn_Select->SetVisible(true);
    // OnClickBtn_Select later reads this index to know which element to give.
    selectIndex = List_ElementSelect->IndexOf(item);
    const auto [skills, text] = GetElementExplain(OfferedElement(selectIndex));
    // No rows means the top tier, or that the tables had none to show; the text then goes to the
    // body label instead of the title.
    if (skills.empty()) {
        if (GetType_Com != nullptr) GetType_Com->SetSelectedIndex(TextOnlyPage);
        if (Text_Body) Text_Body->SetText(text);
        return;
    }
    SetSkillIcon(Com_Skill_GainElement, *skills[0]);
    // The first row fills the plain skill panel and the second the upgrade panel. When just one
    // tier was found, the one-skill page is used.
    if (skills.size() > 1) {
        SetSkillIcon(Com_SkillUpgrad_GainElement, *skills[1]);
        if (GetType_Com != nullptr) GetType_Com->SetSelectedIndex(TwoSkillsPage);
        if (Text_SkillLevel_SkillUpgrad) Text_SkillLevel_SkillUpgrad->SetText(LevelText(*skills[1]));
    } else if (GetType_Com != nullptr) {
        GetType_Com->SetSelectedIndex(OneSkillPage);
    }
    if (Text_SkillLevel_Skill) Text_SkillLevel_Skill->SetText(LevelText(*skills[0]));
    if (Text_Title) Text_Title->SetText(text);
}

void UISelectElementController::SetSkillIcon(const engine::Handle<engine::Container>& com,
                                             const HeroSkillConfig& skill) {
    if (auto* loader = FindChildAs<engine::Loader>(com.Get(), "Loader_Skill"))
        loader->SetUrl(std::string(MorvHelper::Public) + skill.Icon);
}

// Chooses by the hero's count of this element: none yet describes a new skill, a count below
// HEROSKILLLEVEL describes the step to the next tier, and anything from there up describes an
// extra point. Without an ElementCount step the count is 0, so the element is treated as new.
std::pair<std::vector<const HeroSkillConfig*>, std::string> UISelectElementController::GetElementExplain(
    ElementType type) const {
    const HeroSkillServices& skills = HeroSkillServices::Instance();
    const int count = Flow.ElementCount ? Flow.ElementCount(type) : 0;
    std::vector<const HeroSkillConfig*> shown;
    if (count <= 0) {
        const std::vector<const HeroSkillConfig*> all = skills.GetAllSkill(type);
        // The entry at index 1 is shown, so a list of 0 or 1 entries gives no row and an empty
        // name, and SelectElement falls back to the text page.
        const HeroSkillConfig* first = all.size() > 1 ? all[1] : nullptr;
        if (first != nullptr) shown.push_back(first);
        return {shown, StringHelper::Fmt(LanguageHelper::GetLanguage(NewSkillText), SkillName(first))};
    }
    if (count < HeroSkillServices::HEROSKILLLEVEL) {
        const HeroSkillConfig* current = skills.GetSkillConfig(type, count);
        // The branch condition keeps count + 1 at or below HEROSKILLLEVEL. With a count of 2 below
        // that limit, the rows for 2 and 3 are shown as current and next.
        const HeroSkillConfig* next = skills.GetSkillConfig(type, count + 1);
        for (const HeroSkillConfig* skill : {current, next}) {
            // A missing tier is left out rather than stored as null, since SelectElement
            // dereferences the entries without checking them.
            if (skill != nullptr) shown.push_back(skill);
        }
        return {shown, StringHelper::Fmt(LanguageHelper::GetLanguage(NextTierText), SkillName(current),
                                         SkillName(next))};
    }
    const HeroSkillConfig* top = skills.GetSkillConfig(type, count);
    // shown stays empty here, which sends SelectElement to the text page. The 1 in the text
    // matches the amount OnClickBtn_Select adds.
    return {shown, StringHelper::Fmt(LanguageHelper::GetLanguage(TopTierText), SkillName(top), 1)};
}

ElementType UISelectElementController::OfferedElement(int index) const {
    // find, unlike operator[], adds no entry for an unknown index such as -1.
    auto found = _elementDatas.find(index);
    return found != _elementDatas.end() ? found->second : ElementType::Pu;
}

void UISelectElementController::OnClickBtn_Select() {
    // The click sound comes from the listener ListenClick added.
    if (selectIndex < 0) return;  // the button shows only once a ball is tapped
    // The element is given and _picked set before closing, because OnHide clears the offers and
    // the index and reads the flag.
    if (Flow.AddElement) Flow.AddElement(OfferedElement(selectIndex), 1);
    _picked = true;
    ClosePanel();
}

void UISelectElementController::OnHide() {
    BaseUi::OnHide();
    _elementDatas.clear();
    if (Btn_Select) Btn_Select->SetVisible(false);
    selectIndex = -1;
    DestroyBalls();
    // The next level starts from the player's pick alone, never from a window swept away on the way home.
    const bool picked = std::exchange(_picked, false);
    // The flag was cleared as it was read, so one pick starts the switch at most once. By now the
    // offers and balls of this showing are already gone.
    if (picked && LastHideReason() == HideReason::Own && Define::SwitchLevelType == 0 &&
        Flow.StartLevelSwitch)
        Flow.StartLevelSwitch();
}

void UISelectElementController::DestroyBalls() {
    // The wrappers let go of their targets before the balls are destroyed, so none is left showing
    // a dead object. The wrappers themselves stay for the next showing.
    for (auto& wrapper : _wrappers) {
        if (wrapper) wrapper->SetTarget({});
    }
    for (auto& ball : _balls) {
        if (engine::GameObject* alive = ball.Get()) engine::GameObject::Destroy(*alive);
    }
    _balls.clear();
}

}  // namespace game
