/*
 * Builds game objects from JSON prefabs and checks the same JSON without building. Both ways run a
 * class's Fields through one JSON reader, which fills values and gathers issues instead of
 * throwing on a wrong type. When building, references are kept as pending paths until the whole
 * tree exists, then resolved from the root, and active flags are applied after that. When
 * checking, unattached components serve as probes and paths are looked up in the JSON itself. A
 * resolver shared by both finds nested prefabs by key.
 */
#include "engine/core/Prefab.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// One resolver for the process, empty until SetResolver is called, which is why callers test it
// before calling it.
Prefab::Resolver& TheResolver() {
    static Prefab::Resolver resolver;
    return resolver;
}

// The keys CheckNode accepts on a node. A key newly read by Build or ApplyNodeKeys must be added
// here too, or the check reports it as unknown.
const std::set<std::string>& NodeKeys() {
    static const std::set<std::string> keys{"name",     "tag",   "layer",      "active",   "position",
                                            "rotation", "scale", "components", "children", "prefab"};
    return keys;
}

// Takes exactly six or eight hex digits after the '#', in either case. `out` is written only on
// success, so a bad text leaves the caller's colour as it was.
bool ParseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        // Shifts the earlier digits up by one place: "1A" gives 1, then 1 * 16 + 10 = 26.
        value = value * 16 + digit;
    }
    if (text.size() == 7) {
        out = Color::Hex(value);
    } else {
        // The last two digits are alpha. "#FF800080" splits into 0xFF8000 for the colour and 0x80
        // / 255, about 0.5, for alpha.
        out = Color::Hex(value >> 8, (value & 0xFF) / 255.0f);
    }
    return true;
}

/// A reference field waiting for the whole prefab to exist.
struct PendingRef {
    // A pending entry sets one of these two pointers. It points straight into the component or
    // record being filled, so that field must not move or die before the path is resolved.
    Handle<GameObject>* ObjectField = nullptr;
    Handle<Transform>* TransformField = nullptr;
    std::string Path;
};

/// Fills fields from one JSON object and notes what does not fit.
class JsonReader final : public FieldVisitor {
public:
    // The JSON object and the issue list are held by reference and must outlive the reader. A null
    // `refs` means that paths are noted but never resolved, as when checking. The prefix is put
    // before each key in an issue to show where it lies.
    JsonReader(const Json& object, std::vector<ContentIssue>& issues, std::vector<PendingRef>* refs,
               std::string keyPrefix)
        : _object(object), _issues(issues), _refs(refs), _prefix(std::move(keyPrefix)) {}

