#pragma once

#include <string>
#include <vector>

#include "engine/ui/ListView.h"
#include "engine/ui/Widgets.h"
#include "game/ui/BaseUi.h"

namespace game {

class ElelmentCom;
struct ElementMergeConfig;

/// The element combination rules: two concentric rings of the five element icons. The element at the
/// front of the outer ring and the one at the front of the inner ring form a pair, and the centre shows
/// what their skills do when they meet in battle: the gain and a list of the combinations with their
/// descriptions, from the element combination table.
///
/// Made once by the window manager, reached only from the element screen, to which its back button
/// returns. Every hiding puts both rings back to their first arrangement, thunder against wind.
class UISkillCombRuleController final : public BaseUi {
public:
    static constexpr int NoDescriptionText = 3000611;  ///< its Chinese text is the literal "暂无描述"

    static inline UISkillCombRuleController* Instance = nullptr;  ///< the window, from its first showing
    ~UISkillCombRuleController() override {
        if (Instance == this) Instance = nullptr;  // a torn-down UI leaves no window to call into
    }

    void AddEvent() override;
    void GetAllComponent() override;

    void InitElementData();
    void CheckElementCombine();
    void SetCombineInfo(const ElementMergeConfig& row);
    /// Gives every item of a ring (pos 0 the outer, any other the inner) its place from the ring order.
    void ResetIndex(const std::vector<int>& list, int pos);
    void RestoreData();
    void OnClickBtn_Back();

    /// The item of a ring whose number is n ("Com_Element<n>").
    ElelmentCom* Item(bool outer, int n) const;

    /// The names this window binds in its package, for the cook's check.
    static std::vector<std::string> BoundChildren();

    engine::Handle<engine::Container> Com_OutElement;
    engine::Handle<engine::Container> Com_InnerElement;
    engine::Handle<engine::Container> Com_Center;
    engine::Handle<engine::Label> Text_Gain;
    engine::Handle<engine::Container> Com_CombineEffect;
    engine::Handle<engine::ListView> List_CombineEffect;
    engine::Handle<engine::Button> Btn_Back;
    /// The pair: entry 0 the outer ring's front item, entry 1 the inner ring's.
    std::vector<engine::Handle<ElelmentCom>> _elelments;

protected:
    void OnInit() override;
    void OnHide() override;
};

}  // namespace game
