/*
 * Converts table rows to and from their authoring form by walking a record's field list with a
 * visitor. ImportRow hands Fields a RowImporter, which pulls one cell for each visited field, and
 * ExportRow hands it a RowExporter, which collects one cell for each visited field and joins them
 * with tabs. No field is looked up by name, so the visiting order in Fields is the only link
 * between a cell and its field. Unread cells are stepped over on import and get no placeholder on
 * export.
 */
#include "game/config/IConfig.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/assets/TableText.h"
#include "engine/core/Fields.h"
#include "game/frame/ListHelper.h"
#include "game/frame/StringHelper.h"

namespace game {
namespace {

// Splits list cells on import and joins them on export, so both directions must keep using the
// same character.
constexpr char Separator = '|';

// An empty cell counts as 0. The whole text must be consumed: "12" gives 12, while "12a" stops at
// the "a" and throws. A value too large for int also throws, through `ec`, as do a leading space
// or plus sign, which from_chars does not accept.
int ParseInt(const std::string& text) {
    if (text.empty()) return 0;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("\"" + text + "\" is not a whole number");
    return value;
}

// Follows the rules of ParseInt but also takes fractions and exponents, such as "0.5" or "1e3".
// from_chars ignores the locale, so the decimal mark is a point on every machine.
double ParseNumber(const std::string& text) {
    if (text.empty()) return 0;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("\"" + text + "\" is not a number");
    return value;
}

/// Reads one authoring row into the fields it visits, one cell a field, passing over unread cells.
class RowImporter final : public engine::FieldVisitor {
public:
    RowImporter(const ConfigRow& row, std::span<const int> unread) : _row(row), _unread(unread) {}

    // Goes through the integer parser, so any nonzero number is true, an empty cell is false and a
    // word such as "true" throws.
    void Visit(std::string_view, bool& value) override { value = ParseInt(Next()) != 0; }
    void Visit(std::string_view, int& value) override { value = ParseInt(Next()); }
    void Visit(std::string_view, float& value) override { value = static_cast<float>(ParseNumber(Next())); }
    void Visit(std::string_view, double& value) override { value = ParseNumber(Next()); }
    void Visit(std::string_view, std::string& value) override { value = engine::UnescapeLineBreaks(Next()); }
    void Visit(std::string_view, engine::Vec2&) override { Unsupported(); }
    void Visit(std::string_view, engine::Vec3&) override { Unsupported(); }
    void Visit(std::string_view, engine::Vec4&) override { Unsupported(); }
    void Visit(std::string_view, engine::Color&) override { Unsupported(); }
    void Visit(std::string_view, std::vector<int>& value) override {
        value = StringHelper::ToIntList(Next(), Separator);
    }
    void Visit(std::string_view, std::vector<float>& value) override {
        value = StringHelper::ToFloatList(Next(), Separator);
    }
    void Visit(std::string_view, std::vector<std::string>& value) override {
        value = StringHelper::ToStrList(Next(), Separator);
    }
    void Visit(std::string_view, std::vector<engine::Vec3>&) override { Unsupported(); }
    void Visit(std::string_view, engine::Handle<engine::GameObject>&) override { Unsupported(); }
    void Visit(std::string_view, engine::Handle<engine::Transform>&) override { Unsupported(); }
    void Visit(std::string_view, std::vector<engine::Handle<engine::GameObject>>&) override { Unsupported(); }
    // Enum cells hold the number, not the name; the number is stored without a check against the
    // list of names.
    void VisitEnum(std::string_view, int& value, const std::vector<std::string_view>&) override {
        value = ParseInt(Next());
    }

private:
    // Finds the cell for the next field. The loop, rather than a single test, also passes runs of
    // neighbouring unread cells. With 4 unread, the fifth call finds `_cell` at 4, steps to 5,
    // answers cell 5 and leaves `_cell` at 6. Cells after the last visited field are never looked
    // at, so a longer row is no error.
    const std::string& Next() {
        while (std::find(_unread.begin(), _unread.end(), _cell) != _unread.end())
            ++_cell;
        const size_t at = static_cast<size_t>(_cell++);
        if (at >= _row.size())
            throw std::out_of_range(fmt::format("the row has no cell {} ({} cells)", at, _row.size()));
        // Absent and empty differ: a missing cell throws here, while an empty one goes on to the
        // parser and becomes 0 for a number.
        if (!_row[at]) throw std::out_of_range(fmt::format("cell {} is absent", at));
        return *_row[at];
    }
    // A logic_error, because the cause is a field type in the record's declaration and not the
    // content of a row.
    [[noreturn]] static void Unsupported() {
        throw std::logic_error("a table record holds only numbers, texts and lists");
    }

