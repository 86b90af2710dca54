#include "tests/engine/behavior/TestTasks.h"

using namespace behaviortest;
using engine::TaskStatus;

namespace {

/// A guard branch (alarm) of higher priority than a patrol that runs for ever.
std::string GuardTree(const std::string& abort) {
    return R"({"variables": {"Alarm": {"type": "bool"}},
        "root": {"class": "Selector", "children": [
            {"class": "Sequence", "abort": ")" +
           abort + R"(", "children": [
                {"class": "Flag", "Id": "alarm", "Value": "Alarm"},
                {"class": "Probe", "Id": "flee", "Result": "running"}]},
            {"class": "Probe", "Id": "patrol", "Result": "running"}]}})";
}

}  // namespace

TEST_F(TreeTest, LowerPriorityAbortInterruptsTheRunningBranch) {
    struct Case {
        const char* Abort;
        bool Interrupts;
    };
    for (const Case& c :
         {Case{"none", false}, Case{"self", false}, Case{"lowerPriority", true}, Case{"both", true}}) {
        SCOPED_TRACE(c.Abort);
        Journal().clear();
        auto tree = Make(GuardTree(c.Abort));
        tree->Enable();
        Frames(2);
        ASSERT_EQ(tree->FindTask<Probe>("Probe")->Id, "flee");
        tree->Variables().Set("Alarm", true);
        Journal().clear();
        Frames(1);
        if (c.Interrupts) {
            // The changed answer is used as it is: the conditional is asked once, not again on restart.
            EXPECT_EQ(Joined(), "alarm.check patrol.abort patrol.end flee.start flee.update");
        } else {
            EXPECT_EQ(Joined(), "patrol.update") << "only the alarm's own branch could be aborted";
        }
        EXPECT_EQ(tree->Status(), TaskStatus::Running);
    }
}

TEST_F(TreeTest, LowerPriorityAbortWatchesOnlyWhatTheLastRunReached) {
    // The guard needs two flags; while the first is false the second is never asked, so its answer
    // from an older run must not start an abort.
    auto tree = Make(R"({"variables": {"A": {"type": "bool", "value": true}, "B": {"type": "bool"}},
        "root": {"class": "Selector", "children": [
            {"class": "Sequence", "abort": "lowerPriority", "children": [
                {"class": "Flag", "Id": "a", "Value": "A"}, {"class": "Flag", "Id": "b", "Value": "B"},
                {"class": "Probe", "Id": "guard", "Result": "running"}]},
            {"class": "Probe", "Id": "idle", "Result": "running"}]}})");
    tree->Enable();
    Frames(1);  // a true, b false: idle runs
    tree->Variables().Set("A", false);
    Frames(1);  // a changed: idle restarts, and now only a is watched
    tree->Variables().Set("B", true);
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Joined(), "a.check idle.update");
    tree->Variables().Set("A", true);
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Joined(), "a.check idle.abort idle.end b.check guard.start guard.update");
}

TEST_F(TreeTest, SelfAbortReconsidersTheRunningComposite) {
    auto tree = Make(R"({"restart": false, "variables": {"Go": {"type": "bool", "value": true}},
        "root": {"class": "Sequence", "abort": "self", "children": [
            {"class": "Flag", "Id": "go", "Value": "Go"},
            {"class": "Probe", "Id": "work", "Result": "running"}]}})");
    tree->Enable();
    Frames(2);
    EXPECT_EQ(Joined(), "work.awake go.check work.start work.update go.check work.update");
    tree->Variables().Set("Go", false);
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Joined(), "go.check work.abort work.end");
    EXPECT_EQ(tree->Status(), TaskStatus::Failure);
}

TEST_F(TreeTest, SelfAbortInASelectorTakesTheBetterChildOnceItPasses) {
    auto tree = Make(R"({"variables": {"Ready": {"type": "bool"}},
        "root": {"class": "Selector", "abort": "self", "children": [
            {"class": "Inverter", "child": {"class": "Flag", "Id": "ready", "Value": "Ready"}},
            {"class": "Probe", "Id": "wait", "Result": "running"}]}})");
    tree->SetRestartWhenComplete(false);
    tree->Enable();
    tree->Variables().Set("Ready", true);  // the inverter fails, so the selector waits
    Frames(2);
    EXPECT_EQ(tree->Status(), TaskStatus::Running);
    tree->Variables().Set("Ready", false);
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Joined(), "ready.check wait.abort wait.end");
    EXPECT_EQ(tree->Status(), TaskStatus::Success);
}
