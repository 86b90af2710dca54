/*
 * Drives the hero screen: eight attribute rows, a set of equipment slots, a per-slot equipment
 * list and a live 3D preview of the hero. OpenPanel fills the slots, records the current fighting
 * power and shows the model; choosing a slot's list moves to page 1, and the back button returns
 * to page 0. EquipItem is the main path: it swaps the item, rebuilds the hero, animates the power
 * change, rebuilds the list and then flies a card to the top row. Transitions, tweens and timers
 * tie these steps together, so their callbacks hold weak handles and the flags isClickEquip, index
 * and _curFight must stay in step with them.
 */
#include "game/screens/UIHeroController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Transition.h"
#include "game/actors/AttributeServices.h"
#include "game/actors/PropertyData.h"
#include "game/actors/hero/CombineSkinnedHelper.h"
#include "game/actors/hero/HeroEquipController.h"
#include "game/actors/hero/HeroServices.h"
#include "game/battle/EquipServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/EquipTables.h"
#include "game/config/LanguageHelper.h"
#include "game/effects/RenderModelToTex.h"
#include "game/frame/RandomHelper.h"
#include "game/frame/TimerService.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/media/AudioServices.h"
#include "game/screens/UIInfoMainController.h"
#include "game/screens/hero/EquipCom.h"
#include "game/screens/hero/EquipInfoCom.h"
#include "game/screens/hero/EquipWidgetParts.h"
#include "game/ui/UIServices.h"

