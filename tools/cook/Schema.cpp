/*
 * Describes the fields of components and records and uses that to check the references in content.
 * SchemaVisitor stands in for a visitor that reads or writes and notes names and types instead;
 * FieldsOf runs it over a caller's visit function, and ClassesDigest over the registered records
 * to build a comparable text. CheckReferences takes such a field list, draws the names out of a
 * JSON object and reports those the context does not know.
 */
#include "tools/cook/Schema.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Fields.h"

namespace cook {
namespace {

/// Lists fields instead of reading or writing them.
class SchemaVisitor final : public engine::FieldVisitor {
public:
    std::vector<FieldInfo> Fields;

    // The overload chosen by the field's type is what tells its kind; the value itself is neither
    // read nor changed, so the visited object can be a blank one.
    void Visit(std::string_view n, bool&) override { Add(n, FieldKind::Bool); }
    void Visit(std::string_view n, int&) override { Add(n, FieldKind::Int); }
    void Visit(std::string_view n, float&) override { Add(n, FieldKind::Float); }
    void Visit(std::string_view n, double&) override { Add(n, FieldKind::Float); }
    void Visit(std::string_view n, std::string&) override { Add(n, FieldKind::Text); }
    void Visit(std::string_view n, engine::Vec2&) override { Add(n, FieldKind::Vec2); }
    void Visit(std::string_view n, engine::Vec3&) override { Add(n, FieldKind::Vec3); }
    void Visit(std::string_view n, engine::Vec4&) override { Add(n, FieldKind::Vec4); }
    void Visit(std::string_view n, engine::Color&) override { Add(n, FieldKind::Color); }
    void Visit(std::string_view n, std::vector<int>&) override { Add(n, FieldKind::IntList); }
    void Visit(std::string_view n, std::vector<float>&) override { Add(n, FieldKind::FloatList); }
    void Visit(std::string_view n, std::vector<std::string>&) override { Add(n, FieldKind::TextList); }
    void Visit(std::string_view n, std::vector<engine::Vec3>&) override { Add(n, FieldKind::Vec3List); }
    void Visit(std::string_view n, engine::Handle<engine::GameObject>&) override {
        Add(n, FieldKind::ObjectRef);
    }
    void Visit(std::string_view n, engine::Handle<engine::Transform>&) override {
        Add(n, FieldKind::TransformRef);
    }
    void Visit(std::string_view n, std::vector<engine::Handle<engine::GameObject>>&) override {
        Add(n, FieldKind::ObjectRefList);
    }
    void VisitRecords(std::string_view n, const RecordList&) override { Add(n, FieldKind::RecordList); }
    void VisitEnum(std::string_view n, int&, const std::vector<std::string_view>& names) override {
        Add(n, FieldKind::Enum);
        // Add has just pushed this enum, so back() is its entry.
        for (auto name : names)
            Fields.back().EnumNames.emplace_back(name);
    }
    void Refers(std::string_view name, std::string_view kind) override {
        // Looks among the fields listed so far, so a class has to visit a field before it says
        // what the field refers to; an unknown name is passed over silently. Repeated calls add
        // further kinds to the same field.
        for (auto& field : Fields) {
            if (field.Name == name) field.Refers.emplace_back(kind);
        }
    }

private:
    void Add(std::string_view name, FieldKind kind) { Fields.push_back({std::string(name), kind, {}, {}}); }
};

/// The names one value refers to: numbers other than 0 and texts other than "".
void Names(const Json& value, int pairWidth, std::vector<std::string>& out) {
    if (value.is_array()) {
        // A number list holds each "a:b" item as separate numbers, so only every pairWidth-th one names
        // something; a text list keeps each item whole and names its part before the ":".
        for (size_t i = 0; i < value.size();) {
            // With a width of 2, [101, 3, 102, 1] names 101 and 102, and ["101:3", "102:1"] names
            // the same two: a text moves on by one item, a number by two.
            const bool text = value[i].is_string();
            Names(value[i], text ? pairWidth : 1, out);
            // The lower bound of 1 keeps a width of 0 from looping forever.
            i += text ? 1 : static_cast<size_t>(std::max(pairWidth, 1));
        }
    } else if (value.is_number_integer()) {
        // Tables write 0 or -1 for "none".
        if (value.get<long long>() > 0) out.push_back(std::to_string(value.get<long long>()));
    } else if (value.is_string()) {
        std::string text = value.get<std::string>();
        // A text list of "id:count" pairs names its ids.
        if (pairWidth > 1) text = text.substr(0, text.find(':'));
        if (!text.empty() && text != "0" && text != "-1") out.push_back(text);
    }
}

}  // namespace

std::vector<FieldInfo> FieldsOf(const std::function<void(engine::FieldVisitor&)>& visit) {
    SchemaVisitor visitor;
    visit(visitor);
    // A member is not moved out by itself on return, so without std::move the list would be
    // copied.
    return std::move(visitor.Fields);
}

std::string ClassesDigest() {
    std::string digest;
    // Components add just their names, records their fields as well: a record Item with an int Id
    // that refers to "item" gives "r Item: Id/1>item". The number is the position in FieldKind, so
    // reordering that enum changes the digest too.
    for (const auto& name : engine::ClassRegistry::ComponentNames())
        digest += "c " + name + "\n";
    for (const auto& name : engine::ClassRegistry::RecordNames()) {
        digest += "r " + name + ":";
        SchemaVisitor visitor;
        engine::ClassRegistry::VisitRecordSchema(name, visitor);
        for (const auto& field : visitor.Fields) {
            digest += " " + field.Name + "/" + std::to_string(static_cast<int>(field.Kind));
            for (const auto& kind : field.Refers)
                digest += ">" + kind;
        }
        digest += "\n";
    }
    return digest;
}

void CheckReferences(CookContext& context, const Place& place, const std::vector<FieldInfo>& fields,
                     const Json& object, const std::map<std::string, int>& pairWidth) {
    for (const FieldInfo& field : fields) {
        // A field the object leaves out is no error here.
        if (field.Refers.empty() || !object.contains(field.Name)) continue;
        auto width = pairWidth.find(field.Name);
        std::vector<std::string> names;
        Names(object[field.Name], width == pairWidth.end() ? 1 : width->second, names);
        for (const std::string& kind : field.Refers) {
            // Kinds the context does not check are skipped. Where a field has several checked
            // kinds, a name must be known under each of them, and each miss is its own message.
            if (!context.Checks(kind)) continue;
            for (const std::string& name : names) {
                if (context.Knows(kind, name)) continue;
                const std::string message = field.Name + ": no " + kind + " \"" + name + "\"";
                // A line above 0 means a table, whose message has to name the field itself.
                // Otherwise the key path ends in the field, as in "drops.Item", and the message
                // leaves it out.
                if (place.Line > 0) {
                    context.Errors.AtLine(place.File, place.Line, message);
                } else {
                    context.Errors.AtKey(place.File,
                                         place.Key.empty() ? field.Name : place.Key + "." + field.Name,
                                         "no " + kind + " \"" + name + "\"");
                }
            }
        }
    }
}

}  // namespace cook
