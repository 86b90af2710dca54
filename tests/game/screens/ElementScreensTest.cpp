// The element tab's three windows on the real content after a real start-up: the skill-upgrade pop-up's
// prices and what it takes, the turntable's steps and cells, and the combination rules' rings and texts.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Root.h"
#include "game/battle/HeroSkillServices.h"
#include "game/battle/PlayerDataServices.h"
#include "game/combat/HeroSkill.h"
#include "game/config/ConfigService.h"
#include "game/config/LanguageHelper.h"
#include "game/config/SkillTables.h"
#include "game/config/SkillUpgradeMoney.h"
#include "game/frame/StringHelper.h"
#include "game/platform/analytics/OutsideServices.h"
#include "game/screens/UIInfoMainController.h"
#include "game/screens/element/ElelmentCom.h"
#include "game/screens/element/SkillCom.h"
#include "game/screens/element/UIElementController.h"
#include "game/screens/element/UISkillCombRuleController.h"
#include "game/screens/element/UISkillIntensifyController.h"
#include "game/ui/ToastLayer.h"
#include "game/ui/UIServices.h"
#include "tests/game/start/StartFixture.h"

using namespace game;

namespace {

// Starts the whole game, waits for the home screen and opens the element tab, so the tests work on
// real tables and windows. UIServices hands out the window pointer kept in Element, and
// OpenElement fetches it again after a reopening.
class ElementScreens : public starttest::StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        Start();
        ASSERT_TRUE(RunUntil(Home)) << Problems;
        Seconds(1);
        OpenElement();
    }
    // Goes through the info bar's button as a player would. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void OpenElement() {
        auto* bar = UIServices::Instance().GetWindow<UIInfoMainController>(UiEnum::Panel_InfoMain);
        ASSERT_NE(bar, nullptr);
        bar->OnClickBtn_3();
        Element = UIServices::Instance().GetWindow<UIElementController>(UiEnum::Panel_Element);
        ASSERT_NE(Element, nullptr);
        ASSERT_TRUE(UIServices::Instance().IsWindowOpen(UiEnum::Panel_Element));
    }
    /// The pop-up opened on the element screen's cell `index`, showing `skill` (owned in the save).
    UISkillIntensifyController& OpenUpgrade(int skillId, int level, int index = 0) {
        auto& store = PlayerDataServices::Instance();
        // The skill must be unlocked first, because the next line looks up its record in the save
        // with At. The level is then written straight into the record, without paying for it.
        HeroSkillServices::Instance().UnlockNewSkill(skillId, 0);
        store.HeroSkillSaveDatas.Get().At(skillId).Level = level;
        store.SaveHeroSkill();
        SkillCom* cell = Element->Cell(index);
        // Pointing the cell at the skill lets the pop-up open for one that the screen would not
        // show there itself, such as the unpriced piece.
        cell->InitData(HeroSkillServices::Instance().GetSkill(skillId));
        Element->OpenIntensifyPanel(*cell);
        Seconds(0.5);
        auto* pop =
            UIServices::Instance().GetWindow<UISkillIntensifyController>(UiEnum::Panel_SkillIntensify);
        EXPECT_NE(pop, nullptr);
        return *pop;
    }
    static void SetBalances(double gold, int crystals) {
        auto& store = PlayerDataServices::Instance();
        store.Gold.SetValue(gold);
        store.CrystalElement.SetValue(crystals);
    }
    static int Level(int skillId) {
        return PlayerDataServices::Instance().HeroSkillSaveDatas.Get().At(skillId).Level;
    }
    /// [gold, crystals] of one level of an element skill from `level`, read from the cost table itself.
    static std::vector<int> Cost(int element, int level) {
        // The row is keyed by the level the upgrade starts from, so Cost(element, 1) is the price
        // of going from 1 to 2. Element, ElementMoney and ElementMaterial are parallel lists, and
        // the position found in the first picks from the other two. An element missing from the
        // row gives a position past the end, where at() throws.
        const auto* row = ConfigService::sharedInstance().Get<SkillUpgradeMoney>(level);
        const auto at = std::find(row->Element.begin(), row->Element.end(), element) - row->Element.begin();
        return {row->ElementMoney.at(static_cast<size_t>(at)),
                row->ElementMaterial.at(static_cast<size_t>(at))};
    }
    // Counts the logged calls that carry "UpgradeSkill", each once however often the word occurs
    // in its arguments. The log also holds earlier calls, so the tests compare the count with one
    // taken before the press.
    static int UpgradeEvents() {
        int count = 0;
        for (const auto& call : ServiceCallLog::Instance().Calls())
            count += std::count(call.Arguments.begin(), call.Arguments.end(), "UpgradeSkill") > 0;
        return count;
    }
    // Material 0 is gold and any other value crystals. Text() keeps the colour markup, which the
    // tests need in order to see the red.
    static std::string Shown(UISkillIntensifyController& pop, int material) {
        auto& com = material == 0 ? pop.Com_MaterialNeed0 : pop.Com_MaterialNeed1;
        return com->FindDeep("Text_Proportion")->As<engine::Label>()->Text();
    }
    // The newest toast is the last of those still playing; an empty string means that none is.
    static std::string LastToast() {
        auto& layer = ToastLayer::Instance();
        if (layer.Playing() == 0) return "";
        auto* text = layer.ChildAt(layer.Playing() - 1).As<engine::Container>()->FindDeep("Text_Toast");
        return text != nullptr ? text->PlainText() : "";
    }

    UIElementController* Element = nullptr;
};