namespace game {

namespace {

constexpr float Pi = 3.1415927f;
constexpr float MoveThreshold = 0.1f;  ///< units of touch travel below which the preview stays put

int CurrentGroup() {
    return PlayerDataServices::Instance().CurrentEquipGroupIndex.Value();
}

// An item without a config row counts as part 0, so the result can be used as a slot index without
// a null check.
int PartOf(const Equip& equip) {
    const EquipConfig* row = equip.EquipConfig();
    return row != nullptr ? row->Part : 0;
}

int QualityOf(const Equip& equip) {
    const EquipConfig* row = equip.EquipConfig();
    return row != nullptr ? row->Quality : 0;
}

void ClickSoundNow() {
    AudioServices::Instance().Play2DSound(UIHeroController::ClickSound);
}

// Callers test the result for null, since the bar window need not be open when this screen acts on
// it.
UIInfoMainController* Bar() {
    return UIServices::Instance().GetWindow<UIInfoMainController>(UiEnum::Panel_InfoMain);
}

}  // namespace

// Gives the names the code looks up on the pane, with a slash marking a nested child. Controllers
// and transitions are listed beside widgets, so a name changed in the layout has to change here as
// well as at its lookup.
std::vector<std::string> UIHeroController::BoundChildren() {
    std::vector<std::string> names{"page", "Loader_bg", "Btn_StrengthPower", "Btn_StrengthPower/Text_Strength",
                                   "Btn_StrengthPower/Text_AddNum", "Btn_StrengthPower/Text_AddNum1",
                                   "Btn_Strength", "Btn_Object", "Graph_Hero", "Graph_Pet", "Btn_Back",
                                   "Com_HeroAttribute", "Com_HeroAttribute/BtnInfo", "Com_EquipList",
                                   "Com_EquipList/List_Equip", "Com_EquipInfo", "Com_EquipInfo/moveBg", "touchView",
                                   "AttributeCenter2Left", "AttributeRight2Center", "EquipListRight2Center",
                                   "EquipListCenter2Left", "Btn_StrengthPower/up", "Btn_StrengthPower/down",
                                   "Btn_StrengthPower/scrollAnim"};
    for (int n = 0; n < PartCount; ++n)
        names.push_back(fmt::format("Com_Weapon{}", n));
    for (const char* row : {"Com_Blood", "Com_Attack", "Com_Defence", "Com_CSDamage", "Com_CriticalStrike",
                            "Com_Endurance", "Com_HitRate", "Com_Dodge"})
        names.push_back(fmt::format("Com_HeroAttribute/{}/Text_AttributeNum", row));
    return names;
}

void UIHeroController::OnInit() {
    // Set before the base call, because that call already runs GetAllComponent.
    Instance = this;
    BaseUi::OnInit();  // ends with GetAllComponent
}

// Resolves every widget once into a handle. A missing child leaves its handle empty, which is why
// later methods test each handle before using it. Without a pane nothing is bound at all.
void UIHeroController::GetAllComponent() {
    engine::Container* pane = Pane();
    if (pane == nullptr) return;
    _page = engine::Handle<engine::Controller>(pane->GetController("page"));
    page = _page;
    Loader_bg = Bind<engine::Loader>("Loader_bg");
    for (int n = 0; n < PartCount; ++n)
        Com_Weapon[static_cast<size_t>(n)] = Bind<EquipCom>(fmt::format("Com_Weapon{}", n));
    Btn_StrengthPower = Bind<engine::Button>("Btn_StrengthPower");
    // The three power labels sit inside the button, so they are looked up from it and stay unbound
    // if it is missing.
    if (engine::Button* power = Btn_StrengthPower.Get()) {
        Text_Strength = engine::Handle<engine::Label>(ChildAs<engine::Label>(*power, "Text_Strength"));
        Text_AddNum = engine::Handle<engine::Label>(ChildAs<engine::Label>(*power, "Text_AddNum"));
        Text_AddNum1 = engine::Handle<engine::Label>(ChildAs<engine::Label>(*power, "Text_AddNum1"));
    }
    Btn_Strength = Bind<engine::Button>("Btn_Strength");
    Btn_Object = Bind<engine::Button>("Btn_Object");
    Graph_Hero = Bind<engine::Graph>("Graph_Hero");
    Graph_Pet = Bind<engine::Graph>("Graph_Pet");
    Btn_Back = Bind<engine::Button>("Btn_Back");
    Com_HeroAttribute = Bind<engine::Container>("Com_HeroAttribute");
    if (engine::Container* attributes = Com_HeroAttribute.Get())
        BtnInfo = engine::Handle<engine::Button>(ChildAs<engine::Button>(*attributes, "BtnInfo"));
    Com_EquipList = Bind<engine::Container>("Com_EquipList");
    if (engine::Container* list = Com_EquipList.Get()) {
        List_Equip = engine::Handle<engine::ListView>(ChildAs<engine::ListView>(*list, "List_Equip"));
        // This controller belongs to the list container rather than the pane. Index 1 is used for
        // an empty list and 0 for one with items.
        ishasEquip = engine::Handle<engine::Controller>(list->GetController("ishasEquip"));
    }
    Com_EquipInfo = Bind<EquipInfoCom>("Com_EquipInfo");
    touchView = Bind<engine::Graph>("touchView");
}

void UIHeroController::SetText() {
    if (engine::Button* button = Btn_Strength.Get()) button->SetTitle(LanguageHelper::GetLanguage(StrengthTitle));
    if (engine::Button* button = Btn_Object.Get()) button->SetTitle(LanguageHelper::GetLanguage(ObjectTitle));
}

void UIHeroController::AddEvent() {
    BaseUi::AddEvent();
    // Callbacks capture a handle instead of the bare pointer, so one that fires after the screen
    // is destroyed tests false and does nothing.
    const engine::Handle<UIHeroController> self(this);
    ListenClick(engine::Handle<engine::Widget>(Btn_StrengthPower.Get()), [self] {
        if (self) self->OnClickBtn_StrengthPower();
    });
    ListenClick(engine::Handle<engine::Widget>(Btn_Strength.Get()), [self] {
        if (self) self->OnClickBtn_Strength();
    });
    ListenClick(engine::Handle<engine::Widget>(Btn_Object.Get()), [self] {
        if (self) self->OnClickBtn_Object();
    });
    ListenClick(engine::Handle<engine::Widget>(Btn_Back.Get()), [self] {
        if (self) self->OnClickBtn_Back();
    });
    ListenClick(engine::Handle<engine::Widget>(BtnInfo.Get()), [self] {
        if (self) self->OpenAttributeInfo();
    });
    // DelEvent removes these by position, so they must be added in the order begin, move, end.
    _touchListeners.clear();
    if (engine::Graph* view = touchView.Get()) {
        _touchListeners.push_back(view->OnTouchBegin.Add([self](engine::UiEvent& e) {
            if (self) self->OnTouchModelBegain(e);
        }));
        _touchListeners.push_back(view->OnTouchMove.Add([self](engine::UiEvent& e) {
            if (self) self->OnTouchModelMove(e);
        }));
        _touchListeners.push_back(view->OnTouchEnd.Add([self](engine::UiEvent& e) {
            if (self) self->OnTouchModelEnd(e);
        }));
    }
}

void UIHeroController::DelEvent() {
    BaseUi::DelEvent();  // the click listeners of ListenClick
    // The size test makes sure all three indices exist. It fails when AddEvent found no touch
    // view, and nothing is then removed.
    if (engine::Graph* view = touchView.Get(); view != nullptr && _touchListeners.size() == 3) {
        view->OnTouchBegin.Remove(_touchListeners[0]);
        view->OnTouchMove.Remove(_touchListeners[1]);
        view->OnTouchEnd.Remove(_touchListeners[2]);
    }
    _touchListeners.clear();
}

void UIHeroController::OpenPanel() {
    BaseUi::OpenPanel();
    SetPartEquip(false);
    InitEquipListData();
    auto& attributes = AttributeServices::Instance();
    // Baseline for the next power comparison. It has to be taken before any item is equipped, or
    // SetAttributeText would compare against a stale figure.
    _curFight = static_cast<int>(attributes.GetFightingCapacity(*attributes.GetPlayerData()));
    SetAttributeText(*attributes.GetPlayerData(), false);
    InitModel();
    const engine::Handle<UIHeroController> self(this);
    // The number roll starts from a hook inside scrollAnim rather than from TextChange, so it
    // begins at the moment the animation marks with changeStart.
    if (engine::Button* power = Btn_StrengthPower.Get())
        if (engine::Transition* scroll = power->GetTransition("scrollAnim"))
            scroll->SetHook("changeStart", [self] {
                if (self) self->TextChangeCallback();
            });
    // The row-by-row slide begins when the list panel's own slide reaches its startPlay point.
    if (engine::Transition* enter = PaneTransition("EquipListRight2Center"))
        enter->SetHook("startPlay", [self] {
            if (self) self->PlayEnterAnim();
        });
    if (engine::Transition* in = PaneTransition("AttributeRight2Center")) in->Play();
    // The flag is still set if the screen was last closed with the equipment list showing. The
    // list is then slid out and the flag cleared, so the next slot click takes the first-entry
    // path of InitEquipListData again.
    if (isClickEquip) {
        if (engine::Transition* out = PaneTransition("EquipListCenter2Left")) out->Play();
        isClickEquip = false;
    }
    if (engine::Controller* controller = page.Get()) controller->SetSelectedIndex(0);
}

// Hands the preview object back to the pool and stops the idle timer. The handle is cleared as
// well, so later calls such as ChangeModel do not touch an object the pool now owns.
void UIHeroController::ClosePanel() {
    BaseUi::ClosePanel();
    if (RenderModelToTex* preview = _renderModelToTex.Get())
        ObjectPoolHelper::Instance().Push(engine::Handle<engine::GameObject>(&preview->Owner()));
    _renderModelToTex = {};
    if (_randomShowClock) _randomShowClock->SetIsTerminate(true);
    _randomShowClock = nullptr;
}

void UIHeroController::OnHide() {
    BaseUi::OnHide();
    if (RenderModelToTex* preview = _renderModelToTex.Get()) preview->Hide();
}

// Yields null for a part outside 0 to PartCount - 1 as well as for an unbound slot, so callers
// need just one check.
EquipCom* UIHeroController::SlotOf(int part) const {
    if (part < 0 || part >= PartCount) return nullptr;
    return Com_Weapon[static_cast<size_t>(part)].Get();
}

RenderModelToTex* UIHeroController::Preview() const {
    return _renderModelToTex.Get();
}

// Reports 0, the attribute page, when the controller is not bound.
int UIHeroController::Page() const {
    return page ? page->SelectedIndex() : 0;
}

engine::Transition* UIHeroController::PaneTransition(const char* name) const {
    engine::Container* pane = Pane();
    return pane != nullptr ? pane->GetTransition(name) : nullptr;
}

// Gives each slot its part number. With setLevel true it also writes the level of the worn item;
// OpenPanel passes false because InitEquipListData fills the slots right after.
void UIHeroController::SetPartEquip(bool setLevel) {
    const auto& worn = EquipServices::Instance().Equippeds;
    for (int n = 0; n < PartCount; ++n) {
        EquipCom* slot = SlotOf(n);
        if (slot == nullptr) continue;
        slot->index = n;
        if (setLevel && worn.Contains(n) && worn.At(n))
            slot->InitData(std::to_string(worn.At(n)->EquipSaveData().Level));
    }
}

// Copies the worn set into the slots. A part with no entry, or with a null one, has its slot
// emptied, so nothing from an earlier state remains there.
void UIHeroController::InitEquipListData() {
    const auto& worn = EquipServices::Instance().Equippeds;
    for (int n = 0; n < PartCount; ++n) {
        if (worn.Contains(n) && worn.At(n)) {
            const std::shared_ptr<Equip>& equip = worn.At(n);
            // The slot is chosen by the item's own configured part, not by the key it was stored
            // under.
            if (EquipCom* slot = SlotOf(PartOf(*equip))) {
                slot->_equip = equip;
                slot->SetEquipIcon(equip, true);
            }
        } else if (EquipCom* slot = SlotOf(n)) {
            slot->_equip = nullptr;
            slot->SetEquipIcon(nullptr, true);
        }
    }
}

// Compares the item's identifier with each one saved for the current equipment group, whatever the
// part. A group with no saved entry wears nothing.
bool UIHeroController::IsWorn(const Equip& equip) {
    auto& groups = PlayerDataServices::Instance().EquipedIdentify();
    const int group = CurrentGroup();
    if (!groups.Contains(group)) return false;
    for (const auto& [part, identify] : groups.At(group)) {
        if (identify == equip.Identify()) return true;
    }
    return false;
}

// Sorts strongest first, breaking ties by quality, then level, then EqupeId, all descending. Two
// items with power 500 and quality 3 but levels 10 and 12 end with the level 12 one in front.
// Items equal on all four keep their incoming order.
void UIHeroController::SortEquip(std::vector<std::shared_ptr<Equip>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        const float fa = a->FightingCapacity(), fb = b->FightingCapacity();
        if (fa != fb) return fa > fb;
        if (QualityOf(*a) != QualityOf(*b)) return QualityOf(*a) > QualityOf(*b);
        if (a->EquipSaveData().Level != b->EquipSaveData().Level)
            return a->EquipSaveData().Level > b->EquipSaveData().Level;
        return a->EquipSaveData().EqupeId > b->EquipSaveData().EqupeId;
    });
}

