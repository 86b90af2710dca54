#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FieldVisitor;
class GameObject;
class Scene;
class Transform;

/// One thing wrong with a piece of content: where (a key path such as "children[1].components[0].Speed")
/// and what.
struct ContentIssue {
    std::string Key;
    std::string Message;
};

/// Prefabs and scenes as JSON, already expanded by the cook (templates and styles merged in).
///
/// A node is an object with optional keys "name", "tag", "layer", "active", "position", "rotation" (Euler
/// degrees), "scale", "components" (a list of {"class": name, "enabled": bool, field: value...}),
/// "children" (a list of nodes) and "prefab" (the key of another prefab whose root this node becomes, with
/// this node's other keys applied over it). Field values: numbers, booleans, text, arrays for vectors,
/// colours as "#RRGGBB", "#RRGGBBAA" or [r, g, b, a]; references to objects as a path of child names from
/// the prefab's root ("" is the root itself).
class Prefab {
public:
    /// Finds a nested prefab by key; null when there is none. Set by the asset layer.
    using Resolver = std::function<const nlohmann::ordered_json*(const std::string& key)>;
    static void SetResolver(Resolver resolver);

    /// Makes the objects of `node` in `scene` (under `parent`, if any) and returns the root. Unknown
    /// classes and bad values are logged as warnings and passed over; the cook keeps them out of content.
    static GameObject& Instantiate(const nlohmann::ordered_json& node, Scene& scene,
                                   Transform* parent = nullptr);

    /// Everything wrong with a node: unknown keys, classes and fields, wrong types, paths that lead
    /// nowhere, nested prefabs that do not exist.
    static std::vector<ContentIssue> Check(const nlohmann::ordered_json& node);

    /// Fills whatever `visit` lists from a JSON object (a component's or a record's fields) and returns the
    /// problems: keys the visit does not list, values of the wrong type. `ignore` lists keys that belong to
    /// the container ("class", "enabled"). Object references cannot be resolved here and are left empty.
    static std::vector<ContentIssue> FillFields(const nlohmann::ordered_json& object,
                                                const std::function<void(FieldVisitor&)>& visit,
                                                const std::vector<std::string>& ignore = {});
};

}  // namespace engine
