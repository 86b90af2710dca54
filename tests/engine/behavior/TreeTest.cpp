/*
 * Drives whole trees through the fixture and compares status and journal with what is expected.
 * Small builders put JSON text together, Make checks and instantiates it, and Enable must come
 * before Tick or Frames for the tree to run. A table covers the composites and decorators tick by
 * tick. The other tests cover restarting, typed variables and their binding to task fields, weakly
 * held objects, and a task that throws.
 */
#include "engine/core/Log.h"
#include "tests/engine/behavior/TestTasks.h"

using namespace behaviortest;
using engine::TaskStatus;

namespace {

std::string P(const char* id, const char* result, int runFor = 0) {
    // The probe answers running for runFor updates and gives its result on the one after, so
    // runFor 1 takes two updates. The result must be one of the names that Probe lists for its
    // Result field.
    return std::string(R"({"class": "Probe", "Id": ")") + id + R"(", "Result": ")" + result +
           R"(", "RunFor": )" + std::to_string(runFor) + "}";
}
std::string Node(const char* cls, const std::vector<std::string>& children) {
    std::string list;
    for (const auto& c : children)
        list += (list.empty() ? "" : ", ") + c;
    return std::string(R"({"class": ")") + cls + R"(", "children": [)" + list + "]}";
}
// Extra keys go in front of "child", so the text must end with a comma, as in "count": 3 followed
// by a comma; empty text adds nothing.
std::string Deco(const char* cls, const std::string& child, const std::string& extra = "") {
    return std::string(R"({"class": ")") + cls + "\", " + extra + R"("child": )" + child + "}";
}
// With restart off, a finished tree keeps its last answer and a later tick does not start a new
// run.
std::string Tree(const std::string& root) {
    return R"({"restart": false, "root": )" + root + "}";
}

struct Case {
    std::string Root;
    std::vector<TaskStatus> Statuses;  // the root's answer after each tick
    std::string Journal;               // the callbacks of every tick, in order
};

}  // namespace

TEST_F(TreeTest, CompositesAndDecoratorsAnswerAsTheTableSays) {
    using enum TaskStatus;
    const std::vector<Case> cases{
        {Node("Sequence", {P("a", "success"), P("b", "success")}),
         {Success},
         "a.start a.update a.end b.start b.update b.end"},
        {Node("Sequence", {P("a", "success"), P("b", "failure"), P("c", "success")}),
         {Failure},
         "a.start a.update a.end b.start b.update b.end"},
        {Node("Sequence", {P("a", "success", 1), P("b", "success")}),
         {Running, Success},
         "a.start a.update a.update a.end b.start b.update b.end"},
        {Node("Selector", {P("a", "failure"), P("b", "success"), P("c", "success")}),
         {Success},
         "a.start a.update a.end b.start b.update b.end"},
        {Node("Selector", {P("a", "failure"), P("b", "failure")}),
         {Failure},
         "a.start a.update a.end b.start b.update b.end"},
        // A parallel ticks every unfinished child each tick and succeeds when all have.
        {Node("Parallel", {P("a", "success"), P("b", "success", 1)}),
         {Running, Success},
         "a.start a.update a.end b.start b.update b.update b.end"},
        // Its first failure ends the children still running, without a conditional abort.
        {Node("Parallel", {P("a", "success", 5), P("b", "failure")}),
         {Failure},
         "a.start a.update b.start b.update b.end a.end"},
        {Deco("Inverter", P("a", "success")), {Failure}, "a.start a.update a.end"},
        {Deco("Inverter", P("a", "failure")), {Success}, "a.start a.update a.end"},
        {Deco("Inverter", P("a", "success", 1)), {Running, Failure}, "a.start a.update a.update a.end"},
        {Deco("Succeeder", P("a", "failure")), {Success}, "a.start a.update a.end"},
        // A repeated child starts again on the next tick, never twice in one.
        {Deco("Repeater", P("a", "success"), R"("count": 3, )"),
         {Running, Running, Success},
         "a.start a.update a.end a.start a.update a.end a.start a.update a.end"},
        {Deco("Repeater", P("a", "failure"), R"("count": 2, )"),
         {Running, Success},
         "a.start a.update a.end a.start a.update a.end"},
        {Deco("Repeater", P("a", "failure"), R"("count": 3, "endOnFailure": true, )"),
         {Failure},
         "a.start a.update a.end"},
        {Deco("Repeater", P("a", "success"), R"("forever": true, )"),
         {Running, Running, Running, Running},
         "a.start a.update a.end a.start a.update a.end a.start a.update a.end a.start a.update a.end"},
        {Deco("UntilFailure", P("a", "success"), ""),
         {Running, Running},
         "a.start a.update a.end a.start a.update a.end"},
        {Deco("UntilFailure", P("a", "failure"), ""), {Success}, "a.start a.update a.end"},
        {Deco("UntilSuccess", P("a", "failure"), ""), {Running}, "a.start a.update a.end"},
        {Deco("UntilSuccess", P("a", "success"), ""), {Success}, "a.start a.update a.end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Root);
        // SetUp clears the journal once per test, not per row, so without this a row would also
        // see the callbacks of the rows before it.
        Journal().clear();
        auto tree = Make(Tree(c.Root));
        tree->Enable();
        // The length of Statuses sets how many ticks a row gets, which is also what bounds the
        // decorators that would go on for ever.
        for (size_t tick = 0; tick < c.Statuses.size(); ++tick) {
            tree->Tick();
            EXPECT_EQ(tree->Status(), c.Statuses[tick]) << "tick " << tick;
        }
        // Each pass cuts the first word: "a.awake b.awake a.start" becomes "b.awake a.start", then
        // "a.start". A wake-up that came later would cost the words before it as well, and the
        // comparison would fail.
        std::string seen = Joined();
        // Wake-ups come first, once; the table lists what follows.
        while (seen.find(".awake") != std::string::npos)
            seen.erase(0, seen.find(' ') + 1);
        EXPECT_EQ(seen, c.Journal);
    }
}

TEST_F(TreeTest, TreesTickOnceAFrameAndRestartWhenDone) {
    auto tree = Make(R"({"root": {"class": "Probe", "Id": "a", "RunFor": 1}})");
    tree->Tick();
    EXPECT_EQ(tree->Status(), TaskStatus::Inactive) << "a tree that was never enabled does not run";
    tree->Enable();
    Frames(3);
    // Two updates finish the first run; the third frame starts it again from the root.
    EXPECT_EQ(Joined(), "a.awake a.start a.update a.update a.end a.start a.update");
    // Updates is not reset by a new start, unlike the probe's countdown, so it adds two updates of
    // the first run and one of the second.
    EXPECT_EQ(tree->FindTask<Probe>("Probe")->Updates, 3);
    // Finishing and starting again does not count the tree a second time.
    EXPECT_EQ(engine::BehaviorTree::RunningCount(), 1u);
}

TEST_F(TreeTest, VariablesAreTypedAndBoundToTaskFields) {
    auto tree = Make(R"({
        "variables": {"Open": {"type": "bool"}, "Speed": {"type": "float", "value": 2.5},
                      "Count": {"type": "int", "value": 3}, "Label": {"type": "string", "value": "x"},
                      "Home": {"type": "vec3", "value": [1, 2, 3]}, "AI": {"type": "object"}},
        "root": {"class": "Flag", "Value": "Open"}})");
    engine::SharedVariables& vars = tree->Variables();
    EXPECT_EQ(vars.Get<float>("Speed"), 2.5f);
    EXPECT_EQ(vars.Get<int>("Count"), 3);
    EXPECT_EQ(vars.Get<std::string>("Label"), "x");
    EXPECT_EQ(vars.Get<engine::Vec3>("Home"), engine::Vec3(1, 2, 3));
    // Access needs the exact declared type: an int is not read from a float, nor a float stored in
    // an int. Setting an undeclared name throws too, rather than creating the variable.
    EXPECT_THROW(vars.Get<int>("Speed"), engine::VariableError);
    EXPECT_THROW(vars.Set<float>("Count", 1.0f), engine::VariableError);
    EXPECT_THROW(vars.Set<bool>("Missing", true), engine::VariableError);

    tree->Enable();
    tree->Tick();
    // Open was declared without a value and reads as false, so the flag fails.
    EXPECT_EQ(tree->Status(), TaskStatus::Failure);
    vars.Set("Open", true);
    // The JSON leaves out "restart", so this tick runs the finished tree again and the flag is
    // asked anew.
    tree->Tick();
    EXPECT_EQ(tree->Status(), TaskStatus::Success) << "the task reads the variable it was bound to";
    EXPECT_TRUE(tree->FindTask<Flag>("Flag")->Value.Value());
}