    const ConfigRow& _row;
    std::span<const int> _unread;
    int _cell = 0;
};

/// Writes every visited field as one export cell.
class RowExporter final : public engine::FieldVisitor {
public:
    std::vector<std::string> Cells;

    void Visit(std::string_view, bool& value) override { Cells.push_back(value ? "1" : "0"); }
    void Visit(std::string_view, int& value) override { Cells.push_back(std::to_string(value)); }
    void Visit(std::string_view, float& value) override { Cells.push_back(fmt::format("{}", value)); }
    void Visit(std::string_view, double& value) override { Cells.push_back(fmt::format("{}", value)); }
    void Visit(std::string_view, std::string& value) override { Cells.push_back(value); }
    // Types without a cell form still add an empty cell, so the fields after them keep their
    // position.
    void Visit(std::string_view, engine::Vec2&) override { Cells.emplace_back(); }
    void Visit(std::string_view, engine::Vec3&) override { Cells.emplace_back(); }
    void Visit(std::string_view, engine::Vec4&) override { Cells.emplace_back(); }
    void Visit(std::string_view, engine::Color&) override { Cells.emplace_back(); }
    void Visit(std::string_view, std::vector<int>& value) override { Join(value); }
    void Visit(std::string_view, std::vector<float>& value) override { Join(value); }
    void Visit(std::string_view, std::vector<std::string>& value) override { Join(value); }
    void Visit(std::string_view, std::vector<engine::Vec3>&) override { Cells.emplace_back(); }
    void Visit(std::string_view, engine::Handle<engine::GameObject>&) override { Cells.emplace_back(); }
    void Visit(std::string_view, engine::Handle<engine::Transform>&) override { Cells.emplace_back(); }
    void Visit(std::string_view, std::vector<engine::Handle<engine::GameObject>>&) override {
        Cells.emplace_back();
    }
    void VisitEnum(std::string_view, int& value, const std::vector<std::string_view>&) override {
        Cells.push_back(std::to_string(value));
    }

private:
    template <typename T>
    void Join(const std::vector<T>& list) {
        // The view is given length 1 explicitly because a lone char has no terminator.
        Cells.push_back(ListHelper::ListToString(list, std::string_view(&Separator, 1)));
    }
};

}  // namespace

void IConfig::DeSerialize(const ConfigRow&) {}

std::unique_ptr<IConfig> IConfig::Clone() const {
    return nullptr;
}

std::string IConfig::CopyValueToExcel() const {
    return "";
}

// A throw from Fields leaves the fields before the bad cell already overwritten and skips the
// update of `_isEmpty`, which keeps its earlier value.
void IConfig::ImportRow(const ConfigRow& content, std::span<const int> unread) {
    RowImporter importer(content, unread);
    Fields(importer);
    // Cell 0 is always read, so a completed import always finds a present cell.
    _isEmpty =
        std::none_of(content.begin(), content.end(), [](const auto& cell) { return cell.has_value(); });
}

std::string IConfig::ExportRow(bool trailingTab) const {
    RowExporter exporter;
    // Visiting needs mutable fields; the exporter only reads them.
    const_cast<IConfig*>(this)->Fields(exporter);
    // Two cells "1" and "2" give "1\t2", or "1\t2\t" with the trailing tab.
    std::string line = fmt::format("{}", fmt::join(exporter.Cells, "\t"));
    if (trailingTab) line += '\t';
    return line;
}

}  // namespace game
