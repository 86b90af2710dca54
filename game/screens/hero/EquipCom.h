#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace engine {
class Controller;
class Transition;
}  // namespace engine

namespace game {
class Equip;

/// A slot of the hero screen: the item worn on one part (the slot's index is its part, 0 the weapon), its
/// enhancement level, and a dot when an item for the part waits or a stronger one is owned. A tap opens
/// the hero screen's list of the part's items; a right click takes the item off.
///
/// Made by the UI toolkit from the "Main" package item "Com_EquipSlot" and owned by the hero screen's
/// tree. The shown item is shared with the equipment service; the hero screen keeps it in step.
class EquipCom : public engine::Container {
public:
    static constexpr const char* ItemName = "Com_EquipSlot";
    static constexpr float PopScale = 2;        ///< a newly worn item's icon starts this large
    static constexpr float PopSeconds = 0.2f;

    engine::Handle<engine::Container> Com_Equip;
    engine::Handle<engine::Loader> Loader_Icon;
    engine::Handle<engine::Loader> Loader_Quality;
    engine::Handle<engine::Label> Text_StrengthLevel;
    engine::Handle<engine::Transition> equipAnim;
    engine::Handle<engine::Controller> isState;
    int index = 0;
    std::shared_ptr<Equip> _equip;
    bool isClick = false;

    void ConstructFromPackage() override;

    /// Refreshes the slot for `equip`, which the caller has already stored in `_equip`; `play` false pops
    /// the icon in from double size.
    void SetEquipIcon(const std::shared_ptr<Equip>& equip, bool play);
    /// Whether the dot shows: an item waits for a bare slot, or a stronger item of the part is owned.
    bool CheckUpState(const Equip* equip) const;
    void InitData(const std::string& data);
    void BtnOnClick();
    void UnEquip();

private:
    void SetHint(bool on);
};

}  // namespace game
