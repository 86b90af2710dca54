#pragma once

#include <map>

#include "tools/cook/CookContext.h"
#include "tools/cook/Schema.h"

namespace cook {

/// Tables: `tables/<RecordClass>.tsv` becomes the entry <RecordClass> of the "config" bundle, a JSON array of
/// row objects in file order.
///
/// The first line names the fields in the record's order (a column whose name starts with "#" is a note and
/// is skipped); every later line that is neither empty nor starts with "#" is a row. Cells are read by the
/// field's type: an empty number is 0, lists split at "|", an entry "a:b" of a number list adds both numbers
/// (the first names the thing a reference checks), vectors are "x:y:z", "\n" in a text is a line break, and
/// any non-text cell may be JSON. A text cell starting with "{" or "[" must be valid JSON.
class TableCooker final : public Cooker {
public:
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

    std::map<std::filesystem::path, Table> _tables;
};

/// Splits at every `separator`, keeping empty pieces.
std::vector<std::string> Split(const std::string& text, char separator);

}  // namespace cook
