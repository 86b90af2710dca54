/*
 * Checks how faults in a tree's JSON are reported and what loading does with them. CheckTree takes
 * the parsed JSON and answers with a list of issues, each a Key that gives the path to the fault
 * and a Message. Two tests call it directly, on a sound tree and on a table of trees with one
 * fault apiece. The last one loads a faulty tree, catches the logged warning and then ticks the
 * nodes that are left.
 */
#include "engine/core/Log.h"
#include "tests/engine/behavior/TestTasks.h"

using namespace behaviortest;

namespace {

/// A sound tree with a place for one broken node or variable.
std::string WithNode(const std::string& node, const std::string& variables = "") {
    // The healthy Probe takes index 0, so the given node lands at root.children[1], the path the
    // expected keys start with. Extra variables are spliced in straight after Speed, so their text
    // must bring its own leading comma.
    return R"({"variables": {"Open": {"type": "bool"}, "Speed": {"type": "float"})" + variables +
           R"(}, "root": {"class": "Selector", "children": [{"class": "Probe"}, )" + node + "]}}";
}

}  // namespace

TEST_F(TreeTest, CheckTreeAcceptsASoundTree) {
    // The Flag carries a "name" beside its own fields; that key must pass on a node even though
    // the task's Fields never visits it.
    const Json tree = Json::parse(WithNode(R"({"class": "Repeater", "count": 2, "child":
        {"class": "Sequence", "abort": "both", "children": [
            {"class": "Flag", "name": "IsOpen", "Id": "x", "Value": "Open"},
            {"class": "Probe", "Result": "running", "RunFor": 3}]}})"));
    EXPECT_TRUE(engine::CheckTree(tree).empty());
}

TEST_F(TreeTest, CheckTreeNamesTheKeyOfEachProblem) {
    struct Case {
        std::string Tree;
        std::string Key;
        std::string Message;  // a part of it
    };
    // The last two rows are whole trees, because WithNode writes a correct top level and could not
    // hold a fault there.
    const std::vector<Case> cases{
        {WithNode(R"({"class": "Wander"})"), "root.children[1].class", "unknown node class Wander"},
        {WithNode(R"({"class": "Sequence", "children": [{"class": "Probe", "Speedy": 1}]})"),
         "root.children[1].children[0].Speedy", "unknown key"},
        {WithNode(R"({"class": "Probe", "RunFor": "long"})"), "root.children[1].RunFor", "whole number"},
        {WithNode(R"({"class": "Probe", "Result": "maybe"})"), "root.children[1].Result", "one of its names"},
        {WithNode(R"({"class": "Flag", "Value": "Closed"})"), "root.children[1].Value",
         "unknown variable Closed"},
        {WithNode(R"({"class": "Flag", "Value": "Speed"})"), "root.children[1].Value", "is float"},
        {WithNode(R"({"class": "Flag", "Value": true})"), "root.children[1].Value",
         "name of a tree variable"},
        {WithNode(R"({"class": "Inverter"})"), "root.children[1].child", "one child"},
        {WithNode(R"({"class": "Inverter", "child": {"class": "Nope"}})"), "root.children[1].child.class",
         "unknown node class Nope"},
        {WithNode(R"({"class": "Repeater", "count": 0, "child": {"class": "Probe"}})"),
         "root.children[1].count", "at least 1"},
        {WithNode(R"({"class": "Sequence", "abort": "sometimes", "children": [{"class": "Probe"}]})"),
         "root.children[1].abort", "lowerPriority"},
        {WithNode(R"({"class": "Parallel", "abort": "self", "children": [{"class": "Probe"}]})"),
         "root.children[1].abort", "cannot abort"},
        {WithNode(R"({"class": "Selector", "children": []})"), "root.children[1].children", "one or more"},
        {WithNode(R"({"class": "Selector", "child": {"class": "Probe"}, "children": [{"class": "Probe"}]})"),
         "root.children[1].child", "unknown key"},
        {WithNode(R"({"Id": "x"})"), "root.children[1].class", "needs a class"},
        {WithNode(R"({"class": "Probe"})", R"(, "Home": {"type": "vector"})"), "variables.Home.type",
         "unknown variable type"},
        {WithNode(R"({"class": "Probe"})", R"(, "Home": {"type": "vec3", "value": [1, 2]})"),
         "variables.Home.value", "vec3"},
        {WithNode(R"({"class": "Probe"})", R"(, "AI": {"type": "object", "value": "hero"})"),
         "variables.AI.value", "object"},
        {R"({"root": {"class": "Probe"}, "restrat": true})", "restrat", "unknown key"},
        {R"({"variables": {}})", "root", "needs a root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tree);
        const std::vector<engine::ContentIssue> issues = engine::CheckTree(Json::parse(c.Tree));
        // Exactly one issue means that a fault brings no follow-up reports: a node without a class
        // is not also blamed for its Id. It has to be an ASSERT, since issues[0] is read next.
        ASSERT_EQ(issues.size(), 1u) << (issues.empty() ? "" : issues[0].Key + ": " + issues[0].Message);
        EXPECT_EQ(issues[0].Key, c.Key);
        EXPECT_NE(issues[0].Message.find(c.Message), std::string::npos) << issues[0].Message;
    }
}

TEST_F(TreeTest, ABrokenNodeIsLeftOutOfTheLoadedTree) {
    std::vector<std::string> warnings;
    engine::Log::SetListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    // Load is called directly because the Asset helper turns each content issue into a test
    // failure.
    auto asset = engine::TreeAsset::Load(Json::parse(R"({"root": {"class": "Sequence", "children": [
        {"class": "Wander"}, {"class": "Probe", "Id": "kept"}]}})"),
                                         "Broken");
    // The listener holds a reference to the local warnings, so it is removed before an ASSERT can
    // leave the test early.
    engine::Log::SetListener(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("tree Broken: root.children[0].class"), std::string::npos);
    auto tree = asset->Instantiate();
    tree->Enable();
    tree->Tick();
    EXPECT_EQ(tree->Status(), engine::TaskStatus::Success);
    EXPECT_EQ(Joined(), "kept.awake kept.start kept.update kept.end");
}
