#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/BehaviorTreeHost.h"
#include "game/frame/Singleton.h"

namespace game {

/// Ready instances of the roles' behaviour trees, by tree name, so that a wave spawning does not load
/// and build trees in its frame.
///
/// A service for the run. Instances are taken by an activating role and pushed back when it is recycled;
/// a tree pushed back while it is still ticking (its own task recycled its owner) joins the pool only
/// once that tick has returned, so it is never handed to another role mid-tick.
class BehaviorTreeService final : public Singleton<BehaviorTreeService> {
public:
    static constexpr const char* HeroTree = "HeroBehaviorTree";
    static constexpr const char* MonsterTree = "MonsterBehaviorTree";
    /// Where the tree assets live among the built-in resources.
    static constexpr const char* ResourceFolder = "BehaviorTree/";
    static constexpr int HeroPreload = 5;
    static constexpr int MonsterPreload = 20;
    /// A pool at or below this many gets that many more.
    static constexpr size_t HeroLow = 2;
    static constexpr int HeroRefill = 2;
    static constexpr size_t MonsterLow = 4;
    static constexpr int MonsterRefill = 5;

    /// Reads a tree document by resource path ("BehaviorTree/HeroBehaviorTree"); null when there is none.
    using TreeSource = std::function<std::shared_ptr<const nlohmann::ordered_json>(const std::string& path)>;
    /// The built-in resources unless set (tests give trees they build).
    static void SetTreeSource(TreeSource source);

    /// Fills the pool at start-up: 5 hero trees and 20 monster trees.
    void Preload();
    /// A ready instance: the first pooled one (then the hero and monster pools are topped up when low),
    /// else one made now. Null, logged, when the tree asset does not exist.
    std::shared_ptr<engine::BehaviorTree> Get(const std::string& name);
    /// Appends the tree, stopped and unbound, under its own name.
    void Push(std::shared_ptr<engine::BehaviorTree> tree);

    size_t Count(const std::string& name) const;

private:
    friend class Singleton<BehaviorTreeService>;
    BehaviorTreeService() = default;

    std::shared_ptr<engine::BehaviorTree> Make(const std::string& name);
    void Fill(const std::string& name, int count);
    void Append(std::shared_ptr<engine::BehaviorTree> tree);

    std::map<std::string, std::deque<std::shared_ptr<engine::BehaviorTree>>> _pool;
    std::map<std::string, std::shared_ptr<const engine::TreeAsset>> _assets;
};

/// Shared variables of a role's tree, by name. A variable of another type than asked is an error
/// (engine::VariableError).
class BehaviorHelper {
public:
    /// A plain value (bool, int, float, text, vector).
    template <typename T>
    static void SetVariable(engine::BehaviorTree& behaviorTree, const std::string& name, T value) {
        behaviorTree.Variables().Set<T>(name, std::move(value));
    }
    /// An object variable (a role), held weakly by the tree.
    template <typename T>
    static void SetVariable(engine::BehaviorTree& behaviorTree, const std::string& name,
                            const std::shared_ptr<T>& value) {
        behaviorTree.Variables().SetObject(name, value);
    }
    /// The object the variable holds, as a T; null when empty or when the host has no tree.
    template <typename T>
    static std::shared_ptr<T> GetVariable(const engine::BehaviorTreeHost& behavior, const std::string& name) {
        if (!behavior.Tree()) return nullptr;
        return behavior.Tree()->Variables().GetObject<T>(name);
    }
    template <typename T>
    static std::shared_ptr<T> GetAi(const engine::BehaviorTreeHost& behavior, const std::string& name) {
        return GetVariable<T>(behavior, name);
    }
};

}  // namespace game
