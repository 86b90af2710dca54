#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace game {

/// One authoring row: the cells of a spreadsheet line in field order. An absent cell is nullopt.
using ConfigRow = std::vector<std::optional<std::string>>;

/// The base of every table row.
///
/// Rows are plain values owned by their table for the whole run; readers get const pointers and copy
/// (`Clone`) before they change anything. `Fields` lists the row's fields in their declared order, `Id`
/// first: the same list loads cooked rows, checks authored tables in the cook, and imports and exports
/// authoring rows.
class IConfig {
public:
    int Id = 0;

    virtual ~IConfig() = default;

    /// Fills the row from one authoring row (cells in field order, skipping the cells this record leaves
    /// unread). Throws std::invalid_argument for a cell that is not a number, std::out_of_range for a row
    /// that is too short or a read cell that is absent.
    virtual void DeSerialize(const ConfigRow& content);
    /// A copy of every field that shares nothing with this row; null for the bare base.
    virtual std::unique_ptr<IConfig> Clone() const;
    /// The row as one tab-separated line, the export form of the authoring row.
    virtual std::string CopyValueToExcel() const;
    virtual void Fields(engine::FieldVisitor& visitor) = 0;
    /// The record's class name, as tables and the cook name it ("HeroLevelData").
    virtual std::string_view RecordName() const = 0;

    /// True until a completed authoring import; copies start true again.
    bool IsEmpty() const { return _isEmpty; }

protected:
    IConfig() = default;
    IConfig(const IConfig&) = default;
    IConfig& operator=(const IConfig&) = default;

    bool _isEmpty = true;

    /// The shared bodies of the three operations, for a record whose unread cells are `unread` and whose
    /// export line ends with a tab when `trailingTab`.
    void ImportRow(const ConfigRow& content, std::span<const int> unread);
    std::string ExportRow(bool trailingTab) const;
};

/// Gives a record class its import, export and copy from three facts about it:
/// `static constexpr std::string_view Name`, `static constexpr std::array<int, N> UnreadCells` and
/// `static constexpr bool ExportEndsWithTab`.
template <typename T>
class ConfigRecord : public IConfig {
public:
    void DeSerialize(const ConfigRow& content) override { ImportRow(content, T::UnreadCells); }
    std::unique_ptr<IConfig> Clone() const override {
        auto copy = std::make_unique<T>(static_cast<const T&>(*this));
        copy->_isEmpty = true;
        return copy;
    }
    std::string CopyValueToExcel() const override { return ExportRow(T::ExportEndsWithTab); }
    std::string_view RecordName() const override { return T::RecordClass; }
};

}  // namespace game