    // As in the other visits, a missing key leaves the value at its default, and a value of the
    // wrong type adds an issue and also leaves it alone.
    void Visit(std::string_view name, bool& value) override {
        if (const Json* v = Take(name)) {
            if (v->is_boolean()) {
                value = v->get<bool>();
            } else {
                Wrong(name, "true or false");
            }
        }
    }
    void Visit(std::string_view name, int& value) override {
        if (const Json* v = Take(name)) ReadInt(name, *v, value);
    }
    void Visit(std::string_view name, float& value) override {
        if (const Json* v = Take(name)) ReadFloat(name, *v, value);
    }
    void Visit(std::string_view name, double& value) override {
        if (const Json* v = Take(name)) {
            if (v->is_number()) {
                value = v->get<double>();
            } else {
                Wrong(name, "a number");
            }
        }
    }
    void Visit(std::string_view name, std::string& value) override {
        if (const Json* v = Take(name)) {
            if (v->is_string()) {
                value = v->get<std::string>();
            } else {
                Wrong(name, "text");
            }
        }
    }
    void Visit(std::string_view name, Vec2& value) override { ReadVector(name, &value.x, 2); }
    void Visit(std::string_view name, Vec3& value) override { ReadVector(name, &value.x, 3); }
    void Visit(std::string_view name, Vec4& value) override { ReadVector(name, &value.x, 4); }
    void Visit(std::string_view name, Color& value) override {
        const Json* v = Take(name);
        if (v == nullptr) return;
        if (v->is_string()) {
            if (!ParseHexColor(v->get<std::string>(), value))
                Wrong(name, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return;
        }
        if (v->is_array() && (v->size() == 3 || v->size() == 4) &&
            std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_number(); })) {
            value.R = (*v)[0].get<float>();
            value.G = (*v)[1].get<float>();
            value.B = (*v)[2].get<float>();
            // Three numbers mean an opaque colour.
            value.A = v->size() == 4 ? (*v)[3].get<float>() : 1.0f;
            return;
        }
        Wrong(name, "a colour");
    }
    void Visit(std::string_view name, std::vector<int>& value) override { ReadList(name, value); }
    void Visit(std::string_view name, std::vector<float>& value) override { ReadList(name, value); }
    void Visit(std::string_view name, std::vector<std::string>& value) override {
        const Json* v = Take(name);
        if (v == nullptr) return;
        // The whole list is tested before anything is assigned, so one bad element leaves the old
        // list intact, not half replaced.
        if (!v->is_array() ||
            !std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_string(); })) {
            Wrong(name, "a list of texts");
            return;
        }
        value = v->get<std::vector<std::string>>();
    }
    void Visit(std::string_view name, std::vector<Vec3>& value) override {
        const Json* v = Take(name);
        if (v == nullptr) return;
        auto isVec3 = [](const Json& e) {
            return e.is_array() && e.size() == 3 &&
                   std::all_of(e.begin(), e.end(), [](const Json& n) { return n.is_number(); });
        };
        if (!v->is_array() || !std::all_of(v->begin(), v->end(), isVec3)) {
            Wrong(name, "a list of [x, y, z]");
            return;
        }
        // Content replaces the default list; it does not add to it.
        value.clear();
        for (const Json& e : *v)
            value.emplace_back(e[0].get<float>(), e[1].get<float>(), e[2].get<float>());
    }
    void Visit(std::string_view name, Handle<GameObject>& value) override {
        if (const Json* v = Take(name)) {
            if (!v->is_string()) return Wrong(name, "a path of child names");
            // The handle itself is filled later, because the object it names may not have been
            // built yet.
            if (_refs != nullptr) _refs->push_back({&value, nullptr, v->get<std::string>()});
            // Noted even without `refs`, since CheckNode tests these paths against the JSON.
            _paths.emplace_back(std::string(name), v->get<std::string>());
        }
    }
    void Visit(std::string_view name, Handle<Transform>& value) override {
        if (const Json* v = Take(name)) {
            if (!v->is_string()) return Wrong(name, "a path of child names");
            if (_refs != nullptr) _refs->push_back({nullptr, &value, v->get<std::string>()});
            _paths.emplace_back(std::string(name), v->get<std::string>());
        }
    }
    void Visit(std::string_view name, std::vector<Handle<GameObject>>& value) override {
        const Json* v = Take(name);
        if (v == nullptr) return;
        if (!v->is_array() ||
            !std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_string(); })) {
            return Wrong(name, "a list of paths of child names");
        }
        // Given its full length before any element's address is taken. Growing it inside the loop
        // could move the elements and leave earlier pending pointers dangling.
        value.assign(v->size(), Handle<GameObject>());
        for (size_t i = 0; i < v->size(); ++i) {
            if (_refs != nullptr) _refs->push_back({&value[i], nullptr, (*v)[i].get<std::string>()});
            _paths.emplace_back(std::string(name), (*v)[i].get<std::string>());
        }
    }
    void VisitEnum(std::string_view name, int& value, const std::vector<std::string_view>& names) override {
        const Json* v = Take(name);
        if (v == nullptr) return;
        if (v->is_string()) {
            const std::string text = v->get<std::string>();
            auto found = std::find(names.begin(), names.end(), text);
            if (found == names.end()) return Wrong(name, "one of its names");
            // The position is the value: with names {"Low", "Mid", "High"}, "High" stores 2.
            value = static_cast<int>(found - names.begin());
            return;
        }
        ReadInt(name, *v, value);
    }

    void VisitRecords(std::string_view name, const RecordList& list) override {
        const Json* v = Take(name);
        if (v == nullptr) return;
        if (!v->is_array() || !std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_object(); }))
            return Wrong(name, "a list of objects");
        // Sized once before any element is read: pending references point into the elements.
        list.Resize(v->size());
        for (size_t i = 0; i < v->size(); ++i) {
            const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
            // The element has its own set of seen keys but shares the issues and pending
            // references. With prefix "Skill." and list "looks", a bad "model" in the second
            // record is reported as "Skill.looks[1].model".
            JsonReader element((*v)[i], _issues, _refs, _prefix + at + ".");
            list.Element(i, element);
            // Done here because the outer reader sees only the list's key, not the keys inside its
            // records.
            element.ReportUnknown({});
            // Hands the element's paths up under names such as "looks[1].bone", so that the caller
            // finds them all on the outer reader.
            for (const auto& [field, path] : element.Paths())
                _paths.emplace_back(at + "." + field, path);
        }
    }

    /// Keys of the object that no field took, except `ignore`.
    void ReportUnknown(const std::vector<std::string>& ignore) {
        // Relies on the keys gathered by Take, so it must run after the fields have been visited;
        // before that, every key not in `ignore` would count as unknown.
        for (auto it = _object.begin(); it != _object.end(); ++it) {
            if (_seen.count(it.key()) != 0) continue;
            if (std::find(ignore.begin(), ignore.end(), it.key()) != ignore.end()) continue;
            _issues.push_back({_prefix + it.key(), "unknown key"});
        }
    }
    const std::vector<std::pair<std::string, std::string>>& Paths() const { return _paths; }

