#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/ListView.h"
#include "game/battle/AttributeIcon.h"
#include "game/frame/Dictionary.h"
#include "game/ui/BaseUi.h"

namespace engine {
class Controller;
}

namespace game {
class Equip;

/// The equipment detail pop-up of the hero screen's list: an item's picture, name, set name, power,
/// diamond sockets by quality and attribute rows, with an equip button and a backdrop that closes it.
///
/// Made once by the window manager and kept for the run; `InitData` fills it right after each opening.
/// It holds the shown item (shared with the equipment service) and its row in the hero screen's list.
class UIEquipInfoController final : public BaseUi {
public:
    void GetAllComponent() override;
    void AddEvent() override;
    void DelEvent() override;

    void InitData(const std::shared_ptr<Equip>& equip, int index, const Dictionary<AttributeIcon, float>& attributes);
    /// Sockets by quality: 2 gives 1, 3 gives 2, 4 and 9 give 3, any other none.
    static int SetDiamondGroove(const Equip& equip);
    static int SocketsOf(int quality);
    static int GetTextId(AttributeIcon icon);
    void SetAttributeValue(const Dictionary<AttributeIcon, float>& attributes);
    void OnClickBtn_Equip();
    void DiamondClick(int socket);

    static std::vector<std::string> BoundChildren();

    const std::shared_ptr<Equip>& Shown() const { return _equip; }

private:
    engine::Handle<engine::Container> Com_Equip;
    engine::Handle<engine::Loader> Loader_Bg, Loader_Icon, Loader_Quality;
    engine::Handle<engine::Controller> isState;
    engine::Handle<engine::Label> Text_EquipName, Text_EquipGroup, Text_Strength, Text_Title;
    engine::Handle<engine::ListView> List_Diamond;
    engine::Handle<engine::Button> Btn_Equip;
    engine::Handle<engine::Graph> bg;
    engine::Handle<engine::Controller> isEquiped, quality;
    engine::Handle<engine::ListView> List_Attributes;
    std::shared_ptr<Equip> _equip;
    int _index = 0;
    int _bgClick = 0;
    int _diamondClick = 0;
};

/// The hero attribute pop-up: the eight integrated stats of the player, one row each with its icon.
///
/// Made once by the window manager and kept for the run; every opening reads the stats again.
class UIAttributeInfoController final : public BaseUi {
public:
    static constexpr int Rows = 8;

    void OpenPanel() override;
    void GetAllComponent() override;
    void AddEvent() override;

    void InitData();
    void SetAttributeText(int index, const std::string& name, const std::string& icon, const std::string& value);

    static std::vector<std::string> BoundChildren();

private:
    engine::Handle<engine::Button> Btn_Close;
    engine::Handle<engine::ListView> List_Attribute;
};

}  // namespace game