TEST_F(ElementScreens, OneUpgradeTakesExactlyThePriceShownAndABalanceEqualToItShowsRed) {
    const int earth = static_cast<int>(ElementType::Tu);
    const std::vector<int> cost = Cost(earth, 1);
    // Both balances equal the price exactly. The text reads balance / price with the balance in
    // red, yet the upgrade goes through and leaves 0 of each.
    SetBalances(cost[0], cost[1]);
    UISkillIntensifyController& pop = OpenUpgrade(earth, 1);
    EXPECT_EQ(Shown(pop, 0),
              "[color=#DA4445]" + std::to_string(cost[0]) + "[/color]  /  " + std::to_string(cost[0]));
    EXPECT_EQ(Shown(pop, 1),
              "[color=#DA4445]" + std::to_string(cost[1]) + "[/color]  /  " + std::to_string(cost[1]));
    const int events = UpgradeEvents();
    pop.OnClickBtn_UpLoad();
    EXPECT_EQ(Level(earth), 2);
    EXPECT_EQ(PlayerDataServices::Instance().Gold.Value(), 0);
    EXPECT_EQ(PlayerDataServices::Instance().CrystalElement.Value(), 0);
    EXPECT_EQ(UpgradeEvents(), events + 1);
    EXPECT_EQ(pop.Com_UpLoadLeft->FindDeep("Text_SkillLevel")->PlainText(), "2");
    EXPECT_EQ(Element->Cell(0)->Text_StrengthLevel->Text(), "2") << "the element screen shows it at once";

    // One gold short of the next level: a toast and nothing else.
    const std::vector<int> next = Cost(earth, 2);
    // Crystals suffice here and gold is short by one, so the refusal can only come from the gold,
    // and neither balance may be touched.
    SetBalances(next[0] - 1, next[1]);
    pop.OnClickBtn_UpLoad();
    EXPECT_EQ(Level(earth), 2);
    EXPECT_EQ(PlayerDataServices::Instance().Gold.Value(), next[0] - 1);
    EXPECT_EQ(LastToast(), LanguageHelper::GetLanguage(UISkillIntensifyController::NotEnoughText));
    pop.OnClickBtn_Back();
    Seconds(0.5);
    EXPECT_EQ(Element->Cell(0)->Text_StrengthLevel->Text(), "2");
}