private:
    // Marks the name as known and finds its value, or null when the key is absent. An explicit
    // JSON null is still a value, so the visits report it as a wrong type instead of treating it
    // as missing.
    const Json* Take(std::string_view name) {
        std::string key(name);
        _seen.insert(key);
        auto found = _object.find(key);
        return found == _object.end() ? nullptr : &*found;
    }
    void Wrong(std::string_view name, const char* wanted) {
        _issues.push_back({_prefix + std::string(name), std::string("expected ") + wanted});
    }
    void ReadInt(std::string_view name, const Json& v, int& value) {
        // The range is tested in 64 bits before narrowing, so 3000000000 is reported, not wrapped.
        if (v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX) {
            value = v.get<int>();
        } else if (v.is_number_float() &&
                   v.get<double>() == static_cast<double>(static_cast<int64_t>(v.get<double>()))) {
            // A number written with a point passes if it has no fraction: 3.0 gives 3, while 3.5
            // is reported.
            value = static_cast<int>(v.get<double>());
        } else {
            Wrong(name, "a whole number");
        }
    }
    void ReadFloat(std::string_view name, const Json& v, float& value) {
        if (v.is_number()) {
            value = v.get<float>();
        } else {
            Wrong(name, "a number");
        }
    }
    // Writes `count` floats in a row from `into`, so the vector types must keep x, y, z and w next
    // to each other in that order.
    void ReadVector(std::string_view name, float* into, size_t count) {
        const Json* v = Take(name);
        if (v == nullptr) return;
        if (!v->is_array() || v->size() != count ||
            !std::all_of(v->begin(), v->end(), [](const Json& e) { return e.is_number(); })) {
            return Wrong(name, count == 2 ? "[x, y]" : count == 3 ? "[x, y, z]" : "[x, y, z, w]");
        }
        for (size_t i = 0; i < count; ++i)
            into[i] = (*v)[i].get<float>();
    }
    template <typename T>
    void ReadList(std::string_view name, std::vector<T>& value) {
        const Json* v = Take(name);
        if (v == nullptr) return;
        // Lists are stricter than a single int: 2.0 is not accepted in a list of whole numbers.
        const bool whole = std::is_integral_v<T>;
        if (!v->is_array() || !std::all_of(v->begin(), v->end(), [&](const Json& e) {
                return whole ? e.is_number_integer() : e.is_number();
            })) {
            return Wrong(name, whole ? "a list of whole numbers" : "a list of numbers");
        }
        value = v->get<std::vector<T>>();
    }

    const Json& _object;
    std::vector<ContentIssue>& _issues;
    std::vector<PendingRef>* _refs;
    std::string _prefix;
    // Names asked for by Take, whether or not the object had them.
    std::set<std::string> _seen;
    // Field name and path of each reference read, including those inside records.
    std::vector<std::pair<std::string, std::string>> _paths;
};

