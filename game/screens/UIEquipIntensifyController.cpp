/*
 * Runs the window that spends materials and gold to raise the level of the item worn on one of the
 * hero's parts. Choosing a part resets the view; picking materials then changes only a preview
 * made of the picked counts, the experience, the level and the gold cost. The commit charges the
 * gold, removes the materials, writes the previewed level and bar into the item's record and
 * saves. Since the commit reads the bar widget and the picked counts, they may be reset only after
 * it has stored its result. Flying effects and the glow are decoration, and the commit goes
 * through without them.
 */
#include "game/screens/UIEquipIntensifyController.h"

#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Package.h"
#include "engine/ui/Transition.h"
#include "game/actors/AttributeServices.h"
#include "game/battle/Equip.h"
#include "game/battle/EquipServices.h"
#include "game/battle/GameItemServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/ConfigService.h"
#include "game/config/LanguageHelper.h"
#include "game/frame/BezierHelper.h"
#include "game/frame/EventServices.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/assets/ResourcesService.h"
#include "game/frame/save/LocalData.h"
#include "game/screens/UIHeroController.h"
#include "game/screens/UIInfoMainController.h"
#include "game/screens/hero/EquipPart.h"
#include "game/screens/hero/Item.h"
#include "game/ui/MorvHelper.h"
#include "game/ui/UIServices.h"
#include "game/ui/UIUpGradeController.h"