// Returns the worn item in the list, or null if there is none. With several matches the last one
// wins.
std::shared_ptr<Equip> UIHeroController::EquipedSort(const std::vector<std::shared_ptr<Equip>>& list) {
    std::shared_ptr<Equip> found;
    for (const auto& equip : list) {
        if (IsWorn(*equip)) found = equip;
    }
    return found;
}

// Null when the list is unbound, has no item at that index, or the item is not an EquipInfoCom.
// The row helpers below turn that into a no-op.
EquipInfoCom* UIHeroController::Row(int i) const {
    engine::ListView* list = List_Equip.Get();
    engine::Widget* item = list != nullptr ? list->ItemAt(i) : nullptr;
    return item != nullptr ? item->As<EquipInfoCom>() : nullptr;
}

void UIHeroController::SetRowChild(int i, const char* name, bool visible) const {
    if (EquipInfoCom* row = Row(i))
        if (engine::Widget* child = row->FindDeep(name)) child->SetVisible(visible);
}

// Value 1 marks the row as worn and 0 as not worn.
void UIHeroController::SetRowEquiped(int i, int value) const {
    if (EquipInfoCom* row = Row(i))
        if (engine::Controller* equiped = row->GetController("isEquiped")) equiped->SetSelectedIndex(value);
}