// Reads the node's own keys over the object's current values. For a nested prefab this makes the
// node an override: a base with layer 3 and a node that gives only a name yield the new name on
// layer 3.
void ApplyNodeKeys(const Json& node, GameObject& object, std::vector<ContentIssue>& issues) {
    std::vector<ContentIssue> ignored;
    Transform& transform = object.GetTransform();
    std::string name = object.Name(), tag = object.Tag();
    int layer = object.Layer();
    Vec3 position = transform.LocalPosition(), rotation = transform.LocalEulerAngles(),
         scale = transform.LocalScale();
    const bool hadRotation = node.contains("rotation");
    JsonReader reader(node, issues, nullptr, "");
    reader.Visit("name", name);
    reader.Visit("tag", tag);
    reader.Visit("layer", layer);
    reader.Visit("position", position);
    reader.Visit("rotation", rotation);
    reader.Visit("scale", scale);
    object.SetName(name);
    object.SetTag(tag);
    object.SetLayer(layer);
    transform.SetLocalPosition(position);
    // Without the key the stored rotation is not touched, so it is not rewritten from angles read
    // back from it.
    if (hadRotation) transform.SetLocalEulerAngles(rotation);
    transform.SetLocalScale(scale);
}

// Builds one node and, by recursion, all below it: first the object or its base prefab, then the
// node's keys, components and children. Children share `refs` with their parent, so every path in
// one prefab counts from that prefab's root. Resolving those paths is left to whoever started the
// build.
GameObject& Build(const Json& node, Scene& scene, Transform* parent, std::vector<PendingRef>& refs,
                  std::vector<std::pair<GameObject*, bool>>& activeFlags, std::vector<ContentIssue>& issues) {
    GameObject* object = nullptr;
    // The test for the key must come first, since [] on a const JSON object requires the key to
    // exist.
    if (node.contains("prefab") && node["prefab"].is_string()) {
        const std::string key = node["prefab"].get<std::string>();
        const Json* base = TheResolver() ? TheResolver()(key) : nullptr;
        if (base != nullptr) {
            // The nested prefab's references resolve against its own root.
            std::vector<PendingRef> inner;
            // The base gets its own reference list but shares `activeFlags`, so flags inside
            // nested prefabs also wait for the outermost Instantiate.
            object = &Build(*base, scene, parent, inner, activeFlags, issues);
            for (PendingRef& ref : inner) {
                // Resolved before this node's own children are added, so the paths see only what
                // the base prefab built.
                Transform* target = object->GetTransform().Find(ref.Path);
                if (ref.ObjectField != nullptr && target != nullptr) *ref.ObjectField = &target->Owner();
                if (ref.TransformField != nullptr && target != nullptr) *ref.TransformField = target;
            }
        } else {
            Log::Warning("prefab {} not found", key);
        }
    }
    // Reached for a plain node and also for a prefab key that was not found; the latter still
    // gives an object with the node's own keys, components and children.
    if (object == nullptr) {
        object = &scene.CreateObject(node.value("name", std::string("GameObject")), parent);
    }
    ApplyNodeKeys(node, *object, issues);
    if (node.contains("components") && node["components"].is_array()) {
        for (const Json& entry : node["components"]) {
            const std::string className = entry.value("class", std::string());
            Component* component = object->AddComponent(className);
            // AddComponent has already logged the unknown class; the other components are still
            // built.
            if (component == nullptr) continue;
            if (entry.contains("enabled") && entry["enabled"].is_boolean()) {
                component->SetEnabled(entry["enabled"].get<bool>());
            }
            JsonReader reader(entry, issues, &refs, className + ".");
            component->Fields(reader);
        }
    }
    if (node.contains("children") && node["children"].is_array()) {
        for (const Json& child : node["children"])
            Build(child, scene, &object->GetTransform(), refs, activeFlags, issues);
    }
    // Added after the base's and the children's flags, and applied in that order. If the base says
    // false and this node says true, the object ends up active.
    if (node.contains("active") && node["active"].is_boolean())
        activeFlags.emplace_back(object, node["active"].get<bool>());
    return *object;
}

