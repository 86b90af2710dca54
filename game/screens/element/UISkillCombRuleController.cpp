/*
 * Drives a window with two rings of five element items and a centre that describes the pair in
 * _elelments. Initialising and hiding both end in InitElementData followed by CheckElementCombine,
 * which looks the pair up in the ElementMergeConfig table and passes a matching row to
 * SetCombineInfo. The ring orders are static members of ElelmentCom, not of this window, so
 * RestoreData has to reset them along with the window's own list.
 */
#include "game/screens/element/UISkillCombRuleController.h"

#include <fmt/format.h>

#include "game/config/ConfigService.h"
#include "game/config/LanguageHelper.h"
#include "game/config/SkillTables.h"
#include "game/screens/UIInfoMainController.h"
#include "game/screens/element/ElelmentCom.h"
#include "game/ui/UIServices.h"
#include "game/ui/WidgetFind.h"

namespace game {
namespace {

// The size is also written out elsewhere: the 1001 and 1005 bounds in InitElementData and the
// five-entry orders in RestoreData must change with it.
constexpr int RingSize = 5;

void SetLabel(engine::Widget* item, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<engine::Label>(item, name)) label->SetText(text);
}

}  // namespace

std::vector<std::string> UISkillCombRuleController::BoundChildren() {
    std::vector<std::string> names{"Com_Center/Text_Gain", "Com_CombineEffect/List_CombineEffect",
                                   "Btn_Back"};
    for (int n = 0; n < RingSize; ++n) {
        names.push_back(fmt::format("Com_OutElement/Com_Element{}/Loader_Element", n));
        names.push_back(fmt::format("Com_InnerElement/Com_Element{}/Loader_Element", n));
    }
    return names;
}

void UISkillCombRuleController::OnInit() {
    BaseUi::OnInit();
    Instance = this;
    _elelments.clear();
    InitElementData();
    CheckElementCombine();
}

void UISkillCombRuleController::GetAllComponent() {
    BaseUi::GetAllComponent();
    Com_OutElement = Bind<engine::Container>("Com_OutElement");
    Com_InnerElement = Bind<engine::Container>("Com_InnerElement");
    Com_Center = Bind<engine::Container>("Com_Center");
    // Looked up beneath Com_Center, so that container must be bound first; List_CombineEffect
    // depends on Com_CombineEffect in the same way.
    Text_Gain = engine::Handle<engine::Label>(FindChildAs<engine::Label>(Com_Center.Get(), "Text_Gain"));
    Com_CombineEffect = Bind<engine::Container>("Com_CombineEffect");
    List_CombineEffect = engine::Handle<engine::ListView>(
        FindChildAs<engine::ListView>(Com_CombineEffect.Get(), "List_CombineEffect"));
    Btn_Back = Bind<engine::Button>("Btn_Back");
}

void UISkillCombRuleController::AddEvent() {
    BaseUi::AddEvent();
    ListenClick(Btn_Back, [this] { OnClickBtn_Back(); });
}

void UISkillCombRuleController::OnHide() {
    BaseUi::OnHide();
    RestoreData();
}

// Finds the item by the number in its name, not by its current place in the ring. The result can
// be null, so callers test it.
ElelmentCom* UISkillCombRuleController::Item(bool outer, int n) const {
    const engine::Handle<engine::Container>& ring = outer ? Com_OutElement : Com_InnerElement;
    return FindChildAs<ElelmentCom>(ring.Get(), fmt::format("Com_Element{}", n));
}

// The rings run in opposite directions: outer items 0 to 4 get elements 1001 to 1005, inner items
// 0 to 4 get 1005 down to 1001. Item 0 therefore pairs 1001 with 1005, and item 2 has 1003 in both
// rings.
void UISkillCombRuleController::InitElementData() {
    for (int n = 0; n < RingSize; ++n) {
        if (ElelmentCom* outer = Item(true, n)) outer->InitData(static_cast<ElementType>(1001 + n), n);
        if (ElelmentCom* inner = Item(false, n)) inner->InitData(static_cast<ElementType>(1005 - n), n);
    }
}

