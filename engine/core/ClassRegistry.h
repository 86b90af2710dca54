#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class FieldVisitor;

/// Makes components and content records by class name.
///
/// Each module registers its classes once at start-up (explicit calls, not static initialisers, which a
/// static library would drop). Content names a class and sets its fields; the cook uses the same entries to
/// reject unknown classes and keys. Records are plain structs with a `Fields(FieldVisitor&)` member, such
/// as the rows of a table; they are made through `RecordMaker`.
class ClassRegistry {
public:
    using ComponentMaker = std::function<std::unique_ptr<Component>()>;
    /// Visits the fields of a fresh default record of the class (used to learn its schema) or of `target`.
    using RecordFields = std::function<void(FieldVisitor&)>;

    template <typename T>
    static void AddComponent(std::string name) {
        AddComponentMaker(std::move(name), [] { return std::unique_ptr<Component>(new T()); });
    }
    static void AddComponentMaker(std::string name, ComponentMaker maker);

    /// Makes the component; null when no class has that name.
    static std::unique_ptr<Component> MakeComponent(std::string_view name);
    static bool HasComponent(std::string_view name);
    static std::vector<std::string> ComponentNames();

    /// Declares a record class (a table row, a task's settings): its schema is what a default T visits.
    template <typename T>
    static void AddRecord(std::string name) {
        AddRecordSchema(std::move(name), [](FieldVisitor& visitor) {
            T record{};
            record.Fields(visitor);
        });
    }
    static void AddRecordSchema(std::string name, RecordFields schema);
    static bool HasRecord(std::string_view name);
    /// Visits the fields of a default record of the class; false when there is no such class.
    static bool VisitRecordSchema(std::string_view name, FieldVisitor& visitor);
    static std::vector<std::string> RecordNames();
};

}  // namespace engine
