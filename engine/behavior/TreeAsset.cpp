#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/TreeNode.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace engine {

using Json = nlohmann::ordered_json;

struct TreeAsset::Data {
    Json Tree;
};

namespace {

struct KindName {
    const char* Name;
    NodeKind Kind;
};
constexpr KindName Kinds[] = {
    {"Sequence", NodeKind::Sequence},         {"Selector", NodeKind::Selector},
    {"Parallel", NodeKind::Parallel},         {"Inverter", NodeKind::Inverter},
    {"Repeater", NodeKind::Repeater},         {"UntilFailure", NodeKind::UntilFailure},
    {"UntilSuccess", NodeKind::UntilSuccess}, {"Succeeder", NodeKind::Succeeder},
};
const std::vector<std::string_view> AbortNames{"none", "self", "lowerPriority", "both"};

bool IsComposite(NodeKind kind) {
    return kind == NodeKind::Sequence || kind == NodeKind::Selector || kind == NodeKind::Parallel;
}

/// Connects a task's shared fields to the variables that the node names, noting what does not fit.
class NodeBinder final : public VariableBinder {
public:
    NodeBinder(const Json& node, const std::string& key, const SharedVariables& variables,
               std::vector<ContentIssue>& issues)
        : _node(node), _key(key), _variables(variables), _issues(issues) {}

    std::vector<std::string> Bound;  // field names, kept out of the plain fields

protected:
    void BindSlot(std::string_view field, VariableType type, std::shared_ptr<Variable>& slot) override {
        Bound.emplace_back(field);
        auto found = _node.find(std::string(field));
        if (found == _node.end()) return;  // the task may find its variable itself
        const std::string key = _key + "." + std::string(field);
        if (!found->is_string()) {
            _issues.push_back({key, "expected the name of a tree variable"});
            return;
        }
        const std::string name = found->get<std::string>();
        if (!_variables.Has(name)) {
            _issues.push_back({key, "unknown variable " + name});
        } else if (_variables.TypeOf(name) != type) {
            _issues.push_back({key, "variable " + name + " is " + VariableTypeName(_variables.TypeOf(name)) +
                                        ", this field takes " + VariableTypeName(type)});
        } else {
            slot = _variables.Find(name, type);
        }
    }

private:
    const Json& _node;
    const std::string& _key;
    const SharedVariables& _variables;
    std::vector<ContentIssue>& _issues;
    std::vector<std::unique_ptr<TreeNode>> _made;
};

bool ReadValue(const Json& value, VariableType type, VariableValue& out) {
    switch (type) {
        case VariableType::Bool:
            if (!value.is_boolean()) return false;
            out = value.get<bool>();
            return true;
        case VariableType::Int:
            if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN ||
                value.get<int64_t>() > INT32_MAX)
                return false;
            out = value.get<int>();
            return true;
        case VariableType::Float:
            if (!value.is_number()) return false;
            out = value.get<float>();
            return true;
        case VariableType::String:
            if (!value.is_string()) return false;
            out = value.get<std::string>();
            return true;
        case VariableType::Vec3:
            if (!value.is_array() || value.size() != 3 ||
                !std::all_of(value.begin(), value.end(), [](const Json& e) { return e.is_number(); }))
                return false;
            out = Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
            return true;
        case VariableType::Object:
            return false;  // an object variable starts empty; content cannot name a live object
    }
    return false;
}

VariableValue DefaultValue(VariableType type) {
    switch (type) {
        case VariableType::Bool:
            return false;
        case VariableType::Int:
            return 0;
        case VariableType::Float:
            return 0.0f;
        case VariableType::String:
            return std::string();
        case VariableType::Vec3:
            return Vec3(0.0f);
        case VariableType::Object:
            return ObjectRef();
    }
    return false;
}

}  // namespace

/// Builds tree instances from JSON and, on the way, notes everything wrong with it; the check for the
/// cook and the loader share this one reading so that they cannot disagree.
class TreeBuilder {
public:
    explicit TreeBuilder(std::vector<ContentIssue>& issues) : _issues(issues) {}

