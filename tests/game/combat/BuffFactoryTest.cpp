// The buff list: identities, same-kind replacement, the end test before each step, removal and lookup.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/combat/buffs/BuffBase.h"
#include "game/combat/buffs/BuffFactory.h"

using namespace game;

namespace {

/// What happened to the buffs of one test, in order: "add A", "step A", "end A" (with its end action:
/// "end A!"), "act A" for the end action itself.
using Journal = std::vector<std::string>;

/// A buff that ends once `Finished` is set; it writes what happens to it into a journal.
class Noted : public BuffBase {
public:
    Noted(Journal& journal, std::string name, bool finished = false)
        : BuffBase([&journal, name] { journal.push_back("add " + name); }, nullptr,
                   [&journal, name] { journal.push_back("act " + name); }),
          Finished(finished),
          _journal(journal),
          _name(std::move(name)) {}

    bool Finished = false;
    std::function<void()> OnStep;

    void OnBuffEnd(bool isEndAct) override {
        _journal.push_back("end " + _name + (isEndAct ? "!" : ""));
        BuffBase::OnBuffEnd(isEndAct);
    }
    void UpdateBuff(float) override {
        _journal.push_back("step " + _name);
        if (OnStep) OnStep();
    }
    bool IsEnd() override { return Finished; }

protected:
    Journal& _journal;
    std::string _name;
};

/// A single buff: equal to any listed buff of the same kind with the same key.
class Keyed final : public Noted, public SingleBuff {
public:
    Keyed(Journal& journal, std::string name, int key) : Noted(journal, std::move(name)), Key(key) {}
    int Key;
    int Asked = 0;
    bool IsSame(BuffBase& other) override {
        ++Asked;
        auto* keyed = dynamic_cast<Keyed*>(&other);
        return keyed != nullptr && keyed->Key == Key;
    }
    void IfSameDo(BuffBase&) override { _journal.push_back("takes over"); }
};

/// Made with the plain constructor, as the tint is.
class Plain final : public BuffBase {
public:
    bool IsEnd() override { return false; }
};

std::shared_ptr<BuffFactory> List() {
    return std::make_shared<BuffFactory>(nullptr);
}

TEST(BuffFactory, IdentitiesRiseAcrossListsAndThePlainFormHasNone) {
    Journal journal;
    auto a = std::make_shared<Noted>(journal, "A");
    auto b = std::make_shared<Noted>(journal, "B");
    EXPECT_EQ(b->BuffId, a->BuffId + 1);
    EXPECT_EQ(std::make_shared<Plain>()->BuffId, 0);
    auto one = List(), other = List();
    EXPECT_EQ(one->AddBuff(a), a->BuffId);
    EXPECT_EQ(other->AddBuff(b), b->BuffId);
    EXPECT_EQ(BuffBase::GenerateBuffId(), b->BuffId + 1);
}

TEST(BuffFactory, AnEqualSingleBuffIsReplacedQuietlyAndTheNewOneGoesLast) {
    Journal journal;
    auto list = List();
    list->AddBuff(std::make_shared<Keyed>(journal, "A", 1));
    list->AddBuff(std::make_shared<Noted>(journal, "B"));
    list->AddBuff(std::make_shared<Keyed>(journal, "C", 2));
    auto d = std::make_shared<Keyed>(journal, "D", 1);
    journal.clear();
    list->AddBuff(d);
    EXPECT_EQ(journal, (Journal{"takes over", "end A", "add D"}));
    EXPECT_EQ(d->Asked, 1);  // the walk stops at the first match
    ASSERT_EQ(list->Count(), 3u);
    EXPECT_EQ(list->At(2), d);

    journal.clear();
    list->AddBuff(std::make_shared<Keyed>(journal, "E", 3));  // equal to none: asked of all
    EXPECT_EQ(journal, (Journal{"add E"}));
    EXPECT_EQ(list->Count(), 4u);
}

TEST(BuffFactory, TheEndTestComesBeforeEachStep) {
    Journal journal;
    auto list = List();
    list->AddBuff(std::make_shared<Noted>(journal, "A"));
    list->AddBuff(std::make_shared<Noted>(journal, "B", true));  // over already when added
    list->AddBuff(std::make_shared<Noted>(journal, "C"));
    EXPECT_EQ(journal, (Journal{"add A", "add B", "add C"}));
    journal.clear();
    list->Update(0.1f);
    EXPECT_EQ(journal, (Journal{"step A", "end B!", "act B", "step C"}));
    EXPECT_EQ(list->Count(), 2u);
}

/// A buff that is over at once and whose end action is given.
class Ending final : public BuffBase {
public:
    explicit Ending(std::function<void()> end) : BuffBase(nullptr, nullptr, std::move(end)) {}
    bool IsEnd() override { return true; }
};

TEST(BuffFactory, BuffsAddedOrRemovedDuringAPassAreSeenInThatPass) {
    Journal journal;
    auto list = List();
    list->AddBuff(std::make_shared<Noted>(journal, "A", true));
    auto c = std::make_shared<Noted>(journal, "C");
    c->OnStep = [&] { list->RemoveBuff(c->BuffId, false); };  // a step that removes its own buff
    list->AddBuff(c);
    list->AddBuff(std::make_shared<Noted>(journal, "D"));
    // A finished timer whose end action starts the next one.
    auto follow = std::make_shared<Noted>(journal, "F");
    list->AddBuff(std::make_shared<Ending>([&] { list->AddBuff(follow); }));
    journal.clear();
    list->Update(0.1f);
    EXPECT_EQ(journal, (Journal{"end A!", "act A", "step C", "end C", "step D", "add F", "step F"}));
    ASSERT_EQ(list->Count(), 2u);
    EXPECT_EQ(list->At(1), follow);
}

TEST(BuffFactory, RemovingAndLookingUp) {
    Journal journal;
    auto list = List();
    auto a = std::make_shared<Noted>(journal, "A");
    auto k = std::make_shared<Keyed>(journal, "K", 1);
    list->AddBuff(a);
    list->AddBuff(k);
    journal.clear();
    list->RemoveBuff(-7, true);  // no buff has it
    EXPECT_EQ(list->Count(), 2u);
    EXPECT_EQ(list->GetBuff<Noted>(), a);  // the exact kind only: a Keyed is not a Noted here
    EXPECT_EQ(list->GetBuff<Keyed>(), k);
    EXPECT_EQ(list->GetBuff<Plain>(), nullptr);
    EXPECT_EQ(list->GetBuff<Keyed>(a->BuffId), nullptr);  // found, but of another kind
    EXPECT_EQ(list->GetBuff<Noted>(k->BuffId), k);
    EXPECT_FALSE(list->IsHaveBuff());

    list->RemoveBuff(*k, true);
    list->RemoveBuff(a->BuffId, false);
    EXPECT_EQ(journal, (Journal{"end K!", "act K", "end A"}));
    EXPECT_EQ(list->Count(), 0u);

    // Each action runs at most once, whatever ends the buff again.
    k->OnBuffEnd(true);
    k->OnBuffAdd(true);
    EXPECT_EQ(journal.back(), "end K!");
}

TEST(BuffFactory, ClearingEndsEveryBuffWithoutItsEndAction) {
    Journal journal;
    auto list = List();
    list->AddBuff(std::make_shared<Noted>(journal, "A"));
    list->AddBuff(std::make_shared<Noted>(journal, "B"));
    journal.clear();
    list->Clear();
    EXPECT_EQ(journal, (Journal{"end A", "end B"}));
    EXPECT_EQ(list->Count(), 0u);
}

}  // namespace
