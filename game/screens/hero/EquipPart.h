#pragma once

#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace game {
class Equip;

/// A part tab of the enhancement screen: a button whose icon frame ("Com_Equip") sits beside it on the
/// tab's parent, and whose part (0 weapon, 1 to 5 the others) the screen sets when it is initialised.
///
/// Made by the UI toolkit from the "Main" package item "Btn_EquipPart" and owned by the screen's tree.
/// A tap selects the tab's part on the open enhancement screen: the tab works out the part's experience
/// and cost factor and hands them to the screen through `Selected`, which that screen sets while it lives.
class EquipPart : public engine::Button {
public:
    static constexpr const char* ItemName = "Btn_EquipPart";

    /// What a tap on a tab tells the enhancement screen.
    struct Selection {
        int Part = 0;
        float CurrentExp = 0;  ///< the worn item's experience inside its level; 0 for a bare part
        /// The worn item's quality factor; empty for a bare part, whose factor stays as it was.
        std::optional<float> UpGradeConsume;
    };
    /// Run on a tap while the enhancement screen is open; empty while no such screen listens.
    static inline std::function<void(const Selection&)> Selected;

    engine::Handle<engine::Container> Com_Equip;  ///< bound by InitData, from the tab's parent
    int _part = 0;

    void ConstructFromPackage() override;

    void PartClick();
    /// Shows the item's icon and frame on the parent's "Com_Equip", or clears both without an item.
    void InitData(const Equip* equip);

    /// The selection a tap on `part` makes with what is worn now.
    static Selection SelectionOf(int part);
};

}  // namespace game
