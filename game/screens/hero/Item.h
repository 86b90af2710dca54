#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace game {
struct GameItem;

/// A material cell of the enhancement screen: an item's icon in its quality frame, a count or level text
/// and a minus button ("Loader_Reduce") that the screen listens to.
///
/// Made by the UI toolkit from the "Main" package item "Com_Item" and owned by its list. The shown GameItem
/// sits in the cell's data slot, kept there by the screen that fills the cell; the cell's "isSelect"
/// controller is the package's. Children are held by handle.
class Item : public engine::Container {
public:
    static constexpr const char* ItemName = "Com_Item";

    engine::Handle<engine::Container> Com_Equip;  ///< null when the package's child is not a component
    engine::Handle<engine::Label> Text_Num;
    engine::Handle<engine::Loader> Loader_Reduce;

    void ConstructFromPackage() override;

    /// "Lv.7" for a level above 0, otherwise "2/5", or "5" alone when none is picked yet.
    void SetTextNum(int cur, int max, int lv);
    void SetItemIcon(const GameItem& gameItem);

    /// The count text SetTextNum writes.
    static std::string NumText(int cur, int max, int lv);
};

}  // namespace game