// Clears the whole selection; the callers then select a single row, which keeps at most one row
// selected.
void UIHeroController::HideBtn() {
    for (int i = 0; i < static_cast<int>(_items.size()); ++i)
        SetSelectState(false, i);
}

void UIHeroController::SetSelectState(bool state, int i) {
    SetRowChild(i, "Btn_Equip", state);
    SetRowChild(i, "select", state);
}

void UIHeroController::EquipItemClick(int i) {
    HideBtn();
    SetSelectState(true, i);
}

// Fills the list for one part, worn item first. Slot clicks can ask for the slide-in through
// isPlayAnim; EquipItem passes false to refresh the list in place.
void UIHeroController::InitEquipListData(int part, bool isPlayAnim) {
    engine::ListView* list = List_Equip.Get();
    if (list == nullptr) return;
    list->SetScrollPosition(0);
    // Runs just on the way from the attribute page. While the list is already open, switching to
    // another part skips the page change and refills the rows.
    if (!isClickEquip) {
        if (engine::Transition* out = PaneTransition("AttributeCenter2Left")) out->Play();
        if (engine::Controller* controller = page.Get()) controller->SetSelectedIndex(1);
        isClickEquip = true;
        // Entered without the slide-in (a slot whose list was opened before the screen last closed): the
        // list must still come up, or the page would show nothing.
        if (!isPlayAnim)
            if (engine::Container* holder = Com_EquipList.Get()) {
                holder->SetVisible(true);
                holder->SetAlpha(1);
            }
    }
    _items = EquipServices::Instance().GetEquipsByPart(part);
    SortEquip(_items);
    // Moves the worn item to the front and leaves the sorted order of the rest alone. The pointer
    // came from this same list, so the find cannot miss and the erase is valid.
    if (std::shared_ptr<Equip> worn = EquipedSort(_items)) {
        _items.erase(std::find(_items.begin(), _items.end(), worn));
        _items.insert(_items.begin(), worn);
        _wornInList = true;
    } else {
        _wornInList = false;
    }
    const int count = static_cast<int>(_items.size());
    list->SetNumItems(count);
    HideBtn();
    if (engine::Controller* empty = ishasEquip.Get()) empty->SetSelectedIndex(count == 0 ? 1 : 0);
    // Preselects the best alternative to the worn item, but only from three items up. With a worn
    // item and 3 rows, row 1 is selected; with 2 rows, or with nothing worn, row 0 is.
    if (count > 0) SetSelectState(true, _wornInList && count > 2 ? 1 : 0);
    const engine::Handle<UIHeroController> self(this);
    for (int i = 0; i < count; ++i) {
        EquipInfoCom* row = Row(i);
        if (row == nullptr) continue;
        SetRowEquiped(i, IsWorn(*_items[static_cast<size_t>(i)]) ? 1 : 0);
        row->index = i;
        row->_equip = _items[static_cast<size_t>(i)];
        // Starts the row RowSlide to the side; PlayEnterAnim subtracts the same distance, so the
        // row ends at its laid-out position.
        if (isPlayAnim) row->SetX(row->X() + RowSlide);
        row->InitInfo(row->_equip);
        row->OnClick.Set([self, i](engine::UiEvent&) {
            if (self) self->EquipItemClick(i);
        });
    }
    // Input is blocked while rows are in motion, and PlayEnterAnim lifts the block. If the panel
    // transition is missing its hook can never fire, so the row animation is started directly.
    if (isPlayAnim) {
        SetTouchable(false);
        CanNotClick(false);
        if (engine::Transition* enter = PaneTransition("EquipListRight2Center")) enter->Play();
        else PlayEnterAnim();
    }
}