/// The names below a node as content writes them, for checking reference paths without building.
bool PathExists(const Json& node, std::string_view path) {
    // Nothing left to match, so the node itself is the target; an empty path therefore names the
    // root. "Body/Hand" looks for a child "Body", then "Hand" below it, then arrives here.
    if (path.empty()) return true;
    const size_t slash = path.find('/');
    // Without a slash the position is npos and substr takes the whole path.
    const std::string_view name = path.substr(0, slash);
    // Joins the node's own children with those of its base prefab, because Build puts both under
    // the same object.
    std::vector<const Json*> children;
    if (node.contains("children") && node["children"].is_array()) {
        for (const Json& child : node["children"])
            children.push_back(&child);
    }
    if (node.contains("prefab") && node["prefab"].is_string() && TheResolver()) {
        if (const Json* base = TheResolver()(node["prefab"].get<std::string>())) {
            if (base->contains("children") && (*base)["children"].is_array()) {
                for (const Json& child : (*base)["children"])
                    children.push_back(&child);
            }
        }
    }
    for (const Json* child : children) {
        std::string childName = child->value("name", std::string());
        // A nested prefab without a name of its own keeps its base's name when built, so the match
        // uses that name.
        if (childName.empty() && child->contains("prefab") && TheResolver()) {
            if (const Json* base = TheResolver()((*child)["prefab"].get<std::string>())) {
                childName = base->value("name", std::string());
            }
        }
        // Siblings may share a name, so when one fails further down the path the search goes on to
        // the next.
        if (childName != name) continue;
        if (PathExists(*child,
                       slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1))) {
            return true;
        }
    }
    return false;
}

// Adds an issue for each problem and carries on, so one run can report many. `at` is the position
// of this node, put before each key; `root` stays the top of the prefab, from which reference
// paths count.
void CheckNode(const Json& root, const Json& node, const std::string& at, std::vector<ContentIssue>& issues) {
    if (!node.is_object()) {
        issues.push_back({at, "expected an object"});
        return;
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        // Compared with the fixed list because the reader below visits only some of a node's keys.
        if (NodeKeys().count(it.key()) == 0) issues.push_back({at + it.key(), "unknown key"});
    }
    if (node.contains("prefab")) {
        if (!node["prefab"].is_string()) {
            issues.push_back({at + "prefab", "expected the key of a prefab"});
        } else if (!TheResolver() || TheResolver()(node["prefab"].get<std::string>()) == nullptr) {
            issues.push_back({at + "prefab", "no prefab named " + node["prefab"].get<std::string>()});
        }
    }
    if (node.contains("active") && !node["active"].is_boolean())
        issues.push_back({at + "active", "expected true or false"});
    {
        std::string name, tag;
        int layer = 0;
        Vec3 v;
        // The values read here are thrown away; the reader runs only for the type issues it adds.
        JsonReader reader(node, issues, nullptr, at);
        reader.Visit("name", name);
        reader.Visit("tag", tag);
        reader.Visit("layer", layer);
        reader.Visit("position", v);
        reader.Visit("rotation", v);
        reader.Visit("scale", v);
        // A missing or mistyped layer is still 0 here, so it does not bring a second issue.
        if (layer < 0 || layer >= GameObject::LayerCount)
            issues.push_back({at + "layer", "layer must be 0 to 31"});
    }
    if (node.contains("components")) {
        if (!node["components"].is_array()) {
            issues.push_back({at + "components", "expected a list"});
        } else {
            for (size_t i = 0; i < node["components"].size(); ++i) {
                const Json& entry = node["components"][i];
                const std::string key = at + "components[" + std::to_string(i) + "]";
                if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string()) {
                    issues.push_back({key, "a component needs a \"class\""});
                    continue;
                }
                const std::string className = entry["class"].get<std::string>();
                // The probe is never attached and so has no owner. A component's constructor and
                // Fields must therefore not use Owner() or GetTransform().
                std::unique_ptr<Component> probe = ClassRegistry::MakeComponent(className);
                if (!probe) {
                    issues.push_back({key + ".class", "unknown class " + className});
                    continue;
                }
                if (entry.contains("enabled") && !entry["enabled"].is_boolean()) {
                    issues.push_back({key + ".enabled", "expected true or false"});
                }
                // No pending references: they would point into the probe, which dies at the end of
                // this turn.
                JsonReader reader(entry, issues, nullptr, key + ".");
                probe->Fields(reader);
                // These two keys belong to the entry itself and are read outside Fields.
                reader.ReportUnknown({"class", "enabled"});
                for (const auto& [field, path] : reader.Paths()) {
                    if (!PathExists(root, path))
                        issues.push_back({key + "." + field, "no object at path \"" + path + "\""});
                }
            }
        }
    }
    if (node.contains("children")) {
        if (!node["children"].is_array()) {
            issues.push_back({at + "children", "expected a list"});
        } else {
            for (size_t i = 0; i < node["children"].size(); ++i) {
                // Positions grow with depth, as in "children[0].components[1].speed".
                CheckNode(root, node["children"][i], at + "children[" + std::to_string(i) + "].", issues);
            }
        }
    }
}

}  // namespace

