/*
 * Turns a tap on a part tab into a Selection for the enhancement screen, and draws the part's item
 * on the frame beside the tab. The tab keeps no item: SelectionOf reads what is worn at the moment
 * of the tap.
 */
#include "game/screens/hero/EquipPart.h"

#include <stdexcept>

#include "game/battle/EquipServices.h"
#include "game/config/EquipTables.h"
#include "game/frame/media/AudioServices.h"
#include "game/screens/hero/EquipWidgetParts.h"
#include "game/ui/MorvHelper.h"
#include "game/ui/UIServices.h"

namespace game {

void EquipPart::ConstructFromPackage() {
    engine::Button::ConstructFromPackage();
    OnClick.Add([this](engine::UiEvent&) { PartClick(); });
}

EquipPart::Selection EquipPart::SelectionOf(int part) {
    Selection selection;
    selection.Part = part;
    const auto& worn = EquipServices::Instance().Equippeds;
    // A part may be missing from the map or hold a null item; both count as bare and return the
    // defaults, with the factor empty.
    if (!worn.Contains(part) || !worn.At(part)) return selection;
    const Equip& equip = *worn.At(part);
    selection.CurrentExp = equip.EquipSaveData().CurrentExp;
    const EquipConfig* row = equip.EquipConfig();
    const auto& consume = EquipServices::Instance().UpGradeConsume;
    // The quality is the index into the factor table. A missing row or an index outside the table
    // leaves the factor empty, though the experience is already set.
    if (row != nullptr && row->Quality >= 0 && row->Quality < static_cast<int>(consume.size()))
        selection.UpGradeConsume = consume[static_cast<size_t>(row->Quality)];
    return selection;
}

void EquipPart::PartClick() {
    AudioServices::Instance().Play2DSound(ClickSound);
    if (UIServices::Instance().GetOpeningWindow<BaseUi>(UiEnum::Panel_EquipIntensify) == nullptr) return;
    // `Selected` is shared by all tabs, and calling an empty std::function would throw.
    if (Selected) Selected(SelectionOf(_part));
}

void EquipPart::InitData(const Equip* equip) {
    engine::Container* parent = Parent();
    auto* frame = parent != nullptr ? ChildAs<engine::Container>(*parent, "Com_Equip") : nullptr;
    // The frame is a sibling of the tab, so InitData needs the tab to be placed under its parent
    // already.
    if (frame == nullptr) throw std::runtime_error("the part tab's parent has no component Com_Equip");
    Com_Equip = engine::Handle<engine::Container>(frame);
    auto* icon = ChildAs<engine::Loader>(*frame, "Loader_Icon");
    auto* quality = ChildAs<engine::Loader>(*frame, "Loader_Quality");
    if (equip == nullptr) {
        if (icon != nullptr) icon->SetUrl("");
        if (quality != nullptr) quality->SetUrl("");
        return;
    }
    if (icon != nullptr) MorvHelper::SetEquipIcon(*icon, *equip);
    if (quality != nullptr) MorvHelper::SetEquipBg(*quality, *equip);
}

}  // namespace game