// The argument is the touchable state itself: true lets the slots take clicks, false blocks them.
void UIHeroController::CanNotClick(bool state) {
    for (int n = 0; n < PartCount; ++n)
        if (EquipCom* slot = SlotOf(n)) slot->SetTouchable(state);
}

// Slides in one row per call and calls itself when that row lands, with index as the cursor. Once
// index reaches the row count, the final part unblocks the slots and resets the cursor. An empty
// list goes straight there.
void UIHeroController::PlayEnterAnim() {
    const int count = static_cast<int>(_items.size());
    if (index < count) {
        EquipInfoCom* row = Row(index);
        if (row == nullptr) return;
        const engine::Handle<UIHeroController> self(this);
        const engine::Handle<EquipInfoCom> target(row);
        const float from = row->X();
        auto slide = engine::Tweens::To(from, from - RowSlide, RowSlideSeconds, [target](float x) {
            if (target) target->SetX(x);
        });
        // The panel accepts touches again as soon as the first row has landed, while the slots
        // stay blocked until the last one has. This keeps a slot click from refilling the list in
        // the middle of the sequence.
        slide->SetTarget(engine::Handle<engine::Object>(row)).OnComplete([self] {
            if (!self) return;
            self->index += 1;
            self->PlayEnterAnim();
            self->SetTouchable(true);
        });
        return;
    }
    CanNotClick(true);
    // Remembers where the top row rests, in pane coordinates, as the landing point for the card in
    // EquipToTop. It is measured here because the rows have stopped moving.
    if (count > 0)
        if (EquipInfoCom* first = Row(0); first != nullptr && List_Equip)
            _firstPos = RootToLocal(List_Equip->LocalToRoot(first->Position()));
    SetTouchable(true);
    // Without this reset the next slide-in would start past its first rows.
    index = 0;
}

// The order matters: SetEquip releases the old item before the new one is registered, the hero is
// rebuilt from the new set before the preview is told, and the list is refilled after that so
// IsWorn reads the updated group. rowIndex is the row clicked before the refill, and EquipToTop
// uses it as the card's starting place.
void UIHeroController::EquipItem(const std::shared_ptr<Equip>& equip, int rowIndex) {
    if (!equip) return;
    ClickSoundNow();
    SetEquip(equip, rowIndex);
    const int part = PartOf(*equip);
    EquipServices::Instance().Equip(CurrentGroup(), part, equip->Identify());
    CombineSkinnedHelper::CreateHeroByEquip(HeroServices::Instance().PreLoadHero);
    ChangeModel();
    SetAttributeText(*AttributeServices::Instance().GetPlayerData(), true);
    InitEquipListData(part, false);
    EquipToTop(rowIndex, equip);
}

engine::GameObject* UIHeroController::Model() const {
    const auto& hero = HeroServices::Instance().PreLoadHero;
    return hero ? hero->GO.Get() : nullptr;
}

// Swaps the item shown in the slot, unregisters the one it held, marks the row as worn and starts
// the model's pose for that part. It does not register the new item; EquipItem does so next.
void UIHeroController::SetEquip(const std::shared_ptr<Equip>& equip, int rowIndex) {
    const int part = PartOf(*equip);
    EquipCom* slot = SlotOf(part);
    if (slot == nullptr) return;
    if (slot->_equip) EquipServices::Instance().UnEquip(CurrentGroup(), PartOf(*slot->_equip));
    slot->_equip = equip;
    slot->SetEquipIcon(equip, false);
    SetRowEquiped(rowIndex, 1);
    ChangeState(rowIndex, 0);
    engine::GameObject* model = Model();
    engine::Animator* animator = model != nullptr ? model->GetComponentInChildren<engine::Animator>() : nullptr;
    if (animator == nullptr) return;
    // The part number selects the pose, and the timer below puts the parameter back to -1. The
    // animator is held by handle because the model may be gone by the time the timer fires.
    animator->SetInteger("IdleShow", part);
    const engine::Handle<engine::Animator> held(animator);
    TimerService::Instance().Decrease(IdleShowReset, [held] {
        if (held) held->SetInteger("IdleShow", -1);
    });
}

// Hides the button and highlight on all rows and gives the others the passed state. The row at
// rowIndex keeps its worn mark and gets its button back.
void UIHeroController::ChangeState(int rowIndex, int state) {
    for (int i = 0; i < static_cast<int>(_items.size()); ++i) {
        SetRowChild(i, "Btn_Equip", false);
        SetRowChild(i, "select", false);
        if (i != rowIndex) SetRowEquiped(i, state);
    }
    SetRowChild(rowIndex, "Btn_Equip", true);
}

