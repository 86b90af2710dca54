#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widgets.h"
#include "game/battle/AttributeIcon.h"
#include "game/frame/Dictionary.h"

namespace engine {
class Controller;
}

namespace game {
class Equip;

/// An entry of the hero screen's equipment list: an item's icon, name, level and attribute rows, a dot
/// when it is stronger than what is worn, an equip button and a button that opens the item's details.
///
/// Made by the UI toolkit from the "Main" package item "Com_EquipEntry" and owned by the list (rows are
/// reused as the list changes length). The hero screen sets `_equip` and `index` before `InitInfo`.
class EquipInfoCom : public engine::Container {
public:
    static constexpr const char* ItemName = "Com_EquipEntry";
    static constexpr int EquipText = 4002001;  ///< the equip button's title
    static constexpr int WornText = 4002002;   ///< the plate of the worn item

    engine::Handle<engine::Container> Com_Equip;
    engine::Handle<engine::Label> Text_EquipName;
    engine::Handle<engine::Label> Text_Level;
    engine::Handle<engine::Container> Com_Attack;
    engine::Handle<engine::Container> Com_Blood;
    engine::Handle<engine::Button> Btn_Equip;
    engine::Handle<engine::Button> Btn_EquipInfo;
    engine::Handle<engine::ListView> List_Attributes;
    engine::Handle<engine::Controller> isState;
    std::shared_ptr<Equip> _equip;
    int index = 0;

    void ConstructFromPackage() override;

    void InitInfo(const std::shared_ptr<Equip>& equip);
    /// True when nothing is worn on the item's part or what is worn is weaker.
    static bool CheckFight(const Equip& equip);
    void SetAttributeValue(const Dictionary<AttributeIcon, float>& attribute);
    void EquipClick();
    void Btn_EquipInfoClick();
};

}  // namespace game