    std::shared_ptr<BehaviorTree> Build(const Json& tree, const std::string& name) {
        std::shared_ptr<BehaviorTree> instance(new BehaviorTree());
        instance->_name = name;
        if (!tree.is_object()) {
            Issue("", "expected a tree object");
            return instance;
        }
        UnknownKeys(tree, "", {"variables", "root", "restart"});
        if (tree.contains("variables")) ReadVariables(tree["variables"], instance->_variables);
        if (tree.contains("restart")) {
            if (tree["restart"].is_boolean()) {
                instance->_restart = tree["restart"].get<bool>();
            } else {
                Issue("restart", "expected true or false");
            }
        }
        if (!tree.contains("root")) {
            Issue("root", "a tree needs a root node");
            return instance;
        }
        TreeNode* root = ReadNode(tree["root"], "root", *instance);
        if (root != nullptr) Gather(*instance, *root);
        return instance;
    }

private:
    /// Moves the nodes reachable from `root` into one block owned by the tree, level by level, so that
    /// the children of each node lie next to one another.
    static void Gather(BehaviorTree& tree, TreeNode& root) {
        std::vector<TreeNode*> order{&root};
        for (size_t i = 0; i < order.size(); ++i)
            order.insert(order.end(), order[i]->Children.begin(), order[i]->Children.end());
        std::map<const TreeNode*, TreeNode*> placed;
        tree._nodes = std::make_unique<TreeNode[]>(order.size());
        for (size_t i = 0; i < order.size(); ++i) {
            placed[order[i]] = &tree._nodes[i];
            tree._nodes[i] = std::move(*order[i]);
        }
        for (size_t i = 0; i < order.size(); ++i) {
            for (TreeNode*& child : tree._nodes[i].Children)
                child = placed.at(child);
        }
        tree._root = &tree._nodes[0];
    }

    /// A node read so far, kept until Gather moves it into its tree.
    TreeNode* Make() {
        _made.push_back(std::make_unique<TreeNode>());
        return _made.back().get();
    }

    void Issue(std::string key, std::string message) {
        _issues.push_back({std::move(key), std::move(message)});
    }