// Shows the newly worn item travelling from its old row to the top. A floating card plays the
// flight while the real top row is hidden, and that row's equiped transition follows on landing.
void UIHeroController::EquipToTop(int rowIndex, const std::shared_ptr<Equip>& equip) {
    const engine::Handle<UIHeroController> self(this);
    // Common ending for both paths. Slots stay blocked while the top row's transition plays and
    // are released at once if it has none.
    auto playFirst = [self] {
        if (!self) return;
        self->CanNotClick(false);
        EquipInfoCom* first = self->Row(0);
        engine::Transition* equiped = first != nullptr ? first->GetTransition("equiped") : nullptr;
        if (equiped == nullptr) {
            self->CanNotClick(true);
            return;
        }
        equiped->Play(1, 0, [self] {
            if (self) self->CanNotClick(true);
        });
    };
    EquipInfoCom* card = Com_EquipInfo.Get();
    EquipInfoCom* clicked = Row(rowIndex);
    // Row 0 is already at the top, so there is nothing to fly; the same shortcut covers a missing
    // card, row or list.
    if (rowIndex <= 0 || card == nullptr || clicked == nullptr || !List_Equip) {
        playFirst();
        return;
    }
    if (EquipInfoCom* first = Row(0)) first->SetVisible(false);
    // Kept so the card can be returned to plain row size after the flight, since it is enlarged by
    // CardHeightFactor on the next line.
    const engine::Vec2 rowSize = clicked->Size();
    card->SetSize(rowSize.x, rowSize.y * CardHeightFactor);
    card->InitInfo(equip);
    card->SetPosition(RootToLocal(List_Equip->LocalToRoot(clicked->Position())).x,
                      RootToLocal(List_Equip->LocalToRoot(clicked->Position())).y);
    card->SetVisible(true);
    // Paired with CloseHideMask in the completion handler; the mask covers the whole flight.
    UIServices::Instance().OpenHideMask();
    CanNotClick(false);
    if (engine::Widget* glow = card->FindDeep("moveBg")) glow->SetVisible(true);
    const engine::Handle<EquipInfoCom> held(card);
    // Duration grows with distance: a card from row 4 flies four times as long as one from row 1.
    auto fly = engine::Tweens::To(card->Position(), _firstPos, static_cast<float>(rowIndex) * CardSecondsPerRow,
                                  [held](engine::Vec2 p) {
                                      if (held) held->SetPosition(p.x, p.y);
                                  });
    fly->SetTarget(engine::Handle<engine::Object>(card))
        .OnUpdate([self, held, rowIndex] {
            if (!self || !held || !self->List_Equip) return;
            engine::ListView& list = *self->List_Equip;
            EquipInfoCom* row = self->Row(rowIndex);
            // True when the whole starting row fits in the viewport. With Y 300, height 100,
            // scroll 0 and list height 500, the row spans 300 to 400 and counts as visible, so the
            // list just stays at the top.
            const bool inView = row != nullptr && row->Y() - list.ScrollPosition() >= 0 &&
                                row->Y() + row->Height() - list.ScrollPosition() <= list.Height();
            if (inView) {
                list.SetScrollPosition(0);
            } else {
                // Otherwise the scroll position follows the card. At a list-local y of 900 and a
                // list height of 500 it becomes 400, and it falls as the card climbs.
                const engine::Vec2 inList = list.RootToLocal(self->LocalToRoot(held->Position()));
                list.SetScrollPosition(inList.y - list.Height());
            }
        })
        .OnComplete([self, held, rowSize, playFirst] {
            UIServices::Instance().CloseHideMask();
            if (held) {
                held->SetSize(rowSize.x, rowSize.y);
                if (engine::Widget* glow = held->FindDeep("moveBg")) glow->SetVisible(false);
                held->SetVisible(false);
            }
            if (self)
                if (EquipInfoCom* first = self->Row(0)) first->SetVisible(true);
            playFirst();
        });
}

// Writes the power figure and the attribute rows. Without isEquip the power is set outright; with
// it, the change since _curFight is animated. The power is read from the player data held by the
// service, while the rows come from the data argument.
void UIHeroController::SetAttributeText(const PropertyData& data, bool isEquip) {
    auto& attributes = AttributeServices::Instance();
    if (!isEquip) {
        if (engine::Label* text = Text_Strength.Get())
            text->SetText(fmt::format("{:.0f}", attributes.GetFightingCapacity(*attributes.GetPlayerData())));
    } else {
        const int power = static_cast<int>(attributes.GetFightingCapacity(*attributes.GetPlayerData()));
        // Equal power gives no name, so neither the arrow nor the count runs. Going from 1200 to
        // 1350 plays up, then TextChange shows +150.
        const char* name = _curFight < power ? "up" : power < _curFight ? "down" : nullptr;
        engine::Transition* change =
            name != nullptr && Btn_StrengthPower ? Btn_StrengthPower->GetTransition(name) : nullptr;
        if (change != nullptr) {
            const engine::Handle<UIHeroController> self(this);
            // The old value is copied because _curFight is overwritten below, before the
            // transition has finished and its callback needs it.
            const int from = _curFight;
            change->Play(1, 0, [self, from, power] {
                if (self) self->TextChange(from, power);
            });
            _curFight = power;
        } else if (name != nullptr) {
            TextChange(_curFight, power);
            _curFight = power;
        }
    }
    engine::Container* rows = Com_HeroAttribute.Get();
    if (rows == nullptr) return;
    const std::pair<const char*, float> values[] = {
        {"Com_Blood", data.HP.MaxVal},          {"Com_Attack", PlainMax(data.Attack)},
        {"Com_Defence", PlainMax(data.Defense)}, {"Com_CSDamage", data.CritValue.MaxVal},
        {"Com_CriticalStrike", data.Crit.MaxVal}, {"Com_Endurance", data.Tenacity.MaxVal},
        {"Com_HitRate", data.Hit.MaxVal},       {"Com_Dodge", data.Dodge.MaxVal}};
    for (const auto& [row, value] : values) {
        auto* holder = ChildAs<engine::Container>(*rows, row);
        if (auto* text = holder != nullptr ? ChildAs<engine::Label>(*holder, "Text_AttributeNum") : nullptr)
            text->SetText(fmt::format("{:.0f}", value));
    }
}