TEST_F(ElementScreens, QuickUpgradeClimbsAsFarAsTheShorterBalancePays) {
    const int fire = static_cast<int>(ElementType::Huo);
    // Adds up the price of `levels` upgrades starting at `from`, with kind 0 for gold and 1 for
    // crystals. For example, sum(1, 3, 0) is the gold for 1 to 2, 2 to 3 and 3 to 4.
    auto sum = [&](int from, int levels, int kind) {
        int total = 0;
        for (int l = from; l < from + levels; ++l)
            total += Cost(fire, l)[static_cast<size_t>(kind)];
        return total;
    };
    struct Case {
        int From;
        double Gold;
        int Crystals;
        int Reached;
        const char* Why;
    };
    // The quick upgrade wants a balance above the total, where the single one accepts an equal
    // balance. That is why the first case adds 1 to its sums: three levels of crystals plus 1 lift
    // level 1 to 4. In the second case gold for exactly four levels pays for three, which also
    // ends at 4.
    const Case cases[] = {
        {1, sum(1, 5, 0) + 1.0, sum(1, 3, 1) + 1, 4, "five levels of gold, three of crystals: three levels"},
        {1, static_cast<double>(sum(1, 4, 0)), 100000, 4, "a budget of exactly four levels reaches three"},
        {7, 0, 100000, 7, "no gold pays nothing"},
        {99, 1e9, 100000, 100, "ample balances stop at the top level"},
    };
    for (const Case& c : cases) {
        SetBalances(c.Gold, c.Crystals);
        UISkillIntensifyController& pop = OpenUpgrade(fire, c.From);
        const int events = UpgradeEvents();
        pop.OnClickBtn_QuickUplLoad();
        EXPECT_EQ(Level(fire), c.Reached) << c.Why;
        const int gained = c.Reached - c.From;
        EXPECT_EQ(PlayerDataServices::Instance().Gold.Value(), c.Gold - (gained ? sum(c.From, gained, 0) : 0))
            << c.Why;
        EXPECT_EQ(PlayerDataServices::Instance().CrystalElement.Value(),
                  c.Crystals - (gained ? sum(c.From, gained, 1) : 0))
            << c.Why;
        // A quick upgrade reports each level it gains, not each press: from 1 to 4 there are three
        // events, and none when nothing was bought.
        EXPECT_EQ(UpgradeEvents(), events + gained) << c.Why;
        // The pop-up is closed before the next round, so each case opens it anew with its own
        // level and balances.
        pop.OnClickBtn_Back();
        Seconds(0.5);
    }
    // At the top level both buttons only say so.
    UISkillIntensifyController& pop = OpenUpgrade(fire, 100);
    pop.OnClickBtn_QuickUplLoad();
    EXPECT_EQ(LastToast(), LanguageHelper::GetLanguage(UISkillIntensifyController::MaxLevelText));
    pop.OnClickBtn_UpLoad();
    EXPECT_EQ(Level(fire), 100);
}

TEST_F(ElementScreens, ASkillTheCostTableDoesNotPriceToastsAndChangesNothing) {
    // The ice road's piece is owned here but has no column in the cost table.
    const int piece = 100221;
    // The balances are ample, so a refusal here comes from the missing price and not from a lack
    // of money, although the toast is the same one.
    SetBalances(1e6, 10000);
    UISkillIntensifyController& pop = OpenUpgrade(piece, 3);
    EXPECT_EQ(Shown(pop, 0), "") << "no price to show";
    // Both buttons run through the same checks by member pointer, since each has to cope with the
    // missing price on its own.
    for (auto press : {&UISkillIntensifyController::OnClickBtn_UpLoad,
                       &UISkillIntensifyController::OnClickBtn_QuickUplLoad}) {
        (pop.*press)();
        EXPECT_EQ(Level(piece), 3);
        EXPECT_EQ(PlayerDataServices::Instance().Gold.Value(), 1e6);
        EXPECT_EQ(PlayerDataServices::Instance().CrystalElement.Value(), 10000);
        EXPECT_EQ(LastToast(), LanguageHelper::GetLanguage(UISkillIntensifyController::NotEnoughText));
    }
}

