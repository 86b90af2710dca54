#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/cook/CookContext.h"

namespace engine {
class FieldVisitor;
}

namespace cook {

/// The types a field of a component or record may have, as FieldVisitor lists them.
enum class FieldKind {
    Bool,
    Int,
    Enum,
    Float,
    Text,
    Vec2,
    Vec3,
    Vec4,
    Color,
    IntList,
    FloatList,
    TextList,
    Vec3List,
    ObjectRef,
    TransformRef,
    ObjectRefList,
    RecordList
};

/// One field: its content name, type, enumeration names and the kinds of thing it refers to.
struct FieldInfo {
    std::string Name;
    FieldKind Kind = FieldKind::Int;
    std::vector<std::string> EnumNames;
    std::vector<std::string> Refers;
};

/// The fields `visit` lists, in order.
std::vector<FieldInfo> FieldsOf(const std::function<void(engine::FieldVisitor&)>& visit);
/// A text that changes whenever a registered class or a record's fields change.
std::string ClassesDigest();

/// Where a value sits, for messages: a line of a table, or a key path of a document.
struct Place {
    std::filesystem::path File;
    int Line = 0;
    std::string Key;
};

/// Reports every value of `object` whose field refers to something the run does not know. `pairWidth`
/// tells, per field, how many list items make one entry of a pair list (only the first names a thing).
void CheckReferences(CookContext& context, const Place& place, const std::vector<FieldInfo>& fields,
                     const Json& object, const std::map<std::string, int>& pairWidth = {});

}  // namespace cook