// A gain gets an explicit plus sign: 1200 to 1350 gives +150. A loss carries its own minus, so
// 1350 to 1310 gives -40, and no change gives 0.
std::string UIHeroController::DifferenceText(int start, int end) {
    const int d = end - start;
    return d > 0 ? fmt::format("+{}", d) : fmt::format("{}", d);
}

// Shows the difference label and plays scrollAnim, whose hook starts the count. _start and _end
// must be stored before Play, because the hook takes no arguments and TextChangeCallback reads
// them from the object.
void UIHeroController::TextChange(int start, int end) {
    _start = static_cast<float>(start);
    _end = static_cast<float>(end);
    if (engine::Label* text = Text_Strength.Get()) text->SetText(std::to_string(start));
    // Gains and losses have separate labels; a zero difference uses the gain label.
    engine::Label* diff = end >= start ? Text_AddNum.Get() : Text_AddNum1.Get();
    if (diff != nullptr) {
        diff->SetVisible(true);
        diff->SetAlpha(1);
        diff->SetText(DifferenceText(start, end));
    }
    const engine::Handle<UIHeroController> self(this);
    const engine::Handle<engine::Label> shown(diff);
    // Writes the exact end value, whatever the count last displayed, and hides the label. It runs
    // directly when there is no animation to wait for.
    auto finish = [self, shown, end] {
        if (shown) shown->SetVisible(false);
        if (self && self->Text_Strength) self->Text_Strength->SetText(std::to_string(end));
    };
    engine::Transition* scroll = Btn_StrengthPower ? Btn_StrengthPower->GetTransition("scrollAnim") : nullptr;
    if (scroll == nullptr) {
        finish();
        return;
    }
    scroll->Play(1, 0, finish);
}

// Rolls the power text from _start to _end at a steady pace. Values are floored so only whole
// numbers appear: 1234.7 is shown as 1234.
void UIHeroController::TextChangeCallback() {
    const engine::Handle<engine::Label> text = Text_Strength;
    auto count = engine::Tweens::To(_start, _end, CountSeconds, [text](float value) {
        if (text) text->SetText(fmt::format("{}", static_cast<long>(std::floor(value))));
    });
    count->SetEase(engine::Ease::Linear).SetTarget(engine::Handle<engine::Object>(this));
}

void UIHeroController::ChangeModel() {
    if (RenderModelToTex* preview = _renderModelToTex.Get()) preview->ModelChange();
}

// Clears the clicked flag on every slot but the given one; passing null clears them all, as the
// back button does.
void UIHeroController::SetClickState(const EquipCom* equipCom) {
    for (int n = 0; n < PartCount; ++n)
        if (EquipCom* slot = SlotOf(n); slot != nullptr && slot != equipCom) slot->isClick = false;
}

// Empties the slot view and then the saved group entry, both found through the item's own part.
void UIHeroController::UnEquip(const std::shared_ptr<Equip>& equip) {
    if (!equip) return;
    const int part = PartOf(*equip);
    if (EquipCom* slot = SlotOf(part)) slot->UnEquip();
    EquipServices::Instance().UnEquip(CurrentGroup(), part);
}

// Takes a preview from the pool, makes sure a hero exists, and shows its model on Graph_Hero. Any
// missing piece ends the setup early, before the intro animation and idle timer are started.
void UIHeroController::InitModel() {
    auto* resources = ResourcesService::Instance();
    if (resources == nullptr) return;
    auto object = resources->GetObjFromResourcesPool(RenderModelToTex::TemplateName, RenderModelToTex::TemplatePath);
    RenderModelToTex* preview = object ? object->GetComponent<RenderModelToTex>() : nullptr;
    // Stored before the early return below, so ClosePanel can still give the object back to the
    // pool when no model was available.
    _renderModelToTex = engine::Handle<RenderModelToTex>(preview);
    auto& hero = HeroServices::Instance().PreLoadHero;
    // Model() reads PreLoadHero, so the hero has to be built before it is called.
    if (!hero) CombineSkinnedHelper::CreateHeroByEquip(hero);
    engine::GameObject* model = Model();
    if (preview == nullptr || model == nullptr || !Graph_Hero) return;
    preview->Show(*Graph_Hero, engine::Handle<engine::GameObject>(model));
    if (auto* animator = model->GetComponentInChildren<engine::Animator>()) {
        animator->SetLayerWeight(1, 1);
        animator->Play("InShow", 1, 0);
    }
    // Stops a timer left from an earlier opening, so two idle loops do not run at once.
    if (_randomShowClock) _randomShowClock->SetIsTerminate(true);
    const engine::Handle<UIHeroController> self(this);
    _randomShowClock = TimerService::Instance().Decrease(RandomShowSeconds, [self] {
        if (self) self->DoRandomModeShow();
    });
    // Passes the model's height to the shaders, so it must be set once the model is in place.
    engine::GlobalShaderValues::Instance().SetFloat("_ShadowPlaneY", model->GetTransform().Position().y);
}