namespace game {
namespace {

// The part tabs are named by a shared prefix and a number from 0 to 5; BoundChildren and OnInit
// both build the names from this count.
constexpr int PartCount = 6;

// The search covers all depths below the parent. A null parent, a parent that is no container, a
// missing child or one that is no label all give null.
engine::Label* LabelIn(engine::Widget* parent, const char* name) {
    auto* container = parent != nullptr ? parent->As<engine::Container>() : nullptr;
    engine::Widget* found = container != nullptr ? container->FindDeep(name) : nullptr;
    return found != nullptr ? found->As<engine::Label>() : nullptr;
}

// Does nothing when the label is absent, so callers can pass widgets that were never bound.
void SetLabel(engine::Widget* parent, const char* name, const std::string& text) {
    if (auto* label = LabelIn(parent, name)) label->SetText(text);
}

std::string Text(int id) {
    return LanguageHelper::GetLanguage(id);
}

}  // namespace

std::vector<std::string> UIEquipIntensifyController::BoundChildren() {
    std::vector<std::string> names{"PanelState",
                                   "t1",
                                   "Com_EquipPart",
                                   "Com_EquipPart/part",
                                   "Com_EquipPart/Com_Equip",
                                   "Com_EquipPart/Com_Equip/isState",
                                   "Com_EquipPart/Com_Equip/Loader_Quality",
                                   "Com_EquipPart/Com_Equip/Loader_Icon",
                                   "Com_EquipPart/Graph_Effect",
                                   "Com_Material",
                                   "Com_Material/List_Item",
                                   "Com_Material/Text_Des",
                                   "Btn_QuickFill",
                                   "Btn_Intensify",
                                   "Btn_Intensify/title",
                                   "Btn_Intensify/Text_Num",
                                   "Btn_Back",
                                   "List_Attribute",
                                   "Pro_IntensifyExp",
                                   "Pro_IntensifyExp/Text_CurLevel",
                                   "Pro_IntensifyExp/Text_Next_Level",
                                   "Pro_IntensifyExp/Text_Right",
                                   "Btn_EquipUp",
                                   "Btn_EquipUp/title1",
                                   "Btn_EquipUp/title2",
                                   "Btn_EquipIntensity",
                                   "Btn_EquipIntensity/title1",
                                   "Btn_EquipIntensity/title2",
                                   "Com_Effect",
                                   "Com_Effect/Graph_Effect"};
    // Generated from the same prefix that OnInit searches by, so the two cannot drift apart.
    for (int part = 0; part < PartCount; ++part)
        names.push_back("Com_EquipPart/" + std::string(EquipPart::ItemName) + std::to_string(part));
    return names;
}

void UIEquipIntensifyController::GetAllComponent() {
    BaseUi::GetAllComponent();
    Com_EquipPart = Bind<engine::Container>("Com_EquipPart");
    Com_Equip = Bind<engine::Container>("Com_Equip");
    Com_Material = Bind<engine::Container>("Com_Material");
    List_Item = Bind<engine::ListView>("List_Item");
    Text_Des = Bind<engine::Label>("Text_Des");
    Btn_QuickFill = Bind<engine::Button>("Btn_QuickFill");
    Btn_Intensify = Bind<engine::Button>("Btn_Intensify");
    Btn_Back = Bind<engine::Button>("Btn_Back");
    List_Attribute = Bind<engine::ListView>("List_Attribute");
    Pro_IntensifyExp = Bind<engine::ProgressBar>("Pro_IntensifyExp");
    Btn_EquipUp = Bind<engine::Button>("Btn_EquipUp");
    Btn_EquipIntensity = Bind<engine::Button>("Btn_EquipIntensity");
    Com_Effect = Bind<engine::Container>("Com_Effect");
    // The two tabs keep their selected look, which only a check button holds.
    for (const auto& tab : {Btn_EquipUp, Btn_EquipIntensity})
        if (tab) tab->SetMode(engine::Button::Mode::Check);
    if (auto* pane = Pane()) _panelState = pane->GetController("PanelState");
}

void UIEquipIntensifyController::OnInit() {
    BaseUi::OnInit();
    // The glow is made once here and starts inactive; later only its active state changes.
    InitEquipEffect();
    selectItems.clear();
    _effects.clear();
    _wrappers.clear();
    if (Com_EquipPart)
        for (int part = 0; part < PartCount; ++part)
            if (auto* found =
                    Com_EquipPart->FindDeep(std::string(EquipPart::ItemName) + std::to_string(part)))
                if (auto* tab = found->As<EquipPart>()) tab->_part = part;
    // A tap on a part tab reaches this window while it is open; the window lives for the run.
    EquipPart::Selected =
        [self = engine::Handle<UIEquipIntensifyController>(this)](const EquipPart::Selection& selection) {
            auto* window = self.Get();
            if (window == nullptr) return;
            window->selectIndex = selection.Part;
            window->CurrentExp = selection.CurrentExp;
            // The consume row is optional in the selection; without it the former one stays until
            // InitData sets it from the worn item's quality.
            if (selection.UpGradeConsume) window->CurrentUpGradeConsume = *selection.UpGradeConsume;
            window->PartClickRefresh();
        };
    if (List_Item) {
        // The renderer is in place before the list turns virtual, where cells are reused and have
        // to be filled completely on every render.
        List_Item->ItemRenderer = [this](int index, engine::Widget& cell) { InitMaterial(index, cell); };
        List_Item->SetVirtual();
    }
}

void UIEquipIntensifyController::InitEquipEffect() {
    auto* graph = Com_EquipPart ? Com_EquipPart->FindDeep("Graph_Effect") : nullptr;
    ResourcesService* resources = ResourcesService::Instance();
    if (graph == nullptr || graph->Parent() == nullptr || resources == nullptr ||
        !resources->IsABLoaded(EffectBundle) || !resources->HasPrefab(GlowEffect, EffectBundle))
        return;  // the window works without its glow; the resource service has logged why
    _equip = resources->GetObjFromBundlePool(GlowEffect, EffectBundle);
    if (!_equip) return;
    // Hidden until the first flight of a commit lands and switches it on.
    _equip->SetActive(false);
    _equip->GetTransform().SetLocalScale({GlowScale, GlowScale, 0});
    auto wrapper = std::make_unique<engine::Wrapper3D>();
    wrapper->SetName("Wrapper_EquipUp");
    wrapper->SetTouchable(false);
    // The wrapper sits at the middle of the placeholder graph: a graph at x 100 with a width of 40
    // puts it at 120.
    wrapper->SetPosition(graph->X() + graph->Width() / 2, graph->Y() + graph->Height() / 2);
    engine::Container& parent = *graph->Parent();
    // Inserted directly after the graph, so it takes the graph's place in the drawing order: with
    // the graph at index 2 the wrapper goes to 3. The parent owns the wrapper from here on, and
    // the window keeps only a handle.
    engine::Widget& added = parent.AddChildAt(std::move(wrapper), parent.ChildIndex(*graph) + 1);
    _glowWrapper = engine::Handle<engine::Wrapper3D>(added.As<engine::Wrapper3D>());
    _glowWrapper->SetTarget(_equip);
}

void UIEquipIntensifyController::SetText() {
    BaseUi::SetText();
    if (Btn_QuickFill) Btn_QuickFill->SetTitle(Text(QuickFillTitle));
    for (const auto& [tab, id] :
         {std::pair{Btn_EquipUp, EquipUpTitle}, std::pair{Btn_EquipIntensity, EquipIntensityTitle}}) {
        SetLabel(tab.Get(), "title1", Text(id));
        SetLabel(tab.Get(), "title2", Text(id));
    }
    SetLabel(Pro_IntensifyExp.Get(), "Text_Right", Text(BarHintText));
    // The title and the description depend on whether the part wears an item. InitData sets them
    // again, because that can change with each choice of part.
    if (Btn_Intensify) Btn_Intensify->SetTitle(Text(WornItem() ? WornTitle : BareTitle));
    if (Text_Des) Text_Des->SetText(Text(WornItem() ? WornDes : BareDes));
}

void UIEquipIntensifyController::AddEvent() {
    BaseUi::AddEvent();
    ListenClick(engine::Handle<engine::Widget>(Btn_QuickFill.Get()), [this] { OnClickBtn_QuickFill(); });
    ListenClick(engine::Handle<engine::Widget>(Btn_Intensify.Get()), [this] { OnClickBtn_Intensify(); });
    ListenClick(engine::Handle<engine::Widget>(Btn_EquipUp.Get()), [this] { EquipUpClick(); });
    ListenClick(engine::Handle<engine::Widget>(Btn_EquipIntensity.Get()), [this] { EquipIntensityClick(); });
    ListenClick(engine::Handle<engine::Widget>(Btn_Back.Get()), [this] { OnClickBtn_Back(); });
}

void UIEquipIntensifyController::DelEvent() {
    BaseUi::DelEvent();  // removes every click added through ListenClick
}

// InitData comes before the progress steps because it sets the upgrade costs for the worn item's
// quality. The gold and experience counters are zeroed last, so the preview starts from nothing
// whatever the earlier steps left in them.
void UIEquipIntensifyController::OpenPanel() {
    BaseUi::OpenPanel();
    if (Com_EquipPart)
        if (auto* first = Com_EquipPart->FindDeep(std::string(EquipPart::ItemName) + "0"))
            if (auto* tab = first->As<engine::Button>()) tab->SetSelected(true);
    if (_equip) _equip->SetActive(false);
    InitData();
    InitAttribute(true);
    InitProgress();
    CheckIsCanUp();
    RefreshMaterial();
    ComsumeGold = 0;
    ComsumeExp = 0;
}

void UIEquipIntensifyController::OnHide() {
    // A selection never outlives the window: materials left picked would be spent at the next commit
    // without their worth in the preview.
    selectItems.clear();
    BaseUi::OnHide();
}

// The selection is cleared before RefreshMaterial, since rendering marks every material still
// found in it. InitProgress also has to come earlier, because rendering checks whether the bar is
// full.
void UIEquipIntensifyController::PartClickRefresh() {
    InitData();
    InitProgress();
    CheckIsCanUp();
    selectItems.clear();
    InitAttribute(true);
    RefreshMaterial();
    ComsumeGold = 0;
}

void UIEquipIntensifyController::SetPanelState(int page) {
    if (_panelState != nullptr) _panelState->SetSelectedIndex(page);
}

void UIEquipIntensifyController::InitData() {
    if (Com_EquipPart)
        if (auto* part = Com_EquipPart->GetController("part")) part->SetSelectedIndex(selectIndex);
    ShowCost("0");
    if (Btn_EquipUp) Btn_EquipUp->SetSelected(true);
    ComsumeGold = 0;
    engine::Loader* qualityLoader = nullptr;
    engine::Loader* iconLoader = nullptr;
    if (Com_Equip) {
        if (auto* found = Com_Equip->FindDeep("Loader_Quality")) qualityLoader = found->As<engine::Loader>();
        if (auto* found = Com_Equip->FindDeep("Loader_Icon")) iconLoader = found->As<engine::Loader>();
    }
    if (const auto item = WornItem()) {
        // Follows the quality of the worn item; a bare part keeps the row it had.
        if (const auto* row = item->EquipConfig()) CurrentUpGradeConsume = UpGradeConsumeOf(row->Quality);
        if (qualityLoader != nullptr) MorvHelper::SetEquipBg(*qualityLoader, *item);
        if (iconLoader != nullptr) MorvHelper::SetEquipIcon(*iconLoader, *item);
        // Page 1 shows the panel for a worn item, page 2 the one for a bare part; EquipUpClick
        // uses the same two pages.
        SetPanelState(1);
        if (Text_Des) Text_Des->SetText(Text(WornDes));
        if (Btn_Intensify) Btn_Intensify->SetTitle(Text(WornTitle));
    } else {
        // The loaders are emptied, or the picture of the part chosen before would stay on the bare
        // one.
        if (qualityLoader != nullptr) qualityLoader->SetUrl("");
        if (iconLoader != nullptr) iconLoader->SetUrl("");
        SetPanelState(2);
        if (Text_Des) Text_Des->SetText(Text(BareDes));
        if (Btn_Intensify) Btn_Intensify->SetTitle(Text(BareTitle));
    }
    SetLabel(Pro_IntensifyExp.Get(), "Text_Right", Text(BarHintText));
}

// Shows the stored level's values beside those of a higher level. With a stored level of 3,
// `isInit` compares 3 with 4. During a preview the right side follows `_curLevel`, so a previewed
// level of 5 compares 3 with 6. A `_curLevel` of 0 gives 2, and a `_curLevel` of 1 keeps the
// stored level plus one.
void UIEquipIntensifyController::InitAttribute(bool isInit) {
    const auto item = WornItem();
    const auto* record = WornRecord();
    if (!item || record == nullptr || !List_Attribute) return;
    auto& attributes = AttributeServices::Instance();
    auto& equips = EquipServices::Instance();
    const auto now = equips.GetAttribute(attributes.GetEquipData(*item, record->Level));
    int nextLevel = record->Level + 1;
    if (!isInit && _curLevel != 1) nextLevel = _curLevel == 0 ? 2 : _curLevel + 1;
    const auto next = equips.GetAttribute(attributes.GetEquipData(*item, nextLevel));
    List_Attribute->RemoveItems();
    for (const auto& [icon, value] : now) {
        engine::Widget* row = List_Attribute->AddItem();
        if (row == nullptr) continue;
        SetLabel(row, "Text_Current", FormatFixed(value, 0));
        // An attribute that the higher level lacks shows as 0, so the row is kept.
        SetLabel(row, "Text_Next", next.Contains(icon) ? FormatFixed(next.At(icon), 0) : "0");
        if (auto* container = row->As<engine::Container>())
            if (auto* found = container->FindDeep("Loader_Icon"); found && found->As<engine::Loader>())
                found->As<engine::Loader>()->SetUrl("ui://Main/" + UIUpGradeController::IconName(icon));
    }
}

void UIEquipIntensifyController::RefreshMaterial() {
    items = PlayerDataServices::Instance().GetIntensifyMaterial();
    // One row more than there are materials, because row 0 is a hidden placeholder: 3 materials
    // make 4 rows, and row 3 shows `items[2]`.
    if (List_Item) List_Item->SetNumItems(static_cast<int>(items.size()) + 1);
}

const GameItem* UIEquipIntensifyController::MaterialOf(const engine::Widget& cell) const {
    if (!List_Item) return nullptr;
    const int index = List_Item->IndexOf(cell);
    // Row 0 and any index outside the list have no material. The returned pointer goes into
    // `items`, so it is valid only until RefreshMaterial replaces that list.
    if (index < 1 || index > static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<size_t>(index - 1)];
}

// Returns -1 for anything that is not equipment and for equipment the service does not know;
// callers take any negative value as "has no level".
int UIEquipIntensifyController::LevelOf(const GameItem& item) const {
    if (!GameItemServices::IsEquip(static_cast<int>(item.Type))) return -1;
    const auto equip = EquipServices::Instance().GetEquip(item.Id);
    return equip ? equip->EquipSaveData().Level : -1;
}

// The cell's pick state: page 1 is picked, page 0 is not. InitEffect reads it back to decide which
// rows send out a flight.
engine::Controller* UIEquipIntensifyController::Select(engine::Widget& cell) const {
    return cell.As<engine::Container>() != nullptr ? cell.As<engine::Container>()->GetController("isSelect")
                                                   : nullptr;
}

void UIEquipIntensifyController::InitMaterial(int index, engine::Widget& cell) {
    if (index == 0) {
        cell.SetVisible(false);
        return;
    }
    // A reused cell may have served as the hidden row 0 before, so it has to be made visible
    // again.
    cell.SetVisible(true);
    const GameItem& material = items[static_cast<size_t>(index - 1)];
    auto* item = cell.As<Item>();
    // The listeners are replaced on every render, as a reused cell shows another material.
    cell.OnClick.Clear();
    // Only an exact match counts as full. This is why ItemClick keeps a capped bar one below its
    // maximum.
    const bool barFull = Pro_IntensifyExp && Pro_IntensifyExp->Value() == Pro_IntensifyExp->Max();
    engine::Handle<engine::Widget> handle(&cell);
    // Wraps a method of this window as a click listener. It stops the event from travelling
    // further up, and it tests a handle in case the cell is gone when the tap arrives.
    const auto onCell = [this, handle](void (UIEquipIntensifyController::*action)(engine::Widget&)) {
        return [this, handle, action](engine::UiEvent& event) {
            event.StopPropagation();
            if (auto* target = handle.Get()) (this->*action)(*target);
        };
    };
    if (WornItem()) {
        if (item != nullptr && item->Loader_Reduce) {
            item->Loader_Reduce->OnClick.Clear();
            item->Loader_Reduce->OnClick.Add(onCell(&UIEquipIntensifyController::ReduceClick));
        }
        // The choice of action is made at render time: with a full bar a tap only explains itself,
        // otherwise it picks one unit.
        cell.OnClick.Add(
            onCell(barFull ? &UIEquipIntensifyController::ShowTip : &UIEquipIntensifyController::ItemClick));
    } else {
        cell.OnClick.Add(onCell(&UIEquipIntensifyController::ShowTip));
    }
    if (item != nullptr) item->SetItemIcon(material);
    auto* select = Select(cell);
    auto* num = item != nullptr ? item->Text_Num.Get() : nullptr;
    // Picks are kept by material id and not by cell, so they survive scrolling, when cells are
    // given other materials.
    const auto chosen = selectItems.find(material.Id);
    if (chosen != selectItems.end()) {
        if (select != nullptr) select->SetSelectedIndex(1);
        if (num != nullptr) num->SetText(Item::NumText(chosen->second, material.Number, -1));
    } else {
        if (select != nullptr) select->SetSelectedIndex(0);
        const int level = LevelOf(material);
        if (num != nullptr)
            num->SetText(level >= 0 ? "Lv." + std::to_string(level) : std::to_string(material.Number));
    }
}

// Brings the attributes, the cost and the bar up to date after a batch of picks, so
// AutoSelectAllItems does not redraw for each unit.
void UIEquipIntensifyController::RefreshPreview() {
    InitAttribute(false);
    ShowCost(CostText());
    InitProgress(CurrentExp, _curLevel);
}

void UIEquipIntensifyController::ItemClick(engine::Widget& cell) {
    const GameItem* material = MaterialOf(cell);
    if (material == nullptr) return;
    auto* select = Select(cell);
    // Marked at once, before the limits are checked. The cap check below takes the mark back, but
    // only when no unit of this stack was picked before.
    if (select != nullptr) select->SetSelectedIndex(1);
    const auto chosen = selectItems.find(material->Id);
    // A stack of 3 with 3 already picked takes no more, but stays marked.
    if (chosen != selectItems.end() && chosen->second >= material->Number) {
        Toast(StackUsedUpToast);
        return;
    }
    // The return value is dropped here; the test below works on `_tempEquipDataConfig`, so the
    // order of the two matters.
    LookUpLevel(_curLevel);
    // At the player's level, picks are refused once the experience is within one of full. With a
    // bar of 100, 99 is refused while 98 still takes one more unit, which may overshoot.
    if (_curLevel >= PlayerLevel() && CurrentExp >= BarOf(_tempEquipDataConfig) - 1.0) {
        Toast(CapToast);
        if (chosen == selectItems.end() && select != nullptr) select->SetSelectedIndex(0);
        return;
    }
    const auto [exp, gold] = GetMaterialAddition(*material);
    // The material's gold is taken off before its experience is loaded, so the sum can fall below
    // zero; CostText and the commit raise it to 0.
    ComsumeGold -= gold;
    UpLoad(exp);
    InitAttribute(false);
    const float bar = BarOf(LookUpLevel(_curLevel));
    // At the cap the bar stops one short of full, so a full bar keeps meaning "a level is ready".
    const double shown = _curLevel == PlayerLevel() && CurrentExp >= bar ? bar - 1.0 : CurrentExp;
    InitProgress(shown, _curLevel);
    // A first pick creates the entry at 0 and raises it to 1.
    const int count = ++selectItems[material->Id];
    if (auto* item = cell.As<Item>()) item->SetTextNum(count, material->Number, LevelOf(*material));
    ShowCost(CostText());
}

void UIEquipIntensifyController::ReduceClick(engine::Widget& reduce) {
    engine::Widget* cell = reduce.Parent();
    if (cell == nullptr) return;
    const GameItem* material = MaterialOf(*cell);
    if (material == nullptr) return;
    const auto chosen = selectItems.find(material->Id);
    if (chosen == selectItems.end()) return;  // nothing of it picked: nothing to take back
    const auto [exp, gold] = GetMaterialAddition(*material);
    ComsumeGold += gold;
    DownLoad(exp, gold, _curLevel);
    InitAttribute(false);
    const double unscaled = _tempEquipDataConfig.UpgradeExp;
    // Experience that reaches the plain upgrade amount is shown one below it, and the shown cost
    // is lowered in proportion. With a cost of 500, 30 consumed experience, 200 coins and an
    // upgrade amount of 100, it shows 500 - 30 * 200 / 100 = 440. An upgrade amount of 0 skips the
    // division.
    if (CurrentExp >= unscaled) {
        InitProgress(unscaled - 1, _curLevel);
        const double shown =
            ComsumeGold - (unscaled == 0 ? 0.0 : ComsumeExp * _tempEquipDataConfig.UpgradeCoin / unscaled);
        ShowCost(FormatFixed(std::max(shown, 0.0), 0));
    } else {
        InitProgress(CurrentExp, _curLevel);
        ShowCost(CostText());
    }
    int count = 0;
    if (chosen->second > 1) {
        count = --chosen->second;
    } else {
        // The last unit removes the entry instead of leaving a 0, so an empty `selectItems` keeps
        // meaning that nothing is picked, which the commit relies on.
        selectItems.erase(chosen);
        if (auto* select = Select(*cell)) select->SetSelectedIndex(0);
    }
    if (auto* item = cell->As<Item>())
        item->SetTextNum(count, material->Number, count > 0 ? -1 : LevelOf(*material));
}

// Answers a tap that cannot pick anything. A full bar gives the cap message; otherwise the pane's
// hint transition plays.
void UIEquipIntensifyController::ShowTip(engine::Widget& cell) {
    if (auto* select = Select(cell)) select->SetSelectedIndex(0);
    if (Pro_IntensifyExp && Pro_IntensifyExp->Value() == Pro_IntensifyExp->Max()) {
        Toast(CapToast);
    } else if (auto* pane = Pane()) {
        if (auto* hint = pane->GetTransition("t1")) hint->Play();
    }
}

void UIEquipIntensifyController::OnClickBtn_QuickFill() {
    if (_curLevel == PlayerLevel()) {
        Toast(CapToast);
        return;
    }
    AutoSelectAllItems();
    if (!List_Item) return;
    // Rows are marked by position: the k-th row held shows the k-th picked stack's count.
    int k = 1;
    for (const auto& [id, count] : selectItems) {
        if (k >= static_cast<int>(List_Item->ChildCount())) break;
        engine::Widget& row = List_Item->ChildAt(static_cast<size_t>(k));
        if (auto* select = Select(row)) select->SetSelectedIndex(1);
        if (auto* item = row.As<Item>()) item->SetTextNum(count, GetNum(id), -1);
        ++k;
    }
}

// Adds units one at a time in list order until the gold runs out, the player's level is reached or
// nothing is left. Units picked by hand stay and count towards their stack: of 5 units with 2
// already picked, 3 more are added.
void UIEquipIntensifyController::AutoSelectAllItems() {
    const double gold = PlayerDataServices::Instance().Gold.Value();
    for (const GameItem& material : items) {
        for (int unit = 0; unit < material.Number; ++unit) {
            auto chosen = selectItems.find(material.Id);
            if (chosen != selectItems.end() && chosen->second >= material.Number) break;
            const auto [exp, addGold] = GetMaterialAddition(material);
            ComsumeGold -= addGold;
            UpLoad(exp);
            // The cost is known only after the unit is loaded, so a unit that goes beyond the gold
            // is taken back in full, before it is counted as picked. A cost equal to the gold is
            // still accepted.
            if (ComsumeGold > gold) {
                ComsumeGold += addGold;
                DownLoad(exp, addGold, _curLevel);
                RefreshPreview();
                return;
            }
            // Counted before the level check, so the unit that reaches the player's level belongs
            // to the selection and will be spent.
            ++selectItems[material.Id];
            if (_curLevel >= PlayerLevel()) {
                RefreshPreview();
                return;
            }
        }
    }
    if (_curLevel < PlayerLevel() && !items.empty()) RefreshPreview();
}

int UIEquipIntensifyController::GetNum(int id) const {
    for (const GameItem& material : items)
        if (material.Id == id) return material.Number;
    return 0;
}

std::string UIEquipIntensifyController::CostText() const {
    return FormatFixed(std::max(ComsumeGold, 0.0), 0);
}

void UIEquipIntensifyController::ShowCost(const std::string& text) {
    SetLabel(Btn_Intensify.Get(), "Text_Num", text);
}

void UIEquipIntensifyController::Toast(int textId) {
    UIServices::Instance().ShowToast(Text(textId));
}

// Both checks come before anything is spent. After that the order matters: the removals need the
// picked counts, StoreCommit needs the previewed bar, and only then may the progress, the
// selection and the list be reset.
void UIEquipIntensifyController::OnClickBtn_Intensify() {
    if (selectItems.empty()) {
        Toast(NoMaterialToast);
        return;
    }
    auto& player = PlayerDataServices::Instance();
    if (ComsumeGold > player.Gold.Value()) {
        Toast(NoGoldToast);
        return;
    }
    // Started first, because the flights leave from the rows still marked as picked, and
    // RefreshMaterial rebuilds those rows.
    InitEffect();
    // A negative sum would otherwise reach UseGold as a negative charge.
    if (ComsumeGold < 0) ComsumeGold = 0;
    player.UseGold(ComsumeGold);
    RemoveForge();
    RemoveEquip();
    StoreCommit();
    // Saved after StoreCommit, so the new level and experience are part of it.
    player.SaveEquip();
    EventServices::Broadcast(CustomEventType::RefreshRoleEquippedData);
    RefreshHeroScreen();
    InitProgress();
    selectItems.clear();
    RefreshMaterial();
    InitAttribute(true);
    Toast(DoneToast);
    ShowCost("0");
    ComsumeGold = 0;
}

void UIEquipIntensifyController::StoreCommit() {
    auto* record = WornRecord();
    if (record == nullptr || !Pro_IntensifyExp) return;
    record->Level = _curLevel;
    // The experience is taken from the bar and not from `CurrentExp`, so the record keeps what the
    // player saw, including the value held one below full at the cap.
    record->CurrentExp = StoredExp(Pro_IntensifyExp->Value(), Pro_IntensifyExp->Max());
}

void UIEquipIntensifyController::RemoveForge() {
    auto& player = PlayerDataServices::Instance();
    for (const auto& [id, count] : selectItems)
        player.UseForgeCoin(static_cast<GoodsId>(id), count);
}

void UIEquipIntensifyController::RemoveEquip() {
    auto& equips = EquipServices::Instance();
    for (const auto& [id, count] : selectItems)
        if (equips.GetEquip(id)) equips.RemoveEquip(id);
}

void UIEquipIntensifyController::RefreshHeroScreen() {
    // The hero screen exists from its first showing on; before it, there is nothing of it to refresh.
    UIHeroController* hero = UIHeroController::Instance;
    if (hero == nullptr) return;
    if (const auto player = AttributeServices::Instance().GetPlayerData())
        hero->SetAttributeText(*player, false);
    hero->SetPartEquip(true);
}

void UIEquipIntensifyController::OnClickBtn_Back() {
    if (auto* bar = UIServices::Instance().GetOpeningWindow<UIInfoMainController>(UiEnum::Panel_InfoMain))
        bar->HideBottom(true, false);
    // The window is kept and reused, so the part, its costs and the picks go back to their
    // starting state before it closes.
    selectIndex = 0;
    CurrentUpGradeConsume = UpGradeConsumeOf(0);
    selectItems.clear();
    ClosePanel();
}

// The tabs are check buttons that can change their own state on a tap, so both are set outright
// and exactly one stays selected.
void UIEquipIntensifyController::EquipUpClick() {
    if (Btn_EquipIntensity) Btn_EquipIntensity->SetSelected(false);
    if (Btn_EquipUp) Btn_EquipUp->SetSelected(true);
    SetPanelState(WornItem() ? 1 : 2);
}

// Only announces the feature. The tab is switched off again and the panel's page is left alone.
void UIEquipIntensifyController::EquipIntensityClick() {
    Toast(ComingSoonToast);
    if (Btn_EquipIntensity) Btn_EquipIntensity->SetSelected(false);
}

// Hands out a waiting card, passing over handles whose card has been destroyed, and makes a new
// one only when none is left. The result can be empty, so callers have to test it.
engine::Handle<engine::Container> UIEquipIntensifyController::OutPool() {
    while (!_effects.empty()) {
        auto card = _effects.front();
        _effects.pop_front();
        if (card) {
            card->SetVisible(true);
            return card;
        }
    }
    if (!Com_Effect) return {};
    // A new card is a copy of the package item behind `Com_Effect`. The window owns it as a child,
    // and the queue holds only handles.
    auto made = engine::UiPackage::CreateFromUrl(Com_Effect->ResourceUrl());
    if (!made || made->As<engine::Container>() == nullptr) return {};
    made->SetTouchable(false);
    engine::Widget& added = AddChild(std::move(made));
    return engine::Handle<engine::Container>(added.As<engine::Container>());
}

void UIEquipIntensifyController::EnterPool(engine::Handle<engine::Container> card) {
    if (card) _effects.push_back(card);
}

// Unlike the cards, idle wrappers are owned by the queue itself. Taking one out moves the
// ownership to the caller, who attaches it to a card.
std::unique_ptr<engine::Wrapper3D> UIEquipIntensifyController::WrapperOut() {
    if (!_wrappers.empty()) {
        auto wrapper = std::move(_wrappers.front());
        _wrappers.pop_front();
        return wrapper;
    }
    auto wrapper = std::make_unique<engine::Wrapper3D>();
    wrapper->SetTouchable(false);
    return wrapper;
}

void UIEquipIntensifyController::WrapperEnter(std::unique_ptr<engine::Wrapper3D> wrapper) {
    if (!wrapper) return;
    // The target is dropped, so a waiting wrapper no longer shows a line that has gone back to the
    // object pool.
    wrapper->SetTarget({});
    _wrappers.push_back(std::move(wrapper));
}

void UIEquipIntensifyController::InitEffect() {
    if (!List_Item || !Com_Material || !Com_EquipPart) return;
    auto* target = Com_EquipPart->FindDeep("Graph_Effect");
    ResourcesService* resources = ResourcesService::Instance();
    if (target == nullptr || resources == nullptr || !resources->IsABLoaded(EffectBundle) ||
        !resources->HasPrefab(LineEffect, EffectBundle))
        return;  // the commit stands without its flights
    // The goal lies in another container, so its position goes through root coordinates into the
    // window's own space, where the cards move. The start of each flight is converted the same
    // way.
    const engine::Vec2 end = RootToLocal(target->LocalToRoot({0, 0}));
    const float stacks = static_cast<float>(selectItems.size());
    for (size_t i = 0; i < List_Item->ChildCount(); ++i) {
        engine::Widget& row = List_Item->ChildAt(i);
        auto* select = Select(row);
        // The hidden row 0 and unpicked rows send nothing. Only rows the list holds at present are
        // looked at, so a picked material scrolled out of view may have no flight.
        if (!row.Visible() || select == nullptr || select->SelectedIndex() != 1) continue;
        auto card = OutPool();
        auto* graph = card ? card->FindDeep("Graph_Effect") : nullptr;
        if (graph == nullptr || graph->Parent() == nullptr) continue;
        auto line = resources->GetObjFromBundlePool(LineEffect, EffectBundle);
        if (!line) continue;
        line->GetTransform().SetLocalScale({LineScale, LineScale, 0});
        auto wrapper = WrapperOut();
        wrapper->SetPosition(graph->X() + graph->Width() / 2, graph->Y() + graph->Height() / 2);
        wrapper->SetTarget(line);
        // The card's container takes over the wrapper; the handle is what lets the completion step
        // find it again.
        engine::Widget& held = graph->Parent()->AddChild(std::move(wrapper));
        engine::Handle<engine::Wrapper3D> heldWrapper(held.As<engine::Wrapper3D>());
        const engine::Vec2 start = RootToLocal(row.LocalToRoot({0, 0}));
        card->SetPosition(start.x, start.y);
        // The control point bends the path sideways, left from the right half and right from the
        // left half, and further the more stacks are picked. Vertically it lies beyond the goal by
        // half the distance: from y 600 to y 200 it is 200 + (200 - 600) * 0.5 = 0.
        const engine::Vec2 middle{
            start.x > ScreenMiddle ? start.x - FlightSpread * stacks : start.x + FlightSpread * stacks,
            end.y + (end.y - start.y) * 0.5f};
        const engine::Vec3 p0{start.x, start.y, 0}, p1{middle.x, middle.y, 0}, p2{end.x, end.y, 0};
        engine::Tweens::To(0.0f, 1.0f, FlightSeconds,
                           [card, p0, p1, p2](float t) {
                               const engine::Vec3 at = BezierHelper::GetBezier2Value(p0, p1, p2, t);
                               if (auto* flying = card.Get()) flying->SetPosition(at.x, at.y);
                           })
            ->SetTarget(engine::Handle<engine::Object>(this))
            .OnComplete([this, card, heldWrapper, line]() mutable {
                if (line) ObjectPoolHelper::Instance().Push(line);
                if (auto* wrapper = heldWrapper.Get(); wrapper != nullptr && wrapper->Parent() != nullptr)
                    WrapperEnter(std::unique_ptr<engine::Wrapper3D>(
                        static_cast<engine::Wrapper3D*>(wrapper->Parent()->RemoveChild(*wrapper).release())));
                EnterPool(card);
                if (auto* glow = _equip.Get()) {
                    // Activated before its particle systems are played. Each landing plays them
                    // again, and without a glow this step is skipped.
                    glow->SetActive(true);
                    for (auto* system : glow->GetComponentsInChildren<engine::ParticleSystem>(false))
                        system->Play();
                }
            });
    }
}

}  // namespace game