// Replaces the resolver for building and checking alike. Build keeps reading a returned prefab
// while it calls the resolver again for prefabs nested in it, so earlier results must stay valid
// during later calls.
void Prefab::SetResolver(Resolver resolver) {
    TheResolver() = std::move(resolver);
}

GameObject& Prefab::Instantiate(const Json& node, Scene& scene, Transform* parent) {
    std::vector<PendingRef> refs;
    std::vector<std::pair<GameObject*, bool>> activeFlags;
    std::vector<ContentIssue> issues;
    // The hold lasts until ReleaseAwake below, so that fields, references and active flags are all
    // in place when it ends.
    Runtime::Get().HoldAwake();
    GameObject& root = Build(node, scene, parent, refs, activeFlags, issues);
    for (PendingRef& ref : refs) {
        Transform* target = root.GetTransform().Find(ref.Path);
        // A path that leads nowhere leaves its field as it was and does not stop the others.
        if (target == nullptr) {
            issues.push_back({ref.Path, "no object at this path"});
            continue;
        }
        if (ref.ObjectField != nullptr) *ref.ObjectField = &target->Owner();
        if (ref.TransformField != nullptr) *ref.TransformField = target;
    }
    // Inactive flags go on last, so that components under them stay asleep until activated.
    for (auto& [object, active] : activeFlags)
        object->SetActive(active);
    Runtime::Get().ReleaseAwake();
    // Issues are only logged; the caller gets the object with whatever could be filled.
    for (const ContentIssue& issue : issues)
        Log::Warning("prefab {}: {}: {}", root.Name(), issue.Key, issue.Message);
    return root;
}

std::vector<ContentIssue> Prefab::Check(const Json& node) {
    std::vector<ContentIssue> issues;
    // The node is passed twice because at the top it is also the root for reference paths.
    CheckNode(node, node, "", issues);
    return issues;
}

// Fills any set of fields from one JSON object, without a scene. Reference fields get no target
// here, as there is no tree to search. Keys that neither `visit` asks for nor `ignore` lists are
// reported.
std::vector<ContentIssue> Prefab::FillFields(const Json& object,
                                             const std::function<void(FieldVisitor&)>& visit,
                                             const std::vector<std::string>& ignore) {
    std::vector<ContentIssue> issues;
    // Stops early, because the reader looks up keys and needs an object.
    if (!object.is_object()) {
        issues.push_back({"", "expected an object"});
        return issues;
    }
    JsonReader reader(object, issues, nullptr, "");
    visit(reader);
    reader.ReportUnknown(ignore);
    return issues;
}

}  // namespace engine