// Runs after the first delay and swaps that timer for a repeating one. Storing it in the same
// field lets ClosePanel stop whichever of the two is current.
void UIHeroController::DoRandomModeShow() {
    const engine::Handle<UIHeroController> self(this);
    _randomShowClock = TimerService::Instance().Increase(0, RandomShowSeconds, [self] {
        // Returns true once the screen is gone or no longer showing, and false while the loop
        // should go on.
        if (!self || !self->IsShowing()) return true;
        // Draws below 500 out of 1000 play the idle pose, so the hero does not move on every tick.
        if (RandomHelper::RandomNumber(0, 1000) < 500)
            if (engine::GameObject* model = self->Model())
                if (auto* animator = model->GetComponentInChildren<engine::Animator>()) animator->Play("IdleShow", 1, 0);
        return false;
    });
}

float UIHeroController::DragAngle(float frameTime, float startX, float x) {
    return frameTime * (std::fabs(x) - std::fabs(startX)) * 0.5f / Pi * 180;
}

void UIHeroController::OnTouchModelBegain(engine::UiEvent& event) {
    startX = lastX = event.Position.x;
    ang = 0;
}

void UIHeroController::OnTouchModelMove(engine::UiEvent& event) {
    const float x = event.Position.x;
    // Compared with the last accepted position, which moves only when the test passes, so a slow
    // drag still adds up until it crosses the threshold.
    if (std::fabs(x - lastX) <= MoveThreshold) return;
    lastX = x;
    ang = DragAngle(engine::Time::DeltaTime(), startX, x);
    // The yaw is set outright from the whole drag since startX, not added to the current rotation.
    if (engine::GameObject* model = Model()) model->GetTransform().SetLocalEulerAngles({0, -FacingAngle - ang, 0});
}

// Turns the model back to FacingAngle from wherever the drag left it. The touch area is off until
// the tween ends, so a new drag cannot compete with it for the rotation.
void UIHeroController::OnTouchModelEnd(engine::UiEvent&) {
    startX = 0;
    engine::GameObject* model = Model();
    if (model == nullptr) return;
    const engine::Handle<engine::GameObject> held(model);
    const engine::Handle<engine::Graph> view = touchView;
    if (engine::Graph* graph = view.Get()) graph->SetTouchable(false);
    const float from = model->GetTransform().LocalEulerAngles().y;
    auto back = engine::Tweens::To(from, FacingAngle, TurnBackSeconds, [held](float y) {
        if (held) held->GetTransform().SetLocalEulerAngles({0, y, 0});
    });
    back->OnComplete([view] {
        if (engine::Graph* graph = view.Get()) graph->SetTouchable(true);
    });
}

void UIHeroController::OnClickBtn_Strength() {
    if (UIInfoMainController* bar = Bar()) bar->HideBottom(false, false);
    UIServices::Instance().OpenWindow(UiEnum::Panel_EquipIntensify, UiLayer::Low, UiPackageEnum::Main, true,
                                      WindowAnimationType::None);
}

void UIHeroController::OpenAttributeInfo() {
    UIServices::Instance().OpenWindow(UiEnum::Panel_AttributeInfo, UiLayer::Middle, UiPackageEnum::Main, true,
                                      WindowAnimationType::Scale);
}

// Goes back to the attribute page. The strength button is disabled until the attribute panel has
// slid in and the bottom bar is back, so the other window cannot be opened halfway through.
void UIHeroController::OnClickBtn_Back() {
    const engine::Handle<engine::Button> strength = Btn_Strength;
    if (engine::Button* button = strength.Get()) button->SetTouchable(false);
    // Captures just the button, so it is re-enabled even if this controller is gone by then.
    auto done = [strength] {
        if (UIInfoMainController* bar = Bar()) bar->HideBottom(true, false);
        if (engine::Button* button = strength.Get()) button->SetTouchable(true);
    };
    if (engine::Transition* in = PaneTransition("AttributeRight2Center")) in->Play(1, 0, done);
    else done();
    if (engine::Transition* out = PaneTransition("EquipListCenter2Left")) out->Play();
    if (engine::Controller* controller = page.Get()) controller->SetSelectedIndex(0);
    SetClickState(nullptr);
    // Lets the next slot click switch to page 1 again; left set, InitEquipListData would fill the
    // list without showing it.
    isClickEquip = false;
}

}  // namespace game
