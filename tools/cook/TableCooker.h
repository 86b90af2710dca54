#pragma once

#include <functional>
#include <map>

#include "tools/cook/CookContext.h"
#include "tools/cook/Schema.h"

namespace cook {

/// Every table of a cook run, read-only, for rules that look across tables.
class TableSet {
public:
    /// The rows of a record's table (a JSON array), or null when content has no such table.
    virtual const Json* Rows(const std::string& record) const = 0;
    /// The row of that id, or null.
    const Json* Row(const std::string& record, long long id) const;
    /// A JSON file of a content bundle (`bundles/<Bundle>/<key><suffix>`, the bundle's folder matched without
    /// regard to case), read and expanded; null when there is no such file or it does not read. `path`, when
    /// given, receives the file's path inside the content folder, for messages.
    virtual const Json* BundleDocument(const std::string& bundle, const std::string& key,
                                       const std::string& suffix, std::string* path = nullptr) const = 0;

protected:
    ~TableSet() = default;
};

/// A rule one row must keep that its field list cannot say (ids inside JSON text, lists that must run in
/// step, rows that must cover every level): the problems found, each one message.
using RowRule =
    std::function<std::vector<std::string>(const Json& row, size_t position, const TableSet& tables)>;

/// Tables: `tables/<RecordClass>.tsv` becomes the entry <RecordClass> of the "config" bundle, a JSON array of
/// row objects in file order.
///
/// The first line names the fields in the record's order (a column whose name starts with "#" is a note and
/// is skipped); every later line that is neither empty nor starts with "#" is a row. Cells are read by the
/// field's type: an empty number is 0, lists split at "|", an entry "a:b" of a number list adds both numbers
/// (the first names the thing a reference checks), vectors are "x:y:z", "\n" in a text is a line break, and
/// any non-text cell may be JSON. A text cell starting with "{" or "[" must be valid JSON.
class TableCooker final : public Cooker, private TableSet {
public:
    /// Adds a rule for every row of the record's table; rules are kept for the whole process.
    static void AddRule(const std::string& record, RowRule rule);

    void Reset() override { _tables.clear(); }
    void Scan(CookContext& context, const SourceFile& file) override;
    void Check(CookContext& context, const SourceFile& file) override;
    void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) override;

private:
    struct Table {
        std::vector<FieldInfo> Fields;
        Json Rows = Json::array();
        std::vector<int> Lines;
        std::vector<std::map<std::string, int>> PairWidths;
    };
    bool ReadHeader(CookContext& context, const SourceFile& file, const std::string& line, Table& table,
                    std::vector<int>& columns);
    void ReadRow(CookContext& context, const SourceFile& file, int lineNumber, const std::string& line,
                 const std::vector<int>& columns, Table& table, std::map<long long, int>& ids);

    const Json* Rows(const std::string& record) const override;
    const Json* BundleDocument(const std::string& bundle, const std::string& key, const std::string& suffix,
                               std::string* path) const override;

    std::map<std::filesystem::path, Table> _tables;
    CookContext* _context = nullptr;  // the run being checked, for rules that read bundle files
};

/// Splits at every `separator`, keeping empty pieces.
std::vector<std::string> Split(const std::string& text, char separator);

}  // namespace cook
