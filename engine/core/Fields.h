#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Transform;

/// Walks the fields a class exposes to content, by name.
///
/// A component lists its fields once, in `Fields(FieldVisitor&)`; the same list fills it from a prefab or
/// scene, lets the cook reject unknown keys and wrong types, and lets tools print it. Names are the keys
/// used in content. References to other objects of the same prefab or scene are handles, written in content
/// as a path of child names from the prefab's root ("Body/Hand"); references to assets are text keys.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(std::string_view name, bool& value) = 0;
    virtual void Visit(std::string_view name, int& value) = 0;
    virtual void Visit(std::string_view name, float& value) = 0;
    /// Double precision, for the few numbers that outgrow a float (large amounts of money).
    virtual void Visit(std::string_view name, double& value) = 0;
    virtual void Visit(std::string_view name, std::string& value) = 0;
    virtual void Visit(std::string_view name, Vec2& value) = 0;
    virtual void Visit(std::string_view name, Vec3& value) = 0;
    virtual void Visit(std::string_view name, Vec4& value) = 0;
    virtual void Visit(std::string_view name, Color& value) = 0;
    virtual void Visit(std::string_view name, std::vector<int>& value) = 0;
    virtual void Visit(std::string_view name, std::vector<float>& value) = 0;
    virtual void Visit(std::string_view name, std::vector<std::string>& value) = 0;
    virtual void Visit(std::string_view name, std::vector<Vec3>& value) = 0;
    virtual void Visit(std::string_view name, Handle<GameObject>& value) = 0;
    virtual void Visit(std::string_view name, Handle<Transform>& value) = 0;
    virtual void Visit(std::string_view name, std::vector<Handle<GameObject>>& value) = 0;

    /// Enumerations are stored as ints; content may write either the number or one of `names`
    /// (whose position is the value).
    virtual void VisitEnum(std::string_view name, int& value, const std::vector<std::string_view>& names) = 0;

    /// Declares that the field `name` (visited before) names something the cook must find: kinds are
    /// "table:<RecordClass>" for a row id, "text" for a text id, "sound", "model", "effect", "icon",
    /// "bone", "prefab" for an asset key. Zero, negative and empty values (and the texts "0" and "-1") name
    /// nothing.
    virtual void Refers(std::string_view name, std::string_view kind) {
        (void)name;
        (void)kind;
    }

    /// A list of small records written inline, one JSON object each (the looks of a skill model).
    /// `resize` sets the length when reading; `element(i, visitor)` visits the fields of record i. Readers
    /// that have no nested records (the tables) leave the list as it is.
    struct RecordList {
        std::function<size_t()> Size;
        std::function<void(size_t)> Resize;
        std::function<void(size_t, FieldVisitor&)> Element;
    };
    virtual void VisitRecords(std::string_view name, const RecordList& list) {
        (void)name;
        (void)list;
    }

    /// `VisitRecords` over a vector of records that list their own fields in `Fields(FieldVisitor&)`.
    template <typename T>
    void VisitList(std::string_view name, std::vector<T>& records) {
        VisitRecords(name,
                     RecordList{[&records] { return records.size(); },
                                [&records](size_t count) { records.resize(count); },
                                [&records](size_t i, FieldVisitor& visitor) { records[i].Fields(visitor); }});
    }

    template <typename E>
    requires std::is_enum_v<E>
    void Visit(std::string_view name, E& value, const std::vector<std::string_view>& names) {
        int raw = static_cast<int>(value);
        VisitEnum(name, raw, names);
        value = static_cast<E>(raw);
    }
};

}  // namespace engine
