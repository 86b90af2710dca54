/*
 * Fills two pop-ups from live game data: the details of one item and the player's list of
 * integrated stats. The item window is filled by its caller, which hands over the item, its row
 * and its attributes; these are kept so that the equip button can later pass the item and row on
 * to the hero screen. The stats window instead reads the player's data itself whenever it opens.
 * Both size a list first and then fill its rows by index, and both share the same text ids and
 * icon prefix.
 */
#include "game/screens/UIEquipInfoController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Controller.h"
#include "game/actors/AttributeServices.h"
#include "game/actors/PropertyData.h"
#include "game/battle/Equip.h"
#include "game/config/EquipTables.h"
#include "game/config/LanguageHelper.h"
#include "game/screens/UIHeroController.h"
#include "game/screens/hero/EquipWidgetParts.h"
#include "game/ui/MorvHelper.h"
#include "game/ui/UIUpGradeController.h"

namespace game {

namespace {

// Language ids of the stat names, used by the item's attribute rows and by the player's stat rows
// alike. They do not follow the order in which the stats are shown.
constexpr int AttackText = 2000110;
constexpr int DefenceText = 2000202;
constexpr int CritText = 2000203;
constexpr int CritDamageText = 2000205;
constexpr int HealthText = 2000201;
constexpr int TenacityText = 2000204;
constexpr int HitText = 2000206;
constexpr int DodgeText = 2000207;

std::string IconUrl(AttributeIcon icon) {
    return std::string(MorvHelper::Main) + UIUpGradeController::IconName(icon);
}

// Gives null for a missing list, a missing row or a row that is no container, so callers need a
// single test.
engine::Container* RowOf(engine::ListView* list, int i) {
    engine::Widget* item = list != nullptr ? list->ItemAt(i) : nullptr;
    return item != nullptr ? item->As<engine::Container>() : nullptr;
}

}  // namespace

std::vector<std::string> UIEquipInfoController::BoundChildren() {
    return {"Com_Equip",       "Com_Equip/Loader_Bg", "Com_Equip/Loader_Icon", "Com_Equip/Loader_Quality",
            "Text_EquipName",  "Text_EquipGroup",     "Text_Strength",         "Text_Title",
            "List_Diamond",    "Btn_Equip",           "bg",                    "isEquiped",
            "quality",         "List_Attributes"};
}

void UIEquipInfoController::GetAllComponent() {
    Com_Equip = Bind<engine::Container>("Com_Equip");
    // The loaders and `isState` belong to the inner frame, so they are looked up there; without
    // the frame all four handles stay empty.
    if (engine::Container* frame = Com_Equip.Get()) {
        Loader_Bg = engine::Handle<engine::Loader>(ChildAs<engine::Loader>(*frame, "Loader_Bg"));
        Loader_Icon = engine::Handle<engine::Loader>(ChildAs<engine::Loader>(*frame, "Loader_Icon"));
        Loader_Quality = engine::Handle<engine::Loader>(ChildAs<engine::Loader>(*frame, "Loader_Quality"));
        isState = engine::Handle<engine::Controller>(frame->GetController("isState"));
    }
    Text_EquipName = Bind<engine::Label>("Text_EquipName");
    Text_EquipGroup = Bind<engine::Label>("Text_EquipGroup");
    Text_Strength = Bind<engine::Label>("Text_Strength");
    Text_Title = Bind<engine::Label>("Text_Title");
    List_Diamond = Bind<engine::ListView>("List_Diamond");
    Btn_Equip = Bind<engine::Button>("Btn_Equip");
    bg = Bind<engine::Graph>("bg");
    if (engine::Container* pane = Pane()) {
        isEquiped = engine::Handle<engine::Controller>(pane->GetController("isEquiped"));
        quality = engine::Handle<engine::Controller>(pane->GetController("quality"));
    }
    List_Attributes = Bind<engine::ListView>("List_Attributes");
}

// The handlers hold a handle to the window instead of a bare pointer and test it on each event.
// The backdrop and the socket list are subscribed directly, so their listener ids are kept for
// DelEvent to remove.
void UIEquipInfoController::AddEvent() {
    BaseUi::AddEvent();
    const engine::Handle<UIEquipInfoController> self(this);
    if (engine::Graph* backdrop = bg.Get())
        _bgClick = backdrop->OnClick.Add([self](engine::UiEvent&) {
            if (self) self->ClosePanel();
        });
    ListenClick(engine::Handle<engine::Widget>(Btn_Equip.Get()), [self] {
        if (self) self->OnClickBtn_Equip();
    });
    if (engine::ListView* list = List_Diamond.Get())
        _diamondClick = list->OnClick.Add([self](engine::UiEvent& event) {
            if (!self || !self->List_Diamond) return;
            // The tap lands on the innermost widget, so this climbs until it reaches a direct
            // child of the list, whose index is the socket. A tap on the list's empty area never
            // meets such a parent, ends at null and is ignored.
            engine::Widget* target = event.Target.Get();
            while (target != nullptr && target->Parent() != self->List_Diamond.Get())
                target = target->Parent();
            if (target != nullptr) self->DiamondClick(self->List_Diamond->IndexOf(*target));
        });
}

void UIEquipInfoController::DelEvent() {
    BaseUi::DelEvent();
    if (engine::Graph* backdrop = bg.Get()) backdrop->OnClick.Remove(_bgClick);
    if (engine::ListView* list = List_Diamond.Get()) list->OnClick.Remove(_diamondClick);
}

int UIEquipInfoController::SocketsOf(int grade) {
    switch (grade) {
        case 2:
            return 1;
        case 3:
            return 2;
        case 4:
        case 9:
            return 3;
        default:
            return 0;
    }
}

// Despite its name this changes nothing: it returns the socket count for InitData to apply. An
// item without a config row has no sockets.
int UIEquipInfoController::SetDiamondGroove(const Equip& equip) {
    const EquipConfig* row = equip.EquipConfig();
    return row != nullptr ? SocketsOf(row->Quality) : 0;
}

int UIEquipInfoController::GetTextId(AttributeIcon icon) {
    switch (icon) {
        case AttributeIcon::gongji:
            return AttackText;
        case AttributeIcon::fangyu:
            return DefenceText;
        case AttributeIcon::baoji:
            return CritText;
        case AttributeIcon::baojishanghai:
            return CritDamageText;
        case AttributeIcon::shengming:
            return HealthText;
        case AttributeIcon::naili:
            return TenacityText;
        case AttributeIcon::mingzhong:
            return HitText;
        case AttributeIcon::shanbi:
            return DodgeText;
    }
    // Reached only by a value outside the listed icons; a new icon needs its own case above.
    return 0;
}

// The item and row are stored before the null test, so a null item also clears what
// OnClickBtn_Equip would hand on, while the widgets keep their last contents.
void UIEquipInfoController::InitData(const std::shared_ptr<Equip>& equip, int index,
                                     const Dictionary<AttributeIcon, float>& attributes) {
    _equip = equip;
    _index = index;
    if (!equip) return;
    const EquipConfig* row = equip->EquipConfig();
    if (engine::ListView* list = List_Diamond.Get()) list->SetNumItems(SetDiamondGroove(*equip));
    // The quality number itself is the controller's page, so the pages have to follow the
    // numbering of the config. Without a config row the page stays as it was.
    if (engine::Controller* grade = quality.Get(); grade != nullptr && row != nullptr)
        grade->SetSelectedIndex(row->Quality);
    if (engine::Loader* loader = Loader_Icon.Get()) MorvHelper::SetEquipIcon(*loader, *equip);
    if (engine::Loader* loader = Loader_Quality.Get()) MorvHelper::SetEquipBg(*loader, *equip);
    if (engine::Label* name = Text_EquipName.Get()) MorvHelper::SetEquipNameText(*name, *equip);
    if (engine::Label* group = Text_EquipGroup.Get(); group != nullptr && row != nullptr)
        group->SetText(LanguageHelper::GetLanguage(row->Name));
    // The rows must exist before SetAttributeValue runs, since it finds them by index and skips
    // those that are absent.
    if (engine::ListView* list = List_Attributes.Get()) list->SetNumItems(static_cast<int>(attributes.Size()));
    if (engine::Label* power = Text_Strength.Get())
        power->SetText(fmt::format("{:.0f}", AttributeServices::Instance().GetEquipFightingCapacity(*equip)));
    SetAttributeValue(attributes);
    // Page 1 is the worn look, page 0 the other.
    if (engine::Controller* worn = isEquiped.Get()) worn->SetSelectedIndex(UIHeroController::IsWorn(*equip) ? 1 : 0);
}

void UIEquipInfoController::SetAttributeValue(const Dictionary<AttributeIcon, float>& attributes) {
    int i = 0;
    for (const auto& [icon, value] : attributes) {
        // The index moves on even when a row is skipped, so later attributes keep their places.
        // Values are rounded to whole numbers: 12.7 shows as 13.
        engine::Container* row = RowOf(List_Attributes.Get(), i++);
        if (row == nullptr) continue;
        if (auto* loader = ChildAs<engine::Loader>(*row, "Loader_Icon")) loader->SetUrl(IconUrl(icon));
        if (auto* text = ChildAs<engine::Label>(*row, "Text_Num")) text->SetText(fmt::format("{:.0f}", value));
        if (auto* title = ChildAs<engine::Label>(*row, "Text_Title"))
            title->SetText(LanguageHelper::GetLanguage(GetTextId(icon)));
    }
}

// The window closes whether or not the item could be handed over, as when the hero screen does not
// exist or no item is held.
void UIEquipInfoController::OnClickBtn_Equip() {
    if (UIHeroController* hero = UIHeroController::Instance; hero != nullptr && _equip) hero->EquipItem(_equip, _index);
    ClosePanel();
}

void UIEquipInfoController::DiamondClick(int socket) {
    engine::Log::Info("diamond socket {}", socket);
}

std::vector<std::string> UIAttributeInfoController::BoundChildren() {
    return {"Btn_Close", "List_Attribute"};
}

void UIAttributeInfoController::GetAllComponent() {
    Btn_Close = Bind<engine::Button>("Btn_Close");
    List_Attribute = Bind<engine::ListView>("List_Attribute");
}

void UIAttributeInfoController::AddEvent() {
    BaseUi::AddEvent();
    const engine::Handle<UIAttributeInfoController> self(this);
    ListenClick(engine::Handle<engine::Widget>(Btn_Close.Get()), [self] {
        if (self) self->ClosePanel();
    });
}

void UIAttributeInfoController::OpenPanel() {
    // The base opening comes first, then the rows are filled anew, so a change of stats since the
    // last opening shows.
    BaseUi::OpenPanel();
    InitData();
}

void UIAttributeInfoController::InitData() {
    engine::ListView* list = List_Attribute.Get();
    if (list == nullptr) return;
    list->SetNumItems(Rows);
    // Pages alternate by row, 0, 1, 0, 1, which tells neighbouring rows apart.
    for (int i = 0; i < Rows; ++i)
        if (engine::Container* row = RowOf(list, i))
            if (engine::Controller* state = row->GetController("state")) state->SetSelectedIndex(i % 2);
    const PropertyData& data = *AttributeServices::Instance().GetPlayerData();
    // This order is the order on screen. `CritValue` feeds the crit damage row and `Crit` the crit
    // row, so the two must not be swapped. Attack and defence go through PlainMax, the rest use
    // the maximum as it is. The array is sized by `Rows`: one entry too many fails to compile,
    // while one too few leaves a zeroed row.
    const struct {
        int Text;
        AttributeIcon Icon;
        float Value;
    } rows[Rows] = {{HealthText, AttributeIcon::shengming, data.HP.MaxVal},
                    {AttackText, AttributeIcon::gongji, PlainMax(data.Attack)},
                    {DefenceText, AttributeIcon::fangyu, PlainMax(data.Defense)},
                    {CritDamageText, AttributeIcon::baojishanghai, data.CritValue.MaxVal},
                    {CritText, AttributeIcon::baoji, data.Crit.MaxVal},
                    {TenacityText, AttributeIcon::naili, data.Tenacity.MaxVal},
                    {HitText, AttributeIcon::mingzhong, data.Hit.MaxVal},
                    {DodgeText, AttributeIcon::shanbi, data.Dodge.MaxVal}};
    for (int i = 0; i < Rows; ++i)
        SetAttributeText(i, LanguageHelper::GetLanguage(rows[i].Text), UIUpGradeController::IconName(rows[i].Icon),
                         fmt::format("{:.0f}", rows[i].Value));
}

// `icon` is the bare icon name, as the package prefix is added here; passing a full address would
// double it.
void UIAttributeInfoController::SetAttributeText(int index, const std::string& name, const std::string& icon,
                                                 const std::string& value) {
    engine::Container* row = RowOf(List_Attribute.Get(), index);
    if (row == nullptr) return;
    if (auto* text = ChildAs<engine::Label>(*row, "Text_AttributeName")) text->SetText(name);
    if (auto* loader = ChildAs<engine::Loader>(*row, "Loader_Icon")) loader->SetUrl(std::string(MorvHelper::Main) + icon);
    if (auto* text = ChildAs<engine::Label>(*row, "Text_AttributeValue")) text->SetText(value);
}

}  // namespace game