TEST_F(ElementScreens, TouchingABallTurnsTheRingInSteps) {
    ASSERT_NE(Element->Ring(), nullptr) << Problems;
    // The driver's places over the turntable are where the markers are drawn.
    auto* touch = Element->touchView->As<engine::Container>();
    // The widgets are named from Place1, while HitPlace counts from 0 and gives -1 where there is
    // no ball.
    for (int k = 0; k < 5; ++k) {
        engine::Widget* place = touch->FindDeep("Place" + std::to_string(k + 1));
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(Element->HitPlace(place->LocalToRoot(place->Size() * 0.5f)), k);
    }
    EXPECT_EQ(Element->HitPlace(touch->LocalToRoot(touch->Size() * 0.5f)), -1) << "the middle holds no ball";

    // Gives the centre of a place in root coordinates, the form in which HitPlace and ElementClick
    // take a touch.
    auto place = [&](int k) {
        engine::Widget* spot = touch->FindDeep("Place" + std::to_string(k + 1));
        return spot->LocalToRoot(spot->Size() * 0.5f);
    };
    // The ring takes the shorter way round. Place 3 is two steps of 72 from the front in that
    // direction, hence 144. The turn is still running after 0.25 seconds and has ended by 0.75.
    Element->ElementClick(place(3));
    Seconds(0.25);
    EXPECT_TRUE(Element->IsTurning());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Element->RingTurn(), 144);
    // The list starts with the element at the front and follows the ring, so the touched Tu comes
    // first and those behind it wrap round.
    const std::vector<ElementType> order{ElementType::Tu, ElementType::Feng, ElementType::Lei,
                                         ElementType::Bing, ElementType::Huo};
    EXPECT_EQ(Element->ElementTypes(), order);
    EXPECT_EQ(
        Element->Cell(0)->Text_SkillName->Text(),
        LanguageHelper::GetLanguage(HeroSkillServices::Instance().GetElementData(ElementType::Tu)->Name));
    // The earth ball now stands on the front marker, upright as it was.
    engine::Transform& ring = Element->Ring()->GetTransform();
    engine::Transform* front = Element->Table()->GetTransform().FindDeep("Element1");
    engine::Transform* earth = ring.FindDeep("BallTu");
    ASSERT_NE(earth, nullptr);
    EXPECT_LT(glm::length(earth->Position() - front->Position()), 0.5f);
    // The ball's rotation must match the table's: the ring has turned by 144, and the ball must
    // not tilt with it.
    EXPECT_LT(glm::length(glm::eulerAngles(earth->Rotation()) -
                          glm::eulerAngles(Element->Table()->GetTransform().Rotation())),
              1e-3f);

    // The front ball turns nothing; after closing and reopening a touch still turns once.
    Element->ElementClick(place(0));
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Element->RingTurn(), 144);
    // Leaves the tab through another button of the info bar, so that the ring's state has to
    // survive a real closing and reopening.
    UIServices::Instance().GetWindow<UIInfoMainController>(UiEnum::Panel_InfoMain)->OnClickBtn_2();
    Seconds(0.2);
    EXPECT_EQ(engine::GlobalShaderValues::Instance().MaximumLod(), 100) << "the shader cap outlives the screen";
    OpenElement();
    EXPECT_EQ(Element->ElementTypes(), order) << "the front element stays";
    // This touch is raised on the widget's own click event, unlike the direct calls above, so it
    // also tests that the reopened screen is still listening. Place 1 lies one step the other way,
    // which gives 144 - 72 = 72 and brings Feng to the front.
    engine::UiEvent touchEvent;
    touchEvent.Position = place(1);
    Element->touchView->OnClick.Raise(touchEvent);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Element->RingTurn(), 144 - 72);
    EXPECT_EQ(Element->ElementTypes()[0], ElementType::Feng);
}

TEST_F(ElementScreens, ALockedPassiveHintsItsLevelAndOpensAfterTheElementGetsThere) {
    SkillCom* passive = Element->Cell(4);
    ASSERT_NE(passive, nullptr);
    EXPECT_TRUE(passive->Grayed());
    EXPECT_EQ(passive->isUnLock->SelectedIndex(), SkillCom::LockedPage);
    // UnlockValue is the level that opens this passive, and the hint prints it into its text.
    const HeroSkillConfig* row = HeroSkillConfigCategory::GetSkill(200121);
    EXPECT_EQ(passive->FindDeep("TextTip")->PlainText(),
              StringHelper::Fmt(LanguageHelper::GetLanguage(UIElementController::PassiveUnlockHint),
                                row->UnlockValue));
    auto& store = PlayerDataServices::Instance();
    // The level is set to exactly UnlockValue, because reaching it is enough. Writing the save
    // does not redraw the cells by itself in this test, so InitSkill is called to read the new
    // state.
    store.HeroSkillSaveDatas.Get().At(1001).Level = row->UnlockValue;
    store.SaveHeroSkill();
    Element->InitSkill(ElementType::Lei);
    EXPECT_FALSE(passive->Grayed());
    EXPECT_EQ(passive->isUnLock->SelectedIndex(), SkillCom::UnlockedPage);
    EXPECT_EQ(Element->unLockState->SelectedIndex(), 1) << "the element and its first passive";
}

// Continues from the open element tab into the combination rules, which replace it on screen. Each
// test therefore starts with both rings unturned and Lei and Feng at their fronts.
class CombinationRules : public ElementScreens {
protected:
    void SetUp() override {
        ElementScreens::SetUp();
        Element->OnClickBtn_SkillCombine();
        Seconds(0.2);
        Rules = UIServices::Instance().GetWindow<UISkillCombRuleController>(UiEnum::Panel_SkillCombRule);
        ASSERT_NE(Rules, nullptr);
    }
    std::string Gain() const { return Rules->Text_Gain->Text(); }
    // Looks the pair up in the table in either order, since a row lists its two elements only one
    // way round. A pair without a row gives an empty string.
    static std::string GainOf(ElementType a, ElementType b) {
        for (const auto* row : ConfigService::sharedInstance().GetAll<ElementMergeConfig>())
            if ((row->Element[0] == static_cast<int>(a) && row->Element[1] == static_cast<int>(b)) ||
                (row->Element[1] == static_cast<int>(a) && row->Element[0] == static_cast<int>(b)))
                return LanguageHelper::GetLanguage(row->Effect);
        return "";
    }
    UISkillCombRuleController* Rules = nullptr;
};

