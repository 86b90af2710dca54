/*
 * Fills one entry of the equipment list from an item and answers its two buttons.
 * ConstructFromPackage finds the children once and hooks the clicks; InitInfo then redraws the
 * entry each time it is given an item, working out the attribute values and passing them to
 * SetAttributeValue. The drawing uses InitInfo's argument, while both click handlers read `_equip`
 * and `index`, so the caller has to store the same item there as it draws. Strength and attributes
 * are worked out by the services on demand and not kept here.
 */
#include "game/screens/hero/EquipInfoCom.h"

#include <fmt/format.h>

#include "engine/ui/Controller.h"
#include "game/actors/AttributeServices.h"
#include "game/battle/EquipServices.h"
#include "game/config/EquipTables.h"
#include "game/config/LanguageHelper.h"
#include "game/frame/media/AudioServices.h"
#include "game/screens/UIEquipInfoController.h"
#include "game/screens/UIHeroController.h"
#include "game/screens/hero/EquipWidgetParts.h"
#include "game/ui/MorvHelper.h"
#include "game/ui/UIServices.h"
#include "game/ui/UIUpGradeController.h"

namespace game {

void EquipInfoCom::ConstructFromPackage() {
    engine::Container::ConstructFromPackage();
    Com_Equip = engine::Handle<engine::Container>(ChildAs<engine::Container>(*this, "Com_Equip"));
    Text_EquipName = engine::Handle<engine::Label>(ChildAs<engine::Label>(*this, "Text_EquipName"));
    Text_Level = engine::Handle<engine::Label>(ChildAs<engine::Label>(*this, "Text_Level"));
    Com_Attack = engine::Handle<engine::Container>(ChildAs<engine::Container>(*this, "Com_Attack"));
    Com_Blood = engine::Handle<engine::Container>(ChildAs<engine::Container>(*this, "Com_Blood"));
    Btn_Equip = engine::Handle<engine::Button>(ChildAs<engine::Button>(*this, "Btn_Equip"));
    Btn_EquipInfo = engine::Handle<engine::Button>(ChildAs<engine::Button>(*this, "Btn_EquipInfo"));
    List_Attributes = engine::Handle<engine::ListView>(ChildAs<engine::ListView>(*this, "List_Attributes"));
    // The controller belongs to the icon frame and not to the entry, so the frame has to be found
    // first. Without a frame the handle stays empty and InitInfo skips the dot.
    if (engine::Container* frame = Com_Equip.Get())
        isState = engine::Handle<engine::Controller>(frame->GetController("isState"));
    // The handlers are added here, once per widget, because a reused entry goes through InitInfo
    // again and would gather one more handler each time. Stopping the event keeps the tap from
    // also reaching the widgets above the button.
    if (engine::Button* button = Btn_Equip.Get())
        button->OnClick.Add([this](engine::UiEvent& event) {
            event.StopPropagation();
            EquipClick();
        });
    if (engine::Button* button = Btn_EquipInfo.Get())
        button->OnClick.Add([this](engine::UiEvent& event) {
            event.StopPropagation();
            Btn_EquipInfoClick();
        });
}

// The comparison is strict: with 500 worn, an item of 520 gives true and one of 500 gives false,
// so an equal item earns no dot. A part can be present in the map with a null item, hence both
// tests before the dereference. An item without a config row also gives true.
bool EquipInfoCom::CheckFight(const Equip& equip) {
    const EquipConfig* row = equip.EquipConfig();
    const auto& worn = EquipServices::Instance().Equippeds;
    if (row == nullptr || !worn.Contains(row->Part) || !worn.At(row->Part)) return true;
    auto& attributes = AttributeServices::Instance();
    return attributes.GetEquipFightingCapacity(*worn.At(row->Part)) < attributes.GetEquipFightingCapacity(equip);
}

void EquipInfoCom::InitInfo(const std::shared_ptr<Equip>& equip) {
    // Without an item the entry keeps whatever it showed before; nothing is cleared.
    if (!equip) return;
    // Entries are made after their window filled its texts, so they fill their own.
    if (engine::Button* button = Btn_Equip.Get()) button->SetTitle(LanguageHelper::GetLanguage(EquipText));
    if (auto* worn = ChildAs<engine::Label>(*this, "Text_Worn")) worn->SetText(LanguageHelper::GetLanguage(WornText));
    if (engine::Controller* state = isState.Get()) state->SetSelectedIndex(CheckFight(*equip) ? 1 : 0);
    if (engine::Container* frame = Com_Equip.Get()) {
        if (auto* icon = ChildAs<engine::Loader>(*frame, "Loader_Icon")) MorvHelper::SetEquipIcon(*icon, *equip);
        if (auto* quality = ChildAs<engine::Loader>(*frame, "Loader_Quality")) MorvHelper::SetEquipBg(*quality, *equip);
    }
    if (engine::Label* name = Text_EquipName.Get()) MorvHelper::SetEquipNameText(*name, *equip);
    if (engine::Label* level = Text_Level.Get()) level->SetText(fmt::format("lv{}", equip->EquipSaveData().Level));
    const auto map = EquipServices::Instance().GetAttribute(AttributeServices::Instance().GetEquipData(*equip));
    // The rows have to exist before SetAttributeValue asks for them by position: three attributes
    // make rows 0 to 2.
    if (engine::ListView* list = List_Attributes.Get()) list->SetNumItems(static_cast<int>(map.Size()));
    SetAttributeValue(map);
}

void EquipInfoCom::SetAttributeValue(const Dictionary<AttributeIcon, float>& attribute) {
    engine::ListView* list = List_Attributes.Get();
    if (list == nullptr) return;
    int i = 0;
    for (const auto& [icon, value] : attribute) {
        // The position advances even when a row is skipped below, so later values still land on
        // their own rows.
        engine::Widget* item = list->ItemAt(i++);
        auto* row = item != nullptr ? item->As<engine::Container>() : nullptr;
        if (row == nullptr) continue;
        if (auto* loader = ChildAs<engine::Loader>(*row, "Loader_Icon"))
            loader->SetUrl(std::string(MorvHelper::Main) + UIUpGradeController::IconName(icon));
        // Shown without decimals and rounded, so 12.6 reads "13".
        if (auto* text = ChildAs<engine::Label>(*row, "Text_AttributeNum")) text->SetText(fmt::format("{:.0f}", value));
    }
}

void EquipInfoCom::EquipClick() {
    if (UIHeroController* hero = UIHeroController::Instance; hero != nullptr && _equip) hero->EquipItem(_equip, index);
}

void EquipInfoCom::Btn_EquipInfoClick() {
    // The sound comes before the item test, so a tap on an entry without an item is still heard.
    AudioServices::Instance().Play2DSound(ClickSound);
    if (!_equip) return;
    auto* window = UIServices::Instance().OpenWindow(UiEnum::Panel_EquipInfo, UiLayer::Middle, UiPackageEnum::Main,
                                                     true, WindowAnimationType::Scale);
    // The cast gives null both when no window was opened and when it is of another class; the
    // details are filled in only after the window exists.
    if (auto* info = dynamic_cast<UIEquipInfoController*>(window))
        info->InitData(_equip, index,
                       EquipServices::Instance().GetAttribute(AttributeServices::Instance().GetEquipData(*_equip)));
}

}  // namespace game