void UISkillCombRuleController::CheckElementCombine() {
    // Without two live entries there is no pair, and the centre keeps the text it has.
    if (_elelments.size() < 2 || !_elelments[0] || !_elelments[1]) return;
    const int a = static_cast<int>(_elelments[0]->Element());
    const int b = static_cast<int>(_elelments[1]->Element());
    for (const ElementMergeConfig* row : ConfigService::sharedInstance().GetAll<ElementMergeConfig>()) {
        if (row->Element.size() < 2) continue;
        const int first = row->Element[0], second = row->Element[1];
        // Order does not matter: a row {1001, 1005} also matches an outer 1005 with an inner 1001.
        // The scan goes on after a match, so the last matching row is the one left on screen.
        if ((a == first && b == second) || (a == second && b == first)) SetCombineInfo(*row);
    }
}

void UISkillCombRuleController::SetCombineInfo(const ElementMergeConfig& row) {
    if (Text_Gain) Text_Gain->SetText(LanguageHelper::GetLanguage(row.Effect));
    if (!List_CombineEffect) return;
    List_CombineEffect->SetNumItems(static_cast<int>(row.Des1.size()));
    for (size_t i = 0; i < row.Des1.size(); ++i) {
        engine::Widget* item = List_CombineEffect->ItemAt(static_cast<int>(i));
        if (item == nullptr) continue;
        // Des2 may be shorter than Des1; a missing entry counts as text id 0.
        const int description = i < row.Des2.size() ? row.Des2[i] : 0;
        // A zero in Des1 marks an entry without text, and both labels then show the placeholder,
        // whatever Des2 holds.
        if (row.Des1[i] != 0) {
            SetLabel(item, "Text_Comb", LanguageHelper::GetLanguage(row.Des1[i]));
            SetLabel(item, "Text_Des", LanguageHelper::GetLanguage(description));
        } else {
            const std::string none = LanguageHelper::GetLanguage(NoDescriptionText);
            SetLabel(item, "Text_Comb", none);
            SetLabel(item, "Text_Des", none);
        }
    }
}

// The list maps place to item number. With {2, 3, 4, 0, 1}, Com_Element2 gets index 0 and
// Com_Element0 gets index 3.
void UISkillCombRuleController::ResetIndex(const std::vector<int>& list, int pos) {
    for (int k = 0; k < RingSize && k < static_cast<int>(list.size()); ++k)
        if (ElelmentCom* item = Item(pos == 0, list[static_cast<size_t>(k)])) item->SetIndex(k);
}

void UISkillCombRuleController::RestoreData() {
    // Turns are stopped before the angles are zeroed, so that none still under way can rotate a
    // ring again after the reset.
    ElelmentCom::StopTurns();
    for (const auto& ring : {Com_OutElement, Com_InnerElement}) {
        if (!ring) continue;
        ring->SetRotation(0);
        for (size_t i = 0; i < ring->ChildCount(); ++i)
            if (ring->ChildAt(i).As<ElelmentCom>() != nullptr) ring->ChildAt(i).SetRotation(0);
    }
    ElelmentCom::listOutIndex = {0, 1, 2, 3, 4};
    ElelmentCom::listInnerIndex = {0, 1, 2, 3, 4};
    // The old pair is dropped before the items are initialised again, so the check below cannot
    // read entries from the previous arrangement.
    _elelments.clear();
    InitElementData();
    CheckElementCombine();
}

void UISkillCombRuleController::OnClickBtn_Back() {
    auto& ui = UIServices::Instance();
    ui.CloseWindow(UiEnum::Panel_SkillCombRule);
    if (auto* bar = ui.GetWindow<UIInfoMainController>(UiEnum::Panel_InfoMain)) bar->HideBottom(true, false);
    ui.OpenWindow(UiEnum::Panel_Element, UiLayer::Lowest, UiPackageEnum::Main, true,
                  WindowAnimationType::None);
}

}  // namespace game