TEST_F(CombinationRules, RingsTurnInStepsAndThePairAtTheirFrontsIsShown) {
    EXPECT_FALSE(UIServices::Instance().IsWindowOpen(UiEnum::Panel_Element));
    EXPECT_EQ(Gain(), GainOf(ElementType::Lei, ElementType::Feng));
    // The first argument picks the outer ring (true) or the inner one (false). The second is the
    // item's starting place and keeps naming the same item after the ring has turned.
    ElelmentCom* fire = Rules->Item(true, 2);
    fire->ElementClick();
    Seconds(0.2);
    // Touches while the ring turns are ignored, so it comes to rest on a place.
    Rules->Item(true, 4)->ElementClick();
    Rules->Item(true, 1)->ElementClick();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Rules->Com_OutElement->Rotation(), 144);
    // Entry k is the item now standing at place k. With item 2 at the front, the list runs 2, 3, 4
    // and wraps to 0, 1.
    EXPECT_EQ(ElelmentCom::listOutIndex, (std::vector<int>{2, 3, 4, 0, 1}));
    EXPECT_EQ(Gain(), GainOf(ElementType::Huo, ElementType::Feng));
    EXPECT_FLOAT_EQ(fire->Rotation(), -144) << "icons stay upright";
    // The item now at place 4 turns the ring back by 72.
    Rules->Item(true, 1)->ElementClick();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Rules->Com_OutElement->Rotation(), 72);
    EXPECT_EQ(ElelmentCom::listOutIndex, (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(Gain(), GainOf(ElementType::Bing, ElementType::Feng));
    // An item at place 3 is nearer the other way round, so the ring turns by -144, while the item
    // at place 2 gave +144 above.
    Rules->Item(false, 3)->ElementClick();  // ice, fourth on the inner ring
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Rules->Com_InnerElement->Rotation(), -144);
    EXPECT_EQ(Gain(), GainOf(ElementType::Bing, ElementType::Feng))
        << "ice with ice has no row: the last pair stays";
}

TEST_F(CombinationRules, AnEffectWithoutANameShowsNoDescriptionAndHidingStartsOver) {
    // A hand-made row with two effects, of which the second has 0 for both text ids. Its name and
    // description must both fall back to the NoDescriptionText, while the first effect shows its
    // own name.
    ElementMergeConfig row;
    row.Element = {1001, 1002};
    row.Effect = 5006010;
    row.Des1 = {5006011, 0};
    row.Des2 = {5006012, 0};
    Rules->SetCombineInfo(row);
    ASSERT_EQ(Rules->List_CombineEffect->NumItems(), 2);
    auto text = [&](int item, const char* name) {
        return Rules->List_CombineEffect->ItemAt(item)->As<engine::Container>()->FindDeep(name)->PlainText();
    };
    EXPECT_EQ(text(0, "Text_Comb"), LanguageHelper::GetLanguage(5006011));
    EXPECT_EQ(text(1, "Text_Comb"),
              LanguageHelper::GetLanguage(UISkillCombRuleController::NoDescriptionText));
    EXPECT_EQ(text(1, "Text_Des"), LanguageHelper::GetLanguage(UISkillCombRuleController::NoDescriptionText));

    // Both rings are turned away from their start, so the zero angles, the index list and the
    // first pair checked after going back can only come from a reset.
    Rules->Item(true, 3)->ElementClick();
    Rules->Item(false, 1)->ElementClick();
    Seconds(0.6);
    Rules->OnClickBtn_Back();
    Seconds(0.2);
    EXPECT_TRUE(UIServices::Instance().IsWindowOpen(UiEnum::Panel_Element));
    EXPECT_FLOAT_EQ(Rules->Com_OutElement->Rotation(), 0);
    EXPECT_FLOAT_EQ(Rules->Com_InnerElement->Rotation(), 0);
    EXPECT_EQ(ElelmentCom::listInnerIndex, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Gain(), GainOf(ElementType::Lei, ElementType::Feng));
    // Reopened, the first touch turns by its item's first place.
    Element->OnClickBtn_SkillCombine();
    Seconds(0.2);
    // Item 1 is one step away again, so the turn is +72. Had the order {3, 4, 0, 1, 2} from the
    // earlier turn been kept, item 1 would stand at place 3 and the ring would turn by -144.
    Rules->Item(true, 1)->ElementClick();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Rules->Com_OutElement->Rotation(), 72);
}

}  // namespace
