#include "engine/core/GameObject.h"
#include "tests/engine/behavior/TestTasks.h"

using namespace behaviortest;
using engine::BehaviorTree;
using engine::BehaviorTreeHost;
using engine::GameObject;
using engine::Runtime;
using engine::TaskStatus;

namespace {

const char* const Walker = R"({"variables": {"Speed": {"type": "float", "value": 1}},
    "root": {"class": "Probe", "Id": "walk", "RunFor": 4}})";

}  // namespace

TEST_F(TreeTest, PooledInstancesAreIndependentCopies) {
    engine::TreePool pool(Asset(Walker, "Walker"));
    pool.Warm(2);
    ASSERT_EQ(pool.Count(), 2u);
    std::shared_ptr<BehaviorTree> a = pool.Take(), b = pool.Take();
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(a->Name(), "Walker");
    a->Variables().Set("Speed", 9.0f);
    a->Enable();
    Frames(2);
    EXPECT_EQ(b->Variables().Get<float>("Speed"), 1.0f);
    EXPECT_NE(a->FindTask<Probe>("Probe"), b->FindTask<Probe>("Probe"));
    EXPECT_EQ(a->FindTask<Probe>("Probe")->Updates, 2);
    EXPECT_EQ(b->FindTask<Probe>("Probe")->Updates, 0);

    // An empty pool still answers, with a fresh copy.
    std::shared_ptr<BehaviorTree> c = pool.Take();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, a);

    // A returned tree is paused, stopped and reset, and is the next one handed out.
    pool.Return(a);
    pool.Return(a);
    EXPECT_EQ(pool.Count(), 1u) << "returning twice does not add it twice";
    EXPECT_FALSE(a->Enabled());
    EXPECT_EQ(a->Status(), TaskStatus::Inactive);
    EXPECT_EQ(a->Variables().Get<float>("Speed"), 1.0f);
    EXPECT_EQ(Journal().back(), "walk.end");
    EXPECT_EQ(pool.Take(), a);
}

TEST_F(TreeTest, DisablingPausesAndKeepsState) {
    GameObject& role = Runtime::Get().CreateObject("Role");
    auto& host = role.AddComponent<BehaviorTreeHost>();
    host.SetTree(Make(Walker));
    EXPECT_EQ(host.Tree()->Owner().Get(), &role);
    Frames(2);
    EXPECT_EQ(Joined(), "walk.awake walk.start walk.update walk.update");

    host.SetEnabled(false);
    Frames(3);
    role.SetActive(true);
    host.SetEnabled(true);
    role.SetActive(false);
    Frames(3);
    EXPECT_EQ(host.Tree()->FindTask<Probe>("Probe")->Updates, 2) << "paused while either is off";
    EXPECT_EQ(host.Tree()->Status(), TaskStatus::Running);

    role.SetActive(true);
    Journal().clear();
    Frames(3);
    // It resumes in the middle of the task: no second start, and the task ends on its fifth update.
    EXPECT_EQ(Joined(), "walk.update walk.update walk.update walk.end");
}

TEST_F(TreeTest, ATreeStopsWhenItsOwnerDies) {
    GameObject& role = Runtime::Get().CreateObject("Role");
    auto tree = Make(Walker);
    tree->SetOwner(engine::Handle<GameObject>(role));
    tree->Enable();
    Frames(1);
    GameObject::Destroy(role);
    Frames(2);
    EXPECT_FALSE(tree->Enabled());
    // The object goes at the end of the frame it was destroyed in, after that frame's tick.
    EXPECT_EQ(tree->FindTask<Probe>("Probe")->Updates, 2);
}

namespace {

/// A role whose tree kills and recycles it from inside one of its own tasks.
struct DyingRole {
    engine::TreePool* Pool = nullptr;
    GameObject* Object = nullptr;

    void Recycle() {
        auto& host = *Object->GetComponent<BehaviorTreeHost>();
        std::shared_ptr<BehaviorTree> tree = host.ReleaseTree();
        if (Pool != nullptr) Pool->Return(tree);
        GameObject::Destroy(*Object);
    }
};

const char* const DyingTree = R"({"variables": {"Hp": {"type": "int", "value": 5}},
    "root": {"class": "Sequence", "children": [
        {"class": "Recycle"}, {"class": "Probe", "Id": "after"}]}})";

}  // namespace

TEST_F(TreeTest, ATaskMayReturnItsOwnTreeToThePoolMidTick) {
    engine::TreePool pool(Asset(DyingTree, "Dying"));
    pool.Warm(1);
    GameObject& object = Runtime::Get().CreateObject("Role");
    object.AddComponent<BehaviorTreeHost>().SetTree(pool.Take());
    std::weak_ptr<BehaviorTree> tree = object.GetComponent<BehaviorTreeHost>()->Tree();
    tree.lock()->Variables().Set("Hp", 1);
    DyingRole role{&pool, &object};
    std::shared_ptr<BehaviorTree> takenDuringTick;
    Recycle::Hook() = [&](BehaviorTree& self) {
        role.Recycle();
        EXPECT_TRUE(self.Ticking());
        takenDuringTick = pool.Take();
    };
    Frames(1);
    // Its own task ran to its end; nothing after it started, and the reset waited for the tick.
    EXPECT_EQ(Joined(), "after.awake recycle.update recycle.returned recycle.end");
    EXPECT_NE(takenDuringTick, tree.lock()) << "a tree still in its tick is not handed out";
    ASSERT_EQ(pool.Count(), 1u);
    std::shared_ptr<BehaviorTree> back = pool.Take();
    EXPECT_EQ(back, tree.lock());
    EXPECT_FALSE(back->Enabled());
    EXPECT_FALSE(back->Owner());
    EXPECT_EQ(back->Status(), TaskStatus::Inactive);
    EXPECT_EQ(back->Variables().Get<int>("Hp"), 5);
}

TEST_F(TreeTest, ATaskMayDropTheLastHoldOfItsOwnTree) {
    GameObject& object = Runtime::Get().CreateObject("Role");
    object.AddComponent<BehaviorTreeHost>().SetTree(Asset(DyingTree)->Instantiate());
    std::weak_ptr<BehaviorTree> tree = object.GetComponent<BehaviorTreeHost>()->Tree();
    DyingRole role{nullptr, &object};
    Recycle::Hook() = [&](BehaviorTree&) { role.Recycle(); };
    Frames(1);
    EXPECT_TRUE(tree.expired()) << "freed once its tick returned";
    EXPECT_EQ(Joined(), "after.awake recycle.update recycle.returned recycle.end");
    Frames(1);
}