namespace {
// Two unrelated object types, so that asking for the wrong one can be told apart from finding
// nothing.
struct Role : engine::SharedObject {
    int Hp = 10;
};
struct OtherRole : engine::SharedObject {};
}  // namespace

TEST_F(TreeTest, ObjectVariableHoldsItsRoleWeakly) {
    auto tree = Make(R"({"variables": {"AI": {"type": "object"}}, "root": {"class": "Probe"}})");
    auto role = std::make_shared<Role>();
    EXPECT_EQ(tree->Variables().GetObject<Role>("AI"), nullptr) << "empty before it is set";
    tree->Variables().SetObject("AI", role);
    engine::Shared<engine::ObjectRef> ai = tree->Variables().Share<engine::ObjectRef>("AI");
    EXPECT_EQ(ai.As<Role>(), role);
    EXPECT_EQ(tree->Variables().GetObject<Role>("AI")->Hp, 10);
    EXPECT_THROW(ai.As<OtherRole>(), engine::VariableError) << "a role of another type is an error";
    // The pointers handed out above were temporaries and are gone by now, so the local role is the
    // only owner left. A count of 2 would mean that the variable or the shared handle owns it.
    EXPECT_EQ(role.use_count(), 1) << "the tree does not keep the role alive";
    role.reset();
    // An object that has died reads as null, like a variable never set; only a live object of the
    // wrong type throws.
    EXPECT_EQ(ai.As<Role>(), nullptr);
    EXPECT_EQ(tree->Variables().GetObject<Role>("AI"), nullptr);
}

TEST_F(TreeTest, ATaskThatThrowsIsLoggedAndFails) {
    std::vector<std::string> errors;
    engine::Log::SetListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    // The throwing probe is written out by hand because P has no way to set Throw.
    auto tree = Make(
        Tree(Node("Selector", {R"({"class": "Probe", "Id": "bad", "Throw": true})", P("b", "success")})));
    tree->Enable();
    tree->Tick();
    // The listener refers to the local errors and must be gone before the ASSERT below can return.
    engine::Log::SetListener(nullptr);
    EXPECT_EQ(tree->Status(), TaskStatus::Success) << "the failure passes to the next child";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("probe failed on purpose"), std::string::npos);
}
