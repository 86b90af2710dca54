/*
 * Runs one equipment slot: its icon, quality background, level text and a hint that something
 * could be worn there. A tap opens the item list for the slot's part on the hero screen, and a
 * right click takes the worn item off. Three pieces of state steer it: _equip is the worn item,
 * index the part the slot stands for, and isClick records whether it has been tapped. SetEquipIcon
 * and InitData paint the slot, while UnEquip changes the equipment group and then brings the hero
 * model, attributes and slot into line.
 */
#include "game/screens/hero/EquipCom.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Tween.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Transition.h"
#include "game/actors/AttributeServices.h"
#include "game/actors/hero/CombineSkinnedHelper.h"
#include "game/actors/hero/HeroServices.h"
#include "game/battle/EquipServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/config/EquipTables.h"
#include "game/frame/media/AudioServices.h"
#include "game/screens/UIHeroController.h"
#include "game/screens/UIInfoMainController.h"
#include "game/screens/hero/EquipWidgetParts.h"
#include "game/ui/MorvHelper.h"
#include "game/ui/UIServices.h"

namespace game {

void EquipCom::ConstructFromPackage() {
    engine::Container::ConstructFromPackage();
    auto* frame = ChildAs<engine::Container>(*this, "Com_Equip");
    // The icon loaders and the hint controller are looked up through this frame, so construction
    // cannot go on without it.
    if (frame == nullptr) throw std::runtime_error("the equipment slot has no component Com_Equip");
    Com_Equip = engine::Handle<engine::Container>(frame);
    Loader_Icon = engine::Handle<engine::Loader>(ChildAs<engine::Loader>(*frame, "Loader_Icon"));
    Loader_Quality = engine::Handle<engine::Loader>(ChildAs<engine::Loader>(*frame, "Loader_Quality"));
    Text_StrengthLevel = engine::Handle<engine::Label>(ChildAs<engine::Label>(*this, "Text_StrengthLevel"));
    equipAnim = engine::Handle<engine::Transition>(GetTransition("equipAnim"));
    isState = engine::Handle<engine::Controller>(frame->GetController("isState"));
    OnClick.Add([this](engine::UiEvent&) { BtnOnClick(); });
    OnRightClick.Add([this](engine::UiEvent&) { UnEquip(); });
}

void EquipCom::SetHint(bool on) {
    // Page 1 of the controller shows the hint and page 0 hides it.
    if (engine::Controller* state = isState.Get()) state->SetSelectedIndex(on ? 1 : 0);
}

bool EquipCom::CheckUpState(const Equip* equip) const {
    auto& equips = EquipServices::Instance();
    // An empty slot gets the hint as soon as anything is owned for its part; an index outside 0 to
    // 5 never does.
    if (equip == nullptr) return index >= 0 && index <= 5 && !equips.GetEquipsByPart(index).empty();
    const EquipConfig* row = equip->EquipConfig();
    if (row == nullptr) return false;
    auto& attributes = AttributeServices::Instance();
    const float worn = attributes.GetEquipFightingCapacity(*equip);
    for (const auto& owned : equips.GetEquipsByPart(row->Part)) {
        // The comparison is strict, so an item of equal strength, the worn one included, raises no
        // hint. With 120 worn, owning 120 and 135 gives true, and owning just 120 gives false.
        if (attributes.GetEquipFightingCapacity(*owned) > worn) return true;
    }
    return false;
}

void EquipCom::SetEquipIcon(const std::shared_ptr<Equip>& equip, bool play) {
    // Visibility follows the slot's own _equip and not the parameter, so _equip must be assigned
    // before this call for the level to show.
    if (engine::Label* level = Text_StrengthLevel.Get()) level->SetVisible(_equip != nullptr);
    SetHint(CheckUpState(equip.get()));
    if (!equip) return;
    auto setIcons = [icon = Loader_Icon, quality = Loader_Quality, equip] {
        if (engine::Loader* loader = icon.Get()) MorvHelper::SetEquipIcon(*loader, *equip);
        if (engine::Loader* loader = quality.Get()) MorvHelper::SetEquipBg(*loader, *equip);
    };
    setIcons();
    // The pop belongs to play being false; passing true sets the pictures without any movement.
    // The callback holds handles and tests them on each step, because a loader may be gone before
    // the tween ends.
    if (!play) {
        // A newly worn item pops in from double size; the picture is the new one from the first frame.
        auto pop = engine::Tweens::To(engine::Vec2(PopScale), engine::Vec2(1), PopSeconds,
                                      [icon = Loader_Icon, quality = Loader_Quality](engine::Vec2 scale) {
                                          if (engine::Loader* loader = icon.Get()) loader->SetScale(scale.x, scale.y);
                                          if (engine::Loader* loader = quality.Get())
                                              loader->SetScale(scale.x, scale.y);
                                      });
        pop->SetEase(engine::Ease::Linear).SetTarget(engine::Handle<engine::Object>(this));
    }
    if (engine::Label* level = Text_StrengthLevel.Get())
        level->SetText(fmt::format("Lv.{}", equip->EquipSaveData().Level));
}

void EquipCom::InitData(const std::string& data) {
    // True for an empty slot whose part has at least one owned item; the hint then takes the place
    // of the level text.
    const bool waiting = !_equip && !EquipServices::Instance().GetEquipsByPart(index).empty();
    SetHint(waiting);
    if (engine::Label* level = Text_StrengthLevel.Get()) {
        level->SetVisible(!waiting);
        level->SetText("Lv." + data);
    }
}

void EquipCom::BtnOnClick() {
    AudioServices::Instance().Play2DSound(ClickSound);
    UIHeroController* hero = UIHeroController::Instance;
    if (hero != nullptr) {
        // The slide-in plays on a slot's first tap since the list was last left or another slot tapped.
        hero->InitEquipListData(index, !isClick);
        isClick = true;
        hero->SetClickState(this);
    }
    if (auto* bar = UIServices::Instance().GetWindow<UIInfoMainController>(UiEnum::Panel_InfoMain))
        bar->HideBottom(false, false);
}

void EquipCom::UnEquip() {
    // The pictures are cleared even when nothing is worn; everything after the _equip test needs
    // an item.
    if (engine::Loader* loader = Loader_Icon.Get()) loader->SetUrl("");
    if (engine::Loader* loader = Loader_Quality.Get()) loader->SetUrl("");
    if (!_equip) return;
    const EquipConfig* row = _equip->EquipConfig();
    // The part comes from the item's config, with the slot's index as fallback, and is read while
    // _equip still holds the item.
    const int part = row != nullptr ? row->Part : index;
    // The item leaves the current group first, because the hero is then built again from the
    // equipment and the screen takes over the model and attributes that result.
    EquipServices::Instance().UnEquip(PlayerDataServices::Instance().CurrentEquipGroupIndex.Value(), part);
    CombineSkinnedHelper::CreateHeroByEquip(HeroServices::Instance().PreLoadHero);
    if (UIHeroController* hero = UIHeroController::Instance) {
        hero->ChangeModel();
        hero->SetAttributeText(*AttributeServices::Instance().GetPlayerData(), true);
        // An item list that is in use is filled again for this part, with false so that the
        // slide-in does not play.
        if (UIHeroController::isClickEquip) hero->InitEquipListData(part, false);
    }
    _equip = nullptr;
    SetHint(true);
    // A bare slot has no level to show.
    if (engine::Label* level = Text_StrengthLevel.Get()) level->SetVisible(false);
}

}  // namespace game
