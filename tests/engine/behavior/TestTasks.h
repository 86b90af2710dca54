#pragma once

// Tasks and helpers shared by the behaviour-tree tests: every task writes what happens to it into one
// journal, so a test can read the order of callbacks.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/BehaviorTreeHost.h"
#include "engine/behavior/TreePool.h"
#include "engine/core/Fields.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"

namespace behaviortest {

using engine::TaskStatus;
using Json = nlohmann::ordered_json;

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

inline std::string Joined() {
    std::string all;
    for (const std::string& line : Journal())
        all += (all.empty() ? "" : " ") + line;
    return all;
}

/// Runs for `RunFor` updates, then answers `Result`. Counts its updates across runs.
class Probe final : public engine::Action {
public:
    std::string Id = "probe";
    int Result = static_cast<int>(TaskStatus::Success);
    int RunFor = 0;
    bool Throw = false;
    int Updates = 0;

    void Fields(engine::FieldVisitor& v) override {
        v.Visit("Id", Id);
        v.VisitEnum("Result", Result, {"inactive", "failure", "success", "running"});
        v.Visit("RunFor", RunFor);
        v.Visit("Throw", Throw);
    }

private:
    void Note(const char* what) { Journal().push_back(Id + "." + what); }
    void OnAwake() override { Note("awake"); }
    void OnStart() override {
        _left = RunFor;
        Note("start");
    }
    TaskStatus OnUpdate() override {
        ++Updates;
        Note("update");
        if (Throw) throw std::runtime_error("probe failed on purpose");
        if (_left-- > 0) return TaskStatus::Running;
        return static_cast<TaskStatus>(Result);
    }
    void OnConditionalAbort() override { Note("abort"); }
    void OnEnd() override { Note("end"); }
    int _left = 0;
};

/// Answers the bool variable it is bound to.
class Flag final : public engine::Conditional {
public:
    std::string Id = "flag";
    engine::Shared<bool> Value;

    void Fields(engine::FieldVisitor& v) override { v.Visit("Id", Id); }
    void SharedFields(engine::VariableBinder& b) override { b.Bind("Value", Value); }

private:
    TaskStatus OnUpdate() override {
        Journal().push_back(Id + ".check");
        return Value.Value() ? TaskStatus::Success : TaskStatus::Failure;
    }
};

/// Calls `Hook()` from inside its update, as a dying role's task recycles its own owner.
class Recycle final : public engine::Action {
public:
    static std::function<void(engine::BehaviorTree&)>& Hook() {
        static std::function<void(engine::BehaviorTree&)> hook;
        return hook;
    }

private:
    TaskStatus OnUpdate() override {
        Journal().push_back("recycle.update");
        if (Hook()) Hook()(Tree());
        Journal().push_back("recycle.returned");
        return TaskStatus::Success;
    }
    void OnEnd() override { Journal().push_back("recycle.end"); }
};

/// Registers the tasks, clears the journal and tears the runtime down after each test.
class TreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            engine::TaskRegistry::Add<Probe>("Probe");
            engine::TaskRegistry::Add<Flag>("Flag");
            engine::TaskRegistry::Add<Recycle>("Recycle");
            engine::RegisterBehaviorComponents();
            return true;
        }();
        (void)registered;
        Journal().clear();
        Recycle::Hook() = nullptr;
    }
    void TearDown() override {
        Recycle::Hook() = nullptr;
        engine::Runtime::Get().Shutdown();
    }

    /// Loads a tree that must be free of content issues.
    static std::shared_ptr<const engine::TreeAsset> Asset(const std::string& text,
                                                          std::string name = "Test") {
        Json tree = Json::parse(text);
        std::vector<engine::ContentIssue> issues = engine::CheckTree(tree);
        for (const auto& issue : issues)
            ADD_FAILURE() << issue.Key << ": " << issue.Message;
        return engine::TreeAsset::Load(tree, std::move(name));
    }
    static std::shared_ptr<engine::BehaviorTree> Make(const std::string& text) {
        return Asset(text)->Instantiate();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Runtime::Get().Frame(1.0 / 30.0);
    }
};

}  // namespace behaviortest