    void UnknownKeys(const Json& object, const std::string& key, const std::vector<std::string>& known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                Issue(key.empty() ? it.key() : key + "." + it.key(), "unknown key");
        }
    }

    void ReadVariables(const Json& variables, SharedVariables& into) {
        if (!variables.is_object()) return Issue("variables", "expected an object of variables");
        for (auto it = variables.begin(); it != variables.end(); ++it) {
            const std::string key = "variables." + it.key();
            const Json& entry = it.value();
            VariableType type;
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                Issue(key, "expected {\"type\": ..., \"value\": ...}");
                continue;
            }
            if (!ParseVariableType(entry["type"].get<std::string>(), type)) {
                Issue(key + ".type", "unknown variable type " + entry["type"].get<std::string>());
                continue;
            }
            UnknownKeys(entry, key, {"type", "value"});
            VariableValue value = DefaultValue(type);
            if (entry.contains("value") && !ReadValue(entry["value"], type, value))
                Issue(key + ".value", std::string("expected a value of type ") + VariableTypeName(type));
            into.Declare(it.key(), type, value);
        }
    }

    TreeNode* ReadNode(const Json& node, const std::string& key, BehaviorTree& tree) {
        if (!node.is_object()) {
            Issue(key, "expected a node object");
            return nullptr;
        }
        if (!node.contains("class") || !node["class"].is_string()) {
            Issue(key + ".class", "a node needs a class name");
            return nullptr;
        }
        const std::string className = node["class"].get<std::string>();
        std::string nodeName = className;
        if (node.contains("name")) {
            if (node["name"].is_string()) {
                nodeName = node["name"].get<std::string>();
            } else {
                Issue(key + ".name", "expected text");
            }
        }
        auto kind = std::find_if(std::begin(Kinds), std::end(Kinds),
                                 [&](const KindName& k) { return className == k.Name; });
        if (kind == std::end(Kinds)) return ReadLeaf(node, key, className, nodeName, tree);
        TreeNode* result = Make();
        result->Kind = kind->Kind;
        result->Key = key;
        if (IsComposite(kind->Kind)) {
            ReadComposite(node, key, *result, tree);
        } else if (!ReadDecorator(node, key, *result, tree)) {
            return nullptr;
        }
        return result;
    }

    void ReadComposite(const Json& node, const std::string& key, TreeNode& into, BehaviorTree& tree) {
        UnknownKeys(node, key, {"class", "name", "abort", "children"});
        if (node.contains("abort")) ReadAbort(node["abort"], key + ".abort", into);
        if (!node.contains("children") || !node["children"].is_array() || node["children"].empty()) {
            Issue(key + ".children", "expected a list of one or more nodes");
            return;
        }
        const Json& children = node["children"];
        for (size_t i = 0; i < children.size(); ++i) {
            TreeNode* child = ReadNode(children[i], key + ".children[" + std::to_string(i) + "]", tree);
            if (child != nullptr) into.Children.push_back(child);
        }
    }

    void ReadAbort(const Json& value, const std::string& key, TreeNode& into) {
        auto found = value.is_string()
                         ? std::find(AbortNames.begin(), AbortNames.end(), value.get<std::string>())
                         : AbortNames.end();
        if (found == AbortNames.end()) return Issue(key, "expected none, self, lowerPriority or both");
        into.Abort = static_cast<AbortType>(found - AbortNames.begin());
        if (into.Kind == NodeKind::Parallel && into.Abort != AbortType::None) {
            Issue(key, "a parallel runs every child at once and cannot abort");
            into.Abort = AbortType::None;
        }
    }

    bool ReadDecorator(const Json& node, const std::string& key, TreeNode& into, BehaviorTree& tree) {
        if (into.Kind == NodeKind::Repeater) {
            UnknownKeys(node, key, {"class", "name", "child", "count", "forever", "endOnFailure"});
            ReadRepeat(node, key, into);
        } else {
            UnknownKeys(node, key, {"class", "name", "child"});
        }
        if (!node.contains("child")) {
            Issue(key + ".child", "a decorator needs one child node");
            return false;
        }
        TreeNode* child = ReadNode(node["child"], key + ".child", tree);
        if (child == nullptr) return false;
        into.Children.push_back(child);
        return true;
    }

    void ReadRepeat(const Json& node, const std::string& key, TreeNode& into) {
        if (node.contains("count")) {
            const Json& count = node["count"];
            if (count.is_number_integer() && count.get<int64_t>() >= 1 && count.get<int64_t>() <= INT32_MAX) {
                into.Count = count.get<int>();
            } else {
                Issue(key + ".count", "expected a whole number of at least 1");
            }
        }
        for (const char* flag : {"forever", "endOnFailure"}) {
            if (!node.contains(flag)) continue;
            if (!node[flag].is_boolean()) {
                Issue(key + "." + flag, "expected true or false");
                continue;
            }
            (std::string_view(flag) == "forever" ? into.Forever : into.EndOnFailure) = node[flag].get<bool>();
        }
    }

    TreeNode* ReadLeaf(const Json& node, const std::string& key, const std::string& className,
                       const std::string& nodeName, BehaviorTree& tree) {
        std::unique_ptr<Task> task = TaskRegistry::Make(className);
        if (!task) {
            Issue(key + ".class", "unknown node class " + className);
            return nullptr;
        }
        TaskRunner::Bind(*task, tree, className, nodeName);
        NodeBinder binder(node, key, tree._variables, _issues);
        task->SharedFields(binder);
        std::vector<std::string> ignore = binder.Bound;
        ignore.insert(ignore.end(), {"class", "name"});
        Task& filled = *task;
        for (ContentIssue& issue : Prefab::FillFields(
                 node, [&](FieldVisitor& visitor) { filled.Fields(visitor); }, ignore)) {
            Issue(key + "." + issue.Key, issue.Message);
        }
        TreeNode* result = Make();
        result->Kind = NodeKind::Leaf;
        result->Key = key;
        tree._tasks.push_back(task.get());
        result->Leaf = std::move(task);
        return result;
    }

    std::vector<ContentIssue>& _issues;
    std::vector<std::unique_ptr<TreeNode>> _made;
};

TreeAsset::TreeAsset() = default;
TreeAsset::~TreeAsset() = default;

std::shared_ptr<const TreeAsset> TreeAsset::Load(const Json& tree, std::string name) {
    std::shared_ptr<TreeAsset> asset(new TreeAsset());
    asset->_name = std::move(name);
    asset->_data = std::make_unique<Data>();
    asset->_data->Tree = tree;
    for (const ContentIssue& issue : CheckTree(tree))
        Log::Warning("tree {}: {}: {}", asset->_name, issue.Key, issue.Message);
    return asset;
}

std::shared_ptr<BehaviorTree> TreeAsset::Instantiate() const {
    std::vector<ContentIssue> ignored;  // reported once, when the asset was loaded
    return TreeBuilder(ignored).Build(_data->Tree, _name);
}

std::vector<ContentIssue> CheckTree(const Json& tree) {
    std::vector<ContentIssue> issues;
    TreeBuilder(issues).Build(tree, "");
    return issues;
}

}  // namespace engine
