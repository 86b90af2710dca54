/*
 * Draws a material cell: ConstructFromPackage finds the children, and the setters write the count
 * text and the icon, skipping any child that is missing.
 */
#include "game/screens/hero/Item.h"

#include <fmt/format.h>

#include "game/screens/hero/EquipWidgetParts.h"
#include "game/ui/MorvHelper.h"

namespace game {

void Item::ConstructFromPackage() {
    engine::Container::ConstructFromPackage();
    Com_Equip = engine::Handle<engine::Container>(ChildAs<engine::Container>(*this, "Com_Equip"));
    Text_Num = engine::Handle<engine::Label>(ChildAs<engine::Label>(*this, "Text_Num"));
    Loader_Reduce = engine::Handle<engine::Loader>(ChildAs<engine::Loader>(*this, "Loader_Reduce"));
}

std::string Item::NumText(int cur, int max, int lv) {
    // A level wins over the counts: 2, 5 and level 7 give "Lv.7". With level 0 the same counts
    // give "2/5", and a `cur` of 0 or less leaves just "5".
    if (lv > 0) return fmt::format("Lv.{}", lv);
    return cur > 0 ? fmt::format("{}/{}", cur, max) : fmt::format("{}", max);
}

void Item::SetTextNum(int cur, int max, int lv) {
    if (engine::Label* text = Text_Num.Get()) text->SetText(NumText(cur, max, lv));
}

void Item::SetItemIcon(const GameItem& gameItem) {
    engine::Container* frame = Com_Equip.Get();
    // Without the frame there is nowhere to draw, so neither icon nor quality is set.
    if (frame == nullptr) return;
    if (auto* icon = ChildAs<engine::Loader>(*frame, "Loader_Icon")) MorvHelper::SetItemIcon(*icon, gameItem, true);
    if (auto* quality = ChildAs<engine::Loader>(*frame, "Loader_Quality")) MorvHelper::SetItemBg(*quality, gameItem);
}

}  // namespace game
