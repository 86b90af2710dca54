/*
 * Shows one skill with its figures and upgrade price, and carries out the upgrade. SetValues takes
 * the skill and cell index from the opening cell, SetText fills the fixed labels and calls
 * InitData, and InitData leaves the description and power figures to SetDes. Both upgrade buttons
 * work out a price and a target level and end in Pay, which changes the balances and the skill's
 * level, saves, and repaints through Refresh. The skill object is held by shared pointer, and
 * nothing can be drawn or upgraded until SetValues has set it.
 */
#include "game/screens/element/UISkillIntensifyController.h"

#include <fmt/format.h>

#include "game/actors/AttributeServices.h"
#include "game/actors/PropertyData.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/HeroSkill.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/config/LanguageHelper.h"
#include "game/config/SkillTables.h"
#include "game/config/SkillUpgradeMoney.h"
#include "game/frame/StringHelper.h"
#include "game/platform/analytics/TrackCustom.h"
#include "game/screens/element/SkillCom.h"
#include "game/screens/element/UIElementController.h"
#include "game/ui/MorvHelper.h"
#include "game/ui/UIServices.h"
#include "game/ui/WidgetFind.h"

namespace game {
namespace {

// These three values are compared with HeroSkillConfig::SkillType and select the branch taken in
// SetDes.
constexpr int ElementSkillType = 1;
constexpr int ActiveSkillType = 2;
constexpr int PassiveSkillType = 3;
constexpr int UnlockedByLevel = 1;

PlayerDataServices& Store() {
    return PlayerDataServices::Instance();
}

// Gives the element's enum name for the upgrade tracking in Pay. A value without a name falls back
// to its number, so 7 would become "7" instead of an empty string.
std::string ElementName(ElementType element) {
    for (const auto& [value, name] : SaveEnumNames(element))
        if (value == element) return std::string(name);
    return std::to_string(static_cast<int>(element));
}

/// A cost of the one shape the screen can pay: [gold, crystals].
bool IsPayable(const std::optional<std::vector<int>>& cost) {
    // Callers index entries 0 and 1 straight after this test, so both the presence and the exact
    // size matter.
    return cost.has_value() && cost->size() == 2;
}

// Pay asks this before it takes anything, so a skill without a save record costs nothing and gains
// no level.
bool SaveHolds(int skillId) {
    return Store().HeroSkillSaveDatas.Get().Contains(skillId);
}

}  // namespace

std::vector<std::string> UISkillIntensifyController::BoundChildren() {
    std::vector<std::string> names{"Loader_Skill",
                                   "Text_SkillName",
                                   "Text_SkillDes",
                                   "Com_UpLoadLeft/Text_SkillLevel",
                                   "Com_UpLoadLeft/Text_Power",
                                   "Com_UpLoadRight/Text_SkillLevel",
                                   "Com_UpLoadRight/Text_Power",
                                   "Com_MaterialNeed0/Text_Proportion",
                                   "Com_MaterialNeed1/Text_Proportion",
                                   "Com_MaterialNeed1/icon",
                                   "Btn_Back",
                                   "Btn_UpLoad/title",
                                   "Btn_QuickUplLoad/title"};
    // The count must equal the size of the Com_SkillDes array, which GetAllComponent binds under
    // the same numbered names. The full list has 13 fixed names and 8 from this loop.
    for (int k = 0; k < 4; ++k) {
        names.push_back(fmt::format("Com_SkillDes{}/Text_left", k));
        names.push_back(fmt::format("Com_SkillDes{}/Text_right", k));
    }
    return names;
}

void UISkillIntensifyController::GetAllComponent() {
    BaseUi::GetAllComponent();
    Loader_Skill = Bind<engine::Loader>("Loader_Skill");
    Text_SkillName = Bind<engine::Label>("Text_SkillName");
    Text_SkillDes = Bind<engine::Label>("Text_SkillDes");
    for (size_t k = 0; k < Com_SkillDes.size(); ++k)
        Com_SkillDes[k] = Bind<engine::Container>(fmt::format("Com_SkillDes{}", k));
    Com_UpLoadLeft = Bind<engine::Container>("Com_UpLoadLeft");
    Com_UpLoadRight = Bind<engine::Container>("Com_UpLoadRight");
    // Com_MaterialNeed0 shows the gold price and Com_MaterialNeed1 the crystal price, in the same
    // order as the two entries of a cost.
    Com_MaterialNeed0 = Bind<engine::Container>("Com_MaterialNeed0");
    Com_MaterialNeed1 = Bind<engine::Container>("Com_MaterialNeed1");
    Btn_Back = Bind<engine::Button>("Btn_Back");
    Btn_UpLoad = Bind<engine::Button>("Btn_UpLoad");
    Btn_QuickUplLoad = Bind<engine::Button>("Btn_QuickUplLoad");
}

void UISkillIntensifyController::SetValues(const UiValues& values) {
    BaseUi::SetValues(values);
    const auto* cell = UiValueAt<engine::Handle<SkillCom>>(values, 0);
    // Without a valid cell the previous skill and index stay in place.
    if (cell == nullptr || !*cell) return;
    _heroSkill = (*cell)->Skill();
    _index = (*cell)->index;
}

void UISkillIntensifyController::SetText() {
    BaseUi::SetText();
    // The order is tied to InitData, which writes the right-hand texts by the same indices: 0
    // attack type, 1 cooldown, 2 mana, 3 range. Moving a label here means moving its value there.
    const std::array<int, 4> labels{AttackTypeLabel, CooldownLabel, ManaLabel, RangeLabel};
    for (size_t k = 0; k < Com_SkillDes.size(); ++k)
        SetChildText(Com_SkillDes[k], "Text_left", LanguageHelper::GetLanguage(labels[k]));
    if (Btn_UpLoad) Btn_UpLoad->SetTitle(LanguageHelper::GetLanguage(UpgradeTitle));
    if (Btn_QuickUplLoad) Btn_QuickUplLoad->SetTitle(LanguageHelper::GetLanguage(QuickUpgradeTitle));
    // The skill must already have been set by SetValues; otherwise only the fixed labels are
    // filled.
    if (_heroSkill) InitData(*_heroSkill);
}

void UISkillIntensifyController::AddEvent() {
    BaseUi::AddEvent();
    ListenClick(Btn_Back, [this] { OnClickBtn_Back(); });
    ListenClick(Btn_UpLoad, [this] { OnClickBtn_UpLoad(); });
    ListenClick(Btn_QuickUplLoad, [this] { OnClickBtn_QuickUplLoad(); });
}

// Hands the skill back to the element screen with the index of the cell it came from, so that this
// cell can show the new level. Nothing is passed on if that screen is not open or no skill was
// ever set.
void UISkillIntensifyController::ClosePanel() {
    BaseUi::ClosePanel();
    auto* element = UIServices::Instance().GetOpenedWindow<UIElementController>(UiEnum::Panel_Element);
    if (element != nullptr && _heroSkill) element->InitSkillData(_heroSkill, _index);
}

// Repaints everything that depends on the skill. It runs when the texts are set and again after
// each call of Pay, so it must overwrite what an earlier skill or level left behind. A skill
// without a config row leaves the screen as it is.
void UISkillIntensifyController::InitData(HeroSkill& heroSkill) {
    const HeroSkillConfig* config = heroSkill.HeroSkillConfig();
    if (config == nullptr) return;
    const AttackConfig* attack = ConfigService::sharedInstance().Get<AttackConfig>(config->Id);
    const auto cost = SkillUpgradeMoneyCategory::GetSkillUpGradeData(heroSkill);
    if (Text_SkillName) Text_SkillName->SetText(LanguageHelper::GetLanguage(config->Name));
    if (Loader_Skill) Loader_Skill->SetUrl(std::string(MorvHelper::Public) + config->Icon);
    if (Check(heroSkill)) {
        HideSkillDes(false);
    } else {
        HideSkillDes(true);
        SetChildText(Com_SkillDes[0], "Text_right",
                     LanguageHelper::GetLanguage(config->AttackType != 0 ? AreaText : SingleTargetText));
        // A skill may have no AttackConfig row; its cooldown, mana and range are then blanked, so
        // that figures from another skill do not remain.
        SetChildText(Com_SkillDes[1], "Text_right", attack ? StringHelper::F0(attack->CD) + "s" : "");
        SetChildText(Com_SkillDes[2], "Text_right", attack ? StringHelper::F0(attack->UseMp) : "");
        SetChildText(Com_SkillDes[3], "Text_right", attack ? StringHelper::F0(attack->AttackDis) : "");
    }
    SetDes(heroSkill);
    const int level = heroSkill.HeroSkillSaveData().Level;
    SetChildText(Com_UpLoadLeft, "Text_SkillLevel", std::to_string(level));
    SetChildText(Com_UpLoadRight, "Text_SkillLevel", std::to_string(level + 1));
    if (!IsPayable(cost)) {
        // At the top level there is no price: the last skill's figures must not stay on screen.
        SetChildText(Com_MaterialNeed0, "Text_Proportion", "");
        SetChildText(Com_MaterialNeed1, "Text_Proportion", "");
        return;
    }
    if (auto* icon = FindChildAs<engine::Loader>(Com_MaterialNeed1.Get(), "icon"))
        icon->SetUrl(SetMaterialIcon(heroSkill));
    const double gold = Store().Gold.Value();
    const int crystals = Store().CrystalElement.Value();
    SetChildText(Com_MaterialNeed0, "Text_Proportion",
                 Proportion(StringHelper::F0(gold), gold > (*cost)[0], (*cost)[0]));
    SetChildText(Com_MaterialNeed1, "Text_Proportion",
                 Proportion(std::to_string(crystals), crystals > (*cost)[1], (*cost)[1]));
}

// Builds one price line, with markup around the balance alone. A balance of 50 against a need of
// 100 gives "[color=#DA4445]50[/color]  /  100"; with enough set, 150 gives "150  /  100".
std::string UISkillIntensifyController::Proportion(const std::string& have, bool enough, int need) {
    if (enough) return have + "  /  " + std::to_string(need);
    return std::string(ShortColor) + have + "[/color]  /  " + std::to_string(need);
}

bool UISkillIntensifyController::Check(const HeroSkill& heroSkill) {
    const HeroSkillConfig* config = heroSkill.HeroSkillConfig();
    if (config == nullptr) return false;
    // An element's own skill uses its ElementType value as config id, so a range test is enough.
    // It relies on Lei being the lowest and Feng the highest of the element values.
    const bool element =
        config->Id >= static_cast<int>(ElementType::Lei) && config->Id <= static_cast<int>(ElementType::Feng);
    return element || config->UnlockType == UnlockedByLevel;
}

// The flag is the visibility itself: despite the name, true shows the four rows and false hides
// them.
void UISkillIntensifyController::HideSkillDes(bool state) {
    for (const auto& row : Com_SkillDes)
        if (row) row->SetVisible(state);
}

std::string UISkillIntensifyController::GeneralText(float value) {
    // Values that round to 10000000 or more switch to exponent form: 12.5 gives "12.5" and 150
    // gives "150", but 12345678 gives "1.234568e+07".
    return fmt::format("{:.7g}", value);
}

// Fills the description and, for element and active skills, the power now and after one more
// level. An element skill shows an attack value, an active skill a damage percentage, and a
// passive skill has its description alone.
void UISkillIntensifyController::SetDes(HeroSkill& heroSkill) {
    const HeroSkillConfig* config = heroSkill.HeroSkillConfig();
    if (config == nullptr) return;
    const int e = static_cast<int>(config->EleType);
    // The element's own level decides the attack the power figures show.
    const std::shared_ptr<HeroSkill> element = HeroSkillServices::Instance().GetSkill(e);
    const int elementLevel = element ? element->HeroSkillSaveData().Level : 1;
    // The next level stops at MaxLevel: 99 gives 100, and 100 stays 100, so both sides then show
    // the same power.
    const int elementNext = elementLevel + 1 <= MaxLevel ? elementLevel + 1 : elementLevel;
    const std::string description = LanguageHelper::GetLanguage(config->Des);
    if (config->SkillType == ElementSkillType) {
        std::shared_ptr<PropertyData> stats = AttributeServices::Instance().GetPlayerData();
        const ElementValue attack = stats ? stats->Attack : ElementValue{};
        // The table value is an increase, and adding 1 turns it into a multiplier: an entry of 0.2
        // passes 1.2 to CountElementAttack.
        const float now = ElementValue::CountElementAttack(
            attack, ElementLevelDataCategory::GetElementLevelData(e, elementLevel) + 1);
        const float next = ElementValue::CountElementAttack(
            attack, ElementLevelDataCategory::GetElementLevelData(e, elementNext) + 1);
        SetChildText(Com_UpLoadLeft, "Text_Power", StringHelper::F1(now));
        SetChildText(Com_UpLoadRight, "Text_Power", StringHelper::F1(next));
        if (Text_SkillDes) Text_SkillDes->SetText(description);
        return;
    }
    if (config->SkillType == PassiveSkillType) {
        if (Text_SkillDes) Text_SkillDes->SetText(description);
        return;
    }
    if (config->SkillType != ActiveSkillType) return;
    const int level = heroSkill.HeroSkillSaveData().Level;
    const int next = level + 1 <= MaxLevel ? level + 1 : level;
    // Gives the damage factor at a level as a percentage, so 1.5 becomes 150. The level serves as
    // the id of the ElementLevelData row, and a missing row gives 0, shown as "0%".
    auto factor = [&](int at) {
        const ElementLevelData* row = ConfigService::sharedInstance().Get<ElementLevelData>(at);
        if (row == nullptr) return 0.0f;
        return ElementLevelDataCategory::GetSkillHurtData(row->ElementType, config->Id, at) * 100;
    };
    const std::string c = GeneralText(factor(level)) + "%";
    SetChildText(Com_UpLoadLeft, "Text_Power", c);
    SetChildText(Com_UpLoadRight, "Text_Power", GeneralText(factor(next)) + "%");
    const AttackConfig* attack = ConfigService::sharedInstance().Get<AttackConfig>(config->Id);
    const std::string duration = GeneralText(attack ? attack->Durtion : 0);
    // Which tiers name a duration in their text differs by element.
    bool withDuration = false;
    // SkillLevel is the skill's tier from its config, 1 to 3, and not the upgrade level, which
    // runs up to MaxLevel. Lei and Feng name a duration at tiers 2 and 3, Bing at 3, Huo at 2 and
    // Tu at none. Any other element leaves the method with the description label unchanged.
    switch (config->EleType) {
        case ElementType::Lei:
        case ElementType::Feng:
            withDuration = config->SkillLevel >= 2;
            break;
        case ElementType::Bing:
            withDuration = config->SkillLevel == 3;
            break;
        case ElementType::Huo:
            withDuration = config->SkillLevel == 2;
            break;
        case ElementType::Tu:
            break;
        default:
            return;
    }
    if (config->SkillLevel < 1 || config->SkillLevel > 3) return;
    // The number of arguments has to suit the placeholders in the tier's text: the percentage for
    // all, the duration as a second one where withDuration is set.
    if (Text_SkillDes)
        Text_SkillDes->SetText(withDuration ? StringHelper::Fmt(description, c, duration)
                                            : StringHelper::Fmt(description, c));
}

std::string UISkillIntensifyController::SetMaterialIcon(const HeroSkill& heroSkill) {
    (void)heroSkill;  // every skill is paid in the same crystals
    return std::string(MorvHelper::Public) + CrystalIcon;
}

void UISkillIntensifyController::UpLoadElementData() {
    if (!_heroSkill || _heroSkill->HeroSkillConfig() == nullptr) return;
    auto* element = UIServices::Instance().GetOpenedWindow<UIElementController>(UiEnum::Panel_Element);
    if (element != nullptr) element->InitSkill(_heroSkill->HeroSkillConfig()->EleType);
}

void UISkillIntensifyController::OnClickBtn_Back() {
    UIServices::Instance().CloseWindow(UiEnum::Panel_SkillIntensify);
}

void UISkillIntensifyController::Toast(int text) const {
    UIServices::Instance().ShowToast(LanguageHelper::GetLanguage(text));
}

// Buys a single level. The checks run from the level cap to the existence of a price to the
// balances, and the price may be indexed only after IsPayable. A balance exactly equal to the
// price is enough.
void UISkillIntensifyController::OnClickBtn_UpLoad() {
    if (!_heroSkill) return;
    HeroSkill& skill = *_heroSkill;
    if (skill.HeroSkillSaveData().Level >= MaxLevel) return Toast(MaxLevelText);
    const auto cost = SkillUpgradeMoneyCategory::GetSkillUpGradeData(skill);
    // A level the cost table does not price for this skill cannot be paid: nothing is taken.
    if (!IsPayable(cost)) return Toast(NotEnoughText);
    if (Store().Gold.Value() < (*cost)[0] || Store().CrystalElement.Value() < (*cost)[1])
        return Toast(NotEnoughText);
    Pay((*cost)[0], (*cost)[1], skill.HeroSkillSaveData().Level + 1);
}

void UISkillIntensifyController::OnClickBtn_QuickUplLoad() {
    if (!_heroSkill) return;
    HeroSkill& skill = *_heroSkill;
    const int level = skill.HeroSkillSaveData().Level;
    if (level >= MaxLevel) return Toast(MaxLevelText);
    // Asks for each currency separately how far its balance reaches. In these results entry 1 is a
    // level, unlike in a cost, where entry 1 is the crystal price; IsPayable serves here just as a
    // test for two entries.
    const auto goldReach =
        SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(skill, Store().Gold.Value(), GoldKind);
    const auto crystalReach = SkillUpgradeMoneyCategory::GetSkillUpGradeAllMoney(
        skill, Store().CrystalElement.Value(), CrystalKind);
    if (!IsPayable(SkillUpgradeMoneyCategory::GetSkillUpGradeData(skill)) || !IsPayable(goldReach) ||
        !IsPayable(crystalReach))
        return Toast(NotEnoughText);
    // Both currencies are needed for every level, so the shorter reach decides. At level 7, with
    // gold reaching 12 and crystals 9, the target is 9.
    int target = std::min((*goldReach)[1], (*crystalReach)[1]);
    target = std::max(target, level);  // the quick upgrade never lowers a level
    // The price is worked out for the final target, after both limits, and is then compared with
    // the balances once more before Pay takes it.
    const int goldCost = SkillUpgradeMoneyCategory::Consume(skill, target, GoldKind);
    const int crystalCost = SkillUpgradeMoneyCategory::Consume(skill, target, CrystalKind);
    if (Store().Gold.Value() < goldCost || Store().CrystalElement.Value() < crystalCost)
        return Toast(NotEnoughText);
    Pay(goldCost, crystalCost, target);
}

// Expects _heroSkill to be set and the balances to be checked already; both button handlers do so.
// If the save lacks the skill or its config row is missing, nothing is taken and the screen is
// just repainted.
void UISkillIntensifyController::Pay(int gold, int crystals, int newLevel) {
    HeroSkill& skill = *_heroSkill;
    const HeroSkillConfig* config = skill.HeroSkillConfig();
    const int id = skill.HeroSkillSaveData().Id;
    if (SaveHolds(id) && config != nullptr) {
        auto& store = Store();
        store.UseGold(gold);
        store.UseCrystalElement(crystals);
        // Must be read before the level is overwritten: going from 7 to 9 gives 2, while
        // afterwards the difference would be 0.
        const int gained = newLevel - skill.HeroSkillSaveData().Level;
        skill.HeroSkillSaveData().Level = newLevel;
        // Saved after the new level is in place, so that the record written is the upgraded one.
        store.SaveHeroSkill();
        // A quick upgrade whose target equals the current level gains 0 and is not reported as an
        // upgrade.
        if (gained > 0) TrackCustom::TrackUpgradeSkill(id, ElementName(config->EleType), gained);
    }
    Refresh();
}

// Repaints this window first and then the element screen's cells, so both show the level and
// balances that Pay left.
void UISkillIntensifyController::Refresh() {
    if (_heroSkill) InitData(*_heroSkill);
    UpLoadElementData();
}

// A label that cannot be found is skipped without an error, so a wrong child name shows up merely
// as text that never changes.
void UISkillIntensifyController::SetChildText(const engine::Handle<engine::Container>& com, const char* child,
                                              const std::string& text) {
    if (auto* label = FindChildAs<engine::Label>(com.Get(), child)) label->SetText(text);
}

}  // namespace game
