/*
 * Turns tab-separated tables into JSON rows that follow a record class, and writes each table into
 * its bundle as JSON text. Scan matches the header with the record's fields, reads the lines into
 * rows and declares their ids. Check then tests the references and the added rules on the stored
 * rows, and Build dumps them. The steps share _tables, keyed by file path, so Scan has to run
 * first. Check also sets the context that BundleDocument works with.
 */
#include "tools/cook/TableCooker.h"

#include <cctype>
#include <charconv>
#include <fstream>

#include "engine/assets/BundleFormat.h"
#include "engine/assets/TableText.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Prefab.h"

namespace cook {
namespace {

// An empty cell reads as 0. The whole text must be used up, so "12a" fails, as do a leading space
// or plus sign and a number too large for long long.
bool ParseInt(const std::string& text, long long& out) {
    if (text.empty()) {
        out = 0;
        return true;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(const std::string& text, double& out) {
    if (text.empty()) {
        out = 0;
        return true;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

/// One cell as JSON for its field; `error` says what is wrong when it cannot be read.
struct Cell {
    // The defaults let ReadCell return a bare value, or a null value with an error, in braces.
    Cell(Json value = nullptr, std::string error = "", int pairWidth = 1)
        : Value(std::move(value)), Error(std::move(error)), PairWidth(pairWidth) {}
    Json Value;
    std::string Error;
    // The largest number of parts joined by ':' in one item of a list; 1 when there are no pairs.
    int PairWidth;
};

// Flattens the items into one array and keeps their grouping only in PairWidth: "1:2|3:4" gives
// [1, 2, 3, 4] with width 2. An empty text gives an empty list, but an empty item inside one reads
// as 0, so "1||2" gives [1, 0, 2].
Cell NumberList(const std::string& text, bool integers) {
    Cell cell{Json::array(), "", 1};
    if (text.empty()) return cell;
    for (const std::string& item : Split(text, '|')) {
        const auto parts = Split(item, ':');
        cell.PairWidth = std::max(cell.PairWidth, static_cast<int>(parts.size()));
        for (const std::string& part : parts) {
            long long i = 0;
            double f = 0;
            if (integers ? !ParseInt(part, i) : !ParseFloat(part, f)) {
                cell.Error = "\"" + part + "\" is not a " + (integers ? "whole number" : "number");
                return cell;
            }
            if (integers) {
                cell.Value.push_back(i);
            } else {
                cell.Value.push_back(f);
            }
        }
    }
    return cell;
}

Cell Vector(const std::string& text, size_t width) {
    Cell cell = NumberList(text, false);
    if (cell.Error.empty() && cell.Value.size() != width && !text.empty())
        cell.Error = "needs " + std::to_string(width) + " numbers written \"x:y...\"";
    if (text.empty()) cell.Value = Json::array();
    // An empty cell becomes all zeros here. A text with too few numbers is padded as well, but its
    // error is already set.
    while (cell.Value.size() < width)
        cell.Value.push_back(0);
    return cell;
}

Cell ReadCell(const FieldInfo& field, const std::string& text) {
    switch (field.Kind) {
        case FieldKind::Bool:
            if (text.empty() || text == "0" || text == "false") return {false};
            if (text == "1" || text == "true") return {true};
            return {nullptr, "\"" + text + "\" is not true or false"};
        case FieldKind::Int:
        case FieldKind::Enum: {
            long long value = 0;
            // The number is tried first, so an enum cell may hold either the value or a name. A
            // name becomes its position: "Fire" in {"None", "Fire"} gives 1.
            if (ParseInt(text, value)) return {value};
            for (size_t i = 0; i < field.EnumNames.size(); ++i)
                if (field.EnumNames[i] == text) return {static_cast<long long>(i)};
            return {nullptr, "\"" + text + "\" is not a whole number" +
                                 (field.EnumNames.empty() ? "" : " nor one of the names")};
        }
        case FieldKind::Float: {
            double value = 0;
            if (ParseFloat(text, value)) return {value};
            return {nullptr, "\"" + text + "\" is not a number"};
        }
        case FieldKind::Text:
            return {engine::UnescapeLineBreaks(text)};
        case FieldKind::Color:
            // An empty cell means white. Other text is passed on without a look at its form.
            return {text.empty() ? Json("#FFFFFF") : Json(text)};
        case FieldKind::Vec2:
            return Vector(text, 2);
        case FieldKind::Vec3:
            return Vector(text, 3);
        case FieldKind::Vec4:
            return Vector(text, 4);
        case FieldKind::IntList:
            return NumberList(text, true);
        case FieldKind::FloatList:
            return NumberList(text, false);
        case FieldKind::TextList: {
            Cell cell{Json::array()};
            if (text.empty()) return cell;
            for (const std::string& item : Split(text, '|')) {
                cell.Value.push_back(item);
                // Items stay whole, so "a:1|b:2" gives ["a:1", "b:2"]; the width only records that
                // some item holds a pair.
                if (item.find(':') != std::string::npos) cell.PairWidth = 2;
            }
            return cell;
        }
        case FieldKind::Vec3List: {
            Cell cell{Json::array()};
            if (text.empty()) return cell;
            for (const std::string& item : Split(text, '|')) {
                // Each item becomes an array of its own, unlike in the flat number lists:
                // "1:2:3|4:5:6" gives [[1, 2, 3], [4, 5, 6]]. One bad item fails the whole cell.
                Cell v = Vector(item, 3);
                if (!v.Error.empty()) return {nullptr, v.Error};
                cell.Value.push_back(v.Value);
            }
            return cell;
        }
        default:
            return {nullptr, "this kind of field cannot be set from a table"};
    }
}

}  // namespace

// Keeps empty parts, so the result has one part more than there are separators: "a||b" gives "a",
// "", "b", and an empty text gives one empty part. Columns would shift if empty cells were
// dropped.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        // When no separator is left, at is npos and the length is larger than what remains; substr
        // then stops at the end of the text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Fills columns with the field number for each cell position, or -1 for a column whose name starts
// with '#'. "Id", "#note", "Name" gives 0, -1, 1 for a record with the fields Id and Name. The
// other columns must name all the fields in the record's order.
bool TableCooker::ReadHeader(CookContext& context, const SourceFile& file, const std::string& line,
                             Table& table, std::vector<int>& columns) {
    size_t next = 0;
    for (const std::string& name : Split(line, '\t')) {
        if (!name.empty() && name.front() == '#') {
            columns.push_back(-1);
            continue;
        }
        // next is the field expected now. A name that belongs to another field, or repeats an
        // earlier one, is reported as out of order; a name the record lacks is reported as
        // unknown.
        if (next >= table.Fields.size() || table.Fields[next].Name != name) {
            const bool known = std::any_of(table.Fields.begin(), table.Fields.end(),
                                           [&](const FieldInfo& f) { return f.Name == name; });
            context.Errors.AtLine(file.Path, 1,
                                  known
                                      ? "column \"" + name + "\" is out of order; expected \"" +
                                            (next < table.Fields.size() ? table.Fields[next].Name : "") + "\""
                                      : "unknown field \"" + name + "\" of " + file.Key);
            return false;
        }
        columns.push_back(static_cast<int>(next++));
    }
    if (next < table.Fields.size()) {
        context.Errors.AtLine(file.Path, 1, "missing column \"" + table.Fields[next].Name + "\"");
        return false;
    }
    // ReadRow reads "Id" from each row as a whole number, so a table without it is refused before
    // any row is read.
    if (table.Fields.empty() || table.Fields[0].Name != "Id" || table.Fields[0].Kind != FieldKind::Int) {
        context.Errors.AtLine(file.Path, 1, "the first field of a record must be the whole number \"Id\"");
        return false;
    }
    return true;
}

void TableCooker::ReadRow(CookContext& context, const SourceFile& file, int lineNumber,
                          const std::string& line, const std::vector<int>& columns, Table& table,
                          std::map<long long, int>& ids) {
    const auto cells = Split(line, '\t');
    // Only extra cells are an error. A short line is fine: its missing cells read as empty and get
    // the default of their field's kind.
    if (cells.size() > columns.size()) {
        context.Errors.AtLine(file.Path, lineNumber, "more cells than the header has columns");
        return;
    }
    Json row = Json::object();
    std::map<std::string, int> widths;
    bool ok = true;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] < 0) continue;
        const FieldInfo& field = table.Fields[static_cast<size_t>(columns[i])];
        const std::string text = i < cells.size() ? cells[i] : "";
        Cell cell;
        // A cell that starts like JSON is parsed as such and bypasses ReadCell. For a text field
        // the parse is only a check, and the cell's own text is kept.
        if (!text.empty() && (text[0] == '[' || text[0] == '{')) {
            auto parsed = ParseJsonText(text, file.Path, lineNumber, context.Errors);
            if (!parsed) return;
            cell.Value = field.Kind == FieldKind::Text ? Json(text) : std::move(*parsed);
        } else {
            cell = ReadCell(field, text);
        }
        if (!cell.Error.empty()) {
            context.Errors.AtLine(file.Path, lineNumber, field.Name + ": " + cell.Error);
            ok = false;
            // Goes on to the next cell, so one run reports the bad cells of the row together; the
            // row itself is dropped after the loop.
            continue;
        }
        row[field.Name] = std::move(cell.Value);
        // Only widths above 1 are stored, so a field that is absent from the map has no pairs.
        if (cell.PairWidth > 1) widths[field.Name] = cell.PairWidth;
    }
    if (!ok) return;
    const std::string record = file.Key;
    auto issues = engine::Prefab::FillFields(row, [&](engine::FieldVisitor& visitor) {
        engine::ClassRegistry::VisitRecordSchema(record, visitor);
    });
    // These issues are reported but do not drop the row.
    for (const auto& issue : issues)
        context.Errors.AtLine(file.Path, lineNumber, issue.Key + ": " + issue.Message);
    const long long id = row["Id"].get<long long>();
    auto [first, added] = ids.emplace(id, lineNumber);
    if (!added) {
        context.Errors.AtLine(
            file.Path, lineNumber,
            "duplicate id " + std::to_string(id) + " (first on line " + std::to_string(first->second) + ")");
    }
    context.Declare("table:" + record, std::to_string(id));
    if (record == context.Options.LanguageTable) context.Declare("text", std::to_string(id));
    // Rows, Lines and PairWidths grow together: Check reads all three with one index, so a row
    // must be added to each or to none.
    table.Rows.push_back(std::move(row));
    table.Lines.push_back(lineNumber);
    table.PairWidths.push_back(std::move(widths));
}

void TableCooker::Scan(CookContext& context, const SourceFile& file) {
    Table& table = _tables[file.Path];
    if (!engine::ClassRegistry::HasRecord(file.Key)) {
        context.Errors.AtKey(file.Path, "", "unknown record class \"" + file.Key + "\"");
        return;
    }
    table.Fields =
        FieldsOf([&](engine::FieldVisitor& v) { engine::ClassRegistry::VisitRecordSchema(file.Key, v); });
    // Declared before any line is read, so the kind exists even when the table has no rows.
    context.DeclareKind("table:" + file.Key);
    if (file.Key == context.Options.LanguageTable) context.DeclareKind("text");
    std::ifstream in(file.Path, std::ios::binary);
    std::string line;
    std::vector<int> columns;
    std::map<long long, int> ids;
    for (int number = 1; std::getline(in, line); ++number) {
        // The file is opened in binary mode, so a Windows line ending leaves its '\r' on the line,
        // where it would become part of the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The header has to be the very first line; blank lines and '#' lines are skipped only
        // after it. Skipped lines still count, so the reported numbers match the file.
        if (number == 1) {
            if (!ReadHeader(context, file, line, table, columns)) return;
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        ReadRow(context, file, number, line, columns, table, ids);
    }
    // A header that was read leaves at least one column, and a bad one has already returned.
    // Columns are empty here only if no line could be read, as with an empty file or one that did
    // not open.
    if (columns.empty()) context.Errors.AtLine(file.Path, 1, "no header line");
}

namespace {

std::map<std::string, std::vector<RowRule>>& Rules() {
    // Built on the first call, so AddRule works even from the initialisers of static objects in
    // other source files. The map is shared by all TableCooker objects.
    static std::map<std::string, std::vector<RowRule>> rules;
    return rules;
}

}  // namespace

void TableCooker::AddRule(const std::string& record, RowRule rule) {
    Rules()[record].push_back(std::move(rule));
}

// Walks the rows in order and returns the first match, so a duplicate id gives its earliest row.
// Null can mean an unknown record or an id that is not there.
const Json* TableSet::Row(const std::string& record, long long id) const {
    const Json* rows = Rows(record);
    if (rows == nullptr) return nullptr;
    for (const Json& row : *rows) {
        const Json& rowId = row["Id"];
        if (rowId.is_number_integer() && rowId.get<long long>() == id) return &row;
    }
    return nullptr;
}

const Json* TableCooker::Rows(const std::string& record) const {
    for (const auto& [path, table] : _tables) {
        // A table is found by its file name without the extension: "Item.tsv" holds the record
        // "Item".
        if (path.stem().string() == record) return &table.Rows;
    }
    return nullptr;
}

const Json* TableCooker::BundleDocument(const std::string& bundle, const std::string& key,
                                        const std::string& suffix, std::string* path) const {
    // The context is set by Check, so this lookup is meant for rules, which run inside it.
    if (_context == nullptr || bundle.empty() || key.empty()) return nullptr;
    const std::filesystem::path bundles = _context->Options.Content / "bundles";
    auto Lower = [](std::string text) {
        // tolower is undefined for negative values, which a plain char can hold for bytes above
        // 127; hence the cast to unsigned char.
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::error_code error;
    // The bundle folder is matched without regard to case, while the key and suffix are used as
    // given. With the error argument, a missing "bundles" folder gives an empty walk instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(bundles, error)) {
        if (!entry.is_directory() || Lower(entry.path().filename().string()) != Lower(bundle)) continue;
        const std::filesystem::path file = entry.path() / (key + suffix);
        // Set before the file is looked for, so a caller that gets null can still name the path in
        // its message.
        if (path != nullptr)
            *path = std::filesystem::relative(file, _context->Options.Content).generic_string();
        if (!std::filesystem::is_regular_file(file)) return nullptr;
        return _context->Document(file);
    }
    if (path != nullptr) *path = "bundles/" + bundle + "/" + key + suffix;
    return nullptr;
}

void TableCooker::Check(CookContext& context, const SourceFile& file) {
    _context = &context;
    Table& table = _tables[file.Path];
    auto rules = Rules().find(file.Key);
    for (size_t i = 0; i < table.Rows.size(); ++i) {
        CheckReferences(context, {file.Path, table.Lines[i], ""}, table.Fields, table.Rows[i],
                        table.PairWidths[i]);
        // Tested inside the loop because the references of a table without rules are still
        // checked.
        if (rules == Rules().end()) continue;
        for (const RowRule& rule : rules->second) {
            // A rule gets the row, its index and this object as the set of tables, so it sees only
            // tables that have been scanned by then. Each text it returns becomes an error on the
            // row's line.
            for (const std::string& problem : rule(table.Rows[i], i, *this))
                context.Errors.AtLine(file.Path, table.Lines[i], problem);
        }
    }
}

void TableCooker::Build(CookContext&, const SourceFile& file, engine::BundleWriter& bundle) {
    // Only the rows are written, in file order; line numbers and pair widths serve the checks and
    // stay behind.
    bundle.AddText(file.Key, engine::EntryType::Table, _tables[file.Path].Rows.dump());
}

}  // namespace cook
